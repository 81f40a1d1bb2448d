/* Tests of the calendars and the name tables: dmy_to_day and day_to_dmy
   in every calendar code (Gregorian, Julian and the 1582 switch; Hebrew,
   Islamic, French Republican, both Persian rules, Chinese tables),
   persian_modern_jd0, set_chinese_calendar_data,
   get_chinese_intercalary_month, set_month_name and set_day_of_week_name.

   Independent references: ERFA's eraCal2jd and eraJd2cal (Gregorian),
   Hinnant's days_from_civil and civil_from_days ("chrono-Compatible
   Low-Level Date Algorithms"), Richards' conversion of Julian Day numbers
   to Julian calendar dates (Explanatory Supplement to the Astronomical
   Almanac, 3rd ed. 2013, section 15.11.3), published dates of the 1582
   reform; Reingold and Dershowitz, "Calendrical Calculations" (3rd ed.
   2008) for the Hebrew, Islamic and 2820-year Persian calendars, written
   here in their own arrangement; published new years (Rosh Hashanah,
   Nowruz, 1 Muharram), the historical concordance of the French
   Republican calendar; the equinoxes of Meeus, "Astronomical Algorithms"
   (2nd ed. 1998, chapter 27) with Espenak and Meeus' Delta T for the
   French Republican and Persian table rules; and a real Chinese calendar
   table with a plain listing of what it encodes (SHARED_DATA_DIR/chinese). */

#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "astro.h"

namespace {

struct Date
{
   int day, month;
   int32_t year;
};

bool operator==(const Date &a, const Date &b)
{
   return a.day == b.day && a.month == b.month && a.year == b.year;
}

std::ostream &operator<<(std::ostream &os, const Date &d)
{
   return os << d.day << "/" << d.month << "/" << d.year;
}

/* The day number of JD 2440587.5 to 2440588.5, 1 January 1970 (Gregorian),
   where Hinnant's day count starts. */
const int64_t unix_epoch_day = 2440588;

int64_t floor_div(int64_t a, int64_t b)
{
   return (a >= 0) ? a / b : -((-a + b - 1) / b);
}

/* Hinnant, days_from_civil: Gregorian date to days since 1970-01-01, in
   400-year eras that start on 1 March. */
int64_t hinnant_day(int64_t y, int m, int d)
{
   y -= (m <= 2);
   const int64_t era = floor_div(y, 400);
   const int64_t yoe = y - era * 400;                       /* [0, 399] */
   const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
                                                            /* [0, 365] */
   const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
                                                            /* [0, 146096] */

   return era * 146097 + doe - 719468 + unix_epoch_day;
}

/* Hinnant, civil_from_days, from a day number. */
Date hinnant_date(int64_t n)
{
   const int64_t z = n - unix_epoch_day + 719468;
   const int64_t era = floor_div(z, 146097);
   const int64_t doe = z - era * 146097;                    /* [0, 146096] */
   const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
   const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100); /* [0, 365] */
   const int64_t mp = (5 * doy + 2) / 153;                  /* [0, 11] */
   const int d = (int)(doy - (153 * mp + 2) / 5 + 1);
   const int m = (int)(mp < 10 ? mp + 3 : mp - 9);

   return { d, m, (int32_t)(yoe + era * 400 + (m <= 2)) };
}

/* Richards' algorithm with the constants of the Julian calendar; valid
   for day numbers from 0 on. */
Date richards_julian_date(int64_t n)
{
   const int64_t f = n + 1401;
   const int64_t e = 4 * f + 3;
   const int64_t g = (e % 1461) / 4;
   const int64_t h = 5 * g + 2;
   const int d = (int)((h % 153) / 5 + 1);
   const int m = (int)((h / 153 + 2) % 12 + 1);

   return { d, m, (int32_t)(e / 1461 - 4716 + (12 + 2 - m) / 12) };
}

/* Julian calendar, 1 January of year y: 365 days a year from JD 0 (1
   January -4712) plus one for each multiple of 4 from -4712 to y - 1. */
int64_t julian_new_year_day(int64_t y)
{
   return 365 * (y + 4712) + floor_div(y - 1, 4) - floor_div(-4713, 4);
}

Date convert(int32_t n, int code)
{
   Date d = { 0, 0, 0 };

   day_to_dmy(n, &d.day, &d.month, &d.year, code);
   return d;
}

/* ---------------------------------------------------------------------
   dmy_to_day, day_to_dmy: published days
   --------------------------------------------------------------------- */

struct DayCase
{
   Date date;
   int code;
   int32_t day_number;
   const char *source;
};

/* Both directions of each row hold, except where marked one-way. */
TEST(DateDayNumbers, PublishedDays)
{
   const DayCase cases[] = {
      { { 1, 1, 2000 }, CALENDAR_GREGORIAN, 2451545,
        "J2000.0 = JD 2451545.0 = 2000 January 1, 12h" },
      { { 1, 1, 2000 }, CALENDAR_JULIAN, 2451558,
        "Julian dates run 13 days behind Gregorian ones from 1900 to 2100" },
      { { 19, 12, 1999 }, CALENDAR_JULIAN, 2451545,
        "the same 13 days: Gregorian 1 January 2000 is Julian 19 December" },
      { { 1, 1, -4712 }, CALENDAR_JULIAN, 0,
        "JD 0 is noon of 1 January 4713 BC (Julian), year -4712" },
      { { 24, 11, -4713 }, CALENDAR_GREGORIAN, 0,
        "JD 0 is 24 November 4714 BC in the proleptic Gregorian calendar" },
      { { 1, 1, 0 }, CALENDAR_GREGORIAN, 1721060, "eraCal2jd(0, 1, 1)" },
      { { 4, 10, 1582 }, CALENDAR_JULIAN_GREGORIAN, 2299160,
        "Thursday 4 October 1582 (Julian), the last day before the reform" },
      { { 15, 10, 1582 }, CALENDAR_JULIAN_GREGORIAN, 2299161,
        "Friday 15 October 1582 (Gregorian) followed it" },
      { { 31, 12, 1582 }, CALENDAR_JULIAN_GREGORIAN, 2299238,
        "eraCal2jd(1582, 12, 31)" },
      { { 1, 1, 1 }, CALENDAR_JULIAN_GREGORIAN, 1721424,
        "1 January AD 1 (Julian) is JD 1721423.5 to 1721424.5" },
   };

   for (const DayCase &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.date << " code " << c.code
                                        << ", " << c.source);
      EXPECT_EQ(dmy_to_day(c.date.day, c.date.month, c.date.year, c.code),
                c.day_number);
      EXPECT_EQ(convert(c.day_number, c.code), c.date);
   }
}

/* The dates 5 to 14 October 1582 did not exist under the switch: 5 October
   is taken as Julian (the day of 15 October), 6 to 14 October as Gregorian
   (the days the Julian side calls 26 September to 4 October). */
TEST(DateDayNumbers, DatesMissingAtThe1582Switch)
{
   const struct
   {
      int day;
      int32_t day_number;
      const char *source;
   } cases[] = {
      { 5, 2299161, "Julian 5 October 1582 = Gregorian 15 October" },
      { 6, 2299152, "eraCal2jd(1582, 10, 6): Julian 26 September" },
      { 14, 2299160, "eraCal2jd(1582, 10, 14): Julian 4 October" },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.day << " October 1582, "
                                        << c.source);
      EXPECT_EQ(dmy_to_day(c.day, 10, 1582, CALENDAR_JULIAN_GREGORIAN),
                c.day_number);
   }
   EXPECT_EQ(convert(2299152, CALENDAR_JULIAN_GREGORIAN),
             (Date{ 26, 9, 1582 }));
}

/* Year lengths by the Gregorian rule (divisible by 4, centuries only when
   divisible by 400) and the Julian rule (divisible by 4), negative years
   alike: year 0 is 1 BC, a leap year in both. */
TEST(DateDayNumbers, LeapYears)
{
   const struct
   {
      int32_t year;
      int code;
      int days;
   } cases[] = {
      { 0, CALENDAR_GREGORIAN, 366 },    { -400, CALENDAR_GREGORIAN, 366 },
      { -1, CALENDAR_GREGORIAN, 365 },   { -100, CALENDAR_GREGORIAN, 365 },
      { 1900, CALENDAR_GREGORIAN, 365 }, { 2000, CALENDAR_GREGORIAN, 366 },
      { -4, CALENDAR_GREGORIAN, 366 },   { 2100, CALENDAR_GREGORIAN, 365 },
      { 1900, CALENDAR_JULIAN, 366 },    { -100, CALENDAR_JULIAN, 366 },
      { -1, CALENDAR_JULIAN, 365 },      { 0, CALENDAR_JULIAN, 366 },
      { 1582, CALENDAR_JULIAN_GREGORIAN, 355 },   /* ten days dropped */
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "year " << c.year << " code "
                                        << c.code);
      const int32_t start = dmy_to_day(1, 1, c.year, c.code);

      EXPECT_EQ(dmy_to_day(1, 1, c.year + 1, c.code) - start, c.days);
      if (c.code != CALENDAR_JULIAN_GREGORIAN)
      {
         EXPECT_EQ(dmy_to_day(1, 3, c.year, c.code)
                         - dmy_to_day(1, 2, c.year, c.code),
                   c.days - 337) << "length of February";
      }
   }
}

/* Day and month are not checked against the year: they run on. */
TEST(DateDayNumbers, DaysAndMonthsRunOn)
{
   const struct
   {
      Date given, same_as;
   } cases[] = {
      { { 31, 2, 2001 }, { 3, 3, 2001 } },
      { { 1, 13, 2001 }, { 1, 1, 2002 } },
      { { 1, 0, 2001 }, { 1, 1, 2001 } },
      { { 1, -5, 2001 }, { 1, 1, 2001 } },
      { { 0, 3, 2001 }, { 28, 2, 2001 } },
      { { 366, 1, 2000 }, { 31, 12, 2000 } },
      { { -30, 1, 2000 }, { 1, 12, 1999 } },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.given);
      EXPECT_EQ(dmy_to_day(c.given.day, c.given.month, c.given.year,
                           CALENDAR_GREGORIAN),
                dmy_to_day(c.same_as.day, c.same_as.month, c.same_as.year,
                           CALENDAR_GREGORIAN));
   }
}

