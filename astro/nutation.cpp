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

/* One row per periodic term, as published: the multipliers of D, M, M',
   F and Omega, then the sine amplitude in delta psi and its rate, and the
   cosine amplitude in delta epsilon and its rate.  Amplitudes in 0.0001
   arc-second; rates in 0.00001 arc-second per Julian century, the
   published figure without its decimal point (-1.6 T is -16), so that a
   rate enters as rate * T / 10, the arithmetic that every result keeps.
   Rows in the order of Meeus's Table 22.A, which is the order of the sum;
   as there, the delta epsilon amplitudes under 0.0003 arc-second are left
   out (0, like a term without one: it spends no cosine).  The leading
   term, Omega alone, is written out in sum_series. */
struct nutation_term
{
   double d, m, m_prime, f, omega;
   double d_lon, d_lon_rate;
   double d_obliq, d_obliq_rate;
};

static const nutation_term terms[] = {
/*    D   M  M'   F  Om  d_psi   rate  d_eps  rate */
   { -2,  0,  0,  2,  2,  -13187,   -16,   5736,  -31 },
   {  0,  0,  0,  2,  2,   -2274,    -2,    977,   -5 },
   {  0,  0,  0,  0,  2,    2062,     2,   -895,    5 },
   {  0,  1,  0,  0,  0,    1426,   -34,     54,   -1 },
   {  0,  0,  1,  0,  0,     712,     1,     -7,    0 },
   { -2,  1,  0,  2,  2,    -517,    12,    224,   -6 },
   {  0,  0,  0,  2,  1,    -386,    -4,    200,    0 },
   {  0,  0,  1,  2,  2,    -301,     0,    129,   -1 },
   { -2, -1,  0,  2,  2,     217,    -5,    -95,    3 },
   { -2,  0,  1,  0,  0,    -158,     0,      0,    0 },
   { -2,  0,  0,  2,  1,     129,     1,    -70,    0 },
   {  0,  0, -1,  2,  2,     123,     0,    -53,    0 },
   {  2,  0,  0,  0,  0,      63,     0,      0,    0 },
   {  0,  0,  1,  0,  1,      63,     1,    -33,    0 },
   {  2,  0, -1,  2,  2,     -59,     0,     26,    0 },
   {  0,  0, -1,  0,  1,     -58,    -1,     32,    0 },
   {  0,  0,  1,  2,  1,     -51,     0,     27,    0 },
   { -2,  0,  2,  0,  0,      48,     0,      0,    0 },
   {  0,  0, -2,  2,  1,      46,     0,    -24,    0 },
   {  2,  0,  0,  2,  2,     -38,     0,     16,    0 },
   {  0,  0,  2,  2,  2,     -31,     0,     13,    0 },
   {  0,  0,  2,  0,  0,      29,     0,      0,    0 },
   { -2,  0,  1,  2,  2,      29,     0,    -12,    0 },
   {  0,  0,  0,  2,  0,      26,     0,      0,    0 },
   { -2,  0,  0,  2,  0,     -22,     0,      0,    0 },
   {  0,  0, -1,  2,  1,      21,     0,    -10,    0 },
   {  0,  2,  0,  0,  0,      17,    -1,      0,    0 },
   {  2,  0, -1,  0,  1,      16,     0,     -8,    0 },
   { -2,  2,  0,  2,  2,     -16,     1,      7,    0 },
   {  0,  1,  0,  0,  1,     -15,     0,      9,    0 },
   { -2,  0,  1,  0,  1,     -13,     0,      7,    0 },
   {  0, -1,  0,  0,  1,     -12,     0,      6,    0 },
   {  0,  0,  2, -2,  0,      11,     0,      0,    0 },
   {  2,  0, -1,  2,  1,     -10,     0,      5,    0 },
   {  2,  0,  1,  2,  2,      -8,     0,      3,    0 },
   {  0,  1,  0,  2,  2,       7,     0,     -3,    0 },
   { -2,  1,  1,  0,  0,      -7,     0,      0,    0 },
   {  0, -1,  0,  2,  2,      -7,     0,      3,    0 },
   {  2,  0,  0,  2,  1,      -7,     0,      3,    0 },
   {  2,  0,  1,  0,  0,       6,     0,      0,    0 },
   { -2,  0,  2,  2,  2,       6,     0,     -3,    0 },
   { -2,  0,  1,  2,  1,       6,     0,     -3,    0 },
   {  2,  0, -2,  0,  1,      -6,     0,      3,    0 },
   {  2,  0,  0,  0,  1,      -6,     0,      3,    0 },
   {  0, -1,  1,  0,  0,       5,     0,      0,    0 },
   { -2, -1,  0,  2,  1,      -5,     0,      3,    0 },
   { -2,  0,  0,  0,  1,      -5,     0,      3,    0 },
   {  0,  0,  2,  2,  1,      -5,     0,      3,    0 },
   {  0,  0, -2,  2,  2,      -3,     0,      0,    0 },
   { -2,  0,  2,  0,  1,       4,     0,      0,    0 },
   { -2,  1,  0,  2,  1,       4,     0,      0,    0 },
   {  0,  0,  3,  2,  2,      -3,     0,      0,    0 },
   {  2, -1, -1,  2,  2,      -3,     0,      0,    0 },
   {  0, -1,  1,  2,  2,      -3,     0,      0,    0 },
   {  2, -1,  0,  2,  2,      -3,     0,      0,    0 },
   { -1, -1,  1,  0,  0,      -3,     0,      0,    0 },
   { -1,  0,  1,  0,  0,      -4,     0,      0,    0 },
   { -2,  1,  0,  0,  0,      -4,     0,      0,    0 },
   {  0,  0,  1, -2,  0,       4,     0,      0,    0 },
   {  1,  0,  0,  0,  0,      -4,     0,      0,    0 },
   {  0,  1,  1,  0,  0,      -3,     0,      0,    0 },
   {  0,  0,  1,  2,  0,       3,     0,      0,    0 },
};
static_assert(sizeof(terms) / sizeof(terms[0]) == 62,
              "63 terms, less the leading one");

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

/* The argument of a term: its multipliers times the fundamental
   arguments, added in the order Omega, F, M', M, D, as every result has
   been summed. */
static double term_argument(const nutation_term &term, const double arg[5])
{
   double phi = 0.;

   phi += term.omega * arg[4];
   phi += term.f * arg[3];
   phi += term.m_prime * arg[2];
   phi += term.m * arg[1];
   phi += term.d * arg[0];
   return phi;
}

/* An amplitude at T, 0.0001 arc-second, from its stored value and its
   rate (0.00001 arc-second per Julian century).  A rate of 0 adds
   nothing, not even 0 * T, which would turn an infinite T into a NaN
   amplitude. */
static double amplitude_at(double stored, double rate, double T)
{
   return (rate != 0.) ? stored + rate * T / 10. : stored;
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
   for (const nutation_term &term : terms)
   {
      const double phi = term_argument(term, arg);
      const bool in_obliq = d_obliq && term.d_obliq != 0.;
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
         dpsi += amplitude_at(term.d_lon, term.d_lon_rate, T) * sin_phi;
      if (in_obliq)
         deps += amplitude_at(term.d_obliq, term.d_obliq_rate, T) * cos_phi;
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
