/* cal_command.cpp: astro cal, months and years laid out as cal lays them
   out (ncal -b): each month eight lines of 22 characters (its title
   centred in 20, the weekdays Sunday first, six rows of weeks), a year
   three months to a row under its number.  Where the text is cal's own,
   Gregorian months from October 1752 on, it is cal's byte for byte. */

#include <ctype.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "astro.h"
#include "calendars.h"
#include "chinese_table.h"
#include "commands.h"
#include "failure.h"
#include "json.h"
#include "moments.h"

static const int month_width = 22;       /* 20 and a gap of 2 */
static const int months_in_a_row = 3;

/* The highlight of today, as ncal shows it on a terminal. */
static const char highlight_on[] = "\033[7m";
static const char highlight_off[] = "\033[27m";

/* text centred in width (its left gap the smaller), padded to pad. */
static std::string centred(const std::string &text, int width, int pad)
{
   const int length = display_width(text);
   const int left = length < width ? (width - length) / 2 : 0;
   std::string line = std::string(left, ' ') + text;
   const int used = left + length;

   return used < pad ? line + std::string(pad - used, ' ') : line;
}

/* The eight lines of a month: title, weekdays, six rows of weeks.  Each
   day stands under its weekday, so the days left out in October 1582
   leave no gap. */
static std::vector<std::string> month_lines(int code, int month,
                                            int32_t year, bool with_year,
                                            int32_t today)
{
   std::string title = month_heading(code, month, year);
   month_days days;
   std::vector<std::string> lines;

   if (with_year)
      title += text_of(" %ld", (long)year);
   days_of_month(code, month, year, &days);
   lines.push_back(centred(title, 20, month_width));
   lines.push_back("Su Mo Tu We Th Fr Sa  ");

   const int first_cell = weekday_of(days.day_number[0]);
   std::string row;
   int cell = 0, next = 0;

   for (int week = 0; week < 6; week++)
   {
      row.clear();
      for (int weekday = 0; weekday < 7; weekday++, cell++)
      {
         if (weekday > 0)
            row += ' ';
         const bool here = next < days.count
            && cell == first_cell + days.day_number[next]
                                  - days.day_number[0];

         if (!here)
            row += "  ";
         else if (days.day_number[next] == today)
            row += highlight_on + text_of("%2d", days.day[next++])
                   + highlight_off;
         else
            row += text_of("%2d", days.day[next++]);
      }
      lines.push_back(row + "  ");
   }
   return lines;
}

/* A year: its number centred over the three columns, as cal centres it,
   then its months three to a row, an empty line between rows. */
static void write_year_text(int code, int32_t year, int32_t today,
                            std::string &out)
{
   const std::string number = text_of("%ld", (long)year);
   const int months = months_in_year(code, year);
   std::vector<int> positions;

   out += std::string((60 - display_width(number)) / 2, ' ') + number
          + "\n";
   for (int month = 1; month <= months; month++)
   {
      month_days days;

      days_of_month(code, month, year, &days);
      if (days.count > 0)     /* not the Hebrew month 7 of a common year */
         positions.push_back(month);
   }
   for (size_t first = 0; first < positions.size(); first += months_in_a_row)
   {
      std::vector<std::vector<std::string>> row;

      for (size_t k = first; k < first + months_in_a_row
                             && k < positions.size(); k++)
         row.push_back(month_lines(code, positions[k], year, false, today));
      if (first > 0)
         out += "\n";
      for (size_t line = 0; line < row[0].size(); line++)
      {
         for (const auto &lines : row)
            out += lines[line];
         out += "\n";
      }
   }
}

static void write_month_json(json_writer &json, int code, int month,
                             int32_t year)
{
   month_days days;

   days_of_month(code, month, year, &days);
   if (days.count == 0)
      return;
   json.begin_object();
   json.integer("year", year);
   json.integer("month", month);
   json.string("month_name", month_name(code, month, year));
   if (code == CALENDAR_CHINESE)
   {
      int number;
      bool leap;

      chinese_month_number(year, month, &number, &leap);
      json.integer("month_number", number);
      json.boolean("leap_month", leap);
   }
   json.begin_array("days");
   for (int i = 0; i < days.count; i++)
   {
      json.begin_object();
      json.integer("day", days.day[i]);
      json.integer("jdn", days.day_number[i]);
      json.integer("weekday", weekday_of(days.day_number[i]));
      json.end_object();
   }
   json.end_array();
   json.end_object();
}