/* ---------------------------------------------------------------------
   Failures
   --------------------------------------------------------------------- */

/* Codes outside 0 to CALENDAR_COUNT - 1 fail: day -1, month and year not
   written, dmy_to_day 0. */
TEST(DateFailures, UnknownCodes)
{
   const int codes[] = { -1, CALENDAR_COUNT, 15, 100, INT_MIN, INT_MAX };

   for (int code : codes)
   {
      SCOPED_TRACE(::testing::Message() << "code " << code);
      int day = 99, month = 77;
      int32_t year = 55;

      day_to_dmy(2451545, &day, &month, &year, code);
      EXPECT_EQ(day, -1);
      EXPECT_EQ(month, 77);
      EXPECT_EQ(year, 55);
      EXPECT_EQ(dmy_to_day(1, 1, 2000, code), 0);
   }
}

/* Inputs whose results leave 32 bits, or months past 13, fail with 0
   instead of overflowing. */
TEST(DateFailures, ResultsOutside32Bits)
{
   EXPECT_EQ(dmy_to_day(INT_MAX, 1, 2000, CALENDAR_GREGORIAN), 0);
   EXPECT_EQ(dmy_to_day(1, 1, INT32_MAX, CALENDAR_GREGORIAN), 0);
   EXPECT_EQ(dmy_to_day(1, 1, INT32_MIN, CALENDAR_JULIAN), 0);
   EXPECT_EQ(dmy_to_day(1, 14, 2000, CALENDAR_GREGORIAN), 0);
   EXPECT_EQ(dmy_to_day(1, INT_MAX, 2000, CALENDAR_GREGORIAN), 0);
   /* Far-off days that still fit are plain sums. */
   EXPECT_EQ(dmy_to_day(INT_MIN, 1, 2000, CALENDAR_GREGORIAN),
             (int64_t)2451545 + INT_MIN - 1);
   EXPECT_EQ(dmy_to_day(1, INT_MIN, 2000, CALENDAR_GREGORIAN), 2451545);
}

/* The range: every year whose 1 January and 31 December have 32-bit day
   numbers.  The first and last days of the range convert both ways (the
   search must not start outside it), the days just beyond fail. */
TEST(DateFailures, RangeEnds)
{
   const struct
   {
      int code;
      int32_t first_year, last_year;
      int64_t first_day, last_day;    /* independent counts */
   } cases[] = {
      { CALENDAR_GREGORIAN, -5884322, 5874897, hinnant_day(-5884322, 1, 1),
        hinnant_day(5874897, 12, 31) },
      { CALENDAR_JULIAN, -5884201, 5874776, julian_new_year_day(-5884201),
        julian_new_year_day(5874777) - 1 },
      { CALENDAR_JULIAN_GREGORIAN, -5884201, 5874897,
        julian_new_year_day(-5884201), hinnant_day(5874897, 12, 31) },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "code " << c.code);
      ASSERT_GE(c.first_day, INT32_MIN);
      ASSERT_LE(c.last_day, INT32_MAX);
      const int64_t before = (c.code == CALENDAR_GREGORIAN)
                                   ? hinnant_day(c.first_year - 1, 1, 1)
                                   : julian_new_year_day(c.first_year - 1);
      const int64_t after = (c.code == CALENDAR_JULIAN)
                                  ? julian_new_year_day(c.last_year + 2) - 1
                                  : hinnant_day(c.last_year + 1, 12, 31);

      EXPECT_LT(before, INT32_MIN) << "the range could start a year earlier";
      EXPECT_GT(after, INT32_MAX) << "the range could end a year later";

      EXPECT_EQ(dmy_to_day(1, 1, c.first_year, c.code), c.first_day);
      EXPECT_EQ(dmy_to_day(31, 12, c.last_year, c.code), c.last_day);
      EXPECT_EQ(dmy_to_day(1, 1, c.first_year - 1, c.code), 0);
      EXPECT_EQ(dmy_to_day(1, 1, c.last_year + 1, c.code), 0);
      EXPECT_EQ(convert((int32_t)c.first_day, c.code),
                (Date{ 1, 1, c.first_year }));
      EXPECT_EQ(convert((int32_t)c.last_day, c.code),
                (Date{ 31, 12, c.last_year }));
      EXPECT_EQ(convert((int32_t)c.first_day - 1, c.code).day, -1);
      EXPECT_EQ(convert((int32_t)c.last_day + 1, c.code).day, -1);
      EXPECT_EQ(convert(INT32_MIN, c.code).day, -1);
      EXPECT_EQ(convert(INT32_MAX, c.code).day, -1);
   }
}

/* ---------------------------------------------------------------------
   Sweeps
   --------------------------------------------------------------------- */

/* The reference date of day number n under code 0, 1 or 6. */
Date reference_date(int64_t n, int code)
{
   const bool julian = (code == CALENDAR_JULIAN
                        || (code == CALENDAR_JULIAN_GREGORIAN
                            && n <= 2299160));

   return julian ? richards_julian_date(n) : hinnant_date(n);
}

/* Every day number from 0 to 3,000,000 (4713 BC to AD 3501) converts to
   the reference date and back to itself. */
TEST(DateSweep, EveryDayFrom0To3000000)
{
   const int codes[] = { CALENDAR_GREGORIAN, CALENDAR_JULIAN,
                         CALENDAR_JULIAN_GREGORIAN };

   for (int code : codes)
   {
      SCOPED_TRACE(::testing::Message() << "code " << code);
      int failures = 0;

      for (int32_t n = 0; n <= 3000000 && failures < 10; n++)
      {
         const Date got = convert(n, code), want = reference_date(n, code);
         const int32_t back = dmy_to_day(got.day, got.month, got.year, code);

         if (!(got == want) || back != n)
         {
            ADD_FAILURE() << "day " << n << ": got " << got << ", want "
                          << want << "; back to day " << back;
            failures++;
         }
      }
   }
}

/* ERFA's calendar routines agree on the Gregorian days of the same span,
   both ways. */
TEST(DateSweep, GregorianAgreesWithErfa)
{
   int failures = 0;

   for (int32_t n = 0; n <= 3000000 && failures < 10; n += 7)
   {
      int iy, im, id;
      double fd, djm0, djm;

      ASSERT_EQ(eraJd2cal(n, 0., &iy, &im, &id, &fd), 0);
      ASSERT_EQ(eraCal2jd(iy, im, id, &djm0, &djm), 0);
      const Date got = convert(n, CALENDAR_GREGORIAN);

      if (!(got == (Date{ id, im, iy }))
          || dmy_to_day(id, im, iy, CALENDAR_GREGORIAN) != djm0 + djm + .5)
      {
         ADD_FAILURE() << "day " << n << ": got " << got << ", ERFA " << id
                       << "/" << im << "/" << iy;
         failures++;
      }
   }
}

/* Far years, over the whole 32-bit range, in steps that visit every month
   and every position in the 400-year cycle. */
TEST(DateSweep, FarDaysRoundTrip)
{
   const int codes[] = { CALENDAR_GREGORIAN, CALENDAR_JULIAN,
                         CALENDAR_JULIAN_GREGORIAN };

   for (int code : codes)
   {
      SCOPED_TRACE(::testing::Message() << "code " << code);
      int failures = 0;

      for (int64_t n = -2147483000; n <= 2147483000 && failures < 10;
           n += 9973)
      {
         const Date got = convert((int32_t)n, code);
         const int32_t back = dmy_to_day(got.day, got.month, got.year, code);
         const bool gregorian = (code == CALENDAR_GREGORIAN
                                 || (code == CALENDAR_JULIAN_GREGORIAN
                                     && n > 2299160));

         if (back != n || (gregorian && !(got == hinnant_date(n))))
         {
            ADD_FAILURE() << "day " << n << ": got " << got << ", back "
                          << back;
            failures++;
         }
      }
   }
}

/* ---------------------------------------------------------------------
   The other calendars: independent references
   --------------------------------------------------------------------- */

int64_t floor_mod(int64_t a, int64_t b)
{
   return a - b * floor_div(a, b);
}

/* Day number of a Julian calendar date. */
int64_t julian_day(int64_t y, int m, int d)
{
   static const int days_before[12] = { 0,   31,  59,  90,  120, 151,
                                        181, 212, 243, 273, 304, 334 };
   const int leap_day = (m > 2 && floor_mod(y, 4) == 0) ? 1 : 0;

   return julian_new_year_day(y) + days_before[m - 1] + leap_day + d - 1;
}

/* Reingold and Dershowitz count "fixed" days (RD) from 1 January AD 1
   (Gregorian); RD 1 is the day number 1721426. */
const int64_t rd_0 = 1721425;

/* A year's layout: its first day number and the lengths of the months at
   positions 1 to 13 (0 for a month the year does not have). */
struct Layout
{
   int64_t start;
   int lengths[13];
};

/* Hebrew calendar after Reingold and Dershowitz, "Calendrical
   Calculations" (3rd ed. 2008), section 8.3: days elapsed before the new
   year from the molad with the weekday rule folded in, then the year-length
   corrections for 356- and 382-day years. */
bool rd_hebrew_leap_year(int64_t y)
{
   return floor_mod(7 * y + 1, 19) < 7;
}

int64_t rd_hebrew_calendar_elapsed_days(int64_t y)
{
   const int64_t months_elapsed = floor_div(235 * y - 234, 19);
   const int64_t parts_elapsed = 12084 + 13753 * months_elapsed;
   const int64_t days = 29 * months_elapsed + floor_div(parts_elapsed, 25920);

   return (floor_mod(3 * (days + 1), 7) < 3) ? days + 1 : days;
}

int64_t rd_hebrew_new_year_delay(int64_t y)
{
   const int64_t ny0 = rd_hebrew_calendar_elapsed_days(y - 1);
   const int64_t ny1 = rd_hebrew_calendar_elapsed_days(y);
   const int64_t ny2 = rd_hebrew_calendar_elapsed_days(y + 1);

   if (ny2 - ny1 == 356)
      return 2;
   if (ny1 - ny0 == 382)
      return 1;
   return 0;
}

