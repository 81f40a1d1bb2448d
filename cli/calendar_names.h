/* calendar_names.h: the one table of the calendar, month and weekday
   names, and the months of a year.  Plain data and functions over the
   library, without the C++ run-time library: the command line, the
   WebAssembly build of the JavaScript package, the Python module and the
   examples all compile calendar_names.cpp, so the names have one home. */

#ifndef ASTRO_CLI_CALENDAR_NAMES_H
#define ASTRO_CLI_CALENDAR_NAMES_H

#include <stdint.h>

#include "astro.h"

/* Which years of its calendar a month name belongs to: the Hebrew Adar
   is Adar I and Adar II in a leap year. */
enum year_kind { any_year, leap_years, common_years };

struct month_entry
{
   int position;           /* 1 to 13, the library's month */
   const char *name;       /* as astro writes it, UTF-8 */
   const char *spellings;  /* other ways to write it, folded as fold_name
                              folds, each between bars: "|tishri|" */
   year_kind years;
   const char *heading;    /* over its month in cal, when not the name */
};

struct calendar_info
{
   const char *name;       /* for -c, -f and in JSON: "republican" */
   const char *alias;      /* another name accepted ("french"), or null */
   const char *title;      /* in text: "French Republican" */
   const char *identifier; /* in code, the Python package's astro.Calendar
                              member: "REVOLUTIONARY" */
   const month_entry *months;   /* null for Chinese, whose are numbered */
   int month_count;        /* months in a year, 0 when it varies (Chinese) */
};

/* By the library's code, CALENDAR_COUNT rows (calendar_names.cpp checks
   it; a size here would let a missing row pass as zeros). */
extern const calendar_info calendars[];

/* Sunday to Saturday. */
extern const char *const weekday_names[7];

/* Weekday of a day number, 0 (Sunday) to 6. */
int weekday_of(int32_t day_number);

/* Months in the year (12 or 13 positions; a Hebrew year has 13, month 7
   empty in common years). */
int months_in_year(int code, int32_t year);
bool is_hebrew_leap_year(int32_t year);

/* Position of the leap month of Chinese year, 0 when it has none. */
int chinese_leap_position(int32_t year);

/* The Chinese month at a position: its number 1 to 12 and whether it is
   the leap month. */
void chinese_month_number(int32_t year, int position, int *number,
                          bool *leap);

/* The entry of a month at its position in a year of its kind (of a
   calendar other than Chinese); the terminating entry, whose name is
   null, for a position the year has not. */
const month_entry &month_at(int code, int month, int32_t year);

/* Writes the name of the month at a position in a year, as written in a
   date ("Kislev", "Adar" or "Adar I", "leap month 6"), into buffer as
   snprintf does, and returns snprintf's count; -1 for a position the
   year has not. */
int write_month_name(char *buffer, int size, int code, int month,
                     int32_t year);

#endif
