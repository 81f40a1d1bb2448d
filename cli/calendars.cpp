/* calendars.cpp: calendar and month names read and written, and dates
   checked against the library.  The names themselves are in
   calendar_names.cpp. */

#include <string.h>

#include "astro.h"
#include "calendars.h"
#include "chinese_table.h"
#include "failure.h"

int calendar_code(const std::string &name)
{
   const std::string folded = fold_name(name);

   for (int code = 0; code < CALENDAR_COUNT; code++)
      if (folded == fold_name(calendars[code].name)
          || (calendars[code].alias && folded == calendars[code].alias))
         return code;
   fail(status_usage, "unknown calendar '%s': the calendars are gregorian,"
        " julian, hebrew, islamic, republican (or french), persian,"
        " julian-gregorian, chinese and persian-2820", name.c_str());
}

/* ---- Folding names ------------------------------------------------------ */

/* The letters of U+00C0 to U+00FF and U+0100 to U+017F without their
   accents, in lower case; '?' for the two signs among them. */
static const char latin_1_letters[] =
   "aaaaaaaceeeeiiiidnooooo?ouuuuyts" "aaaaaaaceeeeiiiidnooooo?ouuuuyty";
static const char latin_extended_a_letters[] =
   "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllll"
   "nnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof(latin_1_letters) == 64 + 1, "U+00C0 to U+00FF");
static_assert(sizeof(latin_extended_a_letters) == 128 + 1,
              "U+0100 to U+017F");

/* The letter of a code point without its accent, a space for a
   separator, 0 for a sign that is dropped (apostrophes and the ayn and
   hamza of transliterations), or -1 to keep the character as it is. */
static int folded_letter(unsigned long point)
{
   if (point < 0x80)
   {
      if (point >= 'A' && point <= 'Z')
         return (int)(point - 'A' + 'a');
      if (point == ' ' || point == '-' || point == '_' || point == '.'
          || point == '\t')
         return ' ';
      if (point == '\'' || point == '`')
         return 0;
      return (int)point;
   }
   if (point >= 0xC0 && point <= 0xFF)
      return latin_1_letters[point - 0xC0];
   if (point >= 0x100 && point <= 0x17F)
      return latin_extended_a_letters[point - 0x100];
   switch (point)
   {
   case 0x2018: case 0x2019: case 0x02BB: case 0x02BC: case 0x02BE:
   case 0x02BF:
      return 0;
   case 0x2010: case 0x2011:
      return ' ';
   /* The dotted consonants of Arabic transliteration: d h s t z. */
   case 0x1E0C: case 0x1E0D:
      return 'd';
   case 0x1E24: case 0x1E25:
      return 'h';
   case 0x1E62: case 0x1E63:
      return 's';
   case 0x1E6C: case 0x1E6D:
      return 't';
   case 0x1E92: case 0x1E93:
      return 'z';
   }
   return -1;
}

std::string fold_name(const std::string &name)
{
   std::string folded;
   size_t i = 0;

   while (i < name.size())
   {
      const unsigned char lead = name[i];
      size_t length = 1;
      unsigned long point = lead;

      if (lead >= 0xC0 && lead < 0xE0)
         length = 2, point = lead & 0x1F;
      else if (lead >= 0xE0 && lead < 0xF0)
         length = 3, point = lead & 0x0F;
      else if (lead >= 0xF0)
         length = 4, point = lead & 0x07;
      if (i + length > name.size())
         length = 1, point = lead;
      for (size_t k = 1; k < length; k++)
         point = (point << 6) | (name[i + k] & 0x3F);

      const int letter = folded_letter(point);

      if (letter == ' ')
      {
         if (!folded.empty() && folded.back() != ' ')
            folded += ' ';
      }
      else if (letter > 0)
         folded += (char)letter;
      else if (letter < 0)
         folded.append(name, i, length);
      i += length;
   }
   if (!folded.empty() && folded.back() == ' ')
      folded.pop_back();
   return folded;
}

