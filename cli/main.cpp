/* main.cpp: astro, the command line of the astro library.

   astro [--json] [--utc] [--chinese-table FILE] [COMMAND] [ARGUMENT...]

   Finds the command (date when none is named), reads its command line,
   runs it and prints what it wrote.  A failure is one line on standard
   error, "astro: " and its message, with nothing on standard output, and
   its status: 1 for what cannot be (a date that does not exist, a value
   out of range), 2 for what cannot be read (usage), 3 for a Chinese table
   that cannot be read or is wanted.  The manual page is astro.1. */

#include <stdio.h>
#include <string.h>

#include "chinese_table.h"
#include "commands.h"
#include "failure.h"
#include "options.h"

// Each list gives a long name, a short letter or 0, and whether a value follows; the entry with a
// null name ends it, as no length is passed along. The options of every command, such as --json
// and --utc, are not in these lists although run asks for them by name.
static const accepted_option date_options[] = {
   { "calendar", 'c', true }, { "from", 'f', true }, { nullptr, 0, false } };
static const accepted_option cal_options[] = {
   { "calendar", 'c', true }, { "year", 'y', false }, { nullptr, 0, false } };
static const accepted_option sidereal_options[] = {
   { "lon", 0, true }, { nullptr, 0, false } };
// Shared by altaz and radec, so a change here reaches both commands.
static const accepted_option horizon_options[] = {
   { "lat", 0, true }, { "lon", 0, true }, { "at", 0, true },
   { nullptr, 0, false } };
static const accepted_option precess_options[] = {
   { "from", 0, true }, { "to", 0, true }, { nullptr, 0, false } };
// Shared by galactic and supergalactic.
static const accepted_option frame_options[] = {
   { "reverse", 'r', false }, { nullptr, 0, false } };
static const accepted_option no_options[] = { { nullptr, 0, false } };

// One row ties a command word to the function that fills out, the options it accepts and its help
// text.
struct command
{
   const char *name;
   void (*run)(const invocation &call, std::string &out);
   const accepted_option *options;
   const char *help;
};

// The help texts are written out as they stand, and nothing adds a line end, so each must close
// with its own newline. The calendar names at the end are typed by hand and do not follow the
// calendar table.
static const char date_help[] =
   "usage: astro date [-c CALENDAR]... [-f CALENDAR] [DATE]\n"
   "\n"
   "One date in every calendar (or in those of -c), with its Julian Day,\n"
   "Modified Julian Day and weekday.\n"
   "\n"
   "DATE (one argument or several words):\n"
   "  nothing, now          the local date and time (UT with --utc)\n"
   "  today                 the local date\n"
   "  2026-12-17            ISO, Gregorian, or of -f's calendar, whose\n"
   "                        months are numbered by their place in the year\n"
   "  2026-12-17T21:30      with a time, HH:MM[:SS[.fraction]], local or\n"
   "  2026-12-17 21:30:05   UT with --utc; -0043-03-15 is 44 BC\n"
   "  26 Kislev 5787        day, month name of any calendar, year; e.g.\n"
   "                        14 Adar II 5784, 1 Vendémiaire 2 (or\n"
   "                        Vendemiaire), 9 Ramadan 1447, 1 Farvardin 1405\n"
   "  -f chinese 4662-6L-15 a Chinese date, L after the leap month\n"
   "  JD 2461391.5, MJD 61391  a Julian Day (UT)\n"
   "  JDN 2461392           a day number, a date without a time\n"
   "\n"
   "  -c, --calendar NAME   show this calendar (repeat, or NAME,NAME)\n"
   "  -f, --from NAME       read DATE in this calendar\n"
   "Calendars: gregorian, julian, hebrew, islamic, republican (french),\n"
   "persian, julian-gregorian, chinese, persian-2820.\n";

static const char cal_help[] =
   "usage: astro cal [-c CALENDAR] [-y] [[MONTH] YEAR]\n"
   "\n"
   "A month, or a whole year, laid out as cal lays it out, in any\n"
   "calendar: the current month when nothing is given, the whole year\n"
   "with -y or a YEAR alone.  MONTH is a number (its place in the year;\n"
   "for Chinese 1 to 12, 6L the leap month) or a name (Kislev, Adar II).\n"
   "Today is highlighted on a terminal.\n"
   "\n"
   "  -c, --calendar NAME   the calendar (default gregorian)\n"
   "  -y, --year            the whole year\n";

