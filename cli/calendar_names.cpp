/* calendar_names.cpp: the names of the calendars, their months and the
   weekdays, and the months of a year.  Plain data and plain functions
   over the library, without the C++ run-time library, so that the
   WebAssembly build of the JavaScript package compiles this same file
   and names every month as the command line does. */

#include <stdio.h>

#include "astro.h"
#include "calendar_names.h"

/* The months of each calendar.  A name is matched as fold_name folds it,
   so that case, accents and apostrophes need no spellings of their own;
   the spellings are the other names in use.  The Hebrew names are
   hebcal's. */
static const month_entry latin_months[] = {
   { 1, "January", "|jan|", any_year, nullptr },
   { 2, "February", "|feb|", any_year, nullptr },
   { 3, "March", "|mar|", any_year, nullptr },
   { 4, "April", "|apr|", any_year, nullptr },
   { 5, "May", "", any_year, nullptr },
   { 6, "June", "|jun|", any_year, nullptr },
   { 7, "July", "|jul|", any_year, nullptr },
   { 8, "August", "|aug|", any_year, nullptr },
   { 9, "September", "|sep|sept|", any_year, nullptr },
   { 10, "October", "|oct|", any_year, nullptr },
   { 11, "November", "|nov|", any_year, nullptr },
   { 12, "December", "|dec|", any_year, nullptr },
   { 0, nullptr, nullptr, any_year, nullptr } };

static const month_entry hebrew_months[] = {
   { 1, "Tishrei", "|tishri|", any_year, nullptr },
   { 2, "Cheshvan", "|heshvan|marcheshvan|marheshvan|chesvan|", any_year,
     nullptr },
   { 3, "Kislev", "|kislew|chislev|", any_year, nullptr },
   { 4, "Tevet", "|teves|teveth|tebeth|", any_year, nullptr },
   { 5, "Sh'vat", "|shevat|shebat|", any_year, nullptr },
   { 6, "Adar", "", common_years, nullptr },
   { 6, "Adar I", "|adar 1|adar aleph|adar alef|adar rishon|first adar|",
     leap_years, nullptr },
   { 7, "Adar II", "|adar 2|adar bet|adar beth|adar sheni|second adar"
     "|veadar|", leap_years, nullptr },
   { 8, "Nisan", "|nissan|", any_year, nullptr },
   { 9, "Iyyar", "|iyar|", any_year, nullptr },
   { 10, "Sivan", "", any_year, nullptr },
   { 11, "Tamuz", "|tammuz|", any_year, nullptr },
   { 12, "Av", "|ab|menachem av|", any_year, nullptr },
   { 13, "Elul", "", any_year, nullptr },
   { 0, nullptr, nullptr, any_year, nullptr } };

static const month_entry islamic_months[] = {
   { 1, "Muharram", "|moharram|muharam|", any_year, nullptr },
   { 2, "Safar", "", any_year, nullptr },
   { 3, "Rabi' al-awwal", "|rabi al awal|rabi ul awwal|rabi al ula|rabi i"
     "|rabi 1|", any_year, nullptr },
   { 4, "Rabi' al-thani", "|rabi al akhir|rabi al akhar|rabi ul akhir"
     "|rabi al thaani|rabi ii|rabi 2|", any_year, nullptr },
   { 5, "Jumada al-awwal", "|jumada al ula|jumada al oola|jumada al awal"
     "|jumada i|jumada 1|", any_year, nullptr },
   { 6, "Jumada al-thani", "|jumada al akhirah|jumada al akhira"
     "|jumada al ukhra|jumada ii|jumada 2|", any_year, nullptr },
   { 7, "Rajab", "", any_year, nullptr },
   { 8, "Sha'ban", "|shaaban|", any_year, nullptr },
   { 9, "Ramadan", "|ramazan|ramadhan|", any_year, nullptr },
   { 10, "Shawwal", "|shawal|", any_year, nullptr },
   { 11, "Dhu al-Qi'dah", "|dhu al qadah|dhul qidah|dhul qadah|zulqadah"
     "|zul qadah|", any_year, nullptr },
   { 12, "Dhu al-Hijjah", "|dhul hijjah|dhu al hijja|dhul hijja|zulhijjah"
     "|zul hijjah|", any_year, nullptr },
   { 0, nullptr, nullptr, any_year, nullptr } };

