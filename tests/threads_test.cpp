/* Tests of the library on several threads at once.  The functions that
   keep state between calls (setup_precession and everything that
   precesses through it, mean_obliquity, nutation, the horizon conversion's
   last instant, the intercalary month that the Chinese calendar
   remembers) keep it per thread: each thread must get, bit for bit, what
   the same calls give on a thread of their own, including what its own
   caches serve; and what a cache serves must be, bit for bit, what a
   thread whose caches are empty computes.  The test command also runs
   these tests under ThreadSanitizer, where any data race fails them. */

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

#include "astro.h"

namespace {

const int kThreads = 4;
const int kSteps = 20000;        /* calls of each sequence */

/* Everything one sequence of calls returned, as bits, in order. */
using Results = std::vector<uint64_t>;

void record(Results &results, double x)
{
   uint64_t bits;

   memcpy(&bits, &x, sizeof(bits));
   results.push_back(bits);
}

void record(Results &results, const double *x, int count)
{
   for (int k = 0; k < count; k++)
      record(results, x[k]);
}

void record_int(Results &results, int64_t n)
{
   results.push_back((uint64_t)n);
}

void record(Results &results, const char *text)
{
   for (; *text != '\0'; text++)
      results.push_back((unsigned char)*text);
   results.push_back(0);
}

/* The draws of one sequence, the same on every run (Numerical Recipes'
   linear congruential generator). */
class Draws
{
public:
   explicit Draws(uint32_t seed) : state_(seed) {}

   int below(int n)
   {
      return (int)(next() % (uint32_t)n);
   }

   double between(double low, double high)
   {
      return low + (high - low) * (next() / 16777216.);
   }

private:
   uint32_t next()
   {
      state_ = state_ * 1664525u + 1013904223u;
      return state_ >> 8;                        /* [0, 2^24) */
   }

   uint32_t state_;
};

/* Day numbers of the new years 1900 and 2100 of the real Chinese table. */
const int32_t chinese_first_day = 2415051, chinese_end_day = 2488109;

/* Sequence `number`: a long mix of calls to every function that keeps
   state, with code-7 conversions among them when `chinese` is set (the
   real table must then be installed).  Each sequence precesses between a
   few epochs and converts at a few instants of its own, so that on one
   thread its caches now serve and now recompute, and sequences run
   together would disturb each other through shared caches. */
Results run_sequence(int number, bool chinese)
{
   Draws draws(12345u + 1000u * (uint32_t)number);
   const double epochs[3] = { 1900. + 17. * number, 2000.,
                              2013.5 + 29. * number };
   const double jds[3] = { 2451545. + 3000.25 * number, 2460000.375,
                           2415020. - 700.5 * number };
   const double site[2] = { -0.3 + 0.2 * number, 0.9 - 0.1 * number };
   Results results;

   /* A new thread has read no Chinese year yet. */
   record_int(results, get_chinese_intercalary_month());
   for (int step = 0; step < kSteps; step++)
   {
      const double t1 = epochs[draws.below(3)], t2 = epochs[draws.below(3)];
      const double jd = jds[draws.below(3)];
      const double pair[2] = { draws.between(-7., 7.),
                               draws.between(-1.5, 1.5) };
      double m[9], out[2], alt_az[2], of_date[2], hour_angle;
      int day, month;
      int32_t year;
      char text[40];

      switch (draws.below(chinese ? 11 : 8))
      {
         case 0:
            setup_precession(m, t1, t2);
            record(results, m, 9);
            break;
         case 1:
            precess_pt(out, pair, t1, t2);
            record(results, out, 2);
            break;
         case 2:
            setup_ecliptic_precession(m, t1, t2);
            precess_ra_dec(m, out, pair, draws.below(2));
            record(results, m, 9);
            record(results, out, 2);
            break;
         case 3:
            record(results, mean_obliquity((t1 - 2000.) / 100.));
            break;
         case 4:
            ra_dec_to_galactic(pair[0], pair[1], &out[1], &out[0]);
            record(results, out, 2);
            supergalactic_to_ra_dec(pair[1], pair[0], &out[0], &out[1]);
            record(results, out, 2);
            break;
         case 5:
            full_ra_dec_to_alt_az(pair, alt_az, of_date, site, jd,
                                  &hour_angle);
            record(results, alt_az, 2);
            record(results, of_date, 2);
            record(results, hour_angle);
            alt_az[0] += 3.141592653589793;
            full_alt_az_to_ra_dec(out, alt_az, jd, site);
            record(results, out, 2);
            break;
         case 6:
         {
            /* One quantity or both, at the T of one of the instants. */
            const int asked = 1 + draws.below(3);
            double d_lon = 0., d_obliq = 0.;

            nutation((jd - 2451545.) / 36525.,
                     (asked & 1) ? &d_lon : nullptr,
                     (asked & 2) ? &d_obliq : nullptr);
            record(results, d_lon);
            record(results, d_obliq);
            break;
         }
         case 7:
            /* Several stars at one instant, as a planetarium draws them. */
            for (int star = 0; star < 8; star++)
            {
               const double j2000[2] = { draws.between(-7., 7.),
                                         draws.between(-1.5, 1.5) };

               full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site, jd,
                                     &hour_angle);
               record(results, alt_az, 2);
               record(results, hour_angle);
            }
            break;
         case 8:
            day_to_dmy(chinese_first_day
                             + draws.below(chinese_end_day
                                           - chinese_first_day),
                       &day, &month, &year, CALENDAR_CHINESE);
            record_int(results, day);
            record_int(results, month);
            record_int(results, year);
            break;
         case 9:
            record_int(results, dmy_to_day(1 + draws.below(30),
                                           1 + draws.below(13),
                                           4597 + draws.below(199),
                                           CALENDAR_CHINESE));
            break;
         case 10:
            full_ctime(text,
                       chinese_first_day
                             + draws.between(0., chinese_end_day
                                                       - chinese_first_day),
                       CALENDAR_CHINESE | FULL_CTIME_MONTH_NUMBER);
            record(results, text);
            break;
      }
      /* What this thread read last, whatever the others read since. */
      record_int(results, get_chinese_intercalary_month());
   }
   return results;
}

