/* date.cpp: the month and weekday names of date text, calendar year
   layouts, and conversion between day numbers and dates in any calendar.

   Every calendar answers one question, the layout of a year: the day number
   of its first day, that of the next year's first day, and the lengths of
   its months.  dmy_to_day adds month lengths to the start of a year;
   day_to_dmy finds the year whose layout holds a day and walks its months.
   A calendar joins by a layout function of its own and a row in the
   dispatch (get_calendar_rule, get_calendar_data); nothing else changes.

   A layout is two arrays owned by the caller of get_calendar_data:
   start_end[2], the day numbers of the first day of the year and of the
   next year, and lengths[14], signed bytes, the lengths of months 1 to 13
   in lengths[0..12] (0 for a month the year does not have) and a 0 in
   lengths[13].  A layout function gets the lengths cleared, sets the start
   and the lengths of the months its year has, and leaves the end to
   get_calendar_data.  The end of one year must be the start of the next.

   The small integer helpers and the name tables come first. */

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "astro.h"
#include "chinese_layout.h"
#include "day_zero.h"
#include "per_thread.h"
#include "text_failure.h"

/* ---------------------------------------------------------------------
   Integer helpers shared by the calendars
   --------------------------------------------------------------------- */

/* The remainder of a by b in 0 .. b - 1, for b > 0 and any a, e.g.
   mod(-1, 19) = 18.  C++ division truncates, so its remainder takes the
   sign of a; a negative one is moved up by b. */
static int32_t mod(int32_t a, int32_t b)
{
   const int32_t r = a % b;    /* (-b, b) */

   return (r < 0) ? r + b : r;
}

/* ---------------------------------------------------------------------
   Month and weekday names
   --------------------------------------------------------------------- */

/* Indexed by month - 1.  The names are found by position alone, whatever
   the calendar: month 1 of a Hebrew year shows slot 1.  Slot 13 is empty
   until a caller installs a name; full_ctime copes with that. */
static const char *month_names[13] = {
   "Jan", "Feb", "Mar", "Apr", "May", "Jun",
   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", nullptr
};

/* Indexed 0 (Sunday) to 6 (Saturday). */
static const char *day_of_week_names[7] = {
   "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"
};

/* Prints the failed condition with this source's name and the line, in the
   form of the C library's assert, and ends the program. */
[[noreturn]] static void name_slot_assertion_failed(const char *condition,
                                                    int line,
                                                    const char *function)
{
   fprintf(stderr, "date.cpp:%d: %s: Assertion `%s' failed.\n", line,
           function, condition);
   abort();
}

/* An index outside a name table would read or write outside it, so the
   check stays in builds with NDEBUG, unlike assert.  Its message gives the
   file as "date.cpp" whatever path the build passes to the compiler, and
   its own line, as assert's does. */
