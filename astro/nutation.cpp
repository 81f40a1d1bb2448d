/* nutation.cpp: nutation in longitude and in obliquity, the IAU 1980
   theory cut down to its 63 largest terms.

   References: Seidelmann, P. K. (1982), "1980 IAU Theory of Nutation: the
   final report of the IAU Working Group on Nutation", Celest. Mech. 27,
   79-106; the 63 terms and the fundamental arguments as in Meeus, J.,
   "Astronomical Algorithms", 2nd ed. (1998), chapter 22, Table 22.A. */

#include <math.h>
#include <stdint.h>

#include "astro.h"
#include "constants.h"
#include "per_thread.h"

/* Fundamental arguments, in table order: D (mean elongation of the Moon
   from the Sun), M (mean anomaly of the Sun), M' (mean anomaly of the
   Moon), F (Moon's argument of latitude), Omega (longitude of the Moon's
   ascending node).  Rates in degrees per Julian century. */
static const double linear_part[5] = {
   445267.11148, 35999.05034, 477198.867398, 483202.017538, -1934.136261 };

/* Per argument: constant term (0.00001 degree), T^2 coefficient
   (0.0000001 degree), and the divisor that gives the T^3 term in degrees.
   Row 0 reads, in degrees,
   D = 297.85036 + 445267.11148 T - 0.0019142 T^2 + T^3 / 189474. */
static const int32_t coeffs[15] = {
   29785036, -19142,  189474,      /* D */
   35752772,  -1603, -300000,      /* M */
   13496298,  86972,   56250,      /* M' */
    9327191, -36825,  327270,      /* F */
   12504452,  20708,  450000 };    /* Omega */

/* One row per periodic term: packed multipliers, sine amplitude in delta
   psi, cosine amplitude in delta epsilon (0: no part in delta epsilon),
   amplitudes in 0.0001 arc-second.  The five multipliers, from -3 to 3,
   are base-7 digits (multiplier + 3), D the most significant and Omega the
   least; the comment shows them as D M M' F Omega.  A packed 0, which no
   term has (all multipliers 0 would be 8403), ends the table.  The leading
   term, Omega alone, is written out in nutation(). */
