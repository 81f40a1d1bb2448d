/* moments.h: the dates and times of the command line (DATE of astro
   date, TIME of sidereal, --at of altaz and radec): now, today, ISO
   dates, a day, month name and year of any calendar, a Julian Day.  A
   civil date and time is local, in the time zone of the machine as date
   and cal use it, or UT with --utc; a Julian Day is always UT. */

#ifndef ASTRO_CLI_MOMENTS_H
#define ASTRO_CLI_MOMENTS_H

#include <stdint.h>

#include <string>
#include <vector>

#include "calendars.h"

class json_writer;

struct moment
{
   std::string as_written;   /* the words given, or "now" */
   int code;                 /* calendar of the date given (Gregorian for
                                now, today, a JD and a plain ISO date) */
   calendar_date date;       /* the civil date, in that calendar */
   int32_t day_number;       /* ... its day number */
   bool has_time;            /* false for a date alone */
   int hour, minute;         /* the civil time of day, in the zone shown */
   double second;
   int second_decimals;      /* the decimals of the second to show */
   double jd;                /* UT; with a time only */
   bool universal;           /* the time is UT, not local */
   long utc_offset;          /* local time minus UT, seconds */
   std::string zone;         /* "UT", or the zone's abbreviation */
};

/* Reads words, one argument or several ("26 Kislev 5787", or "26",
   "Kislev", "5787"); none is now.  from_code is the calendar of -f, or -1.
   universal: --utc.  A date that cannot be read is a usage failure; one
   that does not exist, status 1. */
moment read_moment(const std::vector<std::string> &words, int from_code,
                   bool universal);

/* The instant for a command that needs one (sidereal, altaz, radec): a
   date alone is taken at its midnight (0h local, or UT). */
moment read_instant(const std::vector<std::string> &words, bool universal);

/* "Thursday 17 December 2026", then " in the Hebrew calendar" for a date
   not given as Gregorian, then with a time " 21:30:00 CET (UT+01:00)" or
   " 21:30:00 UT". */
std::string moment_text(const moment &when);

/* "21:30:00" (with the decimals given), and "+01:00" (or "+00:09:21"
   for an offset of local mean time). */
std::string time_text(const moment &when);
std::string offset_text(long utc_offset);

/* The members of an instant in JSON: "input", "jd", "mjd", "date" (the
   civil date in ISO form, Gregorian), "time", "zone" and
   "utc_offset_seconds". */
void write_instant(json_writer &json, const moment &when);

#endif