static const char sidereal_help[] =
   "usage: astro sidereal [--lon LONGITUDE] [TIME]\n"
   "\n"
   "Mean and apparent sidereal time at Greenwich, or local at an east\n"
   "longitude, at TIME (as DATE of astro date; now when none, 0h of a\n"
   "date alone).\n"
   "\n"
   "  --lon LONGITUDE       east longitude: +13°24′, -71.06, 13d24m\n";

// The forms of RA name one position: 05h34m31.9s is 5.57553 hours, and 15 degrees to the hour
// makes 83.633. In DEC, 52″ is 0.0144 of a degree.
static const char altaz_help[] =
   "usage: astro altaz RA DEC --lat LATITUDE --lon LONGITUDE [--at TIME]\n"
   "\n"
   "Azimuth (from north through east), altitude and hour angle of a J2000\n"
   "position in the sky of a site, now or at TIME.  RA: 05h34m31.9s,\n"
   "05:34:31.9 (hours) or 83.633 (degrees); DEC: +22°00′52″, 22d00m52s,\n"
   "+22:00:52 or 22.0144.\n"
   "\n"
   "  --lat LATITUDE        the site's latitude, north positive\n"
   "  --lon LONGITUDE       the site's longitude, east positive\n"
   "  --at TIME             as DATE of astro date (default now)\n";

static const char radec_help[] =
   "usage: astro radec AZ ALT --lat LATITUDE --lon LONGITUDE [--at TIME]\n"
   "\n"
   "The J2000 position at an azimuth (from north through east) and an\n"
   "altitude in the sky of a site, now or at TIME: the reverse of altaz.\n"
   "\n"
   "  --lat LATITUDE        the site's latitude, north positive\n"
   "  --lon LONGITUDE       the site's longitude, east positive\n"
   "  --at TIME             as DATE of astro date (default now)\n";

static const char precess_help[] =
   "usage: astro precess RA DEC [--from EPOCH] --to EPOCH\n"
   "\n"
   "A mean position precessed between epochs (IAU 1976).\n"
   "\n"
   "  --from EPOCH          the position's epoch, a year (default 2000.0)\n"
   "  --to EPOCH            the epoch wanted: 2050, 1950.0, J2100\n";

static const char galactic_help[] =
   "usage: astro galactic RA DEC\n"
   "       astro galactic --reverse L B\n"
   "\n"
   "Galactic longitude and latitude of a J2000 position, or back.\n"
   "\n"
   "  -r, --reverse         from galactic L and B to J2000 RA and Dec\n";

static const char supergalactic_help[] =
   "usage: astro supergalactic RA DEC\n"
   "       astro supergalactic --reverse SGL SGB\n"
   "\n"
   "Supergalactic longitude and latitude of a J2000 position, or back.\n"
   "\n"
   "  -r, --reverse         from SGL and SGB to J2000 RA and Dec\n";

static const char var_help[] =
   "usage: astro var N|DESIGNATION...\n"
   "\n"
   "Each variable-star number (1 to 9999) with its designation, and each\n"
   "designation (RR Lyr, V1500 Cyg) with its number.\n";

// command_named looks up words here, and find_command searches the option lists of all rows. A new
// command also needs its name in the message of command_named and a line in the overview text,
// which are both written by hand.
static const command commands[] = {
   { "date", run_date, date_options, date_help },
   { "cal", run_cal, cal_options, cal_help },
   { "sidereal", run_sidereal, sidereal_options, sidereal_help },
   { "altaz", run_altaz, horizon_options, altaz_help },
   { "radec", run_radec, horizon_options, radec_help },
   { "precess", run_precess, precess_options, precess_help },
   { "galactic", run_galactic, frame_options, galactic_help },
   { "supergalactic", run_supergalactic, frame_options, supergalactic_help },
   { "var", run_var, no_options, var_help } };