#define NAME_SLOT_ASSERT(condition)                                        \
   do                                                                      \
   {                                                                       \
      if (!(condition))                                                    \
         name_slot_assertion_failed(#condition, __LINE__, __func__);       \
   } while (0)

/* Both functions read a slot when name is null and install the caller's
   string (not a copy) otherwise; either way they return the slot's name.
   full_ctime reads the names through them, so it shows what is installed. */

const char *set_month_name(int month, const char *name)
{
   NAME_SLOT_ASSERT(month >= 1 && month <= 13);
   if (name)
      month_names[month - 1] = name;
   return month_names[month - 1];
}

/* See set_month_name. */
const char *set_day_of_week_name(int day_of_week, const char *name)
{
   NAME_SLOT_ASSERT(day_of_week >= 0 && day_of_week < 7);
   if (name)
      day_of_week_names[day_of_week] = name;
   return day_of_week_names[day_of_week];
}

/* ---------------------------------------------------------------------
   Julian and Gregorian year layouts
   --------------------------------------------------------------------- */

/* The Julian and Gregorian month lengths of a common year, and 0 for the
   thirteenth month that these calendars do not have. */
static constexpr int8_t months[13] = {
   31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0
};

/* Days of a year before the first of month 1 to 13, and the whole year
   in entry 13: the running sums of its month lengths.  dmy_to_day adds
   them instead of summing a layout. */
struct month_offsets
{
   int16_t days[14];
};

static constexpr month_offsets running_sums(const int8_t (&lengths)[13])
{
   month_offsets sums = {};

   for (int m = 1; m <= 13; m++)
      sums.days[m] = (int16_t)(sums.days[m - 1] + lengths[m - 1]);
   return sums;
}

/* Of a common Julian or Gregorian year. */
static constexpr month_offsets days_before_month = running_sums(months);

/* Leap years: every fourth year, under the Gregorian rule not the
   centuries unless divisible by 400; negative years alike (year 0 and -4
   are leap years). */
static bool jul_greg_leap_year(int32_t year, int julian)
{
   return mod(year, 4) == 0
          && (julian || mod(year, 100) != 0 || mod(year, 400) == 0);
}

/* Day number of 1 January of year under the Julian rule when julian is
   nonzero, else the Gregorian rule: 365 days a year and one for each leap
   year before it, counted from 1 January of year 0 (day number 1721058 in
   the Julian calendar, 1721060 in the Gregorian one).  Needs a year in
   get_calendar_rule's range or the year after it, whose day number may
   pass 2^31.
   Years are first moved on by 15,000 cycles of 400 years, which hold the
   same leap years in both calendars, so that every year is positive and
   the divisions truncate as floor division would. */
static int64_t jul_greg_new_year(int32_t year, int julian)
{
   const uint64_t y = (uint64_t)((int64_t)year + 15000 * 400);
                                                  /* [115678, 11874898] */
   /* Leap years in [0, y): the multiples of 4, under the Gregorian rule
      less those of 100 and more those of 400.  365 y passes 2^32. */
   const uint64_t julian_days = 365 * y + (y + 3) / 4;

   /* The cycles last 146100 days each under the Julian rule, 146097
      under the Gregorian one. */
   if (julian)
      return (int64_t)julian_days - 15000 * INT64_C(146100) + 1721058;
   const uint64_t days = julian_days - (y + 99) / 100 + (y + 399) / 400;

   return (int64_t)days - 15000 * INT64_C(146097) + 1721060;
}

/* The layout of year under the Julian rule when julian is nonzero, else
   the Gregorian rule: *start, the day number of 1 January, and the lengths
   of months 1 to 13 in lengths[0..12].  The end is left to the caller. */
static inline void get_jul_greg_year_data(int32_t year, int32_t *start,
                                          int8_t lengths[13], int julian)
{
   *start = (int32_t)jul_greg_new_year(year, julian);
   memcpy(lengths, months, sizeof(months));
   if (jul_greg_leap_year(year, julian))
      lengths[1] = 29;
}

/* ---------------------------------------------------------------------
   The years of a calendar
   --------------------------------------------------------------------- */

/* What the search of day_to_dmy needs besides the layouts: the years in
   which the calendar has layouts and every day number of them fits in 32
   bits, and a straight line that predicts the year of a day number from
   the day on which year 0 starts and the mean length of a year. */
struct calendar_rule
{
   int32_t first_year, last_year;
   int32_t year_0_start;       /* day number, about where year 0 starts */
   double years_per_day;       /* 1 / mean length of a year in days */
};

/* ---------------------------------------------------------------------
   Hebrew years: the fixed arithmetic calendar
   --------------------------------------------------------------------- */

/* Unlike the other calendars the Hebrew one has no layout function: both
   directions take a year's bounds and its kind, one of six, whose month
   starts are known in advance, several times faster than building and
   walking a layout. */

/* Time is counted in days and parts (halakim): 1080 parts an hour, 25920
   a day.  A day begins at 6 pm, so its 18th hour is noon.  Day count d is
   day number d + 347996, and falls on weekday mod(d, 7), 1 for Sunday, 0
   for Saturday.  Moladot are counted from the epoch molad, day 2 (a
   Monday) at 5 hours 204 parts. */
static const int32_t parts_per_hour = 1080;
static const int32_t parts_per_day = 24 * parts_per_hour;
static const int32_t hebrew_day_0 = 347996;      /* day number of day 0 */

enum hebrew_weekday
{
   saturday, sunday, monday, tuesday, wednesday, thursday, friday
};

/* a / b rounded towards minus infinity, for b > 0. */
static int64_t floor_div(int64_t a, int32_t b)
{
   return ((a >= 0) ? a : a - (b - 1)) / b;
}

/* Lunations from the epoch molad to the molad of 1 Tishri of year: 235
   months in each 19-year cycle, 12 in each year before year's place in its
   cycle and 7 leap months spread over the cycle, so
   floor((235 year - 234) / 19); year 1 gives 0.  |result| < 2^27 for the
   years of the calendar's range. */
static int32_t lunations_to_tishri_1(int32_t year)
{
   return (int32_t)floor_div(235 * (int64_t)year - 234, 19);
}

/* Adds L mean lunations of 29 days 13753 parts to the running time
   *days, *parts (parts in 0 .. 25919).  64-bit: 13753 L passes 2^31, and
   day counts, which lie 347996 below day numbers, pass -2^31 near the
   lowest 32-bit day numbers. */
static void lunations_to_days_and_halakim(int32_t lunations, int64_t *days,
                                          int32_t *parts)
{
   const int64_t all_parts = *parts + 13753 * (int64_t)lunations;
   const int64_t whole_days = floor_div(all_parts, parts_per_day);

   *days += 29 * (int64_t)lunations + whole_days;
   *parts = (int32_t)(all_parts - parts_per_day * whole_days);
}

/* The molad of 1 Tishri of year, before any postponement. */
static void find_tishri_1(int32_t year, int64_t *days, int32_t *parts)
{
   *days = 2;
   *parts = 5604;                                /* 5 h 204 parts */
   lunations_to_days_and_halakim(lunations_to_tishri_1(year), days, parts);
}

/* 1 for the leap years, at places 3, 6, 8, 11, 14, 17 and 19 of the
   19-year cycle (year mod 19, 0 read as 19; year 0 is leap), else 0. */
static int is_hebrew_leap_year(int32_t year)
{
   return (mod(7 * year - 6, 19) > 11) ? 1 : 0;
}

/* Day number of 1 Tishri of a year whose molad is day d, part p: the day
   of the molad, put off by the four postponements (dehiyyot), which keep
   year lengths to 353-355 and 383-385 days and the new year off Sunday,
   Wednesday and Friday.  leap tells whether the year is a leap year,
   after_leap whether the year before it was. */
static int64_t postponed_new_year(int64_t d, int32_t p, int leap,
                                  int after_leap)
{
   const int32_t weekday = mod((int32_t)(d % 7), 7);

   /* The conditions are ints joined by & and |, not bools joined by &&
      and ||, which the compiler turns into branches that random dates
      mispredict: Hebrew day_to_dmy 26 ns against 31 ns. */
   /* Molad zaken: a molad from noon on puts the new year off a day. */
   const int molad_zaken = (p >= 18 * parts_per_hour);
   /* GaTaRaD: a Tuesday molad from 9 h 204 p in a common year; on that
      day, the year would last 356 days. */
   const int gatarad = (weekday == tuesday)
                       & (p >= 9 * parts_per_hour + 204) & !leap;
   /* BeTUTaKPaT: a Monday molad from 15 h 589 p after a leap year; on
      that day, the leap year before would last 382 days. */
   const int betutakpat = (weekday == monday)
                          & (p >= 15 * parts_per_hour + 589) & after_leap;
   const int put_off = molad_zaken | gatarad | betutakpat;
   /* Lo ADU Rosh: never on a Sunday, Wednesday or Friday, but the day
      after.  So GaTaRaD's Wednesday becomes Thursday.  The day after a
      Friday is counted 7, not 0: a Saturday either way, and no ADU day. */
   const int32_t new_weekday = weekday + put_off;      /* 0 to 7 */
   const int adu = (new_weekday == sunday) | (new_weekday == wednesday)
                   | (new_weekday == friday);

   return d + put_off + adu + hebrew_day_0;
}

/* Writes the first days of year and year + 1 to start_end[0] and [1];
   returns 1 if year is a leap year, else 0.  The two moladot are found
   apart, so that their chains of arithmetic run side by side; inline, so
   that dmy_to_day keeps the results in registers. */
static inline int hebrew_year_bounds(int32_t year, int32_t start_end[2])
{
   const int leap = is_hebrew_leap_year(year);
   int64_t d, next_d;
   int32_t p, next_p;

   find_tishri_1(year, &d, &p);
   find_tishri_1(year + 1, &next_d, &next_p);
   start_end[0] = (int32_t)postponed_new_year(d, p, leap,
                                              is_hebrew_leap_year(year - 1));
   start_end[1] = (int32_t)postponed_new_year(
         next_d, next_p, is_hebrew_leap_year(year + 1), leap);
   return leap;
}

/* The months of a regular common year of 354 days, Tishri first; month 7,
   the second Adar, exists only in leap years. */
static constexpr int8_t hebrew_months[13] = {
/* Tishri Heshvan Kislev Tevet Shevat Adar (I) Adar II */
   30,    29,     30,    29,   30,    29,      0,
/* Nisan Iyyar Sivan Tammuz Av Elul */
   30,   29,   30,   29,    30, 29
};

static constexpr month_offsets hebrew_days_before =
      running_sums(hebrew_months);

/* The six kinds of Hebrew year, 0 to 5: deficient (353 or 383 days),
   regular (354 or 384) and complete (355 or 385), the common ones first. */
static int hebrew_year_kind(int leap, int32_t days)
{
   const int32_t regular = leap ? 384 : 354;

   return 3 * leap + 1 + (days > regular) - (days < regular);
}

/* Days before months 1 to 13 of a Hebrew year, in days[0..12]; days[13..15]
   lie past the end of any year, so that a count of the months begun by a
   day may run over all sixteen at once. */
struct hebrew_month_starts
{
   int16_t days[16];
};

/* Of a year of each kind: those of the regular common year above, and the
   months that the year lengthens or shortens.  A complete year has a
   Heshvan (2) of 30 days, a deficient one a Kislev (3) of 29; a leap year
   has an Adar I (6) of 30 days and an Adar II (7) of 29. */
static constexpr hebrew_month_starts hebrew_kind_month_starts(int kind)
{
   const int leap = kind / 3;
   const int complete = (kind % 3 == 2) ? 1 : 0;
   const int deficient = (kind % 3 == 0) ? 1 : 0;
   hebrew_month_starts starts = {};

   for (int m = 1; m <= 13; m++)
      starts.days[m - 1] = (int16_t)(hebrew_days_before.days[m - 1]
                                     + ((m > 2) ? complete : 0)
                                     - ((m > 3) ? deficient : 0)
                                     + ((m > 6) ? leap : 0)
                                     + ((m > 7) ? 29 * leap : 0));
   for (int k = 13; k < 16; k++)
      starts.days[k] = INT16_MAX;
   return starts;
}

static constexpr hebrew_month_starts hebrew_month_starts_by_kind[6] = {
   hebrew_kind_month_starts(0), hebrew_kind_month_starts(1),
   hebrew_kind_month_starts(2), hebrew_kind_month_starts(3),
   hebrew_kind_month_starts(4), hebrew_kind_month_starts(5)
};

/* The month starts of a Hebrew year of `days` days, leap or not. */
static const hebrew_month_starts &hebrew_months_of_year(int leap,
                                                        int32_t days)
{
   return hebrew_month_starts_by_kind[hebrew_year_kind(leap, days)];
}

/* ---------------------------------------------------------------------
   Islamic year layouts: the arithmetic 30-year cycle
   --------------------------------------------------------------------- */

/* The layout of an Islamic year.  A cycle of 30 years has 10631 days; the
   years at places 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 have 355
   days, with a 30th day in month 12.  Year 0 begins on day number
   1948086, year 1 on 1948440 (16 July 622, Julian). */
static void get_islamic_year_data(int32_t year, int32_t *start,
                                  int8_t lengths[13])
{
   const int32_t r = mod(year, 30);              /* place in the cycle */
   const int32_t k = (year - r) / 30;            /* whole cycles, exact */
   const int32_t t = 11 * r + 3;                 /* [3, 322] */

   /* t / 30: the 355-day years among places 0 .. r - 1.  10631 k passes
      2^31 at the ends of the range. */
   *start = (int32_t)(10631 * (int64_t)k + 354 * r + t / 30 + 1948086);
   for (int m = 0; m < 11; m++)
      lengths[m] = (m % 2 == 0) ? 30 : 29;
   lengths[11] = (t % 30 >= 19) ? 30 : 29;       /* place r has 355 days */
}

/* ---------------------------------------------------------------------
   French Republican year layouts
   --------------------------------------------------------------------- */

/* The index of the first of the count ascending upper bounds that exceeds
   year, or count if none does: the number of bounds that year has
   reached.  Counted over all of them, without a loop exit that would
   depend on the year. */
static int segment_of(int32_t year, const int16_t *upper_bounds, int count)
{
   int reached = 0;

   for (int k = 0; k < count; k++)
      reached += (year >= upper_bounds[k]) ? 1 : 0;
   return reached;
}

/* Day number of 1 Vendemiaire of year.  Year 1 begins on 2375840 (22
   September 1792, Gregorian).  683 year passes 2^31 far out in the range:
   64-bit.

   The calendar's rule: a year begins on the day (midnight to midnight,
   local time at the Paris Observatory) on which the autumn equinox falls.
   Its new years lie, a segment of years at a time, on straight lines of
   mean year 365 + 683/2820 days, 365 year + (delta + 683 year) / 2820 +
   2375474, and a day more from year 0 on, the division truncating towards
   zero.  A segment's delta, in 2820ths of a day, is a phase that puts
   every new year of the segment on the day of its equinox; a break is
   where the equinox leaves one line for the next, as the length of the
   year and the turning of the Earth slowly change.  So the lines give the
   equinox's day for the years -1000 to 610 (AD 791 to 2401), but where it
   falls within minutes of midnight; beyond them the first and the last
   line run on.  The tests hold the new years to the equinoxes. */
static int32_t jd_of_french_rev_year(int32_t year)
{
   /* Upper bounds of segments 1 to 8; segment 9 has none. */
   static const int16_t breaks[8] = {
      -814, -492, -331, -108, 0, 144, 301, 487
   };
   static const int16_t deltas[9] = {
      405, 439, 498, 469, 419, 393, 322, 184, 92
   };
   const int i = segment_of(year, breaks, 8);
   const int extra = (year >= 0) ? 1 : 0;       /* segments 6 to 9 */

   return (int32_t)(365 * (int64_t)year
                    + (deltas[i] + 683 * (int64_t)year) / 2820 + 2375474
                    + extra);
}

/* The layout of a French Republican year: twelve months of 30 days and a
   thirteenth of 5 or 6 complementary days. */
static void get_revolutionary_year_data(int32_t year, int32_t start_end[2],
                                        int8_t lengths[13])
{
   start_end[0] = jd_of_french_rev_year(year);
   start_end[1] = jd_of_french_rev_year(year + 1);
   for (int m = 0; m < 12; m++)
      lengths[m] = 30;
   lengths[12] = (int8_t)(start_end[1] - start_end[0] - 360);
}

/* ---------------------------------------------------------------------
   Persian year layouts: a table rule and the 2820-year cycle
   --------------------------------------------------------------------- */

/* Years of the Persian table rule. */
static const int32_t jalali_first_year = -1096, jalali_last_year = 2327;

/* Day zero (the day before 1 Farvardin) of year by the table rule, or -1
   for a year outside -1096 to 2327.

   The calendar's rule: a year begins on the day of the spring equinox if
   the equinox falls before noon at Tehran, else on the day after.  As
   the French Republican lines follow the autumn equinox, these follow
   that rule a segment of years at a time: day zero is 365 year +
   (delta + 303 year) / 1250 + 1947953, and a day more from year -3 on,
   the division truncating towards zero, on lines of mean year
   365 + 303/1250 days.  A segment's delta, in 1250ths of a day, is a
   phase that puts every new year of the segment on the rule's day; a
   break is where the rule leaves one line for the next.  They agree over
   all the table's years but those whose equinox falls within half an
   hour of noon, where its time is not known that well.  The tests hold
   the new years to the equinoxes. */
static int32_t jalali_jd0(int32_t year)
{
   /* Upper bounds of segments 1 to 12. */
   static const int16_t breaks[12] = {
      -708, -221, -3, 6, 394, 720, 786, 1145, 1635, 1701, 1866, 2328
   };
   static const int16_t deltas[12] = {
      1108, 1047, 984, 1249, 952, 891, 930, 866, 869, 844, 848, 852
   };
   const int i = segment_of(year, breaks, 12);

   if (year < jalali_first_year || i == 12)
      return -1;
   const int extra = (year >= -3) ? 1 : 0;      /* segments 4 to 12 */

   return 365 * year + (deltas[i] + 303 * year) / 1250 + 1947953 + extra;
}

/* Years whose day zero by the 2820-year cycle has a 32-bit day number. */
static const int32_t persian_modern_first_year = -5884948;
static const int32_t persian_modern_last_year = 5874282;

/* Day zero of year by the 2820-year cycle, for the years above.  The cycle
   that starts with year 474 has 683 leap years in 1029983 days; e is the
   year's place in it, counted from 474. */
static int64_t persian_arithmetic_jd0(int32_t year)
{
   const int32_t e = 474 + mod(year - 474, 2820);   /* [474, 3293] */

   /* year - e is a whole number of cycles; 31 e - 5 > 0, so the last
      quotient is a floor. */
   return 1029983 * (int64_t)((year - e) / 2820) + 365 * e
          + (31 * e - 5) / 128 + 1947955;
}

int32_t persian_modern_jd0(int32_t year)
{
   if (year < persian_modern_first_year || year > persian_modern_last_year)
      return 0;
   return (int32_t)persian_arithmetic_jd0(year);
}

/* Day zero of year by the table rule where it has one, else by the
   2820-year cycle.  So the end of year 2327, which the table rule does not
   reach, comes from the cycle: the same day, 2798239, as the table's last
   segment continued for one more year. */
static int64_t persian_jd0(int32_t year, int arithmetic)
{
   if (arithmetic || year < jalali_first_year || year > jalali_last_year)
      return persian_arithmetic_jd0(year);
   return jalali_jd0(year);
}

/* The layout of a Persian year by the 2820-year cycle when arithmetic is
   nonzero, else by the table rule (for its years): six months of 31 days,
   five of 30, and month 12 of 29 or 30 days. */
static void get_jalali_year_data(int32_t year, int32_t start_end[2],
                                 int8_t lengths[13], int arithmetic)
{
   start_end[0] = (int32_t)(persian_jd0(year, arithmetic) + 1);
   start_end[1] = (int32_t)(persian_jd0(year + 1, arithmetic) + 1);
   for (int m = 0; m < 11; m++)
      lengths[m] = (m < 6) ? 31 : 30;
   lengths[11] = (int8_t)(start_end[1] - start_end[0] - 336);
}

/* ---------------------------------------------------------------------
   Chinese calendar tables
   --------------------------------------------------------------------- */

/* The table the caller installed (not a copy), or null; the years it
   declares, read from its header when it is installed; and the
   intercalary month of the last year read from it on this thread
   (ASTRO_THREAD_LOCAL, as in setup_precession). */
static const uint8_t *chinese_calendar_data = nullptr;
static calendar_rule chinese_rule;

/* The base day of Chinese year 0: year y's base day is
   chinese_base_day_0 + 365 y + y / 4, a mean Julian year of 365.25 days,
   and the table gives each year's delay after it. */
static const int32_t chinese_base_day_0 = 757862;
ASTRO_THREAD_LOCAL static int chinese_intercalary_month = 0;

/* A 16-bit signed little-endian field. */
static int32_t table_int16(const uint8_t *bytes)
{
   const int32_t u = bytes[0] + 256 * bytes[1];  /* [0, 65535] */

   return (u >= 32768) ? u - 65536 : u;
}

void set_chinese_calendar_data(const void *table)
{
   chinese_calendar_data = (const uint8_t *)table;
   if (table == nullptr)
      return;
   const int32_t count = chinese_table_years(table);
   const int32_t first_year = table_int16(chinese_calendar_data + 2);

   /* A count of 0 or less leaves no years (last_year < first_year); the
      years lie in [-32768, 65533], where no day number nears 2^31.  The
      guess line is that of the base days (mean year 365.25 days) moved by
      a typical delay: 39 to 70 days in the new years 1900 to 2100. */
   chinese_rule = { first_year, first_year + count - 1,
                    chinese_base_day_0 + 55, 4. / 1461. };
}

int get_chinese_intercalary_month()
{
   return chinese_intercalary_month;
}

/* The layout of year, which must lie in the installed table, from its
   3-byte record V: bits 0-12 give months 1 to 13 (1 for 30 days, 0 for
   29); bits 13-23 hold W = 14 delay + k.  k = 0 is a year of twelve
   months; otherwise the intercalary month follows month k and is month
   k + 1.  The year starts delay days after its base day
   chinese_base_day_0 + 365 year + year / 4, the division truncating
   towards zero.
   Contents are taken as they are: k = 13 gives intercalary month 14,
   which no date has. */
static void get_chinese_year_data(int32_t year, int32_t *start,
                                  int8_t lengths[13])
{
   const uint8_t *record = chinese_calendar_data + chinese_table_header_bytes
                           + chinese_table_year_bytes
                             * (year - chinese_rule.first_year);
   const int32_t v = record[0] + 256 * record[1] + 65536 * record[2];
   const int32_t w = v >> 13;                    /* [0, 2047] */
   const int32_t k = w % 14;

   for (int m = 0; m < 12; m++)
      lengths[m] = (int8_t)(29 + ((v >> m) & 1));
   lengths[12] = (int8_t)((k == 0) ? 0 : 29 + ((v >> 12) & 1));
   chinese_intercalary_month = (k == 0) ? 0 : k + 1;
   *start = chinese_base_day_0 + 365 * year + year / 4 + w / 14;
}

/* ---------------------------------------------------------------------
   The dispatch on the calendar code
   --------------------------------------------------------------------- */

/* The rule of each calendar code, or null: code 6 (the callers resolve
   it), unknown codes, and code 7 while no table is installed.

   The years: first_year is the earliest year whose first day has a
   32-bit day number (the year before it starts below -2^31), last_year
   the latest whose last day has one (the year after it ends above
   2^31 - 1), found by search over the layout formulas; the tests count
   the days at both ends again by other formulas.  The Persian table rule
   has only its own years, the Chinese calendar those of the installed
   table.

   The lines: the first day of year 0, and years per day, the years of a
   whole cycle over its days: Gregorian 400 years of 146097 days, Julian 4
   of 1461, Hebrew 19 of 235 lunations of 29 d 13753 parts (179876755 /
   492480 days), Islamic 30 of 10631, French Republican and the 2820-year
   cycle 2820 of 1029983, Persian table rule 1250 of 456553 (303 leap
   days). */
static const calendar_rule *get_calendar_rule(int code)
{
   static const calendar_rule gregorian = {
      -5884322, 5874897, 1721060, 400. / 146097.
   };
   static const calendar_rule julian = {
      -5884201, 5874776, 1721058, 4. / 1461.
   };
   static const calendar_rule hebrew = {
      -5880492, 5878588, 347614, 492480. / 179876755.
   };
   static const calendar_rule islamic = {
      -6065558, 6054562, 1948086, 30. / 10631.
   };
   static const calendar_rule revolutionary = {
      -5886119, 5873110, 2375475, 2820. / 1029983.
   };
   static const calendar_rule persian = {
      jalali_first_year, jalali_last_year, 1947955, 1250. / 456553.
   };
   static const calendar_rule modern_persian = {
      persian_modern_first_year, persian_modern_last_year - 1, 1947955,
      2820. / 1029983.
   };

   switch (code)
   {
      case CALENDAR_GREGORIAN:
         return &gregorian;
      case CALENDAR_JULIAN:
         return &julian;
      case CALENDAR_HEBREW:
         return &hebrew;
      case CALENDAR_ISLAMIC:
         return &islamic;
      case CALENDAR_REVOLUTIONARY:
         return &revolutionary;
      case CALENDAR_PERSIAN:
         return &persian;
      case CALENDAR_CHINESE:
         return (chinese_calendar_data != nullptr) ? &chinese_rule : nullptr;
      case CALENDAR_MODERN_PERSIAN:
         return &modern_persian;
      default:
         return nullptr;
   }
}

/* Writes the layout of year in calendar code: start_end[0] the day number
   of its first day, start_end[1] that of the next year's first day, and
   lengths[0..12] the lengths of months 1 to 13 (0 for a month the year does
   not have), lengths[13] = 0.  Returns 0, or -1 for a code without a
   layout (6 included: the callers resolve it; 2, which they convert in
   closed form), code 7 without a table, or a year outside the calendar's
   range; then the layout is not meaningful.
   Inline, as the search of day_to_dmy calls it once or twice a date: the
   dispatch and the layouts then fold into the search. */
static inline int get_calendar_data(int32_t year, int32_t start_end[2],
                                    int8_t lengths[14], int code)
{
   const calendar_rule *rule = get_calendar_rule(code);

   memset(lengths, 0, 14);
   if (rule == nullptr || year < rule->first_year || year > rule->last_year)
      return -1;
   switch (code)
   {
      case CALENDAR_GREGORIAN:
      case CALENDAR_JULIAN:
         get_jul_greg_year_data(year, &start_end[0], lengths,
                                code == CALENDAR_JULIAN);
         break;
      case CALENDAR_ISLAMIC:
         get_islamic_year_data(year, &start_end[0], lengths);
         break;
      case CALENDAR_REVOLUTIONARY:
         get_revolutionary_year_data(year, start_end, lengths);
         break;
      case CALENDAR_PERSIAN:
      case CALENDAR_MODERN_PERSIAN:
         get_jalali_year_data(year, start_end, lengths,
                              code == CALENDAR_MODERN_PERSIAN);
         break;
      case CALENDAR_CHINESE:
         get_chinese_year_data(year, &start_end[0], lengths);
         break;
      default:     /* not reached: the callers convert Hebrew dates */
         return -1;
   }
   int32_t days = 0;           /* [-13 * 128, 13 * 127] */

   for (int m = 0; m < 13; m++)
      days += lengths[m];
   start_end[1] = start_end[0] + days;
   return 0;
}

/* ---------------------------------------------------------------------
   Day numbers and dates
   --------------------------------------------------------------------- */

/* Day numbers of the 1582 switch: the last Julian day (4 October) and the
   first Gregorian one (15 October). */
static const int32_t last_julian_day = 2299160;

/* What the first_of_month functions return for a year that the calendar
   does not have: far from every day number, which all fit in 33 bits.
   Returned, not written through a pointer, so that dmy_to_day takes the
   address of no local, which would bring the stack protector's check into
   every conversion. */
static const int64_t no_such_month = INT64_MIN;

/* The first days of months by the Julian and Gregorian layouts in closed
   form, with their month lengths summed in advance: several times faster
   than building and summing a layout.  month is 1 to 13; julian as in
   jul_greg_new_year. */
static int64_t jul_greg_first_of_month(int month, int32_t year, int julian)
{
   const calendar_rule *rule = get_calendar_rule(
         julian ? CALENDAR_JULIAN : CALENDAR_GREGORIAN);

   if (year < rule->first_year || year > rule->last_year)
      return no_such_month;
   /* Months from March on are counted back from the next 1 January, from
      which no leap day separates them: no leap-year test. */
   const int after_february = (month > 2) ? 1 : 0;

   return jul_greg_new_year(year + after_february, julian)
          - 365 * after_february + days_before_month.days[month - 1];
}

/* The same for the Hebrew calendar, its month lengths summed in advance
   by the length of the year.  Out of line, as the next: the array that
   holds the year's bounds would bring the stack protector's check into
   every Julian and Gregorian conversion. */
[[gnu::noinline]] static int64_t hebrew_first_of_month(int month,
                                                      int32_t year)
{
   const calendar_rule *rule = get_calendar_rule(CALENDAR_HEBREW);

   if (year < rule->first_year || year > rule->last_year)
      return no_such_month;
   int32_t start_end[2];
   const int leap = hebrew_year_bounds(year, start_end);

   return (int64_t)start_end[0]
          + hebrew_months_of_year(leap, start_end[1] - start_end[0])
                  .days[month - 1];
}

/* The same for the calendars with layouts alone, month 1 to 13 or below
   (counted as 1); no_such_month where get_calendar_data fails. */
[[gnu::noinline]] static int64_t layout_first_of_month(int month,
                                                      int32_t year, int code)
{
   int32_t start_end[2];
   int8_t lengths[14];

   if (get_calendar_data(year, start_end, lengths, code) != 0)
      return no_such_month;
   /* All thirteen months, those from month on masked: no loop exit that
      depends on the month, which would be mispredicted on random dates. */
   int32_t days = 0;                             /* [0, 13 * 127] */

   for (int m = 1; m <= 13; m++)
      days += (m < month) ? lengths[m - 1] : 0;
   return (int64_t)start_end[0] + days;
}

/* The day number of the first day of month (1 to 13; a month below 1
   counts as 1) of year in calendar code (not 6), or no_such_month where
   the calendar has no such year. */
static int64_t first_of_month(int month, int32_t year, int code)
{
   if (code == CALENDAR_GREGORIAN || code == CALENDAR_JULIAN)
      return jul_greg_first_of_month((month < 1) ? 1 : month, year,
                                     code == CALENDAR_JULIAN);
   if (code == CALENDAR_HEBREW)
      return hebrew_first_of_month((month < 1) ? 1 : month, year);
   return layout_first_of_month(month, year, code);
}

int32_t dmy_to_day(int day, int month, int32_t year, int code)
{
   if (code == CALENDAR_JULIAN_GREGORIAN)
   {
      const bool gregorian = (year > 1582 || (year == 1582 && month > 10)
                              || (year == 1582 && month == 10 && day > 5));

      code = gregorian ? CALENDAR_GREGORIAN : CALENDAR_JULIAN;
   }
   if (month > 13)
      return 0;
   /* 64 bits: day is any int, the sum may leave 32 bits. */
   int64_t n = first_of_month(month, year, code);

   if (n == no_such_month)
      return 0;
   n += (int64_t)day - 1;
   if (n < INT32_MIN || n > INT32_MAX)
      return 0;
   return (int32_t)n;
}

/* The first year to try for day number n: where the rule's line puts it,
   kept inside the calendar's years so that every day of the range's first
   and last years is found.  Truncation towards zero is good enough for a
   guess; the search moves from it a year at a time. */
static int32_t first_guess(int32_t n, const calendar_rule *rule)
{
   double guess = ((double)n - rule->year_0_start) * rule->years_per_day;

   if (guess < rule->first_year)
      guess = rule->first_year;
   if (guess > rule->last_year)
      guess = rule->last_year;
   return (int32_t)guess;
}

/* The search of day_to_dmy: from the first guess, a year at a time, to
   the year that holds day number n.  year_bounds(y, start_end) writes the
   first days of year y and of the next year and returns 0, or returns -1
   for a year outside the calendar's range.  Returns 0 with *year and
   start_end those of the year found; on failure returns -1 with *year the
   year where the search stopped.  Consecutive years abut, so the search
   moves one way only.  Should it turn back, n lies in a gap between two
   years, and no year holds it. */
template <class YearBounds>
static int find_year(int32_t n, const calendar_rule *rule,
                     YearBounds year_bounds, int32_t *year,
                     int32_t start_end[2])
{
   int32_t y = first_guess(n, rule);
   int last_step = 0;

   for (;;)
   {
      if (year_bounds(y, start_end) != 0)
      {
         *year = y;
         return -1;
      }
      const int step = (n < start_end[0]) ? -1 : (n >= start_end[1]) ? 1 : 0;

      if (step == 0)
         break;
      if (step == -last_step)
      {
         *year = y;
         return -1;
      }
      last_step = step;
      y += step;           /* stays in 32 bits: y is inside the range */
   }
   *year = y;
   return 0;
}

/* The month (1 to 13) of the day `offset` days (0 to 384) after the first
   day of a Hebrew year: the number of months that start on or before it.
   In a common year month 7 has no days and starts with month 8, so the
   two count together and the day falls in month 8.  All sixteen entries
   are counted, without a loop exit that would be mispredicted on random
   dates. */
static int hebrew_month_of_day(int32_t offset,
                               const hebrew_month_starts &starts)
{
   int month = 0;

   for (int16_t start : starts.days)
      month += (start <= (int16_t)offset) ? 1 : 0;
   return month;
}

/* day_to_dmy for the Hebrew calendar: the year's bounds alone, and its
   month from the kind of year, with no layout built, summed and walked. */
static void hebrew_day_to_dmy(int32_t n, int *day, int *month,
                              int32_t *year)
{
   const calendar_rule *rule = get_calendar_rule(CALENDAR_HEBREW);
   int leap = 0;
   const auto hebrew_bounds = [rule, &leap](int32_t y, int32_t bounds[2]) {
      if (y < rule->first_year || y > rule->last_year)
         return -1;
      leap = hebrew_year_bounds(y, bounds);
      return 0;
   };
   int32_t start_end[2];

   if (find_year(n, rule, hebrew_bounds, year, start_end) != 0)
      return;
   const hebrew_month_starts &starts =
         hebrew_months_of_year(leap, start_end[1] - start_end[0]);
   const int32_t offset = n - start_end[0];
   const int m = hebrew_month_of_day(offset, starts);

   *month = m;
   *day = offset - starts.days[m - 1] + 1;
}

void day_to_dmy(int32_t n, int *day, int *month, int32_t *year, int code)
{
   *day = -1;
   if (code == CALENDAR_HEBREW)
   {
      hebrew_day_to_dmy(n, day, month, year);
      return;
   }
   if (code == CALENDAR_JULIAN_GREGORIAN)
      code = (n <= last_julian_day) ? CALENDAR_JULIAN : CALENDAR_GREGORIAN;
   const calendar_rule *rule = get_calendar_rule(code);

   if (rule == nullptr)
      return;
   int32_t start_end[2];
   int8_t lengths[14];
   const auto layout_bounds = [code, &lengths](int32_t y,
                                               int32_t bounds[2]) {
      return get_calendar_data(y, bounds, lengths, code);
   };

   if (find_year(n, rule, layout_bounds, year, start_end) != 0)
      return;
   int32_t s = start_end[0];

   for (int m = 0; m < 13; m++)
   {
      if (n - s < lengths[m])
      {
         *month = m + 1;
         *day = n - s + 1;
         return;
      }
      s += lengths[m];
   }
}

/* ---------------------------------------------------------------------
   For the faces over the library (chinese_layout.h, day_zero.h,
   text_failure.h)
   --------------------------------------------------------------------- */

int chinese_table_years(const void *header)
{
   return table_int16((const uint8_t *)header);
}

/* No failed date gives 1 for the day after it (-1 for the day before it
   at the end of 32 bits), as the day 0 does. */
bool is_day_zero(int day, int month, int32_t year, int calendar)
{
   const bool last = day == INT32_MAX;

   return dmy_to_day(day, month, year, calendar) == 0
          && dmy_to_day(last ? day - 1 : day + 1, month, year, calendar)
             == (last ? -1 : 1);
}

text_failure full_ctime_checked(char *buffer, double jd, int32_t format)
{
   const int32_t code = format & FULL_CTIME_CALENDAR_MASK;
   const int kind = format & FULL_CTIME_KIND_MASK;

   if (!isfinite(jd))
      return TEXT_JD_NOT_FINITE;
   if (code >= CALENDAR_COUNT)
      return TEXT_UNKNOWN_CALENDAR;
   if (kind == FULL_CTIME_KIND_MASK)
      return TEXT_UNDEFINED_KIND;
   const bool date_kind = kind <= FULL_CTIME_KIND_DATE;
   const int weekday_flags = FULL_CTIME_WEEKDAY_LEADS
                             | FULL_CTIME_WEEKDAY_TRAILS;

   if (date_kind && !(format & FULL_CTIME_OMIT_DATE))
   {
      /* Question marks where the calendar has no date: the bare date, day
         first, tells whether this JD has one, under the rounding of the
         text asked for. */
      full_ctime(buffer, jd,
                 (format & (FULL_CTIME_CALENDAR_MASK
                            | FULL_CTIME_PRECISION_MASK))
                 | FULL_CTIME_KIND_DATE | FULL_CTIME_MONTH_NUMBER);
      if (buffer[0] == '?')
         return TEXT_NO_DATE;
   }
   full_ctime(buffer, jd, format);
   const bool may_be_empty = kind == FULL_CTIME_KIND_DATE
                             && (format & FULL_CTIME_OMIT_DATE)
                             && !(format & weekday_flags);

   return (buffer[0] == '\0' && !may_be_empty) ? TEXT_EMPTY : TEXT_WRITTEN;
}

/* 43 bytes hold every text with three-letter names, and each weekday flag
   adds what the longest weekday name has beyond three. */
int full_ctime_room(void)
{
   size_t longest = 3;

   for (int w = 0; w < 7; w++)
   {
      const size_t length = strlen(set_day_of_week_name(w, nullptr));

      if (length > longest)
         longest = length;
   }
   return 48 + 2 * (int)longest;
}