static bool names_month(const month_entry &entry, const std::string &folded)
{
   return folded == fold_name(entry.name)
          || strstr(entry.spellings, ("|" + folded + "|").c_str());
}

const month_entry *find_month(const std::string &name, int code,
                              int *code_found)
{
   const std::string folded = fold_name(name);

   if (folded.empty())
      return nullptr;
   for (int c = 0; c < CALENDAR_COUNT; c++)
   {
      if ((code >= 0 && c != code) || !calendars[c].months)
         continue;
      for (const month_entry *entry = calendars[c].months; entry->name;
           entry++)
         if (names_month(*entry, folded))
         {
            *code_found = c;
            return entry;
         }
   }
   return nullptr;
}

/* ---- Years and months --------------------------------------------------- */

std::string month_name(int code, int month, int32_t year)
{
   char name[64] = "";

   write_month_name(name, sizeof name, code, month, year);
   return name;
}

std::string month_heading(int code, int month, int32_t year)
{
   std::string heading = month_name(code, month, year);

   if (code == CALENDAR_CHINESE)
      heading[0] = heading[0] - 'a' + 'A';
   else if (month_at(code, month, year).heading)
      heading = month_at(code, month, year).heading;
   return heading;
}

bool date_of(int code, int32_t day_number, calendar_date *date)
{
   day_to_dmy(day_number, &date->day, &date->month, &date->year, code);
   return date->day != -1;
}

bool year_in_range(int code, int32_t year)
{
   calendar_date first;

   return date_of(code, dmy_to_day(1, 1, year, code), &first)
          && first.day == 1 && first.month == 1 && first.year == year;
}

/* The years of a calendar are one run of years; from a year inside it,
   halving the distance to a year outside finds each end in 32 steps. */
static int32_t last_year_towards(int code, int32_t inside, int32_t outside)
{
   while (inside - (int64_t)outside > 1 || outside - (int64_t)inside > 1)
   {
      const int32_t middle = (int32_t)(((int64_t)inside + outside) / 2);

      (year_in_range(code, middle) ? inside : outside) = middle;
   }
   return inside;
}

void year_range(int code, int32_t *first, int32_t *last)
{
   if (code == CALENDAR_CHINESE)
   {
      chinese_table_years(first, last);
      return;
   }
   calendar_date j2000;

   date_of(code, 2451545, &j2000);   /* every calendar but code 7 has it */
   *first = last_year_towards(code, j2000.year, INT32_MIN);
   *last = last_year_towards(code, j2000.year, INT32_MAX);
}

void days_of_month(int code, int month, int32_t year, month_days *days)
{
   days->count = 0;
   for (int day = 1; day <= 31; day++)
   {
      const int32_t n = dmy_to_day(day, month, year, code);
      calendar_date back;

      if (date_of(code, n, &back) && back.day == day && back.month == month
          && back.year == year)
      {
         days->day[days->count] = day;
         days->day_number[days->count++] = n;
      }
   }
}

std::string calendar_years_text(int code)
{
   int32_t first, last;

   year_range(code, &first, &last);
   if (code == CALENDAR_CHINESE)
      return text_of("the Chinese table holds the years %ld to %ld",
                     (long)first, (long)last);
   return text_of("the years of the %s calendar run from %ld to %ld%s",
                  calendars[code].title, (long)first, (long)last,
                  code == CALENDAR_PERSIAN
                  ? " (its table rule; persian-2820 has every year)" : "");
}

void fail_outside_years(int code, const std::string &as_written)
{
   fail(status_impossible, "%s is no date: %s", as_written.c_str(),
        calendar_years_text(code).c_str());
}

