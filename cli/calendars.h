/* calendars.h: the nine calendars of the library as astro names them.
   The one table of the program's calendar and month names lives in
   calendar_names.cpp: every command reads, writes and lays out dates
   through it.  Dates are checked by converting them to a day number and back, as
   the library lets a day run on into the next month. */

#ifndef ASTRO_CLI_CALENDARS_H
#define ASTRO_CLI_CALENDARS_H

#include <stdint.h>

#include <string>

#include "calendar_names.h"

struct calendar_date
{
   int day;
   int month;              /* the position in the year, 1 to 13 */
   int32_t year;
};

/* The code of a calendar name (case-insensitive), or a usage failure that
   lists the names. */
int calendar_code(const std::string &name);

/* The name folded for comparison: ASCII lower case, accents taken off,
   apostrophes dropped, hyphens, underscores, points and runs of spaces
   made one space. */
std::string fold_name(const std::string &name);

/* The month named name in calendar code, or null.  With code -1, in the
   first calendar, by code, that has it: a Latin month name is Gregorian,
   a Persian one follows the table rule.  *code_found gets the calendar. */
const month_entry *find_month(const std::string &name, int code,
                              int *code_found);

/* The name of the month at a position in a year, as written in a date:
   "Kislev", "Adar" or "Adar I", "leap month 6". */
std::string month_name(int code, int month, int32_t year);

/* The same as the heading of a month in cal: "Jours complémentaires",
   "Leap month 6". */
std::string month_heading(int code, int month, int32_t year);

/* The first and last years of a calendar, within which every day
   converts. */
void year_range(int code, int32_t *first, int32_t *last);
bool year_in_range(int code, int32_t year);

/* The date of a day number; false where the calendar's years do not
   reach it. */
bool date_of(int code, int32_t day_number, calendar_date *date);

/* "the years of the Persian calendar run from -1096 to 2327 ...", "the
   Chinese table holds the years 4537 to 4737". */
std::string calendar_years_text(int code);

/* A failure (status 1): "<as_written> is no date: " and the calendar's
   years. */
[[noreturn]] void fail_outside_years(int code,
                                     const std::string &as_written);

/* A month as the command line names it: by its name, or by its number
   (its position in the year; for Chinese its number, 1 to 12, and
   whether it is the leap month). */
struct written_month
{
   long long number;
   bool leap;
   const month_entry *named;   /* when given by name */
};

/* The position of that month in year, which must be in the calendar's
   range; otherwise a failure (status 1) "<as_written> is no <noun>: "
   and why: a month the year has not (Adar I in a common year, Adar in a
   leap year, Hebrew month 7 in a common year, a leap month the Chinese
   year has not), or a number beyond the months of the year. */
int month_position(int code, const written_month &month, int32_t year,
                   const std::string &as_written, const char *noun);

/* The day number of a date, which must exist: otherwise a failure whose
   message begins "<as_written> is no date: " and says why (status 1). */
int32_t day_number_of(int code, const calendar_date &date,
                      const std::string &as_written);

/* The days of a month: their numbers in the month and day numbers, in
   order.  The Julian-Gregorian October 1582 has 21. */
struct month_days
{
   int count;
   int day[31];
   int32_t day_number[31];
};
void days_of_month(int code, int month, int32_t year, month_days *days);

/* "17 December 2026", "3 jour complémentaire 235", "15 leap month 6
   4662". */
std::string date_text(int code, const calendar_date &date);

/* Characters (code points) of a UTF-8 text, for layouts. */
int display_width(const std::string &text);

#endif