/* Hebrew epoch: RD -1373427, 7 October 3761 BC (Julian). */
int64_t rd_hebrew_new_year(int64_t y)
{
   return -1373427 + rd_hebrew_calendar_elapsed_days(y)
          + rd_hebrew_new_year_delay(y) + rd_0;
}

/* Months in the layout's order, Tishri first; Reingold and Dershowitz
   number them from Nisan, with Adar II as 13: a month has 29 days if it is
   Iyyar, Tammuz, Elul, Tevet or Adar II, Adar in a common year, Marheshvan
   unless the year is long (355 or 385 days), or Kislev in a short year
   (353 or 383). */
Layout rd_hebrew_layout(int32_t y)
{
   const int rd_months[13] = { 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6 };
   const int64_t days = rd_hebrew_new_year(y + 1) - rd_hebrew_new_year(y);
   const bool leap = rd_hebrew_leap_year(y);
   Layout layout = { rd_hebrew_new_year(y), {} };

   for (int k = 0; k < 13; k++)
   {
      const int m = rd_months[k];
      const bool short_month =
            m == 2 || m == 4 || m == 6 || m == 10 || m == 13
            || (m == 12 && !leap) || (m == 8 && days != 355 && days != 385)
            || (m == 9 && (days == 353 || days == 383));

      layout.lengths[k] = (m == 13 && !leap) ? 0 : short_month ? 29 : 30;
   }
   return layout;
}

/* Islamic arithmetic calendar after Reingold and Dershowitz, section 6.1:
   fixed-from-islamic with epoch RD 227015 (16 July 622, Julian); a year
   is leap when (14 + 11 y) mod 30 < 11. */
Layout rd_islamic_layout(int32_t y)
{
   Layout layout = { (int64_t)(y - 1) * 354 + floor_div(3 + 11 * (int64_t)y,
                                                        30)
                           + 227015 + rd_0,
                     {} };

   for (int m = 1; m <= 12; m++)
      layout.lengths[m - 1] = (m % 2 == 1) ? 30 : 29;
   if (floor_mod(14 + 11 * (int64_t)y, 30) < 11)
      layout.lengths[11] = 30;
   return layout;
}

/* The 2820-year Persian cycle arranged as a leap-year rule (Birashk, as
   given by Reingold and Dershowitz, section 14.3, for astronomical year
   numbers): year y is leap when ((y - 474) mod 2820 + 474 + 38) 31 mod 128
   < 31.  New years are then counted out from 1 Farvardin 1, 19 March 622
   (Julian), one year at a time. */
bool birashk_leap_year(int64_t y)
{
   return floor_mod((floor_mod(y - 474, 2820) + 474 + 38) * 31, 128) < 31;
}

const int32_t persian_sweep_first = -10000, persian_sweep_last = 10001;

int64_t birashk_new_year(int32_t y)
{
   static std::vector<int64_t> starts;

   if (starts.empty())
   {
      const int64_t year_1 = 1948321;

      starts.resize(persian_sweep_last - persian_sweep_first + 1);
      starts[1 - persian_sweep_first] = year_1;
      for (int32_t k = 2; k <= persian_sweep_last; k++)
         starts[k - persian_sweep_first] =
               starts[k - 1 - persian_sweep_first] + 365
               + birashk_leap_year(k - 1);
      for (int32_t k = 0; k >= persian_sweep_first; k--)
         starts[k - persian_sweep_first] =
               starts[k + 1 - persian_sweep_first] - 365
               - birashk_leap_year(k);
   }
   return starts.at(y - persian_sweep_first);
}

/* The first day of any year by the 2820-year cycle: whole cycles of 2820
   years with 683 leap years from year 474 on, then the years of its cycle
   one at a time. */
int64_t birashk_far_new_year(int64_t y)
{
   const int64_t cycles = floor_div(y - 474, 2820);
   int64_t day = birashk_new_year(474) + (2820 * 365 + 683) * cycles;

   for (int64_t k = 474 + 2820 * cycles; k < y; k++)
      day += 365 + birashk_leap_year(k);
   return day;
}

/* Six months of 31 days, five of 30, and the rest in month 12. */
Layout persian_months(int64_t start, int64_t next_start)
{
   Layout layout = { start, { 31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30 } };

   layout.lengths[11] = (int)(next_start - start - 336);
   return layout;
}

Layout birashk_layout(int32_t y)
{
   return persian_months(birashk_new_year(y), birashk_new_year(y + 1));
}

/* The instant of the March equinox (september false) or the September
   equinox of Gregorian year y, as a JD in Terrestrial Time: Meeus,
   "Astronomical Algorithms", 2nd ed. (1998), chapter 27, the mean
   equinox of table 27.A (years -1000 to 999) or 27.B (1000 to 3000) and
   the 24 periodic terms of table 27.C; good to about a minute. */
double equinox_jde(int64_t y, bool september)
{
   static const double table_a[2][5] = {
      { 1721139.29189, 365242.13740, 0.06134, 0.00111, -0.00071 },
      { 1721325.70455, 365242.49558, -0.11677, -0.00297, 0.00074 },
   };
   static const double table_b[2][5] = {
      { 2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057 },
      { 2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078 },
   };
   static const double table_c[24][3] = {    /* A; B, C in degrees */
      { 485, 324.96, 1934.136 },   { 203, 337.23, 32964.467 },
      { 199, 342.08, 20.186 },     { 182, 27.85, 445267.112 },
      { 156, 73.14, 45036.886 },   { 136, 171.52, 22518.443 },
      { 77, 222.54, 65928.934 },   { 74, 296.72, 3034.906 },
      { 70, 243.58, 9037.513 },    { 58, 119.81, 33718.147 },
      { 52, 297.17, 150.678 },     { 50, 21.02, 2281.226 },
      { 45, 247.54, 29929.562 },   { 44, 325.15, 31555.956 },
      { 29, 60.93, 4443.417 },     { 18, 155.12, 67555.328 },
      { 17, 288.79, 4562.452 },    { 16, 198.04, 62894.029 },
      { 14, 199.76, 31436.921 },   { 12, 95.39, 14577.848 },
      { 12, 287.11, 31931.756 },   { 12, 320.81, 34777.259 },
      { 9, 227.73, 1222.114 },     { 8, 15.45, 16859.074 },
   };
   const double deg = 3.141592653589793 / 180.;
   const double Y = (y < 1000) ? y / 1000. : (y - 2000) / 1000.;
   const double *c = (y < 1000) ? table_a[september] : table_b[september];
   const double jde0 = c[0] + Y * (c[1] + Y * (c[2] + Y * (c[3] + Y * c[4])));
   const double T = (jde0 - 2451545.) / 36525.;
   const double W = (35999.373 * T - 2.47) * deg;
   const double dl = 1. + 0.0334 * cos(W) + 0.0007 * cos(2. * W);
   double S = 0.;

   for (const auto &term : table_c)
      S += term[0] * cos((term[1] + term[2] * T) * deg);
   return jde0 + 0.00001 * S / dl;
}

/* Delta T = TT - UT in seconds, in (Gregorian) year y: Espenak and Meeus,
   "Five Millennium Canon of Solar Eclipses" (NASA TP-2006-214141), the
   polynomial expressions of section 2.6. */
double delta_t(double y)
{
   if (y < -500 || y >= 2150)
   {
      const double u = (y - 1820) / 100.;

      return -20. + 32. * u * u;
   }
   if (y < 500)
   {
      const double u = y / 100.;

      return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053
             + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
   }
   if (y < 1600)
   {
      const double u = (y - 1000) / 100.;

      return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781
             + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
   }
   if (y < 1700)
   {
      const double t = y - 1600;

      return 120. - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129.;
   }
   if (y < 1800)
   {
      const double t = y - 1700;

      return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336
             - t / 1174000.)));
   }
   if (y < 1860)
   {
      const double t = y - 1800;

      return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116
             + t * (-0.00037436 + t * (0.0000121272 + t * (-0.0000001699
             + t * 0.000000000875))))));
   }
   if (y < 1900)
   {
      const double t = y - 1860;

      return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668
             + t * (-0.0004473624 + t / 233174.))));
   }
   if (y < 1920)
   {
      const double t = y - 1900;

      return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966
             - t * 0.000197)));
   }
   if (y < 1941)
   {
      const double t = y - 1920;

      return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
   }
   if (y < 1961)
   {
      const double t = y - 1950;

      return 29.07 + t * (0.407 + t * (-1. / 233. + t / 2547.));
   }
   if (y < 1986)
   {
      const double t = y - 1975;

      return 45.45 + t * (1.067 + t * (-1. / 260. - t / 718.));
   }
   if (y < 2005)
   {
      const double t = y - 2000;

      return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275
             + t * (0.000651814 + t * 0.00002373599))));
   }
   if (y < 2050)
   {
      const double t = y - 2000;

      return 62.92 + t * (0.32217 + t * 0.005589);
   }
   const double u = (y - 1820) / 100.;

   return -20. + 32. * u * u - 0.5628 * (2150 - y);
}

/* The day (midnight to midnight, local mean time at east longitude lon
   degrees) in which an equinox of Gregorian year y falls, and the hours
   from that midnight to it. */
struct EquinoxDay
{
   int64_t day_number;
   double hours;
};

EquinoxDay equinox_day(int64_t y, bool september, double lon)
{
   const double t = equinox_jde(y, september) - delta_t((double)y) / 86400.
                    + lon / 360. + .5;
   const double day = floor(t);

   return { (int64_t)day, (t - day) * 24. };
}

/* A line rule of date.cpp: the first day of year y is 365 y +
   trunc((delta + num y) / den) + base, and a day more from year
   extra_from on, with delta fixed for each segment of years. */
struct LineRule
{
   int64_t num, den, base;
   int32_t extra_from;
};

/* The first day of year y on the line of a segment with this delta. */
int64_t line_first_day(const LineRule &rule, int64_t delta, int64_t y)
{
   /* C++ division truncates, as the rule's does. */
   return 365 * y + (delta + rule.num * y) / rule.den + rule.base
          + (y >= rule.extra_from);
}

/* The French Republican rule, for the far ends of its range, where its
   first and last lines run on. */
const LineRule french_rule = { 683, 2820, 2375474, 0 };

