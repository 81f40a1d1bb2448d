/* Tests of the date and time text: full_ctime, its FULL_CTIME_* format
   word and the month and weekday names it shows.

   Expected texts follow from published facts (J2000.0 = JD 2451545.0 =
   2000 January 1, 12:00, a Saturday; JD 0 = 24 November -4713 Gregorian,
   a Monday) and the field layouts; fields are compared with the C
   library's printf where the text is printf's. */

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "astro.h"

namespace {

/* The format word's precision field for p decimals. */
constexpr int precision(int p)
{
   return p * 16;
}

std::string text_of(double jd, int format)
{
   char buffer[64];

   full_ctime(buffer, jd, format);
   return buffer;
}

struct TextCase
{
   double jd;
   int format;
   const char *want;
   const char *source;
};

void expect_texts(const TextCase *begin, const TextCase *end)
{
   for (const TextCase *c = begin; c != end; c++)
   {
      SCOPED_TRACE(::testing::Message() << "JD " << c->jd << ", format 0x"
                                        << std::hex << c->format << ", "
                                        << c->source);
      EXPECT_EQ(text_of(c->jd, c->format), c->want);
   }
}

const double j2000 = 2451545.0;        /* 2000 January 1, 12:00, Saturday */
const double second = 1. / 86400.;     /* day */

/* ---------------------------------------------------------------------
   Layouts at J2000.0
   --------------------------------------------------------------------- */

TEST(FullCtime, EveryLayoutAtJ2000)
{
   const TextCase cases[] = {
      { j2000, 0, " 1 Jan 2000 12:00:00", "day, month name, year, time" },
      { j2000, FULL_CTIME_ZERO_PAD, "01 Jan 2000 12:00:00", "zeroes" },
      { j2000, FULL_CTIME_YEAR_LEADS, "2000  1 Jan 12:00:00", "year first" },
      { j2000, FULL_CTIME_MONTH_LEADS, "Jan  1 2000 12:00:00",
        "month first" },
      { j2000, FULL_CTIME_YEAR_LEADS | FULL_CTIME_MONTH_LEADS,
        "2000 Jan  1 12:00:00", "year, month, day" },
      { j2000, FULL_CTIME_MONTH_NUMBER, " 1  1 2000 12:00:00",
        "month number" },
      { j2000, FULL_CTIME_MONTH_NUMBER | FULL_CTIME_ZERO_PAD,
        "01 01 2000 12:00:00", "month number, zeroes" },
      { j2000, FULL_CTIME_OMIT_DATE, "12:00:00", "time alone" },
      { j2000, FULL_CTIME_SHORT_YEAR, " 1 Jan 00 12:00:00", "short year" },
      { j2000, FULL_CTIME_OMIT_YEAR, " 1 Jan 12:00:00", "no year" },
      { j2000, FULL_CTIME_OMIT_YEAR | FULL_CTIME_YEAR_LEADS,
        " 1 Jan 12:00:00", "no year wherever it would stand" },
      { j2000, FULL_CTIME_WEEKDAY_LEADS, "Sat  1 Jan 2000 12:00:00",
        "Saturday first" },
      { j2000, FULL_CTIME_WEEKDAY_TRAILS, " 1 Jan 2000 12:00:00 Sat",
        "Saturday last" },
      { j2000, FULL_CTIME_WEEKDAY_LEADS | FULL_CTIME_OMIT_DATE,
        "Sat 12:00:00", "weekday and time" },
      { j2000, FULL_CTIME_KIND_HM, " 1 Jan 2000 12:00", "hours, minutes" },
      { j2000, FULL_CTIME_KIND_H, " 1 Jan 2000 12", "hours" },
      { j2000, FULL_CTIME_KIND_H + precision(2), " 1 Jan 2000 12.00",
        "decimals of the hour" },
      { j2000, FULL_CTIME_KIND_DATE, " 1 Jan 2000", "date alone" },
      { j2000, FULL_CTIME_KIND_DATE + precision(2), " 1.50 Jan 2000",
        "noon is day 1.5" },
      { j2000, FULL_CTIME_KIND_DATE + precision(2) + FULL_CTIME_MONTH_LEADS,
        "Jan  1.50 2000", "the fraction stays with the day" },
      { j2000, FULL_CTIME_KIND_HMS + precision(3),
        " 1 Jan 2000 12:00:00.000", "milliseconds" },
      { j2000, FULL_CTIME_KIND_HMS + precision(12), " 1 Jan 2000 12:00:00",
        "more than nine decimals: none" },
      { j2000, FULL_CTIME_KIND_DECIMAL_YEAR, "2000", "J2000.0" },
      { j2000, FULL_CTIME_KIND_DECIMAL_YEAR + precision(3), "2000.000",
        "J2000.0" },
      { j2000, FULL_CTIME_KIND_JD, "JD 2451545", "JD" },
      { j2000, FULL_CTIME_KIND_JD + precision(5), "JD 2451545.00000", "JD" },
      { j2000, FULL_CTIME_KIND_MJD + precision(5), "MJD 51544.50000",
        "MJD = JD - 2400000.5" },
      { j2000, FULL_CTIME_KIND_MJD + precision(5) + FULL_CTIME_ZERO_PAD,
        "MJD 51544.50000", "no zeroes on MJD" },
      { j2000, (int)0xFFF00000u, " 1 Jan 2000 12:00:00",
        "bits 20 to 31 ignored" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* ---------------------------------------------------------------------
   Rounding
   --------------------------------------------------------------------- */

/* 0.05 s is added, then every field is truncated: a twentieth of the last
   unit shown carries, not a half.  The JD of 2000 January 1 is resolved to
   40 microseconds, far inside these margins. */
TEST(FullCtime, RoundingBiasAndTruncation)
{
   const double midnight = j2000 + .5;   /* end of 1 January 2000 */
   const TextCase cases[] = {
      { j2000 + .96 * second, 0, " 1 Jan 2000 12:00:01",
        "0.96 s + 0.05 s passes the second" },
      { j2000 + .94 * second, 0, " 1 Jan 2000 12:00:00",
        "0.94 s + 0.05 s does not" },
      { midnight - .04 * second, 0, " 2 Jan 2000  0:00:00",
        "carried over midnight" },
      { midnight - .04 * second, FULL_CTIME_ZERO_PAD, "02 Jan 2000 00:00:00",
        "carried over midnight, zeroes" },
      { midnight - .06 * second, 0, " 1 Jan 2000 23:59:59",
        "not carried" },
      { j2000 + 59.9 * second, FULL_CTIME_KIND_HM, " 1 Jan 2000 12:00",
        "minutes are truncated" },
      { j2000 + 3599. * second, FULL_CTIME_KIND_H, " 1 Jan 2000 12",
        "hours are truncated" },
      { j2000 + .1234 * second, precision(3), " 1 Jan 2000 12:00:00.123",
        "bias 0.00005 s for p = 3" },
      { j2000 + .12345 * second, precision(4),
        " 1 Jan 2000 12:00:00.1234", "bias 0.000005 s for p = 4" },
      { j2000 + .5, FULL_CTIME_KIND_JD, "JD 2451546",
        "JD text is rounded by printf" },
      { 2451910.123456,
        FULL_CTIME_YEAR_LEADS | FULL_CTIME_MONTH_LEADS
              | FULL_CTIME_MONTH_NUMBER | FULL_CTIME_ZERO_PAD,
        "2000 12 31 14:57:46", "14:57:46.6 truncated" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* A JD a few units of its last bit before midnight: the day fraction is
   as close to 1 as doubles get, and every kind shows the last moment of
   the day with all nines, never 24 or the next day.  Day number -1 is
   23 November -4713 (Gregorian). */
TEST(FullCtime, LastMomentOfTheDayNeverReads24)
{
   const double jd = -.5 - 1e-15;
   const TextCase cases[] = {
      { jd, precision(9), "23 Nov -4713 23:59:59.999999999", "seconds" },
      { jd, FULL_CTIME_KIND_HM + precision(9),
        "23 Nov -4713 23:59.999999999", "minutes" },
      { jd, FULL_CTIME_KIND_H + precision(9), "23 Nov -4713 23.999999999",
        "hours" },
      { jd, FULL_CTIME_KIND_DATE + precision(9), "23.999999999 Nov -4713",
        "day fraction clamped below 1" },
      { jd, 0, "24 Nov -4713  0:00:00",
        "but the 0.05 s of p = 0 carry it into the next day" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* ---------------------------------------------------------------------
   Negative days, weekdays, decimal years
   --------------------------------------------------------------------- */

TEST(FullCtime, JulianDayZeroAndNegativeYears)
{
   const TextCase cases[] = {
      { 0., FULL_CTIME_ZERO_PAD, "24 Nov -4713 12:00:00",
        "JD 0, Gregorian" },
      { 0., FULL_CTIME_SHORT_YEAR, "24 Nov 13 12:00:00",
        "last two digits of |year|" },
      { 0., FULL_CTIME_WEEKDAY_TRAILS, "24 Nov -4713 12:00:00 Mon",
        "JD 0 was a Monday" },
      { 0., CALENDAR_JULIAN, " 1 Jan -4712 12:00:00", "JD 0, Julian" },
      { 0., CALENDAR_JULIAN_GREGORIAN, " 1 Jan -4712 12:00:00",
        "JD 0, before the switch" },
      { 2299160., CALENDAR_JULIAN_GREGORIAN | FULL_CTIME_WEEKDAY_LEADS,
        "Thu  4 Oct 1582 12:00:00", "last Julian day of the reform" },
      { 2299161., CALENDAR_JULIAN_GREGORIAN | FULL_CTIME_WEEKDAY_LEADS,
        "Fri 15 Oct 1582 12:00:00", "first Gregorian day" },
      { 1721060. - 365., FULL_CTIME_KIND_DATE, " 1 Jan   -1",
        "year -1 right-aligned in four" },
      { 1721060. - 365., FULL_CTIME_KIND_DATE | FULL_CTIME_ZERO_PAD,
        "01 Jan -001", "zeroes after the sign" },
      { 1721060. - 365., FULL_CTIME_KIND_DATE | FULL_CTIME_SHORT_YEAR,
        " 1 Jan 01", "short year of -1" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* The weekday cycle, from published weekdays, runs on through negative
   day numbers and both ends of the 32-bit range (no overflow in n + 1). */
TEST(FullCtime, Weekdays)
{
   const int format = FULL_CTIME_WEEKDAY_LEADS | FULL_CTIME_OMIT_DATE
                      | FULL_CTIME_KIND_H;
   const TextCase cases[] = {
      { j2000, format, "Sat 12", "1 January 2000 was a Saturday" },
      { 0., format, "Mon 12", "JD 0 was a Monday" },
      { -1., format, "Sun 12", "the day before it" },
      { -7., format, "Mon 12", "a week before it" },
      { -2147483646., format, "Mon 12", "7 * -306783378 days from JD 0" },
      { -2147483648., format, "Sat 12", "two days before that" },
      { 2147483647., format, "Tue 12", "7 * 306783378 + 1 days from JD 0" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* Decimal years (Julian years from J2000.0) are truncated.  Inside
   -1000 < year < 10000 the integer part with its padding fills four
   characters; outside it keeps all its digits and still p decimals, and
   ZERO_PAD puts zeroes after the sign like printf's "%017.12f". */
TEST(FullCtime, DecimalYears)
{
   const int kind = FULL_CTIME_KIND_DECIMAL_YEAR;
   const double year_999_5 = j2000 + (999.5 - 2000.) * 365.25;
   const double year_minus_99_503 = j2000 + (-99.503 - 2000.) * 365.25;
   const double year_minus_99_5 = j2000 + (-99.5 - 2000.) * 365.25;
   const double year_12345_5 = j2000 + (12345.5 - 2000.) * 365.25;
   const double year_minus_1000_503 = j2000 + (-1000.503 - 2000.) * 365.25;
   const TextCase cases[] = {
      { year_999_5, kind + precision(2), " 999.50", "padded to four" },
      { year_999_5, kind + precision(2) + FULL_CTIME_ZERO_PAD, "0999.50",
        "zero padded" },
      { year_999_5, kind, " 999", "no point for p = 0" },
      { year_999_5, kind + precision(12), " 999.500000000000",
        "all twelve" },
      { year_999_5, kind + precision(15), " 999.500000000000",
        "at most twelve" },
      { j2000 + 365.25 * .99999, kind + precision(4), "2000.9999",
        "truncated, not rounded" },
      { year_minus_99_503, kind + precision(2), " -99.50", "negative" },
      { year_minus_99_503, kind + precision(2) + FULL_CTIME_ZERO_PAD,
        "-099.50", "zeroes after the sign" },
      { year_minus_99_5, kind + precision(2), " -99.49",
        "negative years are truncated towards zero, after the bias" },
      { year_12345_5, kind, "12345", "five digits kept whole" },
      { year_12345_5, kind + precision(3), "12345.500",
        "five digits, three decimals" },
      { year_minus_1000_503, kind + precision(2), "-1000.50",
        "four digits and a sign" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* ---------------------------------------------------------------------
   Other calendars
   --------------------------------------------------------------------- */

/* Months are named by position whatever the calendar; month 13, whose
   name slot starts empty, shows its number.  Dates: 1 January 2000 is 23
   Tevet 5760 (Tevet is month 4), 24 Ramadan 1420 (month 9), 11 Dey 1378
   (month 10) in Iran, and 11 Nivose 208 (month 4), year 208 having begun
   on 23 September 1999, the day of the autumnal equinox at Paris (11:31
   UT); 15 September 2023 is 29 Elul 5783, the eve of Rosh Hashanah 5784;
   21 September 2000 the 5th complementary day of year 208 (equinox on 22
   September, 17:27 UT). */
TEST(FullCtime, OtherCalendars)
{
   const double elul_29 = 2460203.;      /* 15 September 2023, 12:00 */
   const double complementary_5 = 2451809.;   /* 21 September 2000 */
   const TextCase cases[] = {
      { j2000, CALENDAR_HEBREW, "23 Apr 5760 12:00:00", "23 Tevet 5760" },
      { j2000, CALENDAR_ISLAMIC, "24 Sep 1420 12:00:00",
        "24 Ramadan 1420" },
      { j2000, CALENDAR_REVOLUTIONARY, "11 Apr  208 12:00:00",
        "11 Nivose 208" },
      { j2000, CALENDAR_PERSIAN, "11 Oct 1378 12:00:00", "11 Dey 1378" },
      { j2000, CALENDAR_MODERN_PERSIAN, "11 Oct 1378 12:00:00",
        "11 Dey 1378" },
      { elul_29, CALENDAR_HEBREW, "29 13  5783 12:00:00",
        "month 13 without a name" },
      { elul_29,
        CALENDAR_HEBREW | FULL_CTIME_MONTH_NUMBER | FULL_CTIME_ZERO_PAD,
        "29 13 5783 12:00:00", "month 13 as a number" },
      { elul_29, CALENDAR_HEBREW | FULL_CTIME_MONTH_LEADS
                       | FULL_CTIME_KIND_DATE,
        "13  29 5783", "month 13 first" },
      { complementary_5, CALENDAR_REVOLUTIONARY | FULL_CTIME_KIND_DATE,
        " 5 13   208", "a complementary day" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* ---------------------------------------------------------------------
   Texts where no date can be given
   --------------------------------------------------------------------- */

TEST(FullCtime, NoDateAvailable)
{
   const double nan = std::numeric_limits<double>::quiet_NaN();
   const double inf = std::numeric_limits<double>::infinity();
   const TextCase cases[] = {
      { j2000, CALENDAR_CHINESE, "?? ??? ???? 12:00:00",
        "no Chinese table installed" },
      { 2799000., CALENDAR_PERSIAN, "?? ??? ???? 12:00:00",
        "after the last year of the Persian table rule" },
      { j2000, CALENDAR_COUNT, "?? ??? ???? 12:00:00",
        "the code after the last calendar" },
      { j2000, 15 | FULL_CTIME_WEEKDAY_LEADS, "Sat ?? ??? ???? 12:00:00",
        "the weekday does not need a calendar" },
      { j2000,
        CALENDAR_COUNT | FULL_CTIME_MONTH_NUMBER | FULL_CTIME_SHORT_YEAR,
        "?? ?? ?? 12:00:00", "widths of number and short year" },
      { j2000, CALENDAR_COUNT | FULL_CTIME_KIND_DATE | precision(2), "??.50 ??? ????",
        "the fraction of the day does not need a calendar" },
      { 2147483600., 0, "?? ??? ???? 12:00:00",
        "a 32-bit day beyond the last Gregorian year of the range" },
      { 3e9, 0, "", "day number beyond 32 bits" },
      { -3e9, FULL_CTIME_WEEKDAY_TRAILS, "", "day number beyond 32 bits" },
      { nan, 0, "", "not a number" },
      { inf, FULL_CTIME_KIND_DATE, "", "infinite" },
      { j2000, 0x700, "", "undefined kind" },
      { j2000, FULL_CTIME_KIND_DATE | FULL_CTIME_OMIT_DATE, "",
        "nothing asked for" },
      { j2000, FULL_CTIME_KIND_DATE | FULL_CTIME_OMIT_DATE
                     | FULL_CTIME_WEEKDAY_TRAILS,
        " Sat", "only the trailing weekday" },
      { 1e19, FULL_CTIME_KIND_JD + precision(15),
        "JD 10000000000000000000.000000000000000", "39 characters fit" },
      { 1e20, FULL_CTIME_KIND_JD + precision(15), "",
        "40 characters would not" },
      { 1e30, FULL_CTIME_KIND_DECIMAL_YEAR + precision(12), "",
        "nor a decimal year of 27 digits" },
   };

   expect_texts(cases, cases + sizeof(cases) / sizeof(cases[0]));
}

/* ---------------------------------------------------------------------
   Installed names
   --------------------------------------------------------------------- */

/* Installs names for one test and puts the built-in ones back. */
class FullCtimeNames : public ::testing::Test
{
protected:
   void TearDown() override
   {
      set_month_name(1, january_);
      set_day_of_week_name(6, saturday_);
   }

private:
   const char *january_ = set_month_name(1, nullptr);
   const char *saturday_ = set_day_of_week_name(6, nullptr);
};

TEST_F(FullCtimeNames, MonthNamesAreCutOrFilledToThree)
{
   const struct
   {
      const char *name, *want;
   } cases[] = {
      { "M", " 1 M   2000 12:00:00" },
      { "", " 1     2000 12:00:00" },
      { "janvier", " 1 jan 2000 12:00:00" },
      { "Jan", " 1 Jan 2000 12:00:00" },
   };

   for (const auto &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "month name '" << c.name << "'");
      set_month_name(1, c.name);
      EXPECT_EQ(text_of(j2000, 0), c.want);
   }
}

TEST_F(FullCtimeNames, WeekdayNamesAreWhole)
{
   set_day_of_week_name(6, "Saturday");
   EXPECT_EQ(text_of(j2000, FULL_CTIME_WEEKDAY_LEADS),
             "Saturday  1 Jan 2000 12:00:00");
   EXPECT_EQ(text_of(j2000, FULL_CTIME_WEEKDAY_TRAILS),
             " 1 Jan 2000 12:00:00 Saturday");
   set_day_of_week_name(6, "S");
   EXPECT_EQ(text_of(j2000, FULL_CTIME_WEEKDAY_LEADS | FULL_CTIME_OMIT_DATE),
             "S 12:00:00");
}

/* ---------------------------------------------------------------------
   Fields against printf, and the room the text needs
   --------------------------------------------------------------------- */

/* The day and year fields are printf's "%2d"/"%4d" and "%02d"/"%04d",
   also for negative years and years of five digits, and the short year is
   "%02d" of the last two digits of |year|. */
TEST(FullCtime, FieldsMatchPrintf)
{
   int failures = 0;

   for (int32_t year = -99999; year <= 99999 && failures < 10; year += 7)
   {
      const double jd = dmy_to_day(9, 1, year, CALENDAR_GREGORIAN);
      char want[3][40];

      snprintf(want[0], sizeof(want[0]), "%2d Jan %4d", 9, (int)year);
      snprintf(want[1], sizeof(want[1]), "%02d Jan %04d", 9, (int)year);
      snprintf(want[2], sizeof(want[2]), "%2d Jan %02d", 9,
               (int)(year < 0 ? -year : year) % 100);
      const std::string got[3] = {
         text_of(jd, FULL_CTIME_KIND_DATE),
         text_of(jd, FULL_CTIME_KIND_DATE | FULL_CTIME_ZERO_PAD),
         text_of(jd, FULL_CTIME_KIND_DATE | FULL_CTIME_SHORT_YEAR),
      };

      for (int k = 0; k < 3; k++)
         if (got[k] != want[k])
         {
            ADD_FAILURE() << "year " << year << ": got '" << got[k]
                          << "', want '" << want[k] << "'";
            failures++;
         }
   }
}

/* Every format word (all flags, kinds, precisions; built, switching and
   unknown calendars) on JDs that reach every path: with the built-in names
   the text fits in 40 bytes while the year has at most five characters,
   in 43 bytes for any year, and nothing is written past both. */
TEST(FullCtime, TextsStayInTheirRoom)
{
   const double nan = std::numeric_limits<double>::quiet_NaN();
   const struct
   {
      double jd;
      size_t longest;
   } jds[] = {
      { j2000, 39 },                  { 0., 39 },
      { -.5 - 1e-15, 39 },            { j2000 + .5 - .04 * second, 39 },
      { 38245000., 39 },              /* year 99999 */
      { -1930000., 39 },              /* year -9999 */
      { 2147483000., 42 },            /* year 5874896 */
      { -2147483000., 42 },           /* year -5884320 */
      { 3e9, 39 },                    { nan, 39 },
      { 1e19, 39 },                   { -1e300, 39 },
   };
   const int codes[] = { CALENDAR_GREGORIAN, CALENDAR_JULIAN_GREGORIAN,
                         CALENDAR_COUNT };
   const char canary = '\x5a';

   for (const auto &c : jds)
      for (int code : codes)
         for (int kind = 0; kind <= 0x700; kind += 0x100)
            for (int p = 0; p < 16; p++)
               for (int flags = 0; flags < 512; flags++)
               {
                  const int format = code | precision(p) | kind | flags << 11;
                  char buffer[64];

                  memset(buffer, canary, sizeof(buffer));
                  full_ctime(buffer, c.jd, format);
                  const void *nul = memchr(buffer, '\0', sizeof(buffer));

                  ASSERT_NE(nul, nullptr) << "JD " << c.jd << ", format 0x"
                                          << std::hex << format;
                  const size_t length = strlen(buffer);

                  ASSERT_LE(length, c.longest)
                        << "JD " << c.jd << ", format 0x" << std::hex
                        << format << ": '" << buffer << "'";
                  for (size_t k = (length < 40 ? 40 : length + 1);
                       k < sizeof(buffer); k++)
                     ASSERT_EQ(buffer[k], canary)
                           << "JD " << c.jd << ", format 0x" << std::hex
                           << format << ": byte " << k;
               }
}

}  // namespace
