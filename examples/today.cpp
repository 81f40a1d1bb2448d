/* today: one moment in every calendar the astro library knows.

   Usage: today [JD|now] [CHINESE_TABLE]

   Writes the Julian Day (the current time when none or "now" is given),
   its Modified Julian Day and decimal year, and then the date and time in
   each of the library's calendars, by the names the astro command line
   gives them.  The JD must fall on a day that has a
   32-bit day number, as the library counts days; a calendar whose years
   do not reach it says so on its line.  The Chinese calendar needs a table of
   its years; give its file as the second argument (one for the new years
   1900 to 2100 is chinese_1900_2100.bin in the shared data directory).
   Dates are year, month and day; a month is its position in the year, so
   in a Hebrew common year month 7 is skipped, and in a Chinese year with
   an intercalary month the months after it are one place further on. */

#include <errno.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <vector>

#include "astro.h"
#include "calendar_names.h"

/* JD of the moment the program runs: the Unix epoch, 1970 January 1.0,
   is JD 2440587.5. */
static double jd_now(void)
{
   using namespace std::chrono;
   const double ms = (double)duration_cast<milliseconds>(
         system_clock::now().time_since_epoch()).count();

   return 2440587.5 + ms / 86400000.;
}

/* Whether jd falls on a day with a 32-bit day number, floor(jd + 0.5);
   false for NaN. */
static bool has_day_number(double jd)
{
   return jd >= INT32_MIN - 0.5 && jd < INT32_MAX + 0.5;
}

/* The whole table file, checked to hold as many years as its header
   says: the library trusts the count, so a short file must not reach it. */
static bool read_chinese_table(const char *name,
                               std::vector<unsigned char> &table)
{
   FILE *file = fopen(name, "rb");
   unsigned char buff[4096];
   size_t got;

   if (!file)
   {
      fprintf(stderr, "today: cannot open '%s': %s\n", name, strerror(errno));
      return false;
   }
   while ((got = fread(buff, 1, sizeof(buff), file)) > 0)
      table.insert(table.end(), buff, buff + got);
   fclose(file);
   const long count = (table.size() < 4) ? -1 : table[0] | (table[1] << 8);

   if (count <= 0 || count > 0x7fff || table.size() != 4 + 3 * (size_t)count)
   {
      fprintf(stderr, "today: '%s' is not a Chinese calendar table (4 bytes"
              " and 3 for each year)\n", name);
      return false;
   }
   return true;
}

int main(int argc, char **argv)
{
   /* Year, month as a number, day, all zero-padded; then hh:mm:ss. */
   const int date_format = FULL_CTIME_YEAR_LEADS | FULL_CTIME_MONTH_LEADS
                           | FULL_CTIME_MONTH_NUMBER | FULL_CTIME_ZERO_PAD;
   double jd = jd_now();
   std::vector<unsigned char> table;
   char text[40];   /* room for every text of full_ctime with these formats */

   if (argc > 3)
   {
      fprintf(stderr, "usage: today [JD|now] [CHINESE_TABLE]\n");
      return 2;
   }
   if (argc > 1 && strcmp(argv[1], "now"))
   {
      char *end;

      jd = strtod(argv[1], &end);
      if (end == argv[1] || *end || !isfinite(jd))
      {
         fprintf(stderr, "today: '%s' is not a Julian Day\n", argv[1]);
         return 2;
      }
      if (!has_day_number(jd))
      {
         fprintf(stderr, "today: JD %s is outside the days the library"
                 " counts: JD -2147483648.5 to 2147483647.5\n", argv[1]);
         return 2;
      }
   }
   if (argc > 2)
   {
      if (!read_chinese_table(argv[2], table))
         return 1;
      set_chinese_calendar_data(table.data());
   }

   full_ctime(text, jd, FULL_CTIME_KIND_JD + 5 * 16);
   printf("%s\n", text);
   full_ctime(text, jd, FULL_CTIME_KIND_MJD + 5 * 16);
   printf("%s\n", text);
   full_ctime(text, jd, FULL_CTIME_KIND_DECIMAL_YEAR + 6 * 16);
   printf("year %s\n", text);

   for (int code = 0; code < CALENDAR_COUNT; code++)
   {
      if (code == CALENDAR_CHINESE && table.empty())
      {
         printf("%-21s skipped: give a Chinese calendar table file as the"
                " second argument\n", calendars[code].title);
         continue;
      }
      full_ctime(text, jd, code | date_format);
      printf("%-21s %s", calendars[code].title, text);
      /* Question marks stand for a day that the calendar's years do not
         reach; full_ctime has just read the Chinese year of this date. */
      if (code == CALENDAR_CHINESE && text[0] == '?')
         printf("  (outside the years of the table)");
      else if (text[0] == '?')
         printf("  (outside the years of this calendar)");
      else if (code == CALENDAR_CHINESE && get_chinese_intercalary_month())
         printf("  (month %d is this year's intercalary month)",
                get_chinese_intercalary_month());
      else if (code == CALENDAR_CHINESE)
         printf("  (no intercalary month this year)");
      printf("\n");
   }
   set_chinese_calendar_data(nullptr);   /* before the table goes */
   return 0;
}
