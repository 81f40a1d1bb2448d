/* Tests of nutation: the 63-term IAU 1980 series in longitude and in
   obliquity.

   References: Meeus, "Astronomical Algorithms", 2nd ed. (1998), Table
   22.A and Example 22.a; ERFA's eraNut80, the full 106-term series. */

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <iomanip>

#include "astro.h"

namespace {

/* At T = 0 the rates vanish and every term counts at its stored
   amplitude, so seven decimals check all 63 terms, their multipliers
   and the constant parts of the five arguments: worked out term by
   term, any one amplitude off by a unit moves a sum by at least
   2.7e-7 arc-second, any one multiplier off by one by at least 2.4e-6.
   An integer division of the constants would give -13.9080.  The 1987
   date weighs in the rates too, to Meeus's three decimals. */
TEST(Nutation, PublishedValues)
{
   struct Case
   {
      const char *source;
      double T;
      double d_lon, d_obliq;   /* arc-seconds */
      double tol;
   };
   const Case cases[] = {
      { "Meeus Table 22.A summed independently (Python, multipliers as "
        "published) at J2000.0", 0.0, -13.9231527, -5.7739097,
        1e-7 },
      { "Meeus Example 22.a, 1987 April 10, 0h TD", -0.127296372348,
        -3.788, 9.443, 0.001 },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.source);
      double d_lon, d_obliq;

      EXPECT_EQ(nutation(c.T, &d_lon, &d_obliq), 0);
      EXPECT_NEAR(d_lon, c.d_lon, c.tol);
      EXPECT_NEAR(d_obliq, c.d_obliq, c.tol);
   }
}

/* A quantity whose pointer is null is not written; the other comes out as
   with both asked for. */
TEST(Nutation, NullPointersLeaveTheirQuantityAlone)
{
   struct Case
   {
      const char *name;
      bool lon, obliq;
   };
   const Case cases[] = {
      { "both", true, true },
      { "longitude only", true, false },
      { "obliquity only", false, true },
      { "neither", false, false },
   };
   const double T = 0.2345, untouched = 12345.;
   double want_lon, want_obliq;

   nutation(T, &want_lon, &want_obliq);
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.name);
      double d_lon = untouched, d_obliq = untouched;

      EXPECT_EQ(nutation(T, c.lon ? &d_lon : nullptr,
                         c.obliq ? &d_obliq : nullptr), 0);
      EXPECT_EQ(d_lon, c.lon ? want_lon : untouched);
      EXPECT_EQ(d_obliq, c.obliq ? want_obliq : untouched);
   }
}

/* eraNut80 sums all 106 terms of the IAU 1980 series, with the
   fundamental arguments to more places.  Ours keeps the 63 terms whose
   amplitudes reach 0.0003 arc-second (Meeus), and its argument constants
   are rounded to 0.00001 degree.  The terms and parts of terms below
   0.0003 arc-second that it drops make up nearly all of the difference:
   measured at most 0.0026 arc-second in longitude and 0.0016 in obliquity
   over 1600 to 2400, within the 0.01 allowed.  A term of our own gone
   wrong shows at J2000.0 above; here the rates and the polynomials in T
   are put to the test over eight centuries.  The dates step 3.17 days, so
   the fast lunar terms meet every phase. */
TEST(Nutation, AgreesWithErfaNut80From1600To2400)
{
   const double jd_1600 = 2305447.5, jd_2400 = 2597641.5;
   const double tol = 0.01;    /* arc-second */

   for (double jd = jd_1600; jd <= jd_2400; jd += 3.17)
   {
      double d_lon, d_obliq, erfa_lon, erfa_obliq;

      nutation((jd - ERFA_DJ00) / ERFA_DJC, &d_lon, &d_obliq);
      eraNut80(jd, 0., &erfa_lon, &erfa_obliq);
      const double err_lon = d_lon - erfa_lon / ERFA_DAS2R;
      const double err_obliq = d_obliq - erfa_obliq / ERFA_DAS2R;

      if (std::fabs(err_lon) > tol || std::fabs(err_obliq) > tol)
      {
         ADD_FAILURE() << "JD " << std::setprecision(15) << jd
                       << ": off eraNut80 by " << err_lon
                       << " arc-second in longitude, " << err_obliq
                       << " in obliquity";
         break;
      }
   }
}

}  // namespace
