/* Tests of mean_obliquity, Laskar's (1986) series for the mean obliquity
   of the ecliptic.

   ERFA is not the reference here: its eraObl80 and eraObl06 are the IAU
   1980 and 2006 expressions, which differ from Laskar's by tenths of an
   arc-second within a century.  The expected values are the series itself,
   with its coefficients as published (in arc-seconds), summed in exact
   decimal arithmetic. */

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <thread>

#include "astro.h"

namespace {

const double kArcsec = 3.141592653589793 / 648000.;

struct Case
{
   double t;            /* Julian centuries from J2000.0 */
   double want;         /* radians */
   double tol;          /* 0: exactly this double */
   const char *source;
};

/* The first three rows are the documented values of the series to the
   last digit of a double; the others are exact sums of the published
   series, given to 1e-10 arc-second, compared within the rounding of a
   sum of terms up to 4681 arc-seconds.

   The series is evaluated on a thread of its own, whose cache starts in
   its initial state (the caches are per thread), so that t = 0 is that
   thread's first call whatever ran before: the cache must not answer it
   from its initial state. */
TEST(MeanObliquity, LaskarSeries)
{
   const Case cases[] = {
      { 0., 0.40909280422232897, 0., "84381.448\" at J2000.0" },
      { 1., 0.4088658752704614, 0., "84334.64054\" in 2100" },
      { -1., 0.40931973166629165, 0., "84428.25515\" in 1900" },
      { 0.5, 84358.0435611234 * kArcsec, 1e-15, "exact sum" },
      { -0.1, 84386.1289264507 * kArcsec, 1e-15, "exact sum" },
      { 2., 84287.8447649778 * kArcsec, 1e-15, "exact sum" },
      { -2., 84475.0499785756 * kArcsec, 1e-15, "exact sum" },
      { 10., 83915.3310772467 * kArcsec, 1e-15, "exact sum" },
      { -10., 84847.5235692112 * kArcsec, 1e-15, "exact sum" },
      { 50., 82279.0563496094 * kArcsec, 1e-14, "exact sum" },
      { -50., 86475.6443574219 * kArcsec, 1e-14, "exact sum" },
      { 100., 81401.348 * kArcsec, 1e-14, "exact sum, U = 1" },
      { -100., 87238.228 * kArcsec, 1e-14, "exact sum, U = -1" },
   };

   double got[std::size(cases)];

   std::thread([&] {
      for (size_t k = 0; k < std::size(cases); k++)
         got[k] = mean_obliquity(cases[k].t);
   }).join();
   for (size_t k = 0; k < std::size(cases); k++)
   {
      const Case &c = cases[k];

      SCOPED_TRACE(::testing::Message() << "t = " << c.t << ", " << c.source);
      if (c.tol == 0.)
         EXPECT_EQ(got[k], c.want);
      else
         EXPECT_NEAR(got[k], c.want, c.tol);
   }
}

/* The series in long double by Horner's rule, from the coefficients as
   published in arc-seconds: another evaluation of the same polynomial,
   so that every coefficient takes part across the range. */
long double laskar_horner(long double t)
{
   static const long double arcsec[] = {   /* U^10 down to U^1 */
      2.45L, 5.79L, 27.87L, 7.12L, -39.05L, -249.67L, -51.38L, 1999.25L,
      -1.55L, -4680.93L };
   const long double u = t / 100.L;
   long double sum = 0.L;

   for (long double c : arcsec)
      sum = (sum + c) * u;
   return (84381.448L + sum) * (3.141592653589793238L / 648000.L);
}

TEST(MeanObliquity, AgreesWithHornerAcrossTenThousandYears)
{
   for (int step = -100; step <= 100; step++)
   {
      const double t = step * 0.99;
      SCOPED_TRACE(::testing::Message() << "t = " << t);

      EXPECT_NEAR(mean_obliquity(t), (double)laskar_horner(t), 2e-15);
   }
}

/* The cache gives the same bits for a repeated argument, straight after or
   with another date between; a NaN is computed (NaN), never served, and
   the next ordinary call is not answered from it. */
TEST(MeanObliquity, CacheServesOnlyTheSameArgument)
{
   const double first = mean_obliquity(0.37);

   EXPECT_EQ(mean_obliquity(0.37), first);
   mean_obliquity(-3.);
   EXPECT_EQ(mean_obliquity(0.37), first);

   EXPECT_TRUE(std::isnan(mean_obliquity(std::nan(""))));
   EXPECT_TRUE(std::isnan(mean_obliquity(std::nan(""))));
   EXPECT_EQ(mean_obliquity(0.37), first);
}

}  // namespace