// Shown for --help when no command word was given; with a word, run shows that command's own text.
static const char overview[] =
   "usage: astro [OPTION]... [COMMAND] [ARGUMENT]...\n"
   "\n"
   "Dates in nine calendars, months laid out, sidereal time, where a star\n"
   "stands, precession, galactic coordinates and variable-star names.\n"
   "\n"
   "Commands (astro COMMAND --help tells more):\n"
   "  date [DATE]           one date in every calendar (the default)\n"
   "  cal [[MONTH] YEAR]    a month or a year, as cal lays it out\n"
   "  sidereal [TIME]       mean and apparent sidereal time\n"
   "  altaz RA DEC          azimuth and altitude for a site\n"
   "  radec AZ ALT          ... and back to RA and Dec\n"
   "  precess RA DEC        precession between epochs\n"
   "  galactic RA DEC       galactic coordinates (and --reverse)\n"
   "  supergalactic RA DEC  supergalactic coordinates (and --reverse)\n"
   "  var N|DESIGNATION...  variable-star numbers and designations\n"
   "\n"
   "Options of every command:\n"
   "  --json                one JSON document (see astro.schema.json)\n"
   "  --utc                 civil dates and times in UT, not local\n"
   "  --chinese-table FILE  the Chinese calendar's table\n"
   "  -h, --help            this help, or a command's\n"
   "  --version             astro's version\n"
   "\n"
   "Exit status: 0 done, 1 no such date or out of range, 2 not\n"
   "understood, 3 no Chinese table.  See man astro.\n";

/* The command word: the first argument that is no option, nor the value
   of an option that takes one. */
static int find_command(int argc, char **argv)
{
   // The result is an index into argv. 0 is the program's own name, so it is free to mean that
   // there is no command word.
   for (int i = 1; i < argc; i++)
   {
      // After "--" the next argument is the command word even if it looks like an option; with
      // nothing after it there is none.
      if (!strcmp(argv[i], "--"))
         return (i + 1 < argc) ? i + 1 : 0;
      if (is_operand(argv[i]))
         return i;
      // The command is not known yet, so an option standing before it is looked up in every
      // command's list. In "--lat 52 altaz" the list of altaz shows that 52 is a value and not the
      // command.
      for (const command &c : commands)
      {
         const accepted_option *accepted =
            find_option(argv[i], c.options);

         // Only a value in the next argument is to be skipped. "--lat=52" holds its own, and so
         // does "-chebrew", whose third character is not the end; "-c" alone is followed by one.
         if (accepted && accepted->takes_value && !strchr(argv[i], '=')
             && (argv[i][1] == '-' || argv[i][2] == '\0'))
         {
            // Steps onto the value, and the outer loop then steps past it. The break matters: date
            // and cal both take -c, and a second match would be tested against the value, or the
            // null that ends argv.
            i++;
            break;
         }
      }
   }
   return 0;
}

// The match is exact, with case and no abbreviations. The reference points into the static table
// and stays good for the whole run; fail does not return, so no value is needed after it.
static const command &command_named(const char *name)
{
   for (const command &c : commands)
      if (!strcmp(c.name, name))
         return c;
   fail(status_usage, "unknown command '%s': the commands are date, cal,"
        " sidereal, altaz, radec, precess, galactic, supergalactic and var",
        name);
}

static int run(int argc, char **argv, std::string &out)
{
   // date is the default only where no operand is found: "-c hebrew" skips both arguments, gives 0
   // and runs date. An operand in the place of the command word is always taken as one, so a DATE
   // needs the word date before it.
   const int word = find_command(argc, argv);
   const command &chosen = command_named(word ? argv[word] : "date");
   // The line is read before --version and --help are looked at, because they are found through
   // it. --version wins if both are given.
   const command_line line = read_command_line(argc, argv, word, chosen.name,
                                               chosen.options);

   if (line.has("version"))
      out = "astro " ASTRO_VERSION "\n";
   else if (line.has("help"))
      out = word ? chosen.help : overview;
   else
   {
      // Must come before the command runs: the table is looked for once, at the first need, and a
      // path named later would have no effect. A null value leaves the installed table in use.
      name_chinese_table(line.value("chinese-table"));
      // The invocation holds a reference to line, so it is good only during this call.
      chosen.run({ line, line.has("json"), line.has("utc") }, out);
   }
   // Success is the only status returned here; the others arrive in main as a thrown failure.
   return status_success;
}

int main(int argc, char **argv)
{
   // Gathers the whole output, so that a command failing halfway has printed nothing.
   std::string out;
   int status;

   try
   {
      status = run(argc, argv, out);
   }
   catch (const failure &problem)
   {
      fprintf(stderr, "astro: %s\n", problem.message.c_str());
      // Returns before the fwrite, which drops whatever the command had already put in out.
      return problem.status;
   }
   // Written by its size and with no line end added; the texts bring their own.
   fwrite(out.data(), 1, out.size(), stdout);
   return status;
}
