/* date_bench.cpp: day numbers, dates and date text per call, beside ERFA
   doing the same job.

   dmy_to_day and day_to_dmy stand beside eraCal2jd and eraJd2cal (ERFA has
   only the Gregorian calendar; the rows of the other calendar codes time
   our other rules against the same baseline, and against code 0 of the
   same run).  full_ctime stands beside eraD2dtf, which splits a JD into
   date and time rounded to ndp decimals, followed by one snprintf of the
   text that full_ctime writes.  Every loop cycles through the same 4096
   pseudo-random instants of the years 1600 to 2400, so that branches see
   real variety; the Chinese rows (code 7) move them into the years of the
   real table in SHARED_DATA_DIR/chinese, new years 1900 to 2100, and are
   skipped without it. */

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <stdint.h>
#include <stdio.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "astro.h"

namespace {

const int count = 4096;          /* instants per cycle, a power of 2 */

const int codes = CALENDAR_COUNT;

struct Instant
{
   int32_t day_number;
   double jd;
   int gregorian[3];             /* day, month, year, from ERFA */
   int32_t day_number_in[codes]; /* the day converted under each code */
   int date[codes][3];           /* its day, month, year under each code */
};

/* From new year 1900 (31 January, day number 2415051) to new year 2100
   (9 February, day number 2488109). */
const int32_t chinese_table_first_day = 2415051;
const int32_t chinese_table_days = 2488109 - 2415051;

/* The real Chinese table, installed; false if it cannot be read. */
bool install_chinese_table()
{
   static std::vector<char> table;

   if (table.empty())
   {
      std::ifstream file(SHARED_DATA_DIR "/chinese/chinese_1900_2100.bin",
                         std::ios::binary);

      table.assign(std::istreambuf_iterator<char>(file),
                   std::istreambuf_iterator<char>());
   }
   set_chinese_calendar_data(table.empty() ? nullptr : table.data());
   return !table.empty();
}

const Instant *instants()
{
   static Instant table[count];
   static bool filled = false;

   if (!filled)
   {
      uint32_t state = 12345;

      install_chinese_table();
      for (Instant &t : table)
      {
         state = state * 1664525u + 1013904223u;     /* Numerical Recipes */
         t.day_number = 2305448 + (int32_t)(state % 292194u);
         state = state * 1664525u + 1013904223u;
         t.jd = t.day_number - .5 + (state >> 8) / 16777216.;
         double fd;

         eraJd2cal(t.day_number, 0., &t.gregorian[2], &t.gregorian[1],
                   &t.gregorian[0], &fd);
         for (int code = 0; code < codes; code++)
         {
            int32_t year;

            t.day_number_in[code] =
                  (code == CALENDAR_CHINESE)
                        ? chinese_table_first_day
                                + (t.day_number - 2305448)
                                        % chinese_table_days
                        : t.day_number;
            day_to_dmy(t.day_number_in[code], &t.date[code][0],
                       &t.date[code][1], &year, code);
            t.date[code][2] = year;
         }
      }
      filled = true;
   }
   return table;
}

/* Whether code can be timed: code 7 needs the real table, and is skipped
   with a note where it is absent. */
bool calendar_ready(benchmark::State &state, int code)
{
   if (code == CALENDAR_CHINESE && !install_chinese_table())
   {
      state.SkipWithError("no Chinese calendar table in SHARED_DATA_DIR");
      return false;
   }
   return true;
}

/* Every calendar code. */
void every_code(benchmark::internal::Benchmark *b)
{
   for (int code = 0; code < codes; code++)
      b->Arg(code);
}

/* ---------------------------------------------------------------------
   Date to day number
   --------------------------------------------------------------------- */

void BM_dmy_to_day(benchmark::State &state)
{
   const int code = (int)state.range(0);
   const Instant *t = instants();
   unsigned k = 0;

   if (!calendar_ready(state, code))
      return;
   for (auto _ : state)
   {
      const int *date = t[k].date[code];

      benchmark::DoNotOptimize(dmy_to_day(date[0], date[1], date[2], code));
      k = (k + 1) & (count - 1);
   }
}
BENCHMARK(BM_dmy_to_day)->Apply(every_code);

void BM_erfa_cal2jd(benchmark::State &state)
{
   const Instant *t = instants();
   unsigned k = 0;

   for (auto _ : state)
   {
      const int *date = t[k].gregorian;
      double djm0, djm;

      benchmark::DoNotOptimize(eraCal2jd(date[2], date[1], date[0], &djm0,
                                         &djm));
      benchmark::DoNotOptimize(djm);
      k = (k + 1) & (count - 1);
   }
}
BENCHMARK(BM_erfa_cal2jd);

/* ---------------------------------------------------------------------
   Day number to date
   --------------------------------------------------------------------- */

void BM_day_to_dmy(benchmark::State &state)
{
   const int code = (int)state.range(0);
   const Instant *t = instants();
   unsigned k = 0;

   if (!calendar_ready(state, code))
      return;
   for (auto _ : state)
   {
      int day, month;
      int32_t year;

      day_to_dmy(t[k].day_number_in[code], &day, &month, &year, code);
      benchmark::DoNotOptimize(day);
      benchmark::DoNotOptimize(month);
      benchmark::DoNotOptimize(year);
      k = (k + 1) & (count - 1);
   }
}
BENCHMARK(BM_day_to_dmy)->Apply(every_code);

void BM_erfa_jd2cal(benchmark::State &state)
{
   const Instant *t = instants();
   unsigned k = 0;

   for (auto _ : state)
   {
      int day, month, year;
      double fd;

      benchmark::DoNotOptimize(eraJd2cal(t[k].day_number, 0., &year, &month,
                                         &day, &fd));
      benchmark::DoNotOptimize(day);
      benchmark::DoNotOptimize(month);
      benchmark::DoNotOptimize(year);
      k = (k + 1) & (count - 1);
   }
}
BENCHMARK(BM_erfa_jd2cal);

/* ---------------------------------------------------------------------
   Date and time text
   --------------------------------------------------------------------- */

void BM_full_ctime(benchmark::State &state)
{
   const int format = (int)state.range(0);
   const Instant *t = instants();
   unsigned k = 0;

   for (auto _ : state)
   {
      char text[48];

      full_ctime(text, t[k].jd, format);
      benchmark::DoNotOptimize(text);
      k = (k + 1) & (count - 1);
   }
}
/* " 1 Jan 2000 12:00:00" and " 1 Jan 2000 12:00:00.000" (the pairs of
   the ERFA rows below), then a date with its weekday and zeroes, a date
   with the fraction of the day, and a JD. */
BENCHMARK(BM_full_ctime)
      ->Arg(FULL_CTIME_KIND_HMS)
      ->Arg(FULL_CTIME_KIND_HMS + 3 * 16)
      ->Arg(FULL_CTIME_KIND_HM | FULL_CTIME_ZERO_PAD
            | FULL_CTIME_WEEKDAY_LEADS)
      ->Arg(FULL_CTIME_KIND_DATE + 5 * 16)
      ->Arg(FULL_CTIME_KIND_JD + 5 * 16);

/* The same texts as the first two full_ctime rows, for ndp 0 and 3. */
void BM_erfa_d2dtf_snprintf(benchmark::State &state)
{
   static const char *const months[12] = { "Jan", "Feb", "Mar", "Apr",
                                           "May", "Jun", "Jul", "Aug",
                                           "Sep", "Oct", "Nov", "Dec" };
   const int ndp = (int)state.range(0);
   const Instant *t = instants();
   unsigned k = 0;

   for (auto _ : state)
   {
      char text[48];
      int year, month, day, hmsf[4];

      eraD2dtf("TT", ndp, t[k].jd, 0., &year, &month, &day, hmsf);
      if (ndp == 0)
         snprintf(text, sizeof(text), "%2d %s %4d %2d:%02d:%02d", day,
                  months[month - 1], year, hmsf[0], hmsf[1], hmsf[2]);
      else
         snprintf(text, sizeof(text), "%2d %s %4d %2d:%02d:%02d.%03d", day,
                  months[month - 1], year, hmsf[0], hmsf[1], hmsf[2],
                  hmsf[3]);
      benchmark::DoNotOptimize(text);
      k = (k + 1) & (count - 1);
   }
}
BENCHMARK(BM_erfa_d2dtf_snprintf)->Arg(0)->Arg(3);

}  // namespace