/* A calendar whose year begins on the day, local time at east longitude
   lon degrees, that holds the instant hours_late after an equinox (the
   September one or the March one) of Gregorian year y + year_offset;
   the equinox's computed time may be off by margin hours either way. */
struct EquinoxRule
{
   int code;
   int32_t year_offset;
   bool september;
   double lon, hours_late, margin;
};

/* Checks the library's new years of years first to last against the
   rule: each is the day that the rule gives, or where a midnight lies
   within the margin of the instant, the day on either side of it.
   Returns the number of years left in that doubt. */
int expect_new_years_follow(const EquinoxRule &rule, int32_t first,
                            int32_t last)
{
   int in_doubt = 0;

   for (int32_t y = first; y <= last; y++)
   {
      const EquinoxDay e = equinox_day(y + rule.year_offset, rule.september,
                                       rule.lon);
      const double hours = e.hours + rule.hours_late;
      const int64_t earliest =
            e.day_number + (int64_t)floor((hours - rule.margin) / 24.);
      const int64_t latest =
            e.day_number + (int64_t)floor((hours + rule.margin) / 24.);
      const int64_t got = dmy_to_day(1, 1, y, rule.code);

      in_doubt += earliest != latest;
      EXPECT_TRUE(got >= earliest && got <= latest)
            << "year " << y << ": " << got << ", equinox on day "
            << e.day_number << " at " << e.hours << " h";
   }
   return in_doubt;
}

/* The table rule (code 5) and the French Republican rule have no second
   published arrangement; the equinox tests check their new years where
   they follow the equinox, and their sweeps take the new years from
   dmy_to_day and check the months, the walk of day_to_dmy and the year
   lengths.  The end of Persian year 2327, past the table, is that of the
   2820-year cycle. */
Layout persian_table_layout(int32_t y)
{
   const int64_t next = (y < 2327) ? dmy_to_day(1, 1, y + 1, CALENDAR_PERSIAN)
                                   : birashk_new_year(2328);

   return persian_months(dmy_to_day(1, 1, y, CALENDAR_PERSIAN), next);
}

Layout french_layout(int32_t y)
{
   Layout layout = { dmy_to_day(1, 1, y, CALENDAR_REVOLUTIONARY), {} };

   for (int m = 0; m < 12; m++)
      layout.lengths[m] = 30;
   layout.lengths[12] =
         (int)(dmy_to_day(1, 1, y + 1, CALENDAR_REVOLUTIONARY) - layout.start
               - 360);
   return layout;
}

int64_t year_length(const Layout &layout)
{
   int64_t days = 0;

   for (int length : layout.lengths)
      days += length;
   return days;
}

/* Every day of years first to last: day_to_dmy gives the date that the
   reference layout puts there, dmy_to_day gives the day back, each year
   starts where the reference says and ends where the next one starts, and
   its length is one of `lengths`. */
void sweep_years(int code, int32_t first, int32_t last,
                 Layout (*reference)(int32_t),
                 std::initializer_list<int64_t> lengths)
{
   int failures = 0;

   for (int32_t y = first; y <= last && failures < 10; y++)
   {
      const Layout want = reference(y);
      const int64_t days = year_length(want);
      const int64_t start = dmy_to_day(1, 1, y, code);
      const int64_t end = (y < last) ? dmy_to_day(1, 1, y + 1, code)
                                     : want.start + days;

      if (start != want.start || end != start + days
          || std::find(lengths.begin(), lengths.end(), days) == lengths.end())
      {
         ADD_FAILURE() << "year " << y << ": starts on " << start
                       << ", next year on " << end << "; want " << want.start
                       << " and a length of " << days;
         failures++;
         continue;
      }
      int64_t n = want.start;

      for (int m = 1; m <= 13; m++)
         for (int d = 1; d <= want.lengths[m - 1]; d++, n++)
         {
            const Date got = convert((int32_t)n, code);
            const int32_t back = dmy_to_day(d, m, y, code);

            if (!(got == (Date{ d, m, y })) || back != n)
            {
               ADD_FAILURE() << "day " << n << ": got " << got << ", want "
                             << Date{ d, m, y } << "; back to day " << back;
               if (++failures >= 10)
                  return;
            }
         }
   }
}

/* ---------------------------------------------------------------------
   Hebrew calendar
   --------------------------------------------------------------------- */

/* The first days of years, from published Gregorian dates of Rosh
   Hashanah (1 Tishri) and the Hebrew epoch. */
TEST(HebrewCalendar, PublishedNewYears)
{
   const struct
   {
      int32_t year;
      int64_t day_number;
      const char *source;
   } cases[] = {
      { 1, julian_day(-3760, 10, 7),
        "epoch: Monday 7 October 3761 BC, Julian (Reingold & Dershowitz)" },
      { 5780, hinnant_day(2019, 9, 30), "Rosh Hashanah 30 September 2019" },
      { 5781, hinnant_day(2020, 9, 19), "Rosh Hashanah 19 September 2020" },
      { 5782, hinnant_day(2021, 9, 7), "Rosh Hashanah 7 September 2021" },
      { 5783, hinnant_day(2022, 9, 26), "Rosh Hashanah 26 September 2022" },
      { 5784, hinnant_day(2023, 9, 16), "Rosh Hashanah 16 September 2023" },
      { 5785, hinnant_day(2024, 10, 3), "Rosh Hashanah 3 October 2024" },
      { 5786, hinnant_day(2025, 9, 23), "Rosh Hashanah 23 September 2025" },
      { 5787, hinnant_day(2026, 9, 12), "Rosh Hashanah 12 September 2026" },
      { 5788, hinnant_day(2027, 10, 2), "Rosh Hashanah 2 October 2027" },
      { 5760, hinnant_day(1999, 9, 11), "Rosh Hashanah 11 September 1999" },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "year " << c.year << ", "
                                        << c.source);
      EXPECT_EQ(dmy_to_day(1, 1, c.year, CALENDAR_HEBREW), c.day_number);
      EXPECT_EQ(convert((int32_t)c.day_number, CALENDAR_HEBREW),
                (Date{ 1, 1, c.year }));
      EXPECT_EQ(convert((int32_t)c.day_number - 1, CALENDAR_HEBREW).year,
                c.year - 1);
   }
   EXPECT_EQ(julian_day(-3760, 10, 7), 347998);
}

/* Month lengths of years of each length: Heshvan (month 2) and Kislev (3)
   take up the postponements, a leap year has Adar I of 30 days and Adar
   II (month 7) of 29.  The lengths follow from the Rosh Hashanah dates
   above; the months from the rule stated by Reingold & Dershowitz. */
TEST(HebrewCalendar, YearLengthsAndMonths)
{
   const struct
   {
      int32_t year;
      int lengths[13];
   } cases[] = {
      { 5780, { 30, 30, 30, 29, 30, 29, 0, 30, 29, 30, 29, 30, 29 } },
      { 5781, { 30, 29, 29, 29, 30, 29, 0, 30, 29, 30, 29, 30, 29 } },
      { 5786, { 30, 29, 30, 29, 30, 29, 0, 30, 29, 30, 29, 30, 29 } },
      { 5784, { 30, 29, 29, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29 } },
      { 5782, { 30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29 } },
      { 5787, { 30, 30, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29 } },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "year " << c.year);
      int32_t first = dmy_to_day(1, 1, c.year, CALENDAR_HEBREW);

      for (int m = 1; m <= 13; m++)
      {
         const int32_t next =
               (m < 13) ? dmy_to_day(1, m + 1, c.year, CALENDAR_HEBREW)
                        : dmy_to_day(1, 1, c.year + 1, CALENDAR_HEBREW);

         EXPECT_EQ(next - first, c.lengths[m - 1]) << "month " << m;
         first = next;
      }
   }
}

/* In a common year month 7 has no days: the day after 29 Adar is 1 Nisan,
   month 8, and month 7 names the same day as month 8. */
TEST(HebrewCalendar, CommonYearsSkipMonth7)
{
   const int32_t last_of_adar = dmy_to_day(29, 6, 5781, CALENDAR_HEBREW);

   EXPECT_EQ(convert(last_of_adar, CALENDAR_HEBREW), (Date{ 29, 6, 5781 }));
   EXPECT_EQ(convert(last_of_adar + 1, CALENDAR_HEBREW),
             (Date{ 1, 8, 5781 }));
   EXPECT_EQ(dmy_to_day(1, 7, 5781, CALENDAR_HEBREW), last_of_adar + 1);
}

/* Leap years sit at places 3, 6, 8, 11, 14, 17 and 19 of the 19-year
   cycle; year 0, at place 19, is leap. */
TEST(HebrewCalendar, LeapYearsOfTheCycle)
{
   for (int32_t y = 0; y <= 19; y++)
   {
      const bool leap = (y == 0 || y == 3 || y == 6 || y == 8 || y == 11
                         || y == 14 || y == 17 || y == 19);
      const int32_t days = dmy_to_day(1, 1, y + 1, CALENDAR_HEBREW)
                           - dmy_to_day(1, 1, y, CALENDAR_HEBREW);

      EXPECT_EQ(days > 380, leap) << "year " << y << ": " << days << " days";
   }
}

/* Year 75795: its molad falls on a Saturday at exactly 18 hours, so the
   new year moves to Sunday and on to Monday; 75794 then has 385 days and
   75795 353.  Far outside the sweep, against Reingold & Dershowitz. */
TEST(HebrewCalendar, Year75795PostponedTwice)
{
   EXPECT_EQ(rd_hebrew_new_year(75795), 28031514);
   EXPECT_EQ(dmy_to_day(1, 1, 75795, CALENDAR_HEBREW), 28031514);
   EXPECT_EQ((28031514 + 1) % 7, 1) << "a Monday";
   EXPECT_EQ(dmy_to_day(1, 1, 75795, CALENDAR_HEBREW)
                   - dmy_to_day(1, 1, 75794, CALENDAR_HEBREW),
             385);
   EXPECT_EQ(dmy_to_day(1, 1, 75796, CALENDAR_HEBREW)
                   - dmy_to_day(1, 1, 75795, CALENDAR_HEBREW),
             353);
   EXPECT_EQ(convert(28031513, CALENDAR_HEBREW), (Date{ 29, 13, 75794 }));
   EXPECT_EQ(convert(28031514, CALENDAR_HEBREW), (Date{ 1, 1, 75795 }));
}