/* The position of a Chinese month from its number and leap flag. */
static int chinese_position(const written_month &month, int32_t year,
                            const char *written, const char *noun)
{
   const int leap_position = chinese_leap_position(year);

   if (month.number < 1 || month.number > 12)
      fail(status_impossible, "%s is no %s: Chinese months are numbered 1"
           " to 12, a leap month with an L after its number (6L)", written,
           noun);
   if (month.leap && !leap_position)
      fail(status_impossible, "%s is no %s: the Chinese year %ld has no"
           " leap month", written, noun, (long)year);
   if (month.leap && leap_position != month.number + 1)
      fail(status_impossible, "%s is no %s: the leap month of the Chinese"
           " year %ld is month %dL", written, noun, (long)year,
           leap_position - 1);
   /* The leap month follows the month whose number it takes, and the
      months after it are one place further on. */
   return (month.leap || (leap_position && leap_position <= month.number))
          ? (int)month.number + 1 : (int)month.number;
}

/* That a month position is one of the year's. */
static void check_month(int code, int month, int32_t year,
                        const char *written, const char *noun)
{
   const int months = months_in_year(code, year);

   if (code == CALENDAR_HEBREW && month == 7 && !is_hebrew_leap_year(year))
      fail(status_impossible, "%s is no %s: %ld is a common year, with Adar"
           " and no Adar I or II", written, noun, (long)year);
   if (month < 1 || month > months)
      fail(status_impossible, "%s is no %s: the %s year %ld has months 1"
           " to %d", written, noun, calendars[code].title, (long)year,
           months);
}

int month_position(int code, const written_month &month, int32_t year,
                   const std::string &as_written, const char *noun)
{
   const char *written = as_written.c_str();

   if (code == CALENDAR_CHINESE)
      return chinese_position(month, year, written, noun);
   if (month.named && month.named->years != any_year)
   {
      const bool leap = is_hebrew_leap_year(year);

      if (month.named->years == leap_years && !leap)
         fail(status_impossible, "%s is no %s: %ld is a common year, with"
              " Adar and no Adar I or II", written, noun, (long)year);
      if (month.named->years == common_years && leap)
         fail(status_impossible, "%s is no %s: %ld is a leap year, with"
              " Adar I and Adar II and no Adar: say which", written, noun,
              (long)year);
   }
   const int position = (month.number < 0 || month.number > 99)
                        ? 99 : (int)month.number;

   check_month(code, position, year, written, noun);
   return position;
}

int32_t day_number_of(int code, const calendar_date &date,
                      const std::string &as_written)
{
   const char *written = as_written.c_str();
   const long year = date.year;

   if (!year_in_range(code, date.year))
      fail_outside_years(code, as_written);
   check_month(code, date.month, date.year, written, "date");

   month_days days;

   days_of_month(code, date.month, date.year, &days);
   for (int i = 0; i < days.count; i++)
      if (days.day[i] == date.day)
         return days.day_number[i];

   const std::string name = month_name(code, date.month, date.year);

   if (code == CALENDAR_JULIAN_GREGORIAN && date.day >= 5 && date.day <= 14
       && days.count == 21)
      fail(status_impossible, "%s is no date: the days 5 to 14 October 1582"
           " were left out at the change to the Gregorian calendar", written);
   if (code == CALENDAR_REVOLUTIONARY && date.month == 13)
      fail(status_impossible, "%s is no date: the year %ld has %d"
           " complementary days", written, year, days.count);
   if (code == CALENDAR_CHINESE)
      fail(status_impossible, "%s is no date: %s of %ld has %d days",
           written, name.c_str(), year, days.count);
   fail(status_impossible, "%s is no date: %s %ld has %d days", written,
        name.c_str(), year, days.count);
}

std::string date_text(int code, const calendar_date &date)
{
   return text_of("%d %s %ld", date.day,
                  month_name(code, date.month, date.year).c_str(),
                  (long)date.year);
}

int display_width(const std::string &text)
{
   int width = 0;

   for (const char c : text)
      width += ((unsigned char)c & 0xC0) != 0x80;
   return width;
}
