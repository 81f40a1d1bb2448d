/* miscell.cpp: angle and rotation-matrix primitives; Greenwich mean
   sidereal time. */

#include <math.h>

#include "astro.h"

static const double pi = 3.141592653589793;

/* The clamps absorb rounding that pushes a cosine or sine a hair past +-1;
   they are tested before the call, so a NaN still reaches acos and asin. */
double acose(double x)
{
   if (x >= 1.)
      return 0.;
   if (x <= -1.)
      return pi;
   return acos(x);
}

double asine(double x)
{
   if (x >= 1.)
      return pi / 2.;
   if (x <= -1.)
      return pi / -2.;
   return asin(x);
}

void set_identity_matrix(double m[9])
{
   for (int k = 0; k < 9; k++)
      m[k] = (k % 4 == 0) ? 1. : 0.;
}

void invert_orthonormal_matrix(double m[9])
{
   static const int pairs[3][2] = { { 1, 3 }, { 2, 6 }, { 5, 7 } };

   for (const auto &pair : pairs)
   {
      const double tval = m[pair[0]];

      m[pair[0]] = m[pair[1]];
      m[pair[1]] = tval;
   }
}

void rotate_vector(double v[3], double angle, int axis)
{
   if (axis < 0 || axis > 2)
      return;
   const double sn = sin(angle), cs = cos(angle);
   const int i = (axis + 1) % 3, j = (axis + 2) % 3;
   const double vi = v[i];

   v[i] = vi * cs - v[j] * sn;
   v[j] = v[j] * cs + vi * sn;
}

/* Turns three pairs (a[k * stride], b[k * stride]) by angle.  A stride of
   three walks down two columns of a matrix, a stride of one along two
   rows. */
static void spin_pairs(double *a, double *b, double angle, int stride)
{
   const double sn = sin(angle), cs = cos(angle);

   for (int k = 0; k < 3 * stride; k += stride)
   {
      const double ak = a[k];

      a[k] = ak * cs - b[k] * sn;
      b[k] = b[k] * cs + ak * sn;
   }
}

void pre_spin_matrix(double *a, double *b, double angle)
{
   spin_pairs(a, b, angle, 3);
}

void spin_matrix(double *a, double *b, double angle)
{
   spin_pairs(a, b, angle, 1);
}

void polar3_to_cartesian(double v[3], double lon, double lat)
{
   const double cos_lat = cos(lat);

   v[0] = cos_lat * cos(lon);
   v[1] = cos_lat * sin(lon);
   v[2] = sin(lat);
}

/* IAU 1982 (Aoki et al. 1982), in degrees with d days and T centuries from
   J2000.0:  280.46061837 + 360.98564736629 d + 0.000387933 T^2
   - T^3 / 38710000.  The rate is applied in full to the fraction of the day
   only; each whole day adds just its excess over a turn.  So no term as
   large as 360 degrees times d, whose rounding would swamp the fraction of
   a turn, is ever formed. */
double green_sidereal_time(double jd)
{
   const double d = jd - 2451545.0;
   const double T = d / 36525.0;
   const double whole_days = floor(d);
   const double day_fraction = d - whole_days;    /* [0, 1) */
   const double degrees = ((day_fraction * 360.98564736629 + 280.46061837)
                           + whole_days * 0.98564736629)
                          + T * T * (0.000387933 - T / 38710000.0);

   return degrees * pi / 180.;
}
