/* alt_az.cpp: precession of a position in the negated right ascension
   convention; conversion between J2000 positions and altitude and azimuth
   for a site and an instant. */

#include <math.h>

#include "astro.h"

static const double pi = 3.141592653589793;
static const double two_pi = 6.283185307179586;

/* From J2000.0 the matrix is set up from the target epoch back to 2000.0
   and applied transposed: the same rotation, and the same cache entry as a
   conversion that comes back to J2000.0 from that epoch. */
void precess_pt(double dst[2], const double src[2], double t1, double t2)
{
   if (t1 == t2)
   {
      dst[0] = src[0];
      dst[1] = src[1];
      return;
   }
   int backward = 0;
   if (t1 == 2000.)
   {
      t1 = t2;
      t2 = 2000.;
      backward = 1;
   }
   double matrix[9], result[2];
   const double pair[2] = { -src[0], src[1] };

   setup_precession(matrix, t1, t2);
   precess_ra_dec(matrix, result, pair, backward);
   dst[0] = -result[0];
   dst[1] = result[1];
}

/* The spherical triangle pole - zenith - object, solved from the negated
   hour angle h and declination dec at latitude lat.  Writes the altitude
   and the azimuth from the south point through west. */
static void ra_dec_to_alt_az(double h, double dec, double *alt, double *az,
                             double lat)
{
   const double cos_lat = cos(lat), sin_lat = sin(lat);
   const double sin_dec = sin(dec);
   const double a = asine(cos(h) * (cos(dec) * cos_lat) + sin_dec * sin_lat);

   *alt = a;
   /* Within about 2 arc-seconds of a pole (cos lat < 1e-5) the formula
      below divides by nearly nothing; its limit there is taken instead, as
      the site nears the pole along its own meridian: at the north pole the
      azimuth is the hour angle, -h, at the south pole it is h turned half
      a turn.  Taking h itself at both would swap east and west in the
      north, and turn the azimuth half a turn in the south, against sites
      just outside. */
   if (cos_lat < 1e-5)
   {
      if (sin_lat > 0.)
         *az = -h;
      else
         *az = (h > 0.) ? h - pi : h + pi;
      return;
   }
   /* Angle at the zenith from the north point, [0, pi]. */
   const double from_north = acose((sin_dec - sin_lat * sin(a))
                                   / (cos(a) * cos_lat));

   /* West of the meridian (h < 0) the azimuth from south is positive; on
      the meridian itself (sin h exactly 0) it takes the negative side. */
   *az = (sin(h) < 0.) ? pi - from_north : -(pi - from_north);
}

/* The same triangle the other way: from the altitude alt and the azimuth
   az (from north through east), writes the negated hour angle, in [0, 2 pi]
   off the poles, and the declination. */
static void alt_az_to_ra_dec(double alt, double az, double *h, double *dec,
                             double lat)
{
   /* An altitude past the zenith or the nadir is the point half a turn
      round, at the altitude folded back. */
   if (alt > pi / 2.)
   {
      alt = pi - alt;
      az += pi;
   }
   if (alt < -pi / 2.)
   {
      alt = -pi - alt;
      az -= pi;
   }
   const double cos_lat = cos(lat), sin_lat = sin(lat);
   const double sin_alt = sin(alt);
   const double sin_dec = cos(az) * (cos(alt) * cos_lat) + sin_alt * sin_lat;
   const double d = asine(sin_dec);

   *dec = d;
   /* Near a pole, the limit of the formula below as in ra_dec_to_alt_az:
      it undoes that function's azimuth there. */
   if (cos_lat < 1e-5)
   {
      *h = (sin_lat > 0.) ? pi - az : az;
      return;
   }
   /* Angle at the pole between the meridian and the object, [0, pi]; the
      unclamped sine of the declination, the clamped declination. */
   const double B = acose(-((sin_alt - sin_lat * sin_dec)
                            / (cos(d) * cos_lat)));

   *h = (sin(az) > 0.) ? pi - B : B + pi;
}

void full_ra_dec_to_alt_az(const double j2000[2], double alt_az[2],
                           double of_date[2], const double site[2],
                           double jd, double *hr_ang)
{
   const double T = (jd - 2451545.0) / 36525.0;
   double pos[2];      /* position of date, negated right ascension */

   if (j2000)
      precess_pt(pos, j2000, 2000.0, T * 100. + 2000.0);
   else if (of_date)
   {
      pos[0] = of_date[0];
      pos[1] = of_date[1];
   }
   else
   {
      alt_az[0] = alt_az[1] = NAN;
      if (hr_ang)
         *hr_ang = NAN;
      return;
   }
   const double ra = -pos[0];
   double h = ra - (green_sidereal_time(jd) + site[0]);
   double d_lon;       /* arc-seconds */

   nutation(T, &d_lon, nullptr);
   /* Equation of the equinoxes, delta psi cos(epsilon), with cos(epsilon)
      held at its J2000.0 value: h becomes the right ascension minus the
      local apparent sidereal time. */
   h -= ((d_lon * 0.917482) * 0.017453292519943295) / 3600.;
   h = fmod(h, two_pi);
   if (h > pi)
      h -= two_pi;
   if (h < -pi)
      h += two_pi;
   ra_dec_to_alt_az(h, pos[1], &alt_az[1], &alt_az[0], site[1]);
   if (hr_ang)
      *hr_ang = h;
   if (of_date)
   {
      of_date[0] = pos[0];
      of_date[1] = pos[1];
   }
}

/* Mean sidereal time only: the equation of the equinoxes that the forward
   direction applies is not taken back here. */
void full_alt_az_to_ra_dec(double j2000[2], const double alt_az[2], double jd,
                           const double site[2])
{
   double h, pos[2];

   alt_az_to_ra_dec(alt_az[1], alt_az[0], &h, &pos[1], site[1]);
   pos[0] = fmod(-((green_sidereal_time(jd) + h) + site[0]), two_pi);
   precess_pt(j2000, pos, (jd - 2451545.0) / 365.25 + 2000.0, 2000.0);
}