static const int16_t args[] = {
    3617, -13187,  5736,   /*  0: -2  0  0  2  2 */
    8419,  -2274,   977,   /*  1:  0  0  0  2  2 */
    8405,   2062,  -895,   /*  2:  0  0  0  0  2 */
    8746,   1426,    54,   /*  3:  0  1  0  0  0 */
    8452,    712,    -7,   /*  4:  0  0  1  0  0 */
    3960,   -517,   224,   /*  5: -2  1  0  2  2 */
    8418,   -386,   200,   /*  6:  0  0  0  2  1 */
    8468,   -301,   129,   /*  7:  0  0  1  2  2 */
    3274,    217,   -95,   /*  8: -2 -1  0  2  2 */
    3650,   -158,     0,   /*  9: -2  0  1  0  0 */
    3616,    129,   -70,   /* 10: -2  0  0  2  1 */
    8370,    123,   -53,   /* 11:  0  0 -1  2  2 */
   13205,     63,     0,   /* 12:  2  0  0  0  0 */
    8453,     63,   -33,   /* 13:  0  0  1  0  1 */
   13172,    -59,    26,   /* 14:  2  0 -1  2  2 */
    8355,    -58,    32,   /* 15:  0  0 -1  0  1 */
    8467,    -51,    27,   /* 16:  0  0  1  2  1 */
    3699,     48,     0,   /* 17: -2  0  2  0  0 */
    8320,     46,   -24,   /* 18:  0  0 -2  2  1 */
   13221,    -38,    16,   /* 19:  2  0  0  2  2 */
    8517,    -31,    13,   /* 20:  0  0  2  2  2 */
    8501,     29,     0,   /* 21:  0  0  2  0  0 */
    3666,     29,   -12,   /* 22: -2  0  1  2  2 */
    8417,     26,     0,   /* 23:  0  0  0  2  0 */
    3615,    -22,     0,   /* 24: -2  0  0  2  0 */
    8369,     21,   -10,   /* 25:  0  0 -1  2  1 */
    9089,     17,     0,   /* 26:  0  2  0  0  0 */
   13157,     16,    -8,   /* 27:  2  0 -1  0  1 */
    4303,    -16,     7,   /* 28: -2  2  0  2  2 */
    8747,    -15,     9,   /* 29:  0  1  0  0  1 */
    3651,    -13,     7,   /* 30: -2  0  1  0  1 */
    8061,    -12,     6,   /* 31:  0 -1  0  0  1 */
    8487,     11,     0,   /* 32:  0  0  2 -2  0 */
   13171,    -10,     5,   /* 33:  2  0 -1  2  1 */
   13270,     -8,     3,   /* 34:  2  0  1  2  2 */
    8762,      7,    -3,   /* 35:  0  1  0  2  2 */
    3993,     -7,     0,   /* 36: -2  1  1  0  0 */
    8076,     -7,     3,   /* 37:  0 -1  0  2  2 */
   13220,     -7,     3,   /* 38:  2  0  0  2  1 */
   13254,      6,     0,   /* 39:  2  0  1  0  0 */
    3715,      6,    -3,   /* 40: -2  0  2  2  2 */
    3665,      6,    -3,   /* 41: -2  0  1  2  1 */
   13108,     -6,     3,   /* 42:  2  0 -2  0  1 */
   13206,     -6,     3,   /* 43:  2  0  0  0  1 */
    8109,      5,     0,   /* 44:  0 -1  1  0  0 */
    3273,     -5,     3,   /* 45: -2 -1  0  2  1 */
    3602,     -5,     3,   /* 46: -2  0  0  0  1 */
    8516,     -5,     3,   /* 47:  0  0  2  2  1 */
    8321,     -3,     0,   /* 48:  0  0 -2  2  2 */
    3700,      4,     0,   /* 49: -2  0  2  0  1 */
    3959,      4,     0,   /* 50: -2  1  0  2  1 */
    8566,     -3,     0,   /* 51:  0  0  3  2  2 */
   12829,     -3,     0,   /* 52:  2 -1 -1  2  2 */
    8125,     -3,     0,   /* 53:  0 -1  1  2  2 */
   12878,     -3,     0,   /* 54:  2 -1  0  2  2 */
    5708,     -3,     0,   /* 55: -1 -1  1  0  0 */
    6051,     -4,     0,   /* 56: -1  0  1  0  0 */
    3944,     -4,     0,   /* 57: -2  1  0  0  0 */
    8438,      4,     0,   /* 58:  0  0  1 -2  0 */
   10804,     -4,     0,   /* 59:  1  0  0  0  0 */
    8795,     -3,     0,   /* 60:  0  1  1  0  0 */
    8466,      3,     0,   /* 61:  0  0  1  2  0 */
   0 };
static_assert(sizeof(args) / sizeof(args[0]) == 62 * 3 + 1,
              "62 terms of three values and the closing 0");

/* Rates of the amplitudes, in 0.00001 arc-second per Julian century: of
   delta psi for rows 0 to 15, then of delta epsilon for rows 0 to 8. */
static const int8_t time_dependent[] = {
   -16, -2, 2, -34, 1, 12, -4, 0, -5, 0, 1, 0, 0, 1, 0, -1,
   -31, -5, 5, -1, 0, -6, 0, -1, 3 };
static_assert(sizeof(time_dependent) == 16 + 9, "rows 0-15, then 0-8");

/* The five fundamental arguments at T, in table order, in radians, not
   reduced to one turn. */
static void fundamental_arguments(double T, double arg[5])
{
   const double T2 = T * T;

   for (int j = 0; j < 5; j++)
   {
      const int32_t *c = coeffs + 3 * j;
      double a = linear_part[j] * T + c[0] / 100000.;

      a += (c[1] * T2) * 1e-7;
      a += (T2 * T) / c[2];
      arg[j] = a * degree;
   }
}

/* The argument of a term: its multipliers, read from the base-7 digits of
   packed (1 to 16806), times the fundamental arguments.  Omega is peeled
   first, so the products add in the order Omega, F, M', M, D. */