/* Every day of the years -10000 to 10000 against Reingold & Dershowitz;
   no new year on a Sunday, Wednesday or Friday. */
TEST(HebrewCalendar, EveryDayOfYearsMinus10000To10000)
{
   sweep_years(CALENDAR_HEBREW, -10000, 10000, rd_hebrew_layout,
               { 353, 354, 355, 383, 384, 385 });
   for (int32_t y = -10000; y <= 10000; y++)
   {
      const int weekday = (int)floor_mod(
            dmy_to_day(1, 1, y, CALENDAR_HEBREW) + 1, 7);   /* 0 = Sunday */

      if (weekday == 0 || weekday == 3 || weekday == 5)
      {
         ADD_FAILURE() << "year " << y << " starts on weekday " << weekday;
         break;
      }
   }
}

/* ---------------------------------------------------------------------
   Islamic calendar
   --------------------------------------------------------------------- */

TEST(IslamicCalendar, PublishedDays)
{
   const DayCase cases[] = {
      { { 1, 1, 1 }, CALENDAR_ISLAMIC, 1948440,
        "epoch: 16 July 622, Julian (Reingold & Dershowitz)" },
      { { 1, 1, 1445 }, CALENDAR_ISLAMIC, 2460145,
        "1 Muharram 1445: 19 July 2023" },
      { { 1, 1, 0 }, CALENDAR_ISLAMIC, 1948086,
        "one 354-day year before the epoch" },
      { { 1, 1, -1 }, CALENDAR_ISLAMIC, 1947731,
        "year -1, place 29 of its cycle: 355 days" },
   };

   EXPECT_EQ(julian_day(622, 7, 16), 1948440);
   EXPECT_EQ(hinnant_day(2023, 7, 19), 2460145);
   for (const DayCase &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.date << ", " << c.source);
      EXPECT_EQ(dmy_to_day(c.date.day, c.date.month, c.date.year, c.code),
                c.day_number);
      EXPECT_EQ(convert(c.day_number, c.code), c.date);
   }
   /* Month 12 has 30 days in year 2 (a 355-day year), 29 in year 3. */
   EXPECT_EQ(convert(dmy_to_day(1, 1, 3, CALENDAR_ISLAMIC) - 1,
                     CALENDAR_ISLAMIC),
             (Date{ 30, 12, 2 }));
   EXPECT_EQ(convert(dmy_to_day(1, 1, 4, CALENDAR_ISLAMIC) - 1,
                     CALENDAR_ISLAMIC),
             (Date{ 29, 12, 3 }));
}

TEST(IslamicCalendar, EveryDayOfYearsMinus10000To10000)
{
   sweep_years(CALENDAR_ISLAMIC, -10000, 10000, rd_islamic_layout,
               { 354, 355 });
}

/* ---------------------------------------------------------------------
   French Republican calendar
   --------------------------------------------------------------------- */

/* Historical concordance of the years in use (1 Vendemiaire of years I to
   XIV, and famous days), as printed in the official concordance tables. */
TEST(RevolutionaryCalendar, HistoricalConcordance)
{
   const struct
   {
      Date republican;
      int y, m, d;      /* Gregorian */
      const char *source;
   } cases[] = {
      { { 1, 1, 1 }, 1792, 9, 22, "1 Vendemiaire I" },
      { { 1, 1, 2 }, 1793, 9, 22, "1 Vendemiaire II" },
      { { 1, 1, 3 }, 1794, 9, 22, "1 Vendemiaire III" },
      { { 1, 1, 4 }, 1795, 9, 23, "1 Vendemiaire IV, after sextile III" },
      { { 1, 1, 5 }, 1796, 9, 22, "1 Vendemiaire V" },
      { { 1, 1, 8 }, 1799, 9, 23, "1 Vendemiaire VIII, after sextile VII" },
      { { 1, 1, 12 }, 1803, 9, 24, "1 Vendemiaire XII, after sextile XI" },
      { { 1, 1, 14 }, 1805, 9, 23, "1 Vendemiaire XIV" },
      { { 9, 11, 2 }, 1794, 7, 27, "9 Thermidor II" },
      { { 13, 1, 4 }, 1795, 10, 5, "13 Vendemiaire IV" },
      { { 18, 2, 8 }, 1799, 11, 9, "18 Brumaire VIII" },
      { { 6, 13, 3 }, 1795, 9, 22, "jour de la Revolution III" },
      { { 5, 13, 13 }, 1805, 9, 22, "5th complementary day XIII" },
      { { 10, 4, 14 }, 1805, 12, 31, "10 Nivose XIV, the last day used" },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.source);
      const int64_t n = hinnant_day(c.y, c.m, c.d);

      EXPECT_EQ(dmy_to_day(c.republican.day, c.republican.month,
                           c.republican.year, CALENDAR_REVOLUTIONARY),
                n);
      EXPECT_EQ(convert((int32_t)n, CALENDAR_REVOLUTIONARY), c.republican);
   }
}

/* Month 13 holds the complementary days: 6 in the sextile years, which
   among years 1 to 40 are 3, 7, 11 (observed), 15, 20, 24, 28, 32, 36 and
   40 by the autumnal equinox. */
TEST(RevolutionaryCalendar, SextileYears)
{
   for (int32_t y = 1; y <= 40; y++)
   {
      const bool sextile = (y == 3 || y == 7 || y == 11 || y == 15
                            || y == 20 || y == 24 || y == 28 || y == 32
                            || y == 36 || y == 40);
      const int32_t next = dmy_to_day(1, 1, y + 1, CALENDAR_REVOLUTIONARY);

      EXPECT_EQ(next - dmy_to_day(1, 13, y, CALENDAR_REVOLUTIONARY),
                sextile ? 6 : 5) << "year " << y;
      EXPECT_EQ(convert(next - 1, CALENDAR_REVOLUTIONARY),
                (Date{ sextile ? 6 : 5, 13, y }));
   }
}

/* Both sides of the outer segment edges, each new year worked out by hand
   from its segment's constants: 365 y + trunc((delta + 683 y) / 2820)
   + 2375474 (+ 1 from year 0 on). */
TEST(RevolutionaryCalendar, SegmentEdges)
{
   const struct
   {
      int32_t year;
      int32_t day_number;
      const char *working;
   } cases[] = {
      { -815, 2077802, "-297475 + trunc(-556240 / 2820) = -197" },
      { -814, 2078168, "-297110 + trunc(-555523 / 2820) = -196" },
      { 486, 2552982, "177390 + 1 + trunc(332122 / 2820) = 117" },
      { 487, 2553347, "177755 + 1 + trunc(332713 / 2820) = 117" },
      { 0, 2375475, "0 + 1 + trunc(393 / 2820) = 0" },
      { -1, 2375109, "-365 + trunc(-264 / 2820) = 0" },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "year " << c.year << ": "
                                        << c.working);
      EXPECT_EQ(dmy_to_day(1, 1, c.year, CALENDAR_REVOLUTIONARY),
                c.day_number);
      EXPECT_EQ(convert(c.day_number, CALENDAR_REVOLUTIONARY),
                (Date{ 1, 1, c.year }));
   }
   EXPECT_EQ(dmy_to_day(1, 1, -814, CALENDAR_REVOLUTIONARY)
                   - dmy_to_day(1, 1, -815, CALENDAR_REVOLUTIONARY),
             366);
}

/* The rule's new year is the day, Paris time, of the autumn equinox.
   Over the years -1000 to 610, where date.cpp's lines follow it, each new
   year is the day of the equinox as computed here, or, where the equinox
   falls within 15 minutes of midnight, the day on either side of that
   midnight.  Few years are that near. */
TEST(RevolutionaryCalendar, NewYearsFollowTheAutumnEquinoxAtParis)
{
   const double paris = 2.33722;    /* Paris Observatory, degrees east */
   const EquinoxRule rule = { CALENDAR_REVOLUTIONARY, 1791, true, paris, 0.,
                              .25 };
   const int32_t first = -1000, last = 610;

   EXPECT_LT(expect_new_years_follow(rule, first, last), (last - first) / 40);
}

TEST(RevolutionaryCalendar, EveryDayOfYearsMinus10000To10000)
{
   sweep_years(CALENDAR_REVOLUTIONARY, -10000, 10000, french_layout,
               { 365, 366 });
}

/* ---------------------------------------------------------------------
   Persian calendars
   --------------------------------------------------------------------- */

/* Nowruz (1 Farvardin) of the Iranian civil calendar, and the epoch. */
TEST(PersianCalendar, PublishedNewYears)
{
   const struct
   {
      int32_t year;
      int code;
      int64_t day_number;
      const char *source;
   } cases[] = {
      { 1, CALENDAR_PERSIAN, julian_day(622, 3, 19),
        "epoch: 19 March 622, Julian (Reingold & Dershowitz)" },
      { 1, CALENDAR_MODERN_PERSIAN, julian_day(622, 3, 19), "epoch" },
      { 1399, CALENDAR_PERSIAN, hinnant_day(2020, 3, 20), "Nowruz 2020" },
      { 1400, CALENDAR_PERSIAN, hinnant_day(2021, 3, 21), "Nowruz 2021" },
      { 1403, CALENDAR_PERSIAN, hinnant_day(2024, 3, 20), "Nowruz 2024" },
      { 1404, CALENDAR_PERSIAN, hinnant_day(2025, 3, 21), "Nowruz 2025" },
      { 1403, CALENDAR_MODERN_PERSIAN, hinnant_day(2024, 3, 20),
        "the cycle agrees in 2024" },
      { 1404, CALENDAR_MODERN_PERSIAN, hinnant_day(2025, 3, 20),
        "the cycle runs a day early in 2025" },
      { -1096, CALENDAR_PERSIAN, 1547650,
        "first year of the table rule: 365 y + trunc((1108 + 303 y) / "
        "1250) + 1947953 + 1" },
      { 2327, CALENDAR_PERSIAN, 2797874,
        "last year of the table rule, likewise" },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "year " << c.year << " code "
                                        << c.code << ", " << c.source);
      EXPECT_EQ(dmy_to_day(1, 1, c.year, c.code), c.day_number);
      EXPECT_EQ(convert((int32_t)c.day_number, c.code),
                (Date{ 1, 1, c.year }));
   }
   EXPECT_EQ(julian_day(622, 3, 19), 1948321);
   /* 1403 is a leap year of the civil calendar, not of the cycle. */
   EXPECT_EQ(convert(hinnant_day(2025, 3, 20), CALENDAR_PERSIAN),
             (Date{ 30, 12, 1403 }));
   EXPECT_EQ(convert(hinnant_day(2025, 3, 20), CALENDAR_MODERN_PERSIAN),
             (Date{ 1, 1, 1404 }));
}

