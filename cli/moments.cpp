/* moments.cpp: reading dates and times, and the local time zone. */

#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>

#include "astro.h"
#include "chinese_table.h"
#include "failure.h"
#include "json.h"
#include "moments.h"
#include "options.h"

static const double seconds_per_day = 86400.;
static const double unix_epoch_jd = 2440587.5;   /* 1970 January 1.0 UT */

/* The forms of DATE, for the message that none of them was given. */
static const char date_forms[] =
   "write 2026-12-17, 2026-12-17T21:30, 26 Kislev 5787, JD 2461391.5,"
   " MJD 61391, now or today";

static std::string joined(const std::vector<std::string> &words)
{
   std::string text;

   for (const std::string &word : words)
      text += (text.empty() ? "" : " ") + word;
   return text;
}

/* Digits from text[*i] on, at least one and at most max_digits, as a
   number. */
static bool read_digits(const char *text, size_t *i, int max_digits,
                        long long *value)
{
   const size_t start = *i;

   *value = 0;
   while (isdigit((unsigned char)text[*i]) && *i - start < (size_t)max_digits)
      *value = *value * 10 + (text[(*i)++] - '0');
   return *i > start && !isdigit((unsigned char)text[*i]);
}

/* A whole number, with an optional sign: the day and year of a date. */
static bool read_whole(const std::string &text, long long *value)
{
   size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;

   if (!read_digits(text.c_str(), &i, 18, value) || i != text.size())
      return false;
   if (text[0] == '-')
      *value = -*value;
   return true;
}

/* A decimal number, as a Julian Day is written: digits, a point,
   digits, an optional exponent; no "nan", "inf" or hexadecimal. */
static bool read_decimal(const std::string &text, double *value)
{
   if (text.empty() || text.find_first_not_of("0123456789+-.eE")
                       != std::string::npos)
      return false;
   char *end;

   *value = strtod(text.c_str(), &end);
   return *end == '\0' && end != text.c_str() && isfinite(*value);
}

/* ---- The time of day ---------------------------------------------------- */

struct time_of_day
{
   int hour, minute;
   double second;
   int decimals;
};

/* "HH:MM", "HH:MM:SS" or "HH:MM:SS.fraction". */
static bool read_time(const std::string &word, time_of_day *time)
{
   const char *text = word.c_str();
   size_t i = 0;
   long long hour, minute, second = 0;

   time->decimals = 0;
   time->second = 0.;
   if (!read_digits(text, &i, 2, &hour) || text[i++] != ':'
       || !read_digits(text, &i, 2, &minute))
      return false;
   if (text[i] == ':')
   {
      i++;
      if (!read_digits(text, &i, 2, &second))
         return false;
      time->second = (double)second;
      if (text[i] == '.')
      {
         const size_t start = i;

         i++;
         while (isdigit((unsigned char)text[i]))
            i++;
         time->decimals = (int)(i - start - 1);
         if (time->decimals == 0)
            return false;
         time->second += strtod(text + start, nullptr);
      }
   }
   if (text[i] != '\0')
      return false;
   if (hour > 23 || minute > 59 || second > 59)
      fail(status_impossible, "'%s' is no time of day: hours run from 0 to"
           " 23, minutes and seconds from 0 to 59", text);
   time->hour = (int)hour;
   time->minute = (int)minute;
   if (time->decimals > 9)
      time->decimals = 9;
   return true;
}

/* ---- Dates in each form ------------------------------------------------- */

/* A date as the command line gives it, before it is checked: the month
   by its position, or for Chinese by its number and leap flag. */
struct written_date
{
   int code;
   long long day;
   written_month month;
   long long year;
};

/* "YYYY-MM-DD", the month with an L after it for a Chinese leap month,
   optionally followed by "T" and a time.  *time_at: where the time
   begins, or 0. */
static bool read_iso_date(const std::string &word, written_date *date,
                          size_t *time_at)
{
   const char *text = word.c_str();
   size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;

   if (!read_digits(text, &i, 18, &date->year) || text[i++] != '-'
       || !read_digits(text, &i, 2, &date->month.number))
      return false;
   date->month.leap = text[i] == 'L' || text[i] == 'l';
   if (date->month.leap)
      i++;
   if (text[i++] != '-' || !read_digits(text, &i, 2, &date->day))
      return false;
   if (text[0] == '-')
      date->year = -date->year;
   *time_at = 0;
   if (text[i] == 'T' || text[i] == 't')
      *time_at = i + 1;
   else if (text[i] != '\0')
      return false;
   return true;
}