static double term_argument(int packed, const double arg[5])
{
   double phi = 0.;

   for (int j = 4; j >= 0; j--)
   {
      const int digit = packed % 7;

      if (digit != 3)
         phi += (digit - 3) * arg[j];
      packed /= 7;
   }
   return phi;
}

/* The delta psi and delta epsilon amplitudes of row k at T, 0.0001
   arc-second: the stored ones and their rates.  The delta psi rates of
   rows 26 and 28 are the only ones past row 15, so they are written out
   here rather than stored. */
static double d_lon_amplitude(int k, int stored, double T)
{
   double amplitude = stored;

   if (k <= 15 && time_dependent[k])
      amplitude += time_dependent[k] * T / 10.;
   if (k == 26)
      amplitude += -T / 10.;
   if (k == 28)
      amplitude += T / 10.;
   return amplitude;
}

static double d_obliq_amplitude(int k, int stored, double T)
{
   double amplitude = stored;

   if (k <= 8 && time_dependent[16 + k])
      amplitude += time_dependent[16 + k] * T / 10.;
   return amplitude;
}

/* The series at T, in arc-seconds, into each quantity whose pointer is not
   null.  A quantity that is not asked for is not summed: the horizon
   conversion asks for delta psi alone and so spends no cosines.  The two
   sums are apart, so either comes out the same whether or not the other is
   summed beside it. */
static void sum_series(double T, double *d_lon, double *d_obliq)
{
   double arg[5];
   double dpsi = 0., deps = 0.;     /* 0.0001 arc-second */

   fundamental_arguments(T, arg);
   if (d_lon)
      dpsi = (-171996. - 174.2 * T) * sin(arg[4]);
   if (d_obliq)
      deps = (92025. + 8.9 * T) * cos(arg[4]);
   for (int k = 0; args[3 * k]; k++)
   {
      const int16_t *row = args + 3 * k;
      const double phi = term_argument(row[0], arg);
      const bool in_obliq = d_obliq && row[2];
      double sin_phi = 0., cos_phi = 0.;

      /* Where both are wanted, one sincos call (glibc) shares the argument
         reduction between them; its results are those of sin and cos. */
      if (d_lon && in_obliq)
         sincos(phi, &sin_phi, &cos_phi);
      else if (d_lon)
         sin_phi = sin(phi);
      else if (in_obliq)
         cos_phi = cos(phi);
      if (d_lon)
         dpsi += d_lon_amplitude(k, row[1], T) * sin_phi;
      if (in_obliq)
         deps += d_obliq_amplitude(k, row[2], T) * cos_phi;
   }
   if (d_lon)
      *d_lon = dpsi * 0.0001;       /* to arc-seconds */
   if (d_obliq)
      *d_obliq = deps * 0.0001;
}

/* Whoever converts many positions at one instant asks for the nutation at
   one T again and again (the Python module's reverse horizon conversion
   does, once a position): the last T of each quantity and its value are
   kept, the two apart, so that a caller who asks for one alone (the
   horizon conversion asks for delta psi) sums no more than before when T
   changes.  The initial keys are NaN, which no T matches; a NaN T matches
   nothing either, as NaN differs from every value.  +0 and -0 match each
   other, and their results are the same: T enters only through products
   that are added to nonzero constants.  Each thread has its own cache
   (ASTRO_THREAD_LOCAL, as in setup_precession), in one block as
   mean_obliquity's. */
int nutation(double T, double *d_lon, double *d_obliq)
{
   ASTRO_THREAD_LOCAL static struct
   {
      double T_lon, d_lon;          /* arc-seconds */
      double T_obliq, d_obliq;
   } cache = { NAN, 0., NAN, 0. };
   const bool sum_lon = d_lon && T != cache.T_lon;
   const bool sum_obliq = d_obliq && T != cache.T_obliq;

   if (sum_lon || sum_obliq)
   {
      sum_series(T, sum_lon ? &cache.d_lon : nullptr,
                 sum_obliq ? &cache.d_obliq : nullptr);
      if (sum_lon)
         cache.T_lon = T;
      if (sum_obliq)
         cache.T_obliq = T;
   }
   if (d_lon)
      *d_lon = cache.d_lon;
   if (d_obliq)
      *d_obliq = cache.d_obliq;
   return 0;
}