/* Every sequence alone on a thread of its own, one after the other, then
   all of them at once, each on its own thread, started together; the
   results must be the same. */
void expect_threads_agree_with_one_thread(bool chinese)
{
   std::vector<Results> alone(kThreads), together(kThreads);

   for (int k = 0; k < kThreads; k++)
      std::thread([&, k] { alone[k] = run_sequence(k, chinese); }).join();

   std::atomic<int> ready(0);
   std::vector<std::thread> threads;

   for (int k = 0; k < kThreads; k++)
      threads.emplace_back([&, k] {
         ready++;
         while (ready.load() < kThreads)
            std::this_thread::yield();
         together[k] = run_sequence(k, chinese);
      });
   for (std::thread &thread : threads)
      thread.join();

   for (int k = 0; k < kThreads; k++)
   {
      size_t differing = 0;

      ASSERT_EQ(together[k].size(), alone[k].size()) << "sequence " << k;
      for (size_t i = 0; i < alone[k].size(); i++)
         differing += (together[k][i] != alone[k][i]);
      EXPECT_EQ(differing, 0u) << "results of sequence " << k << " of "
                               << alone[k].size() << " differ";
   }
}

TEST(Threads, PrecessionObliquityFramesAndHorizonAsOnOneThread)
{
   expect_threads_agree_with_one_thread(false);
}

/* One table installed for all threads before they start; the intercalary
   month that each conversion remembers stays with its thread. */