/* Code 5 has the years -1096 to 2327 only; year 2327 ends where the
   2820-year cycle ends it (365 days), and code 8 goes on. */
TEST(PersianCalendar, TableRuleYears)
{
   const int32_t start_2327 = dmy_to_day(1, 1, 2327, CALENDAR_PERSIAN);
   const int32_t end_2327 = dmy_to_day(1, 1, 2328, CALENDAR_MODERN_PERSIAN);

   EXPECT_EQ(dmy_to_day(1, 1, -1097, CALENDAR_PERSIAN), 0);
   EXPECT_EQ(dmy_to_day(1, 1, 2328, CALENDAR_PERSIAN), 0);
   EXPECT_EQ(convert(1547650 - 1, CALENDAR_PERSIAN).day, -1);
   EXPECT_EQ(end_2327 - start_2327, 365);
   EXPECT_EQ(convert(end_2327 - 1, CALENDAR_PERSIAN),
             (Date{ 29, 12, 2327 }));
   EXPECT_EQ(convert(end_2327, CALENDAR_PERSIAN).day, -1);
   EXPECT_EQ(convert(end_2327, CALENDAR_MODERN_PERSIAN),
             (Date{ 1, 1, 2328 }));
}

/* The two rules give different first days to 442 of the years -1096 to
   2326, among them 1404, 1437 and 1470. */
TEST(PersianCalendar, RulesDifferIn442Years)
{
   int differ = 0;

   for (int32_t y = -1096; y <= 2326; y++)
      differ += dmy_to_day(1, 1, y, CALENDAR_PERSIAN)
                != dmy_to_day(1, 1, y, CALENDAR_MODERN_PERSIAN);
   EXPECT_EQ(differ, 442);
   for (int32_t y : { 1404, 1437, 1470 })
      EXPECT_NE(dmy_to_day(1, 1, y, CALENDAR_PERSIAN),
                dmy_to_day(1, 1, y, CALENDAR_MODERN_PERSIAN)) << y;
}

/* The segment edges of the table rule: no year shorter than 365 or longer
   than 366 days on either side. */
TEST(PersianCalendar, TableRuleSegmentEdges)
{
   const int32_t edges[] = { -708, -221, -3, 6, 394, 720, 786, 1145, 1635,
                             1701, 1866 };

   for (int32_t edge : edges)
      for (int32_t y = edge - 1; y <= edge; y++)
      {
         const int32_t days = dmy_to_day(1, 1, y + 1, CALENDAR_PERSIAN)
                              - dmy_to_day(1, 1, y, CALENDAR_PERSIAN);

         EXPECT_TRUE(days == 365 || days == 366) << "year " << y << ": "
                                                 << days;
      }
}

/* persian_modern_jd0: day zero by the 2820-year cycle; the cycle from
   year 474 has 683 leap years and 1029983 days.  Years whose day zero
   leaves 32 bits give 0. */
TEST(PersianCalendar, ModernJd0)
{
   EXPECT_EQ(persian_modern_jd0(0), 1947954);
   EXPECT_EQ(persian_modern_jd0(474), 2121079);
   EXPECT_EQ(persian_modern_jd0(1), birashk_new_year(1) - 1);
   EXPECT_EQ(persian_modern_jd0(474 + 2820) - persian_modern_jd0(474),
             1029983);
   int leap_years = 0;

   for (int32_t y = 474; y < 474 + 2820; y++)
      leap_years += persian_modern_jd0(y + 1) - persian_modern_jd0(y) == 366;
   EXPECT_EQ(leap_years, 683);

   const int64_t lowest = persian_modern_jd0(-5884948);
   const int64_t highest = persian_modern_jd0(5874282);

   EXPECT_LT(lowest - 366, INT32_MIN) << "a year earlier would fit";
   EXPECT_GT(highest + 366, INT32_MAX) << "a year later would fit";
   for (int32_t y : { -5884949, 5874283, INT32_MIN, INT32_MAX })
      EXPECT_EQ(persian_modern_jd0(y), 0) << "year " << y;
}

/* The rule's new year is the day of the spring equinox if it falls
   before noon at Tehran, else the day after: the day that holds the
   instant 12 hours after the equinox.  Over all the years of the table
   rule each new year is that day as computed here, or, where the equinox
   falls within half an hour of noon, the day on either side of the
   midnight that the instant is then near.  Few years are that near. */
TEST(PersianCalendar, TableRuleFollowsTheSpringEquinoxAtTehran)
{
   const double tehran = 51.4231;   /* degrees east */
   const EquinoxRule rule = { CALENDAR_PERSIAN, 621, false, tehran, 12., .5 };
   const int32_t first = -1096, last = 2327;

   EXPECT_LT(expect_new_years_follow(rule, first, last), (last - first) / 20);
}

TEST(PersianCalendar, EveryDayOfTheTableRule)
{
   sweep_years(CALENDAR_PERSIAN, -1096, 2327, persian_table_layout,
               { 365, 366 });
}

TEST(PersianCalendar, EveryDayOfYearsMinus10000To10000ByTheCycle)
{
   sweep_years(CALENDAR_MODERN_PERSIAN, persian_sweep_first,
               persian_sweep_last - 1, birashk_layout, { 365, 366 });
}

/* ---------------------------------------------------------------------
   Range ends of the calendars with fixed rules
   --------------------------------------------------------------------- */

/* The first day of the range's first year and the last day of its last
   year convert both ways; a year more on either side would leave 32 bits
   (it would last at least the shortest year); the days beyond fail.  The
   days at the ends are counted again by other formulas at the end. */
TEST(DateFailures, RangeEndsOfTheOtherCalendars)
{
   const struct
   {
      int code;
      int32_t first_year, last_year;
      int64_t first_day, last_day;     /* as documented */
      int shortest_year;
   } cases[] = {
      { CALENDAR_HEBREW, -5880492, 5878588, -2147483400, 2147483566, 353 },
      { CALENDAR_ISLAMIC, -6065558, 6054562, -2147483484, 2147483393, 354 },
      { CALENDAR_REVOLUTIONARY, -5886119, 5873110, -2147483570, 2147483448,
        365 },
      { CALENDAR_MODERN_PERSIAN, -5884948, 5874281, -2147483391, 2147483627,
        365 },
      { CALENDAR_PERSIAN, -1096, 2327, 1547650, 2798238, 365 },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "code " << c.code);
      const int32_t first = dmy_to_day(1, 1, c.first_year, c.code);
      const Date last = convert((int32_t)c.last_day, c.code);

      EXPECT_EQ(first, c.first_day);
      EXPECT_EQ(convert(first, c.code), (Date{ 1, 1, c.first_year }));
      EXPECT_EQ(last.year, c.last_year);
      EXPECT_EQ(dmy_to_day(last.day, last.month, last.year, c.code),
                c.last_day);
      EXPECT_EQ(convert((int32_t)c.first_day - 1, c.code).day, -1);
      EXPECT_EQ(convert((int32_t)c.last_day + 1, c.code).day, -1);
      EXPECT_EQ(dmy_to_day(1, 1, c.first_year - 1, c.code), 0);
      EXPECT_EQ(dmy_to_day(1, 1, c.last_year + 1, c.code), 0);
      if (c.code != CALENDAR_PERSIAN)
      {
         EXPECT_LT(c.first_day - c.shortest_year, INT32_MIN);
         EXPECT_GT(c.last_day + c.shortest_year, INT32_MAX);
      }
      EXPECT_EQ(convert(INT32_MIN, c.code).day, -1);
      EXPECT_EQ(convert(INT32_MAX, c.code).day, -1);
   }
   EXPECT_EQ(rd_hebrew_new_year(-5880492), -2147483400);
   EXPECT_EQ(rd_hebrew_new_year(5878589) - 1, 2147483566);
   EXPECT_EQ(rd_islamic_layout(-6065558).start, -2147483484);
   EXPECT_EQ(rd_islamic_layout(6054563).start - 1, 2147483393);
   EXPECT_EQ(line_first_day(french_rule, 405, -5886119), -2147483570);
   EXPECT_EQ(line_first_day(french_rule, 92, 5873111) - 1, 2147483448);
   EXPECT_EQ(birashk_far_new_year(-5884948), -2147483391);
   EXPECT_EQ(birashk_far_new_year(5874282) - 1, 2147483627);
}

/* Any int for day, month, year, code and day number: no overflow, no
   crash (the sanitizer build checks).  dmy_to_day fails with 0 for an
   unknown code, a month past 13 or a year without a layout, takes a month
   below 1 as month 1, and otherwise counts the day on from the first of
   the month, 0 where the sum leaves 32 bits.  Every date that day_to_dmy
   gives converts back. */
