/* date_command.cpp: astro date, one date in every calendar. */

#include <stdio.h>

#include <vector>

#include "astro.h"
#include "calendars.h"
#include "chinese_table.h"
#include "commands.h"
#include "failure.h"
#include "json.h"
#include "moments.h"

/* The calendars of -c, in the order given, each once; "hebrew,islamic"
   names two.  All nine, in the library's order, when none is given. */
static std::vector<int> calendars_asked(const command_line &line)
{
   std::vector<int> codes;

   for (const std::string &value : line.values("calendar"))
   {
      // Splits one value at its commas. For "hebrew,islamic" the first name spans 0 to 6 and start
      // becomes 7; the second runs to the end at 14, and start = 15 ends the loop.
      size_t start = 0;

      // With <= an empty value, or the empty piece after a trailing comma, still goes to
      // calendar_code as a name instead of being dropped silently.
      while (start <= value.size())
      {
         const size_t comma = value.find(',', start);
         const size_t end = comma == std::string::npos ? value.size() : comma;
         const int code = calendar_code(value.substr(start, end - start));
         bool seen = false;

         for (const int known : codes)
            seen = seen || known == code;
         // A repeated calendar keeps its first place only, so write_json does not write the same
         // member twice.
         if (!seen)
            codes.push_back(code);
         start = end + 1;
      }
   }
   if (codes.empty())
      for (int code = 0; code < CALENDAR_COUNT; code++)
         codes.push_back(code);
   return codes;
}

/* Why a calendar has no date for the day: it has no table, or its years
   do not reach the day. */
static std::string why_no_date(int code, bool have_chinese)
{
   int32_t first, last;

   if (code == CALENDAR_CHINESE && !have_chinese)
      return "no table: " + chinese_table_note();
   // The want of a table is settled above, so the range of the Chinese calendar is asked for only
   // when its table is installed.
   year_range(code, &first, &last);
   return text_of("the day is outside %s, %ld to %ld",
                  code == CALENDAR_CHINESE ? "the years of its table"
                                           : "its years",
                  (long)first, (long)last);
}

// Writes a heading, the day numbers, then a line for each calendar in the order of codes. A
// calendar that cannot show the day keeps its line, with the reason in brackets, and the command
// still succeeds.
static void write_text(const moment &when, const std::vector<int> &codes,
                       bool have_chinese, std::string &out)
{
   out += moment_text(when) + "\n";
   if (when.has_time)
      out += text_of("JD   %.7f\nMJD  %.7f\n", when.jd,
                     when.jd - 2400000.5);
   else
      out += text_of("JDN  %ld\nMJD  %ld\n", (long)when.day_number,
                     (long)when.day_number - 2400001);
   for (const int code : codes)
   {
      calendar_date date;
      const char *title = calendars[code].title;

      // The table test comes first, so that date_of is not asked for a Chinese date without a
      // table. date is read only where date_of returned true.
      if ((code == CALENDAR_CHINESE && !have_chinese)
          || !date_of(code, when.day_number, &date))
         out += text_of("%-22s(%s)\n", title,
                        why_no_date(code, have_chinese).c_str());
      else
         out += text_of("%-22s%2d %s %ld\n", title, date.day,
                        month_name(code, date.month, date.year).c_str(),
                        (long)date.year);
   }
}

static void write_json(const moment &when, const std::vector<int> &codes,
                       bool have_chinese, std::string &out)
{
   json_writer json(out);
   std::vector<std::string> notes;

   json.begin_object();
   json.string("command", "date");
   json.string("input_calendar", calendars[when.code].name);
   json.integer("weekday", weekday_of(when.day_number));
   json.string("weekday_name", weekday_names[weekday_of(when.day_number)]);
   json.integer("jdn", when.day_number);
   if (when.has_time)
      write_instant(json, when);
   else
   {
      json.string("input", when.as_written);
      // A date without a time has a whole MJD: JDN 2461392 gives 61391, the same as JD 2461391.5,
      // the 0h that begins that day, less 2400000.5.
      json.integer("mjd", (long long)when.day_number - 2400001);
   }
   json.begin_object("calendars");
   for (const int code : codes)
   {
      const calendar_info &calendar = calendars[code];
      calendar_date date;

      if ((code == CALENDAR_CHINESE && !have_chinese)
          || !date_of(code, when.day_number, &date))
      {
         // The member stays, as null, so a reader finds each calendar asked for. The reason waits
         // in notes, because the array can be written only after the calendars object is closed.
         json.null(calendar.name);
         notes.push_back(text_of("%s: %s", calendar.name,
                                 why_no_date(code, have_chinese).c_str()));
         continue;
      }
      json.begin_object(calendar.name);
      json.string("calendar", calendar.name);
      json.integer("code", code);
      json.integer("day", date.day);
      json.integer("month", date.month);
      json.string("month_name", month_name(code, date.month, date.year));
      if (code == CALENDAR_CHINESE)
      {
         int number;
         bool leap;

         // date.month is a place in the year, which runs one ahead of the month's number from a
         // leap month on: with a leap month 6, place 7 is number 6 with leap true, and place 8 is
         // number 7.
         chinese_month_number(date.year, date.month, &number, &leap);
         json.integer("month_number", number);
         json.boolean("leap_month", leap);
      }
      json.integer("year", date.year);
      json.end_object();
   }
   json.end_object();
   json.begin_array("notes");
   for (const std::string &note : notes)
      json.string(nullptr, note);
   json.end_array();
   json.end_object();
}

void run_date(const invocation &call, std::string &out)
{
   const char *from = call.line.value("from");
   // Calendar codes count from 0, so -1 can tell read_moment that no -f was given.
   const int from_code = from ? calendar_code(from) : -1;
   const std::vector<int> codes = calendars_asked(call.line);
   const moment when = read_moment(call.line.operands, from_code,
                                   call.universal);
   // Stays false for "-c hebrew", and the && below then skips use_chinese_table, so the output
   // needs no table.
   bool chinese_shown = false;

   for (const int code : codes)
      chinese_shown = chinese_shown || code == CALENDAR_CHINESE;
   /* Asked for by name, the Chinese calendar must have its table; among
      all nine it is left out, with a note, when there is none. */
   const bool have_chinese = chinese_shown
      && use_chinese_table(call.line.has("calendar"));

   if (call.json)
      write_json(when, codes, have_chinese, out);
   else
      write_text(when, codes, have_chinese, out);
}