/* Checks a written date against its calendar, into the moment. */
static void settle_date(const written_date &date, moment *when)
{
   const std::string &written = when->as_written;
   const int code = date.code;

   if (date.year < INT32_MIN || date.year > INT32_MAX)
      fail_outside_years(code, written);
   const int32_t year = (int32_t)date.year;

   if (code == CALENDAR_CHINESE)
      use_chinese_table(true);
   if (!year_in_range(code, year))
      fail_outside_years(code, written);
   if (date.month.leap && code != CALENDAR_CHINESE)
      fail(status_usage, "'%s' is not a date: only Chinese months are leap"
           " months (give -f chinese)", written.c_str());
   const int month = month_position(code, date.month, year, written, "date");
   const calendar_date checked = {
      (int)(date.day < 0 || date.day > 99 ? 99 : date.day), month, year };

   when->code = code;
   when->date = checked;
   when->day_number = day_number_of(code, checked, written);
}

/* "DAY MONTHNAME YEAR", the name of one word or several; *rest is how
   many words follow the year. */
static bool read_named_date(const std::vector<std::string> &words,
                            int from_code, written_date *date, size_t *rest)
{
   if (words.size() < 3 || !read_whole(words[0], &date->day))
      return false;
   /* The year is the last word that is a number; a time may follow. */
   *rest = (words.back().find(':') != std::string::npos) ? 1 : 0;
   if (words.size() - *rest < 3
       || !read_whole(words[words.size() - 1 - *rest], &date->year))
      return false;
   std::string name;

   for (size_t i = 1; i < words.size() - 1 - *rest; i++)
      name += (i > 1 ? " " : "") + words[i];
   while (!name.empty() && name.back() == ',')
      name.pop_back();
   if (from_code == CALENDAR_CHINESE)
      fail(status_usage, "'%s' is not a Chinese date: Chinese dates are"
           " written YEAR-MONTH-DAY, a leap month with an L (4662-6L-15)",
           joined(words).c_str());
   date->month.named = find_month(name, from_code, &date->code);
   if (!date->month.named && from_code >= 0
       && find_month(name, -1, &date->code))
      fail(status_usage, "'%s' is not a month of the %s calendar",
           name.c_str(), calendars[from_code].title);
   if (!date->month.named)
      fail(status_usage, "unknown month name '%s' in '%s': months are named"
           " as in 17 December 2026, 26 Kislev 5787, 9 Ramadan 1447, 1"
           " Vendémiaire 2, 1 Farvardin 1405", name.c_str(),
           joined(words).c_str());
   date->month.number = date->month.named->position;
   date->month.leap = false;
   return true;
}

/* ---- Time zones --------------------------------------------------------- */

static void set_universal(moment *when)
{
   when->universal = true;
   when->utc_offset = 0;
   when->zone = "UT";
}

/* The local time zone at the civil date and time of when: its offset from
   UT and its abbreviation.  mktime is asked as standard time and as
   summer time, and keeps a reading that names that very time; a time
   that the clocks skip has none, and of a time that they repeat, the
   first is taken. */
static void settle_local_zone(moment *when)
{
   calendar_date gregorian;
   bool found = false;
   time_t first = 0;

   date_of(CALENDAR_GREGORIAN, when->day_number, &gregorian);
   for (int summer = 0; summer <= 1; summer++)
   {
      struct tm fields = {};

      fields.tm_year = gregorian.year - 1900;
      fields.tm_mon = gregorian.month - 1;
      fields.tm_mday = gregorian.day;
      fields.tm_hour = when->hour;
      fields.tm_min = when->minute;
      fields.tm_sec = (int)when->second;
      fields.tm_isdst = summer;
      const time_t instant = mktime(&fields);

      if (fields.tm_year != gregorian.year - 1900
          || fields.tm_mon != gregorian.month - 1
          || fields.tm_mday != gregorian.day || fields.tm_hour != when->hour
          || fields.tm_min != when->minute
          || fields.tm_sec != (int)when->second
          || (found && instant >= first))
         continue;
      found = true;
      first = instant;
      when->utc_offset = fields.tm_gmtoff;
      when->zone = fields.tm_zone ? fields.tm_zone : "";
   }
   if (!found)
      fail(status_impossible, "%s is no time in the local time zone: its"
           " clocks skip it (use --utc for UT)", when->as_written.c_str());
}

/* A failure for an instant whose day has no Gregorian date, which the
   time zones and the instant's ISO date need. */