TEST(DateFailures, ExtremeInputsInEveryCalendar)
{
   const int32_t years[] = { INT32_MIN, INT32_MIN + 1, -6065559, -5884949,
                             -1097, -1, 0, 1, 2327, 2328, 5874282, 6054563,
                             INT32_MAX - 1, INT32_MAX };
   const int months[] = { INT_MIN, -1, 0, 1, 7, 13, 14, INT_MAX };
   const int days[] = { INT_MIN, -1, 0, 1, 30, INT_MAX };
   const int32_t day_numbers[] = { INT32_MIN, INT32_MIN + 1, -1, 0,
                                   2451545, INT32_MAX - 1, INT32_MAX };

   for (int code = -1; code <= 16; code++)
   {
      SCOPED_TRACE(::testing::Message() << "code " << code);
      const bool known_code = (code >= 0 && code <= 8);

      for (int32_t y : years)
      {
         /* None of these years has day number 0 on its first day. */
         const bool has_layout = (dmy_to_day(1, 1, y, code) != 0);

         for (int m : months)
            for (int d : days)
            {
               const int32_t got = dmy_to_day(d, m, y, code);
               int64_t want = 0;

               if (known_code && has_layout && m <= 13)
               {
                  const int32_t first = dmy_to_day(1, std::max(m, 1), y,
                                                   code);

                  EXPECT_NE(first, 0) << y << " month " << m;
                  want = (int64_t)first + d - 1;
                  if (want < INT32_MIN || want > INT32_MAX)
                     want = 0;
               }
               EXPECT_EQ(got, want) << d << "/" << m << "/" << y;
            }
      }
      for (int32_t n : day_numbers)
      {
         const Date got = convert(n, code);

         if (got.day != -1)
         {
            EXPECT_EQ(dmy_to_day(got.day, got.month, got.year, code), n);
         }
      }
   }
}

/* ---------------------------------------------------------------------
   Chinese calendar tables
   --------------------------------------------------------------------- */

/* A table in the library's format, built or read by the tests. */
class Table
{
public:
   Table(int16_t count, int16_t first_year)
         : bytes_(4 + 3 * (size_t)(count > 0 ? count : 0))
   {
      put16(0, count);
      put16(2, first_year);
   }
   explicit Table(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

   /* Record i: the months of 30 days (bit m - 1 for month m), delay, k. */
   void set_record(int i, unsigned long_months, int delay, int k)
   {
      const uint32_t v = long_months | (uint32_t)(14 * delay + k) << 13;

      bytes_.at(4 + 3 * i) = (uint8_t)v;
      bytes_.at(5 + 3 * i) = (uint8_t)(v >> 8);
      bytes_.at(6 + 3 * i) = (uint8_t)(v >> 16);
   }
   /* Moves the new year of record i by days (the delay field). */
   void shift_new_year(int i, int days)
   {
      const uint32_t v = bytes_.at(4 + 3 * i) | bytes_.at(5 + 3 * i) << 8
                         | bytes_.at(6 + 3 * i) << 16;
      const int w = (int)(v >> 13);

      set_record(i, v & 0x1fff, w / 14 + days, w % 14);
   }
   /* The header's count lowered to count, and the bytes cut to match. */
   void truncate(int16_t count)
   {
      put16(0, count);
      bytes_.resize(4 + 3 * (size_t)count);
   }
   void install() const { set_chinese_calendar_data(bytes_.data()); }
   const std::vector<uint8_t> &bytes() const { return bytes_; }

private:
   void put16(size_t at, int16_t value)
   {
      bytes_[at] = (uint8_t)value;
      bytes_[at + 1] = (uint8_t)((uint16_t)value >> 8);
   }
   std::vector<uint8_t> bytes_;
};

/* Uninstalls the table after each test, which must not outlive it. */
class ChineseCalendar : public ::testing::Test
{
protected:
   void TearDown() override { set_chinese_calendar_data(nullptr); }
};

/* The base day of year y, 757862 + 365 y + trunc(y / 4). */
int64_t chinese_base_day(int64_t y)
{
   return 757862 + 365 * y + y / 4;
}

TEST_F(ChineseCalendar, NoTableFails)
{
   set_chinese_calendar_data(nullptr);
   EXPECT_EQ(dmy_to_day(1, 1, 4637, CALENDAR_CHINESE), 0);
   EXPECT_EQ(convert(2451580, CALENDAR_CHINESE).day, -1);
}

/* A one-year table of 4637, whose base day is 2451526: delay 54 puts its
   new year on 5 February 2000. */
TEST_F(ChineseCalendar, OneYearTable)
{
   Table table(1, 4637);

   table.set_record(0, 0x0a5b, 54, 0);
   table.install();
   EXPECT_EQ(chinese_base_day(4637), 2451526);
   EXPECT_EQ(dmy_to_day(1, 1, 4637, CALENDAR_CHINESE),
             hinnant_day(2000, 2, 5));
   EXPECT_EQ(dmy_to_day(1, 1, 4636, CALENDAR_CHINESE), 0);
   EXPECT_EQ(dmy_to_day(1, 1, 4638, CALENDAR_CHINESE), 0);
   EXPECT_EQ(convert(2451579, CALENDAR_CHINESE).day, -1);
   EXPECT_EQ(convert(2451580, CALENDAR_CHINESE), (Date{ 1, 1, 4637 }));

   set_chinese_calendar_data(nullptr);
   EXPECT_EQ(dmy_to_day(1, 1, 4637, CALENDAR_CHINESE), 0);
}

/* k = 0 gives twelve months even with bit 12 set; k = 4 thirteen, the
   intercalary one at position 5; k = 13 thirteen as well, with the
   intercalary month at position 14, which no date has.  A failed lookup
   keeps the intercalary month of the last successful one. */
TEST_F(ChineseCalendar, IntercalaryMonths)
{
   const struct
   {
      unsigned long_months;
      int k, intercalary;
      Date last_day;            /* of year 100 */
      int year_length;
   } cases[] = {
      { 0x1fff, 0, 0, { 30, 12, 100 }, 12 * 30 },
      { 0x0000, 4, 5, { 29, 13, 100 }, 13 * 29 },
      { 0x1000, 13, 14, { 30, 13, 100 }, 12 * 29 + 30 },
      { 0x0001, 1, 2, { 29, 13, 100 }, 30 + 12 * 29 },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "k " << c.k);
      Table table(2, 100);

      /* Year 101, whose base day is 365 days later, starts where year 100
         ends. */
      table.set_record(0, c.long_months, 50, c.k);
      table.set_record(1, 0, 50 + c.year_length - 365, 0);
      table.install();
      const int32_t start = dmy_to_day(1, 1, 100, CALENDAR_CHINESE);
      const int32_t last = start + c.year_length - 1;

      EXPECT_EQ(start, chinese_base_day(100) + 50);
      EXPECT_EQ(get_chinese_intercalary_month(), c.intercalary);
      EXPECT_EQ(dmy_to_day(c.last_day.day, c.last_day.month, 100,
                           CALENDAR_CHINESE),
                last);
      EXPECT_EQ(convert(last, CALENDAR_CHINESE), c.last_day);
      EXPECT_EQ(get_chinese_intercalary_month(), c.intercalary);
      EXPECT_EQ(convert(last + 1, CALENDAR_CHINESE), (Date{ 1, 1, 101 }));
      EXPECT_EQ(get_chinese_intercalary_month(), 0);
      EXPECT_EQ(dmy_to_day(1, 1, 100, CALENDAR_CHINESE), start);
      EXPECT_EQ(dmy_to_day(1, 1, 99, CALENDAR_CHINESE), 0);
      EXPECT_EQ(get_chinese_intercalary_month(), c.intercalary)
            << "kept by the failed lookup";
   }
}

/* The real table and what it encodes: every new year, month length and
   intercalary month, for new years 1900 to 2100. */
class RealChineseTable : public ChineseCalendar
{
protected:
   struct Year
   {
      int32_t year;
      int64_t new_year;
      std::vector<int> lengths;
      int intercalary;
   };

   void SetUp() override
   {
      const std::string dir = SHARED_DATA_DIR "/chinese/";
      std::ifstream bin(dir + "chinese_1900_2100.bin", std::ios::binary);
      std::ifstream csv(dir + "chinese_1900_2100.csv");

      if (!bin || !csv)
         GTEST_SKIP() << "no Chinese calendar data in " << dir;
      table_.assign(std::istreambuf_iterator<char>(bin),
                    std::istreambuf_iterator<char>());
      std::string line;

      std::getline(csv, line);                   /* the column names */
      while (std::getline(csv, line))
      {
         std::istringstream fields(line);
         std::string year, new_year, gregorian, lengths, intercalary;

         std::getline(fields, year, ',');
         std::getline(fields, new_year, ',');
         std::getline(fields, gregorian, ',');
         std::getline(fields, lengths, ',');
         std::getline(fields, intercalary, ',');
         Year y = { std::stoi(year), std::stoll(new_year), {},
                    std::stoi(intercalary) };
         std::istringstream days(lengths);

         for (int d; days >> d;)
            y.lengths.push_back(d);
         years_.push_back(y);
      }
      ASSERT_EQ(years_.size(), 201u);
      ASSERT_EQ(table_.size(), 4 + 3 * years_.size());
   }

   /* The day after the last day of year i. */
   int64_t end_of(size_t i) const
   {
      int64_t end = years_[i].new_year;

      for (int d : years_[i].lengths)
         end += d;
      return end;
   }

   std::vector<uint8_t> table_;
   std::vector<Year> years_;
};

TEST_F(RealChineseTable, NewYearsMonthsAndIntercalaryMonths)
{
   set_chinese_calendar_data(table_.data());
   for (size_t i = 0; i < years_.size(); i++)
   {
      const Year &y = years_[i];

      SCOPED_TRACE(::testing::Message() << "year " << y.year);
      ASSERT_EQ(dmy_to_day(1, 1, y.year, CALENDAR_CHINESE), y.new_year);
      EXPECT_EQ(get_chinese_intercalary_month(), y.intercalary);
      if (i + 1 < years_.size())
      {
         EXPECT_EQ(end_of(i), years_[i + 1].new_year) << "the CSV abuts";
      }
      int64_t first = y.new_year;

      for (int m = 1; m <= (int)y.lengths.size(); m++)
      {
         EXPECT_EQ(dmy_to_day(1, m, y.year, CALENDAR_CHINESE), first);
         first += y.lengths[m - 1];
      }
      EXPECT_EQ(dmy_to_day(y.lengths.size() == 12 ? 1 : 1 + y.lengths[12],
                           13, y.year, CALENDAR_CHINESE),
                end_of(i));
   }
}

/* Every day from new year 1900 to the end of the last year: day_to_dmy
   gives the date of the CSV, and afterwards the intercalary month of its
   year; the days just outside fail. */
