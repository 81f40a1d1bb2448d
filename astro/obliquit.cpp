/* obliquit.cpp: mean obliquity of the ecliptic.

   Reference: Laskar, J. (1986), "Secular terms of classical planetary
   theories using the results of general theory", Astron. Astrophys. 157,
   59-70; the series as quoted by Meeus, J. (1998), "Astronomical
   Algorithms", 2nd ed., ch. 22. */

#include "astro.h"
#include "constants.h"
#include "per_thread.h"

/* The cache (t0, rval) spares the ten-term series when many conversions
   ask for the same date.  Its initial argument, 30000 centuries, is no date
   the series serves, so the first real call computes; a NaN argument never
   matches, since the test is an ordered comparison.  Each thread has its
   own cache (ASTRO_THREAD_LOCAL, as in setup_precession), its two values
   in one block: in the shared library every thread-local variable costs a
   load of its place, which would make a cache hit a fifth slower. */
double mean_obliquity(double t)
{
   ASTRO_THREAD_LOCAL static struct
   {
      double t0, rval;
   } cache = { 30000., 0. };
   /* Coefficients of U to U^10, hundredths of an arc-second. */
   static const int coeffs[10] = { -468093, -155, 199925, -5138, -24967,
                                   -3905, 712, 2787, 579, 245 };

   if (t == cache.t0)
      return cache.rval;
   cache.t0 = t;
   const double u = t / 100.;       /* units of 10000 Julian years */
   double sum = 84381.448;          /* arcsec: 23 26' 21.448" at J2000.0 */
   double power = u;

   for (int coeff : coeffs)
   {
      sum += coeff * power / 100.;
      power *= u;
   }
   cache.rval = sum * arcsec;
   return cache.rval;
}
