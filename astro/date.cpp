/* date.cpp: the month and weekday names of date text, calendar year
   layouts, and conversion between day numbers and dates in any calendar.

   Every calendar answers one question, the layout of a year: the day number
   of its first day, that of the next year's first day, and the lengths of
   its months.  dmy_to_day adds month lengths to the start of a year;
   day_to_dmy finds the year whose layout holds a day and walks its months.
   A calendar joins by a layout function of its own and a row in the
   dispatch (get_calendar_rule, get_calendar_data); nothing else changes.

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

/* a / b rounded towards minus infinity, for b > 0: floor_div(-1, 4) = -1. */
static int64_t floor_div(int64_t a, int64_t b)
{
   const int64_t q = a / b;    /* truncated towards zero */

   return (a % b < 0) ? q - 1 : q;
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

/* Writes the day number of 1 January of year to *start and the lengths of
   its months 1 to 13 to lengths[0..12] (month 13 has length 0), under the
   Julian rule when julian is nonzero, else the Gregorian rule.  Needs a
   year whose 1 January has a 32-bit day number (get_calendar_rule's
   range); the end of the year is left to the caller.
   start = 365 year + leap days of the years before year, counted from year
   0, + 1721060 (Gregorian 1 January of year 0); the Julian count has two
   leap days more at year 0 than the Gregorian one, hence the - 2. */
static void get_jul_greg_year_data(int32_t year, int32_t *start,
                                   int8_t lengths[13], int julian)
{
   static const int8_t months[13] = {
      31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0
   };
   /* 64 bits: 365 year passes 2^31 near the ends of the range, where the
      start itself still fits. */
   int64_t s = 365 * (int64_t)year + floor_div(year, 4);
   bool leap = (mod(year, 4) == 0);

   if (julian)
      s -= 2;
   else
   {
      s += floor_div(year, 400) - floor_div(year, 100);
      leap = leap && (mod(year, 100) != 0 || mod(year, 400) == 0);
   }
   memcpy(lengths, months, sizeof(months));
   if (leap)
   {
      lengths[1] = 29;
      s--;        /* the year's own leap day is not before its 1 January */
   }
   *start = (int32_t)(s + 1721061);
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
   A layout function gets the lengths cleared and sets the start and the
   lengths of the months the year has; the end follows from them here. */
static int get_calendar_data(int32_t year, int32_t start_end[2],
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

int32_t dmy_to_day(int day, int month, int32_t year, int code)
{
   if (code == CALENDAR_JULIAN_GREGORIAN)
   {
      const bool gregorian = (year > 1582 || (year == 1582 && month > 10)
                              || (year == 1582 && month == 10 && day > 5));

      code = gregorian ? CALENDAR_GREGORIAN : CALENDAR_JULIAN;
   }
   int32_t start_end[2];
   int8_t lengths[14];

   if (month > 13 || get_calendar_data(year, start_end, lengths, code) != 0)
      return 0;
   /* 64 bits: day is any int, and the sum may leave the 32-bit range. */
   int64_t n = start_end[0];

   for (int m = 1; m < month; m++)
      n += lengths[m - 1];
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