TEST(Threads, ChineseCalendarAsOnOneThread)
{
   std::ifstream file(SHARED_DATA_DIR "/chinese/chinese_1900_2100.bin",
                      std::ios::binary);
   const std::vector<char> table((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());

   if (table.empty())
      GTEST_SKIP() << "no Chinese calendar table in " SHARED_DATA_DIR
                      "/chinese";
   set_chinese_calendar_data(table.data());
   expect_threads_agree_with_one_thread(true);
   set_chinese_calendar_data(nullptr);
}

/* ---------------------------------------------------------------------
   What a cache serves against a thread whose caches are empty
   --------------------------------------------------------------------- */

/* What call records when it is the first call of a new thread. */
template <class Call>
Results on_fresh_thread(const Call &call)
{
   Results results;

   std::thread([&] { call(results); }).join();
   return results;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

/* nutation keeps the last T of each quantity apart: each call below, made
   after all those above it on one thread, must give what it gives as the
   first call of a thread.  The calls ask for one quantity and then the
   other at one T, come back to a T after another, give NaN in between,
   and give +0 and -0, which match each other in the cache.  A quantity
   not asked for must stay untouched. */
TEST(Threads, NutationFromItsCacheAsOnAFreshThread)
{
   struct Case
   {
      const char *name;
      double T;
      bool lon, obliq;
   };
   const double A = 0.2345, B = -0.127296372348;
   const Case cases[] = {
      { "A, longitude", A, true, false },
      { "A again, longitude", A, true, false },
      { "A, obliquity after longitude", A, false, true },
      { "A, both", A, true, true },
      { "B, both", B, true, true },
      { "A, both, after B", A, true, true },
      { "B, longitude", B, true, false },
      { "A, obliquity", A, false, true },
      { "B, obliquity after longitude at A", B, false, true },
      { "NaN, both", kNaN, true, true },
      { "NaN again, longitude", kNaN, true, false },
      { "B, both, after NaN", B, true, true },
      { "neither, at A", A, false, false },
      { "+0, both", 0., true, true },
      { "-0, both, after +0", -0., true, true },
      { "-0, longitude", -0., true, false },
      { "+0, obliquity", 0., false, true },
      { "-0 alone, longitude", -0., true, false },
   };

   std::thread([&] {
      for (const Case &c : cases)
      {
         const auto call = [&c](Results &results) {
            double d_lon = 12345., d_obliq = 12345.;

            nutation(c.T, c.lon ? &d_lon : nullptr,
                     c.obliq ? &d_obliq : nullptr);
            record(results, d_lon);
            record(results, d_obliq);
         };
         Results cached;

         call(cached);
         EXPECT_EQ(cached, on_fresh_thread(call)) << c.name;
      }
   }).join();
}

/* Many stars at each instant in turn, each star's conversion against the
   same one as the first call of a thread: the instants come back after
   others (A, B, A), after a NaN Julian Day, and as +0 and -0, which match
   each other; the site changes with them, the horizon conversion reads
   the position of date, and a call with no position at all comes between.
   nutation at an instant's T, on the same thread, shares its cache with
   the conversion. */
TEST(Threads, HorizonAtOneInstantAsOnAFreshThread)
{
   struct Case
   {
      const char *name;
      double jd;
      double site[2];
   };
   const double A = 2460000.375, B = 2415020.3;
   const Case cases[] = {
      { "A", A, { -1.2, 0.7 } },
      { "B", B, { 0.3, -0.6 } },
      { "A after B", A, { -1.2, 0.7 } },
      { "A, another site", A, { 2.0, 1.5707913267948966 } },
      { "NaN", kNaN, { -1.2, 0.7 } },
      { "A after NaN", A, { -1.2, 0.7 } },
      { "+0", 0., { 0.5, 0.2 } },
      { "-0 after +0", -0., { 0.5, 0.2 } },
      { "B after -0", B, { 0.3, -0.6 } },
   };
   const int stars = 100;

   std::thread([&] {
      Draws draws(2024u);

      for (const Case &c : cases)
      {
         for (int star = 0; star < stars; star++)
         {
            const double j2000[2] = { draws.between(-7., 7.),
                                      draws.between(-1.5, 1.5) };
            const bool given_of_date = (star % 10 == 9);
            const auto call = [&](Results &results) {
               double alt_az[2], of_date[2] = { j2000[0], j2000[1] };
               double hour_angle;

               full_ra_dec_to_alt_az(given_of_date ? nullptr : j2000,
                                     alt_az, of_date, c.site, c.jd,
                                     &hour_angle);
               record(results, alt_az, 2);
               record(results, of_date, 2);
               record(results, hour_angle);
            };
            Results cached;

            call(cached);
            ASSERT_EQ(cached, on_fresh_thread(call))
                  << c.name << ", star " << star;
            if (star == stars / 2)
            {
               double alt_az[2], hour_angle;

               full_ra_dec_to_alt_az(nullptr, alt_az, nullptr, c.site,
                                     c.jd, &hour_angle);
               const auto nutation_call = [&c](Results &results) {
                  double d_lon, d_obliq;

                  nutation((c.jd - 2451545.) / 36525., &d_lon, &d_obliq);
                  record(results, d_lon);
                  record(results, d_obliq);
               };
               Results nutation_cached;

               nutation_call(nutation_cached);
               ASSERT_EQ(nutation_cached, on_fresh_thread(nutation_call))
                     << c.name << ", nutation";
            }
         }
      }
   }).join();
}

}  // namespace