[[noreturn]] static void fail_beyond_gregorian(const std::string &written)
{
   int32_t first, last;

   year_range(CALENDAR_GREGORIAN, &first, &last);
   fail(status_impossible, "%s is outside the days astro counts: those of"
        " the Gregorian years %ld to %ld", written.c_str(), (long)first,
        (long)last);
}

/* The zone of a civil date and time, and its JD. */
static void settle_time(moment *when, bool universal)
{
   calendar_date gregorian;

   if (!date_of(CALENDAR_GREGORIAN, when->day_number, &gregorian))
      fail_beyond_gregorian(when->as_written);
   if (universal)
      set_universal(when);
   else
      settle_local_zone(when);
   const double local_seconds = when->hour * 3600. + when->minute * 60.
                                + when->second;

   when->jd = (when->day_number - 0.5)
              + (local_seconds - when->utc_offset) / seconds_per_day;
}

/* The civil date and time of a JD, in UT: the time of day rounded to a
   microsecond, and never 24:00. */
static void set_civil_time_from_jd(moment *when)
{
   const double day = floor(when->jd + 0.5);
   long long microseconds = llround((when->jd + 0.5 - day)
                                    * seconds_per_day * 1e6);

   if (microseconds >= 86400000000LL)
      microseconds = 86399999999LL;
   when->day_number = (int32_t)day;
   when->hour = (int)(microseconds / 3600000000LL);
   when->minute = (int)(microseconds / 60000000LL % 60);
   when->second = (double)(microseconds % 60000000LL) / 1e6;
   when->second_decimals = 0;
}

/* ---- The forms ---------------------------------------------------------- */

static void read_now(moment *when, bool universal, bool with_time)
{
   struct timespec now;
   struct tm fields;

   clock_gettime(CLOCK_REALTIME, &now);
   if (universal)
      gmtime_r(&now.tv_sec, &fields);
   else
      localtime_r(&now.tv_sec, &fields);
   when->code = CALENDAR_GREGORIAN;
   when->day_number = dmy_to_day(fields.tm_mday, fields.tm_mon + 1,
                                 fields.tm_year + 1900, CALENDAR_GREGORIAN);
   date_of(CALENDAR_GREGORIAN, when->day_number, &when->date);
   when->has_time = with_time;
   when->hour = fields.tm_hour;
   when->minute = fields.tm_min;
   when->second = fields.tm_sec + now.tv_nsec * 1e-9;
   when->second_decimals = 0;
   when->jd = unix_epoch_jd + ((double)now.tv_sec + now.tv_nsec * 1e-9)
                              / seconds_per_day;
   if (universal)
      set_universal(when);
   else
   {
      when->universal = false;
      when->utc_offset = fields.tm_gmtoff;
      when->zone = fields.tm_zone ? fields.tm_zone : "";
   }
}

/* "JD 2461391.5", "JD2461391.5", "MJD 61391", and "JDN 2461392", the
   day number that astro date shows for a date alone: true when words are
   one of these. */
static bool read_julian_day(const std::vector<std::string> &words,
                            moment *when)
{
   static const char *const prefixes[] = { "jdn", "mjd", "jd" };
   const std::string &first = words[0];
   size_t kind = 0;

   while (kind < 3 && strncasecmp(first.c_str(), prefixes[kind],
                                  strlen(prefixes[kind])))
      kind++;
   if (kind == 3)
      return false;
   const bool day_number = kind == 0, modified = kind == 1;
   const size_t prefix = strlen(prefixes[kind]);
   const std::string number = (first.size() > prefix) ? first.substr(prefix)
                              : (words.size() > 1 ? words[1] : "");
   const size_t count = (first.size() > prefix) ? 1 : 2;
   long long whole;
   double value;

   if (words.size() != count || (day_number ? !read_whole(number, &whole)
                                            : !read_decimal(number, &value)))
      fail(status_usage, "'%s' is not a Julian Day: write JD 2461391.5,"
           " JD2461391.5, MJD 61391 or JDN 2461392",
           when->as_written.c_str());
   if (day_number)
      value = (double)whole;
   else
      when->jd = modified ? value + 2400000.5 : value;
   const double day = day_number ? value : floor(when->jd + 0.5);
   calendar_date gregorian;

   if (!(day >= INT32_MIN && day <= INT32_MAX)
       || !date_of(CALENDAR_GREGORIAN, (int32_t)day, &gregorian))
      fail_beyond_gregorian(when->as_written);
   when->code = CALENDAR_GREGORIAN;
   when->date = gregorian;
   when->day_number = (int32_t)day;
   when->has_time = !day_number;
   if (when->has_time)
   {
      set_universal(when);
      set_civil_time_from_jd(when);
   }
   return true;
}