/* The year of the command line: a whole number within the calendar's
   years. */
static int32_t read_year(int code, const std::string &text)
{
   char *end;
   const long long year = strtoll(text.c_str(), &end, 10);

   if (text.empty() || *end || text.find_first_not_of("+-0123456789")
                               != std::string::npos)
      fail(status_usage, "'%s' is not a year: write it as a whole number"
           " (2026, -43)", text.c_str());
   if (year < INT32_MIN || year > INT32_MAX
       || !year_in_range(code, (int32_t)year))
      fail(status_impossible, "there is no %s year %s: %s",
           calendars[code].title, text.c_str(),
           calendar_years_text(code).c_str());
   return (int32_t)year;
}

/* A month by its number (position; for Chinese its number, with an L
   for the leap month) or by its name in the calendar. */
static written_month read_month(int code, const std::string &text)
{
   written_month month = { 0, false, nullptr };
   size_t digits = 0;

   while (digits < text.size() && digits < 3 && isdigit((unsigned char)
                                                        text[digits]))
      month.number = month.number * 10 + (text[digits++] - '0');
   month.leap = code == CALENDAR_CHINESE && digits > 0
                && digits + 1 == text.size()
                && (text[digits] == 'L' || text[digits] == 'l');
   if (digits > 0 && (digits == text.size() || month.leap))
      return month;
   int found;

   month.named = find_month(text, code, &found);
   if (month.named)
   {
      month.number = month.named->position;
      return month;
   }
   if (find_month(text, -1, &found))
      fail(status_usage, "'%s' is not a month of the %s calendar (it is one"
           " of the %s: give -c %s)", text.c_str(), calendars[code].title,
           calendars[found].title, calendars[found].name);
   fail(status_usage, "'%s' is not a month: give its number%s or its name",
        text.c_str(), code == CALENDAR_CHINESE ? " (6, or 6L for a leap"
        " month)" : "");
}

void run_cal(const invocation &call, std::string &out)
{
   const char *name = call.line.value("calendar");
   const int code = name ? calendar_code(name) : CALENDAR_GREGORIAN;
   const std::vector<std::string> operands = words_of(call.line.operands);
   const bool whole_year = call.line.has("year") || operands.size() == 1;

   if (call.line.has("year") && operands.size() > 1)
      fail(status_usage, "astro cal -y takes a year alone, not a month:"
           " see astro cal --help");
   if (code == CALENDAR_CHINESE)
      use_chinese_table(true);

   /* Today, in the calendar: the default month and year, and the day
      shown highlighted. */
   const moment now = read_moment({ "today" }, -1, call.universal);
   calendar_date today;
   int32_t year;
   int month = 0;

   if (!date_of(code, now.day_number, &today) && operands.empty())
      fail(status_impossible, "today is outside the %s calendar: %s",
           calendars[code].title, calendar_years_text(code).c_str());
   if (operands.empty())
   {
      year = today.year;
      month = today.month;
   }
   else
      year = read_year(code, operands.back());
   if (operands.size() > 1)
   {
      std::string words;

      for (size_t i = 0; i + 1 < operands.size(); i++)
         words += (i ? " " : "") + operands[i];
      month = month_position(code, read_month(code, words), year,
                             words + text_of(" %ld", (long)year), "month");
   }
   const bool on_terminal = !call.json && isatty(STDOUT_FILENO);
   const int32_t highlighted = on_terminal ? now.day_number : INT32_MIN;

   if (call.json)
   {
      json_writer json(out);

      json.begin_object();
      json.string("command", "cal");
      json.string("calendar", calendars[code].name);
      json.begin_array("months");
      for (int m = whole_year ? 1 : month;
           m <= (whole_year ? months_in_year(code, year) : month); m++)
         write_month_json(json, code, m, year);
      json.end_array();
      json.end_object();
   }
   else if (whole_year)
      write_year_text(code, year, highlighted, out);
   else
      for (const std::string &line : month_lines(code, month, year, true,
                                                 highlighted))
         out += line + "\n";
}
