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

   The small integer helpers and the name tables come first: the messages
   of the name-table checks give their line numbers, which code added
   further down cannot move. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "astro.h"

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
   the line that callers see documented; the static_assert stops the build
   if an edit moves the check off that line. */
#define NAME_SLOT_ASSERT(condition, documented_line)                       \
   do                                                                      \
   {                                                                       \
      static_assert(__LINE__ == documented_line,                           \
                    "the message of this check must name its own line");   \
      if (!(condition))                                                    \
         name_slot_assertion_failed(#condition, documented_line,           \
                                    __func__);                             \
   } while (0)

/* Both functions read a slot when name is null and install the caller's
   string (not a copy) otherwise; either way they return the slot's name.
   full_ctime reads the names through them, so it shows what is installed.

   The checks below must stay on lines 97 and 106: their messages, which
   callers may match, name those lines.  Keep new code out of the lines
   above them. */

const char *set_month_name(int month, const char *name)
{
   NAME_SLOT_ASSERT(month >= 1 && month <= 13, 97);
   if (name)
      month_names[month - 1] = name;
   return month_names[month - 1];
}

/* See set_month_name. */
const char *set_day_of_week_name(int day_of_week, const char *name)
{
   NAME_SLOT_ASSERT(day_of_week >= 0 && day_of_week < 7, 106);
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

/* Days of a common year before the first of month 1 to 13, the running sums
   of months; dmy_to_day adds them instead of summing a layout. */
struct month_offsets
{
   int16_t days[13];
};

static constexpr month_offsets running_sums_of_months()
{
   month_offsets sums = {};

   for (int m = 1; m < 13; m++)
      sums.days[m] = (int16_t)(sums.days[m - 1] + months[m - 1]);
   return sums;
}

static constexpr month_offsets days_before_month = running_sums_of_months();

/* Leap years: every fourth year, under the Gregorian rule not the
   centuries unless divisible by 400; negative years alike (year 0 and -4
   are leap years). */
static bool jul_greg_leap_year(int32_t year, int julian)
{
   /* & and | on ints, not && and ||: no branch to mispredict on random
      years. */
   const int every_fourth = (mod(year, 4) == 0);
   const int julian_rule = (julian != 0);
   const int not_century = (mod(year, 100) != 0);
   const int fourth_century = (mod(year, 400) == 0);
   const int not_dropped = julian_rule | not_century | fourth_century;

   return every_fourth & not_dropped;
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
   The dispatch on the calendar code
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

/* The rule of each calendar code whose layout is built, or null.  The year
   ranges are the years whose 1 January and 31 December both have 32-bit
   day numbers (found by bisection over the layout formula; the tests
   check both ends against an independent count). */
static const calendar_rule *get_calendar_rule(int code)
{
   static const calendar_rule gregorian = {
      -5884322, 5874897, 1721060, 400. / 146097.
   };
   static const calendar_rule julian = {
      -5884201, 5874776, 1721058, 4. / 1461.
   };

   switch (code)
   {
      case CALENDAR_GREGORIAN:
         return &gregorian;
      case CALENDAR_JULIAN:
         return &julian;
      default:
         return nullptr;
   }
}

/* Writes the layout of year in calendar code: start_end[0] the day number
   of its first day, start_end[1] that of the next year's first day, and
   lengths[0..12] the lengths of months 1 to 13 (0 for a month the year does
   not have), lengths[13] = 0.  Returns 0, or -1 for a code without a
   layout (6 included: the callers resolve it) or a year outside the
   calendar's range; then the layout is not meaningful.
   Inline, as the search of day_to_dmy calls it once or twice a date: the
   dispatch and the Julian and Gregorian layouts then fold into the
   search. */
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
      default:     /* a rule without a layout */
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

/* Sets *first to the day number of the first day of month (1 to 13; a
   month below 1 counts as 1) of year in calendar code (not 6), and returns
   0; returns -1 where get_calendar_data fails. */
static int first_of_month(int month, int32_t year, int code, int64_t *first)
{
   if (code == CALENDAR_GREGORIAN || code == CALENDAR_JULIAN)
   {
      /* The same layout in closed form, with its month lengths summed in
         advance: several times faster than building and summing it.
         Months from March on are counted back from the next 1 January,
         from which no leap day separates them: no leap-year test. */
      const calendar_rule *rule = get_calendar_rule(code);
      const int m = (month < 1) ? 1 : month;
      const int after_february = (m > 2) ? 1 : 0;

      if (year < rule->first_year || year > rule->last_year)
         return -1;
      *first = jul_greg_new_year(year + after_february,
                                 code == CALENDAR_JULIAN)
               - 365 * after_february + days_before_month.days[m - 1];
      return 0;
   }
   int32_t start_end[2];
   int8_t lengths[14];

   if (get_calendar_data(year, start_end, lengths, code) != 0)
      return -1;
   *first = start_end[0];
   for (int m = 1; m < month; m++)
      *first += lengths[m - 1];
   return 0;
}

int32_t dmy_to_day(int day, int month, int32_t year, int code)
{
   if (code == CALENDAR_JULIAN_GREGORIAN)
   {
      const bool gregorian = (year > 1582 || (year == 1582 && month > 10)
                              || (year == 1582 && month == 10 && day > 5));

      code = gregorian ? CALENDAR_GREGORIAN : CALENDAR_JULIAN;
   }
   int64_t n;      /* 64 bits: day is any int, the sum may leave 32 bits */

   if (month > 13 || first_of_month(month, year, code, &n) != 0)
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

void day_to_dmy(int32_t n, int *day, int *month, int32_t *year, int code)
{
   *day = -1;
   if (code == CALENDAR_JULIAN_GREGORIAN)
      code = (n <= last_julian_day) ? CALENDAR_JULIAN : CALENDAR_GREGORIAN;
   const calendar_rule *rule = get_calendar_rule(code);

   if (rule == nullptr)
      return;
   int32_t y = first_guess(n, rule), start_end[2];
   int8_t lengths[14];
   int last_step = 0;

   /* Consecutive layouts abut, so the search moves one way only.  Should
      it turn back, n lies in a gap between two years' layouts, and no
      year holds it. */
   for (;;)
   {
      if (get_calendar_data(y, start_end, lengths, code) != 0)
      {
         *year = y;
         return;
      }
      const int step = (n < start_end[0]) ? -1 : (n >= start_end[1]) ? 1 : 0;

      if (step == 0)
         break;
      if (step == -last_step)
      {
         *year = y;
         return;
      }
      last_step = step;
      y += step;           /* stays in 32 bits: y is inside the range */
   }
   *year = y;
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
