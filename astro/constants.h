/* constants.h: the numeric constants that several of the library's
   sources share, each once, with its unit.  Private to the library: not
   installed, not part of astro.h.

   The numbers of a published model (the precession polynomials, the
   nutation series, the sidereal-time expression) stay in the source of
   that model, written as published. */

#ifndef ASTRO_CONSTANTS_H
#define ASTRO_CONSTANTS_H

/* Angles, in radians. */
constexpr double pi = 3.141592653589793;         /* half a turn */
constexpr double two_pi = 2. * pi;               /* a turn */
constexpr double degree = pi / 180.;             /* one degree */
constexpr double arcsec = pi / 648000.;          /* one arc-second */

/* The quotients as they are printed in the literature and were written
   in the sources before: the same doubles. */
static_assert(two_pi == 6.283185307179586, "2 pi");
static_assert(degree == 0.017453292519943295, "pi / 180");
static_assert(arcsec == 4.84813681109536e-6, "pi / 648000");

/* Time. */
constexpr double j2000_jd = 2451545.0;   /* J2000.0, 2000 January 1.5 */
constexpr double days_per_julian_year = 365.25;         /* days */
constexpr double days_per_julian_century = 36525.0;     /* days */

#endif