moment read_moment(const std::vector<std::string> &arguments, int from_code,
                   bool universal)
{
   const std::vector<std::string> words = words_of(arguments);
   moment when = {};

   when.as_written = words.empty() ? "now" : joined(words);
   if (words.empty() || (words.size() == 1 && !strcasecmp(words[0].c_str(),
                                                          "now")))
   {
      read_now(&when, universal, true);
      return when;
   }
   if (words.size() == 1 && !strcasecmp(words[0].c_str(), "today"))
   {
      read_now(&when, universal, false);
      return when;
   }
   if (read_julian_day(words, &when))
      return when;

   written_date date = { from_code < 0 ? CALENDAR_GREGORIAN : from_code,
                         0, { 0, false, nullptr }, 0 };
   size_t time_at = 0, rest = 0;
   std::string time_word;

   if (read_iso_date(words[0], &date, &time_at) && words.size() <= 2
       && !(time_at && words.size() == 2))
   {
      if (time_at)
         time_word = words[0].substr(time_at);
      else if (words.size() == 2)
         time_word = words[1];
   }
   else if (read_named_date(words, from_code, &date, &rest))
   {
      if (rest)
         time_word = words.back();
   }
   else
      fail(status_usage, "'%s' is not a date: %s", when.as_written.c_str(),
           date_forms);

   time_of_day time = {};

   if (!time_word.empty() && !read_time(time_word, &time))
      fail(status_usage, "'%s' is not a time of day: write HH:MM, HH:MM:SS"
           " or HH:MM:SS.fraction", time_word.c_str());
   settle_date(date, &when);
   when.has_time = !time_word.empty();
   when.hour = time.hour;
   when.minute = time.minute;
   when.second = time.second;
   when.second_decimals = time.decimals;
   if (when.has_time)
      settle_time(&when, universal);
   return when;
}

moment read_instant(const std::vector<std::string> &words, bool universal)
{
   moment when = read_moment(words, -1, universal);

   if (!when.has_time)
   {
      when.has_time = true;
      when.hour = when.minute = 0;
      when.second = 0.;
      settle_time(&when, universal);
   }
   return when;
}

/* ---- Text --------------------------------------------------------------- */

std::string offset_text(long utc_offset)
{
   const long size = labs(utc_offset);
   std::string text = text_of("%c%02ld:%02ld", utc_offset < 0 ? '-' : '+',
                              size / 3600, size / 60 % 60);

   if (size % 60)
      text += text_of(":%02ld", size % 60);
   return text;
}

std::string time_text(const moment &when)
{
   const int whole = (int)when.second;
   std::string text = text_of("%02d:%02d:%02d", when.hour, when.minute,
                              whole);

   if (when.second_decimals > 0)
   {
      /* The fraction as written, from its digits: not rounded up into
         the next second. */
      const std::string fraction = text_of("%.*f", 9, when.second - whole);

      text += fraction.substr(1, 1 + when.second_decimals);
   }
   return text;
}

std::string moment_text(const moment &when)
{
   std::string text = text_of("%s %s", weekday_names[weekday_of(
                                 when.day_number)],
                              date_text(when.code, when.date).c_str());

   if (when.code != CALENDAR_GREGORIAN)
      text += text_of(" in the %s calendar", calendars[when.code].title);
   if (when.has_time && when.universal)
      text += " " + time_text(when) + " UT";
   else if (when.has_time)
      text += text_of(" %s %s (UT%s)", time_text(when).c_str(),
                      when.zone.c_str(), offset_text(when.utc_offset).c_str());
   return text;
}

void write_instant(json_writer &json, const moment &when)
{
   calendar_date gregorian;

   date_of(CALENDAR_GREGORIAN, when.day_number, &gregorian);
   json.string("input", when.as_written);
   json.number("jd", when.jd);
   json.number("mjd", when.jd - 2400000.5);
   json.string("date", text_of("%s%04ld-%02d-%02d",
                               gregorian.year < 0 ? "-" : "",
                               labs((long)gregorian.year), gregorian.month,
                               gregorian.day));
   json.string("time", time_text(when));
   json.string("zone", when.zone);
   json.integer("utc_offset_seconds", when.utc_offset);
}
