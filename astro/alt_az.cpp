/* alt_az.cpp: precession of a position in the negated right ascension
   convention; conversion between J2000 positions and altitude and azimuth
   for a site and an instant; galactic and supergalactic coordinates. */

#include <math.h>

#include "astro.h"
#include "constants.h"
#include "equinoxes.h"
#include "per_thread.h"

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

/* What the horizon conversion needs of the instant alone. */
struct instant
{
   double jd;
   double epoch;          /* years: the date, as precess_pt takes it */
   double sidereal;       /* Greenwich mean sidereal time, radians */
   double equation;       /* equation of the equinoxes, radians */
};

/* The instant jd, kept from the last call: a planetarium converts many
   stars at one instant, and then each star costs only its own work, not a
   sidereal time and a nutation series.  The initial jd is NaN, which no jd
   matches; a NaN jd matches nothing either, as NaN differs from every
   value.  +0 and -0 match each other and give the same instant, as jd
   enters only through jd - 2451545.  Each thread has its own cache
   (ASTRO_THREAD_LOCAL, as in setup_precession), in one block as
   mean_obliquity's. */
static const instant &instant_at(double jd)
{
   ASTRO_THREAD_LOCAL static instant last = { NAN, 0., 0., 0. };

   if (jd != last.jd)
   {
      const double T = (jd - j2000_jd) / days_per_julian_century;

      last = { jd, T * 100. + 2000.0, green_sidereal_time(jd),
               equation_of_the_equinoxes(jd) };
   }
   return last;
}

double equation_of_the_equinoxes(double jd)
{
   double d_lon;       /* arc-seconds */

   nutation((jd - j2000_jd) / days_per_julian_century, &d_lon, nullptr);
   /* Delta psi cos(epsilon), with cos(epsilon) held at its J2000.0 value.
      Arc-seconds through degrees, in this order: d_lon * 0.917482 * arcsec
      would differ in the last bit for about a quarter of all values. */
   return ((d_lon * 0.917482) * degree) / 3600.;
}

void full_ra_dec_to_alt_az(const double j2000[2], double alt_az[2],
                           double of_date[2], const double site[2],
                           double jd, double *hr_ang)
{
   if (!j2000 && !of_date)
   {
      alt_az[0] = alt_az[1] = NAN;
      if (hr_ang)
         *hr_ang = NAN;
      return;
   }
   const instant &now = instant_at(jd);
   double pos[2];      /* position of date, negated right ascension */

   if (j2000)
      precess_pt(pos, j2000, 2000.0, now.epoch);
   else
   {
      pos[0] = of_date[0];
      pos[1] = of_date[1];
   }
   const double ra = -pos[0];
   /* The right ascension minus the local apparent sidereal time. */
   double h = ra - (now.sidereal + site[0]);

   h -= now.equation;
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
   precess_pt(j2000, pos, (jd - j2000_jd) / days_per_julian_year + 2000.0,
              2000.0);
}

/* Rows: the galactic centre (l = 0, b = 0), l = 90 deg, the north galactic
   pole, each a unit vector in J2000 equatorial coordinates.  The standard
   J2000 galactic frame: pole at RA 192.85948 deg, Dec +27.12825 deg,
   centre at RA 266.40499 deg, Dec -28.93617 deg (ESA 1997, The Hipparcos
   and Tycho Catalogues, ESA SP-1200, vol. 1, sect. 1.5.3).  Ten decimals,
   orthonormal to about 1e-10. */
const double *j2000_to_galactic_matrix(void)
{
   static const double rval[9] = {
      -0.0548755604, -0.8734370902, -0.4838350155,
       0.4941094279, -0.44482963,    0.7469822445,
      -0.867666149,  -0.1980763734,  0.4559837762 };

   return rval;
}

/* Rows: supergalactic longitude 0 (galactic l = 137.37 deg, b = 0), SGL =
   90 deg, the supergalactic north pole (galactic l = 47.37 deg, b = +6.32
   deg), as J2000 equatorial unit vectors.  The frame is de Vaucouleurs':
   de Vaucouleurs, G., de Vaucouleurs, A., Corwin, H. G. (1976), Second
   Reference Catalogue of Bright Galaxies.  Eight decimals, orthonormal
   only to about 5e-9. */
const double *j2000_to_supergalactic_matrix(void)
{
   static const double rval[9] = {
       0.37501548,  0.34135896,  0.86188018,
      -0.89832046, -0.09572714,  0.42878511,
       0.22887497, -0.93504565,  0.27075058 };

   return rval;
}

/* The frame side is (latitude, longitude) in both directions, so that the
   outputs of one conversion feed the reverse one as they are. */
static void ra_dec_to_frame(const double *matrix, double ra, double dec,
                            double *lat, double *lon)
{
   const double pair[2] = { ra, dec };
   double out[2];

   precess_ra_dec(matrix, out, pair, 0);
   *lat = out[1];
   *lon = out[0];
}

static void frame_to_ra_dec(const double *matrix, double lat, double lon,
                            double *ra, double *dec)
{
   const double pair[2] = { lon, lat };
   double out[2];

   precess_ra_dec(matrix, out, pair, 1);
   *ra = out[0];
   *dec = out[1];
}

void ra_dec_to_galactic(double ra, double dec, double *glat, double *glon)
{
   ra_dec_to_frame(j2000_to_galactic_matrix(), ra, dec, glat, glon);
}

void galactic_to_ra_dec(double glat, double glon, double *ra, double *dec)
{
   frame_to_ra_dec(j2000_to_galactic_matrix(), glat, glon, ra, dec);
}

void ra_dec_to_supergalactic(double ra, double dec, double *sglat,
                             double *sglon)
{
   ra_dec_to_frame(j2000_to_supergalactic_matrix(), ra, dec, sglat, sglon);
}

void supergalactic_to_ra_dec(double sglat, double sglon, double *ra,
                             double *dec)
{
   frame_to_ra_dec(j2000_to_supergalactic_matrix(), sglat, sglon, ra, dec);
}