TEST_F(RealChineseTable, EveryDay)
{
   set_chinese_calendar_data(table_.data());
   int failures = 0;

   for (size_t i = 0; i < years_.size() && failures < 10; i++)
   {
      const Year &y = years_[i];
      int64_t n = y.new_year;

      for (int m = 1; m <= (int)y.lengths.size(); m++)
         for (int d = 1; d <= y.lengths[m - 1]; d++, n++)
         {
            const Date got = convert((int32_t)n, CALENDAR_CHINESE);
            const int intercalary = get_chinese_intercalary_month();

            if (!(got == (Date{ d, m, y.year }))
                || intercalary != y.intercalary)
            {
               ADD_FAILURE() << "day " << n << ": got " << got
                             << " intercalary " << intercalary << ", want "
                             << Date{ d, m, y.year } << " intercalary "
                             << y.intercalary;
               failures++;
            }
         }
   }
   EXPECT_EQ(convert((int32_t)years_.front().new_year - 1,
                     CALENDAR_CHINESE).day, -1);
   EXPECT_EQ(convert((int32_t)end_of(years_.size() - 1),
                     CALENDAR_CHINESE).day, -1);
}

/* A new year moved one day late leaves a day that no year holds:
   day_to_dmy fails there, from either side, and finds the days around.
   Moved a day early, two years share a day, which converts to one of
   them and back. */
TEST_F(RealChineseTable, GapsAndOverlapsBetweenYears)
{
   const size_t i = 100;
   const int64_t new_year = years_[i].new_year;
   Table gapped(table_), overlapping(table_);

   gapped.shift_new_year((int)i, 1);
   gapped.install();
   EXPECT_EQ(convert((int32_t)new_year, CALENDAR_CHINESE).day, -1);
   EXPECT_EQ(convert((int32_t)new_year - 1, CALENDAR_CHINESE).year,
             years_[i - 1].year);
   EXPECT_EQ(convert((int32_t)new_year + 1, CALENDAR_CHINESE),
             (Date{ 1, 1, years_[i].year }));

   overlapping.shift_new_year((int)i, -1);
   overlapping.install();
   const Date shared = convert((int32_t)new_year - 1, CALENDAR_CHINESE);

   ASSERT_NE(shared.day, -1);
   EXPECT_EQ(dmy_to_day(shared.day, shared.month, shared.year,
                        CALENDAR_CHINESE),
             new_year - 1);
}

/* A table cut short, with the count in its header to match, serves its
   remaining years and fails after them; the test keeps the bytes to the
   exact length, so that a read past them shows in the sanitizer build. */
TEST_F(RealChineseTable, TruncatedTable)
{
   Table truncated(table_);

   truncated.truncate(50);
   truncated.install();
   EXPECT_EQ(dmy_to_day(1, 1, years_[49].year, CALENDAR_CHINESE),
             years_[49].new_year);
   EXPECT_EQ(dmy_to_day(1, 1, years_[50].year, CALENDAR_CHINESE), 0);
   EXPECT_EQ(convert((int32_t)years_[50].new_year - 1, CALENDAR_CHINESE)
                   .year,
             years_[49].year);
   EXPECT_EQ(convert((int32_t)years_[50].new_year, CALENDAR_CHINESE).day,
             -1);
   EXPECT_EQ(convert((int32_t)years_[200].new_year, CALENDAR_CHINESE).day,
             -1);
}

/* Headers that declare no year: every conversion fails. */
TEST_F(ChineseCalendar, EmptyTables)
{
   for (int16_t count : { 0, -1, INT16_MIN })
   {
      Table table(count, 4637);

      table.install();
      EXPECT_EQ(dmy_to_day(1, 1, 4637, CALENDAR_CHINESE), 0) << count;
      EXPECT_EQ(convert(2451580, CALENDAR_CHINESE).day, -1) << count;
   }
}

/* The widest tables: 32767 years of twelve 29-day months with no delay,
   at either end of the year numbers.  Every year leaves a gap of 17 or
   18 days before the next.  Days inside years convert, days in gaps and
   beyond the ends fail; the search ends every time. */
TEST_F(ChineseCalendar, WidestTablesWithGapsEverywhere)
{
   for (int16_t first : { INT16_MIN, INT16_MAX })
   {
      SCOPED_TRACE(::testing::Message() << "first year " << first);
      Table table(INT16_MAX, first);
      const int32_t last = first + INT16_MAX - 1;

      table.install();
      for (int32_t y : { (int32_t)first, first + 1, first + 16383, last })
      {
         const int64_t start = chinese_base_day(y);

         EXPECT_EQ(dmy_to_day(1, 1, y, CALENDAR_CHINESE), start);
         EXPECT_EQ(convert((int32_t)start, CALENDAR_CHINESE),
                   (Date{ 1, 1, y }));
         EXPECT_EQ(convert((int32_t)start + 347, CALENDAR_CHINESE),
                   (Date{ 29, 12, y }));
         EXPECT_EQ(convert((int32_t)start + 348, CALENDAR_CHINESE).day, -1);
         EXPECT_EQ(convert((int32_t)start - 1, CALENDAR_CHINESE).day, -1);
      }
      EXPECT_EQ(dmy_to_day(1, 1, last + 1, CALENDAR_CHINESE), 0);
      EXPECT_EQ(convert(INT32_MIN, CALENDAR_CHINESE).day, -1);
      EXPECT_EQ(convert(INT32_MAX, CALENDAR_CHINESE).day, -1);
   }
}

/* Tables of random bytes (delays from 0 to 146, any k, overlaps and
   gaps): over every day around them day_to_dmy ends, and any date it
   gives converts back, with an intercalary month of 0 to 14. */
TEST_F(ChineseCalendar, RandomTables)
{
   uint32_t state = 2024;

   for (int t = 0; t < 200; t++)
   {
      state = state * 1664525u + 1013904223u;        /* Numerical Recipes */
      const int16_t count = (int16_t)(1 + (state >> 8) % 40);
      state = state * 1664525u + 1013904223u;
      const int16_t first = (int16_t)(state >> 16);
      std::vector<uint8_t> bytes(4 + 3 * (size_t)count);

      bytes[0] = (uint8_t)count;
      bytes[1] = (uint8_t)(count >> 8);
      bytes[2] = (uint8_t)first;
      bytes[3] = (uint8_t)((uint16_t)first >> 8);
      for (size_t k = 4; k < bytes.size(); k++)
      {
         state = state * 1664525u + 1013904223u;
         bytes[k] = (uint8_t)(state >> 24);
      }
      set_chinese_calendar_data(bytes.data());
      const int64_t from = chinese_base_day(first) - 400;
      const int64_t to = chinese_base_day(first + count) + 600;

      for (int64_t n = from; n <= to; n++)
      {
         const Date got = convert((int32_t)n, CALENDAR_CHINESE);

         if (got.day == -1)
            continue;
         ASSERT_EQ(dmy_to_day(got.day, got.month, got.year,
                              CALENDAR_CHINESE),
                   n) << "table " << t;
         ASSERT_GE(get_chinese_intercalary_month(), 0);
         ASSERT_LE(get_chinese_intercalary_month(), 14);
      }
   }
}

/* ---------------------------------------------------------------------
   set_month_name, set_day_of_week_name
   --------------------------------------------------------------------- */

/* Restores the names that a test replaces. */
class DateNames : public ::testing::Test
{
protected:
   void SetUp() override
   {
      for (int m = 1; m <= 13; m++)
         months_[m - 1] = set_month_name(m, nullptr);
      for (int w = 0; w < 7; w++)
         weekdays_[w] = set_day_of_week_name(w, nullptr);
   }
   void TearDown() override
   {
      /* A null name only reads, so an empty slot cannot be put back:
         no test installs a name in slot 13, the one that starts empty. */
      for (int m = 1; m <= 13; m++)
         if (months_[m - 1] != nullptr)
            set_month_name(m, months_[m - 1]);
      for (int w = 0; w < 7; w++)
         set_day_of_week_name(w, weekdays_[w]);
   }

private:
   const char *months_[13];
   const char *weekdays_[7];
};

TEST_F(DateNames, BuiltInNames)
{
   const char *const months[12] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov",
                                    "Dec" };
   const char *const weekdays[7] = { "Sun", "Mon", "Tue", "Wed", "Thu",
                                     "Fri", "Sat" };

   for (int m = 1; m <= 12; m++)
      EXPECT_STREQ(set_month_name(m, nullptr), months[m - 1]);
   for (int w = 0; w < 7; w++)
      EXPECT_STREQ(set_day_of_week_name(w, nullptr), weekdays[w]);
}

/* An installed name is the caller's pointer, not a copy. */
TEST_F(DateNames, InstallReturnsTheCallersPointer)
{
   static const char janvier[] = "janvier", dimanche[] = "dimanche";

   EXPECT_EQ(set_month_name(1, janvier), janvier);
   EXPECT_EQ(set_month_name(1, nullptr), janvier);
   EXPECT_EQ(set_day_of_week_name(0, dimanche), dimanche);
   EXPECT_EQ(set_day_of_week_name(0, nullptr), dimanche);
   EXPECT_STREQ(set_month_name(2, nullptr), "Feb") << "other slots kept";
}

/* Slot 13 starts empty. */
TEST_F(DateNames, Month13StartsEmpty)
{
   EXPECT_EQ(set_month_name(13, nullptr), nullptr);
}

/* Misuse ends the program with the condition, the source and the line, in
   every build (this suite is built with NDEBUG).  The line is the check's
   own, which any edit above it moves, so only its form is matched. */
TEST(DateNamesDeathTest, SlotOutsideTheTableAborts)
{
   const char month_message[] = "date\\.cpp:[1-9][0-9]*: set_month_name: "
                                "Assertion `month >= 1 && month <= 13' "
                                "failed\\.";
   const char weekday_message[] = "date\\.cpp:[1-9][0-9]*: "
                                  "set_day_of_week_name: "
                                  "Assertion `day_of_week >= 0 && "
                                  "day_of_week < 7' failed\\.";

   EXPECT_DEATH(set_month_name(0, nullptr), month_message);
   EXPECT_DEATH(set_month_name(14, "Xyz"), month_message);
   EXPECT_DEATH(set_month_name(INT_MIN, nullptr), month_message);
   EXPECT_DEATH(set_day_of_week_name(-1, nullptr), weekday_message);
   EXPECT_DEATH(set_day_of_week_name(7, "Xyz"), weekday_message);
}

}  // namespace
