/* Tests of the calendar core and the name tables: dmy_to_day, day_to_dmy
   (Gregorian, Julian and the 1582 switch; the other codes fail until their
   calendars exist), set_month_name and set_day_of_week_name.

   Independent references: ERFA's eraCal2jd and eraJd2cal (Gregorian),
   Hinnant's days_from_civil and civil_from_days ("chrono-Compatible
   Low-Level Date Algorithms"), Richards' conversion of Julian Day numbers
   to Julian calendar dates (Explanatory Supplement to the Astronomical
   Almanac, 3rd ed. 2013, section 15.11.3), and published dates of the
   1582 reform. */

#include <gtest/gtest.h>

#include <erfa.h>

#include <climits>
#include <cstdint>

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

/* Codes outside 0 to 8, and the calendars not built yet, fail: day -1,
   month and year not written, dmy_to_day 0. */
TEST(DateFailures, UnknownAndUnbuiltCodes)
{
   const int codes[] = { -1, 9, 15, 100, INT_MIN, INT_MAX, CALENDAR_HEBREW,
                         CALENDAR_ISLAMIC, CALENDAR_REVOLUTIONARY,
                         CALENDAR_PERSIAN, CALENDAR_CHINESE,
                         CALENDAR_MODERN_PERSIAN };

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
   every build (this suite is built with NDEBUG). */
TEST(DateNamesDeathTest, SlotOutsideTheTableAborts)
{
   const char month_message[] = "date\\.cpp:97: set_month_name: Assertion "
                                "`month >= 1 && month <= 13' failed\\.";
   const char weekday_message[] = "date\\.cpp:106: set_day_of_week_name: "
                                  "Assertion `day_of_week >= 0 && "
                                  "day_of_week < 7' failed\\.";

   EXPECT_DEATH(set_month_name(0, nullptr), month_message);
   EXPECT_DEATH(set_month_name(14, "Xyz"), month_message);
   EXPECT_DEATH(set_month_name(INT_MIN, nullptr), month_message);
   EXPECT_DEATH(set_day_of_week_name(-1, nullptr), weekday_message);
   EXPECT_DEATH(set_day_of_week_name(7, "Xyz"), weekday_message);
}

}  // namespace