static const month_entry republican_months[] = {
   { 1, "Vendémiaire", "", any_year, nullptr },
   { 2, "Brumaire", "", any_year, nullptr },
   { 3, "Frimaire", "", any_year, nullptr },
   { 4, "Nivôse", "", any_year, nullptr },
   { 5, "Pluviôse", "", any_year, nullptr },
   { 6, "Ventôse", "", any_year, nullptr },
   { 7, "Germinal", "", any_year, nullptr },
   { 8, "Floréal", "", any_year, nullptr },
   { 9, "Prairial", "", any_year, nullptr },
   { 10, "Messidor", "", any_year, nullptr },
   { 11, "Thermidor", "|fervidor|", any_year, nullptr },
   { 12, "Fructidor", "", any_year, nullptr },
   { 13, "jour complémentaire", "|jours complementaires|complementary day"
     "|complementary days|sansculottides|sans culottides|", any_year,
     "Jours complémentaires" },
   { 0, nullptr, nullptr, any_year, nullptr } };

static const month_entry persian_months[] = {
   { 1, "Farvardin", "", any_year, nullptr },
   { 2, "Ordibehesht", "|ardibehesht|", any_year, nullptr },
   { 3, "Khordad", "", any_year, nullptr },
   { 4, "Tir", "", any_year, nullptr },
   { 5, "Mordad", "|amordad|", any_year, nullptr },
   { 6, "Shahrivar", "", any_year, nullptr },
   { 7, "Mehr", "|mihr|", any_year, nullptr },
   { 8, "Aban", "", any_year, nullptr },
   { 9, "Azar", "", any_year, nullptr },
   { 10, "Dey", "|dei|", any_year, nullptr },
   { 11, "Bahman", "", any_year, nullptr },
   { 12, "Esfand", "|espand|", any_year, nullptr },
   { 0, nullptr, nullptr, any_year, nullptr } };

/* In the order of the library's codes, which is also the order in which
   a month name shared by several calendars is given to one. */
const calendar_info calendars[] = {
   { "gregorian", nullptr, "Gregorian", "GREGORIAN", latin_months, 12 },
   { "julian", nullptr, "Julian", "JULIAN", latin_months, 12 },
   { "hebrew", nullptr, "Hebrew", "HEBREW", hebrew_months, 13 },
   { "islamic", nullptr, "Islamic", "ISLAMIC", islamic_months, 12 },
   { "republican", "french", "French Republican", "REVOLUTIONARY",
     republican_months, 13 },
   { "persian", nullptr, "Persian", "PERSIAN", persian_months, 12 },
   { "julian-gregorian", nullptr, "Julian-Gregorian", "JULIAN_GREGORIAN",
     latin_months, 12 },
   { "chinese", nullptr, "Chinese", "CHINESE", nullptr, 0 },
   { "persian-2820", nullptr, "Persian (2820 years)", "MODERN_PERSIAN",
     persian_months, 12 } };
/* A row for each code: the header's count and the table cannot part. */
static_assert(sizeof calendars / sizeof calendars[0] == CALENDAR_COUNT,
              "one row of names for each calendar code");

const char *const weekday_names[7] = {
   "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
   "Saturday" };

int weekday_of(int32_t day_number)
{
   /* Day number 0, 1 January -4712 (Julian), was a Monday. */
   const int weekday = (int)((day_number + 1) % 7);

   return weekday < 0 ? weekday + 7 : weekday;
}

bool is_hebrew_leap_year(int32_t year)
{
   /* Month 7, the second Adar, has days only in a leap year. */
   return dmy_to_day(1, 8, year, CALENDAR_HEBREW)
          != dmy_to_day(1, 7, year, CALENDAR_HEBREW);
}

int chinese_leap_position(int32_t year)
{
   dmy_to_day(1, 1, year, CALENDAR_CHINESE);
   return get_chinese_intercalary_month();
}

int months_in_year(int code, int32_t year)
{
   if (code == CALENDAR_CHINESE)
      return chinese_leap_position(year) ? 13 : 12;
   return calendars[code].month_count;
}

void chinese_month_number(int32_t year, int position, int *number,
                          bool *leap)
{
   const int leap_position = chinese_leap_position(year);

   *leap = position == leap_position;
   *number = (leap_position && position >= leap_position) ? position - 1
                                                           : position;
}

const month_entry &month_at(int code, int month, int32_t year)
{
   const bool leap = code == CALENDAR_HEBREW && is_hebrew_leap_year(year);
   const month_entry *entry = calendars[code].months;

   for (; entry->name; entry++)
      if (entry->position == month
          && (entry->years == any_year
              || (entry->years == leap_years) == leap))
         break;
   return *entry;
}

int write_month_name(char *buffer, int size, int code, int month,
                     int32_t year)
{
   if (code == CALENDAR_CHINESE)
   {
      int number;
      bool leap;

      chinese_month_number(year, month, &number, &leap);
      return snprintf(buffer, size, "%smonth %d", leap ? "leap " : "",
                      number);
   }
   const char *name = month_at(code, month, year).name;

   return name ? snprintf(buffer, size, "%s", name) : -1;
}
