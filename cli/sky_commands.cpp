/* sky_commands.cpp: astro sidereal, altaz, radec, precess, galactic and
   supergalactic.  Positions are J2000 and mean, as the library's are:
   no nutation of the position, aberration, refraction or parallax. */

#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "angles.h"
#include "astro.h"
#include "commands.h"
#include "equinoxes.h"
#include "failure.h"
#include "json.h"
#include "moments.h"

/* Seconds of time in a radian. */
static const double seconds_per_radian = 86400. / (2. * pi);

/* The words of --at, or of the operands. */
static std::vector<std::string> time_words(const char *value)
{
   // A null value, when --at is not given, becomes an empty list, just what run_sidereal passes to
   // read_instant when it has no operands; a std::string must not be built from null. A given
   // value stays one element, spaces included.
   return value ? std::vector<std::string>{ value }
                : std::vector<std::string>{};
}

/* An angle option that must be given. */
static double required_angle(const invocation &call, const char *option,
                             const char *command,
                             const angle_argument &argument)
{
   const char *value = call.line.value(option);

   // Only a missing option is null: "--lat=" gives an empty string and goes on to read_angle. The
   // read below counts on fail not returning.
   if (!value)
      fail(status_usage, "astro %s needs --%s, the site's %s: see astro %s"
           " --help", command, option, argument.what, command);
   return read_angle(value, argument);
}

// Both angles are in radians. A hundredth of a second of time is 0.15 arcseconds, so two decimals
// on the right ascension about match one on the declination.
static std::string position_text(double ra, double dec)
{
   return "RA " + hours_text(ra, 2, false) + "  Dec "
          + degrees_text(dec, 1, true);
}

static std::string site_text(double lon, double lat)
{
   return "longitude " + degrees_text(lon, 1, true) + "  latitude "
          + degrees_text(lat, 1, true);
}

/* ---- sidereal ----------------------------------------------------------- */

void run_sidereal(const invocation &call, std::string &out)
{
   const char *lon_text = call.line.value("lon");
   // East is positive, as the longitude is added to the Greenwich sidereal time below. Without
   // --lon the site is Greenwich itself, longitude 0.
   const double lon = lon_text ? read_angle(lon_text, longitude) : 0.;
   // The operands are the words of the time here, so their number is not checked with
   // expect_operands as in the other commands.
   const moment when = read_instant(call.line.operands, call.universal);
   /* Local mean sidereal time, and the apparent one as the horizon
      conversion reckons it: the equation of the equinoxes added. */
   const double local_mean = green_sidereal_time(when.jd) + lon;
   const double equation = equation_of_the_equinoxes(when.jd);
   // The sum can pass a full turn: 5.5 + 1.5 = 7.0 rad comes back as 0.717. The apparent time is
   // reduced from its own sum, not from the reduced mean, so it too stays within a turn when the
   // mean is just short of 24h.
   const double mean = one_turn(local_mean);
   const double apparent = one_turn(local_mean + equation);

   if (call.json)
   {
      json_writer json(out);

      json.begin_object();
      json.string("command", "sidereal");
      write_instant(json, when);
      // This tells whether --lon was left out, not whether the longitude is 0: "--lon 0" gives
      // false here and "local" in the text.
      json.boolean("greenwich", lon_text == nullptr);
      // The last argument is true for angles counted in hours (sidereal times, right ascensions,
      // hour angles) and false for those counted in degrees.
      write_angle(json, "longitude", lon, false);
      write_angle(json, "mean", mean, true);
      write_angle(json, "apparent", apparent, true);
      json.begin_object("equation_of_the_equinoxes");
      json.number("radians", equation);
      // A radian is about 13750.99 seconds of time, so an equation of 0.00007 rad is written as
      // about 0.963.
      json.number("seconds", equation * seconds_per_radian);
      json.end_object();
      json.end_object();
      return;
   }
   const char *where = lon_text ? "local" : "Greenwich";

   out += moment_text(when) + "\n";
   out += text_of("JD %.7f\n", when.jd);
   if (lon_text)
      out += text_of("%-34s%s\n", "longitude",
                     degrees_text(lon, 1, true).c_str());
   // The label is built by an inner text_of so that the padding to 34 columns applies to the whole
   // of it and the values line up. Its temporary string lives until the statement ends, which
   // keeps the c_str() pointer valid.
   out += text_of("%-34s%s\n", text_of("%s mean sidereal time",
                                       where).c_str(),
                  hours_text(mean, 3, false).c_str());
   out += text_of("%-34s%s\n", text_of("%s apparent sidereal time",
                                       where).c_str(),
                  hours_text(apparent, 3, false).c_str());
   out += text_of("%-34s%+.3fs\n", "equation of the equinoxes",
                  equation * seconds_per_radian);
}

/* ---- altaz and radec ---------------------------------------------------- */

void run_altaz(const invocation &call, std::string &out)
{
   // This must come before the operands are indexed, as nothing else guarantees that there are
   // two.
   expect_operands(call.line, "altaz", 2, 2, "RA and DEC, a J2000 position");
   const double ra = read_angle(call.line.operands[0], right_ascension);
   const double dec = read_angle(call.line.operands[1], declination);
   const double lat = required_angle(call, "lat", "altaz", latitude);
   const double lon = required_angle(call, "lon", "altaz", longitude);
   const moment when = read_instant(time_words(call.line.value("at")),
                                    call.universal);
   /* The library's conventions: minus the right ascension in a J2000
      position, the azimuth from the south through west, and the hour
      angle negated. */
   const double j2000[2] = { -ra, dec }, site[2] = { lon, lat };
   double alt_az[2], of_date[2], negated_hour_angle;

   full_ra_dec_to_alt_az(j2000, alt_az, of_date, site, when.jd,
                         &negated_hour_angle);
   // Despite the array's name the azimuth comes first, then the altitude. Half a turn moves the
   // zero from south to north and keeps the direction: south, 0, becomes 180 degrees, and west,
   // 90, becomes 270.
   const double az = one_turn(alt_az[0] + pi), alt = alt_az[1];
   // Not reduced to a turn, because the sign carries the side of the meridian: a negated value of
   // 0.5 rad becomes -0.5, about 1h54m35s east.
   const double hour_angle = -negated_hour_angle;
   // Undoes the minus sign of the library's right ascension: 0.2 in of_date[0] is -0.2, shown as
   // 6.083 rad.
   const double ra_of_date = one_turn(-of_date[0]), dec_of_date = of_date[1];

   if (call.json)
   {
      json_writer json(out);

      json.begin_object();
      json.string("command", "altaz");
      write_instant(json, when);
      write_angle(json, "longitude", lon, false);
      write_angle(json, "latitude", lat, false);
      write_angle(json, "ra", ra, true);
      write_angle(json, "dec", dec, false);
      write_angle(json, "ra_of_date", ra_of_date, true);
      write_angle(json, "dec_of_date", dec_of_date, false);
      write_angle(json, "azimuth", az, false);
      write_angle(json, "altitude", alt, false);
      write_angle(json, "hour_angle", hour_angle, true);
      json.end_object();
      return;
   }
   out += moment_text(when) + text_of(", JD %.7f\n", when.jd);
   out += "site        " + site_text(lon, lat) + "\n";
   out += "J2000       " + position_text(ra, dec) + "\n";
   out += "of date     " + position_text(ra_of_date, dec_of_date) + "\n";
   out += "azimuth     " + degrees_text(az, 1, false)
          + " (from north through east)\n";
   out += "altitude    " + degrees_text(alt, 1, true) + "\n";
   // An hour angle of exactly 0, on the meridian, is labelled west.
   out += "hour angle  " + hours_text(hour_angle, 2, true)
          + (hour_angle < 0. ? " (east of the meridian)\n"
                             : " (west of the meridian)\n");
}

void run_radec(const invocation &call, std::string &out)
{
   expect_operands(call.line, "radec", 2, 2,
                   "AZ and ALT, an azimuth and an altitude");
   const double az = read_angle(call.line.operands[0], azimuth);
   const double alt = read_angle(call.line.operands[1], altitude);
   const double lat = required_angle(call, "lat", "radec", latitude);
   const double lon = required_angle(call, "lon", "radec", longitude);
   const moment when = read_instant(time_words(call.line.value("at")),
                                    call.universal);
   /* The library's reverse reckons with the mean sidereal time: turning
      the site east by the equation of the equinoxes, as the forward
      direction reckons it, makes the reverse undo altaz. */
   const double alt_az[2] = { az, alt };
   // Greenwich mean time plus this longitude equals the apparent local time of run_sidereal. Only
   // the array for the library carries the shift; the output shows lon as it was read.
   const double site[2] = { lon + equation_of_the_equinoxes(when.jd), lat };
   double j2000[2];

   // The result comes first and the time stands before the site, unlike in the forward call. The
   // angle arrays have the same type, so exchanging alt_az and site would compile without
   // complaint. The azimuth goes in as read, without the half turn that altaz adds to its result.
   full_alt_az_to_ra_dec(j2000, alt_az, when.jd, site);
   const double ra = one_turn(-j2000[0]), dec = j2000[1];

   if (call.json)
   {
      json_writer json(out);

      json.begin_object();
      json.string("command", "radec");
      write_instant(json, when);
      write_angle(json, "longitude", lon, false);
      write_angle(json, "latitude", lat, false);
      write_angle(json, "azimuth", az, false);
      write_angle(json, "altitude", alt, false);
      write_angle(json, "ra", ra, true);
      write_angle(json, "dec", dec, false);
      json.end_object();
      return;
   }
   out += moment_text(when) + text_of(", JD %.7f\n", when.jd);
   out += "site        " + site_text(lon, lat) + "\n";
   out += "azimuth     " + degrees_text(az, 1, false)
          + " (from north through east)\n";
   out += "altitude    " + degrees_text(alt, 1, true) + "\n";
   out += "J2000       " + position_text(ra, dec) + "\n";
}

/* ---- precess ------------------------------------------------------------ */

/* An epoch in years: 2050, 2050.5 or J2050. */
static double read_epoch(const char *text)
{
   // One leading J is skipped, so "J2050" is read from "2050". Another letter, as in "B1950",
   // stays and leaves strtod nothing to convert.
   const char *number = (*text == 'J' || *text == 'j') ? text + 1 : text;
   char *end;
   const double epoch = strtod(number, &end);

   // Refuses text without a number ("J" alone), anything after the number, and overflow such as
   // 1e999, which strtod returns as infinity. The character set shuts out what strtod would also
   // accept: "nan", hexadecimal such as "0x7D0", and leading white space.
   if (end == number || *end || !isfinite(epoch)
       || std::string(number).find_first_not_of("0123456789+-.eE")
          != std::string::npos)
      fail(status_usage, "'%s' is not an epoch: write a year, 2050, 1950.0"
           " or J2050", text);
   return epoch;
}

// Marks a whole year as an epoch: 2000 gives "2000.0", while "2050.5" stays as it is. An exponent
// also stops the suffix, since "1e+12.0" would be no number.
static std::string epoch_text(double epoch)
{
   std::string text = text_of("%.10g", epoch);

   return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

void run_precess(const invocation &call, std::string &out)
{
   expect_operands(call.line, "precess", 2, 2, "RA and DEC, a position");
   const double ra = read_angle(call.line.operands[0], right_ascension);
   const double dec = read_angle(call.line.operands[1], declination);
   const char *from_text = call.line.value("from");
   const char *to_text = call.line.value("to");

   // Checked before read_epoch, which looks at the first character of its text at once and so
   // cannot take null.
   if (!to_text)
      fail(status_usage, "astro precess needs --to EPOCH: see astro precess"
           " --help");
   const double from = from_text ? read_epoch(from_text) : 2000.;
   const double to = read_epoch(to_text);
   /* precess_pt's convention: minus the right ascension. */
   const double source[2] = { -ra, dec };
   double target[2];

   // The result is the first argument and the source the second, then the old epoch and the new
   // one. Exchanging the epochs would compile and precess the wrong way.
   precess_pt(target, source, from, to);
   // The sign is turned back and the angle brought into one turn: a target[0] of -6.29 gives 6.29,
   // then about 0.0068 rad.
   const double ra_to = one_turn(-target[0]), dec_to = target[1];

   if (call.json)
   {
      json_writer json(out);

      json.begin_object();
      json.string("command", "precess");
      json.number("from", from);
      json.number("to", to);
      write_angle(json, "ra", ra, true);
      write_angle(json, "dec", dec, false);
      write_angle(json, "ra_to", ra_to, true);
      write_angle(json, "dec_to", dec_to, false);
      json.end_object();
      return;
   }
   const std::string from_epoch = epoch_text(from), to_epoch = epoch_text(to);
   // The longer epoch sets the column, so "2000.0" beside "2050.25" is padded to 7. The cast is
   // needed because the * in the format takes an int.
   const int width = (int)std::max(from_epoch.size(), to_epoch.size());

   out += text_of("%-*s  %s\n", width, from_epoch.c_str(),
                  position_text(ra, dec).c_str());
   out += text_of("%-*s  %s\n", width, to_epoch.c_str(),
                  position_text(ra_to, dec_to).c_str());
}

/* ---- galactic and supergalactic ----------------------------------------- */

/* A frame of the library: its conversions, and how its longitude and
   latitude are called. */
struct frame
{
   const char *command;
   const char *title;
   const char *lon_name, *lat_name;       /* in JSON */
   const char *lon_label, *lat_label;     /* in text */
   // Both functions put latitude before longitude, while the operands and the output put longitude
   // first. All are plain doubles, so a mix-up would not be caught by the compiler.
   void (*from_equatorial)(double ra, double dec, double *lat, double *lon);
   void (*to_equatorial)(double lat, double lon, double *ra, double *dec);
};

// Serves both frames and both directions; what differs between frames comes from f. Either branch
// sets all four angles, two read and two computed, so the output code need not know which were
// given.
static void run_frame(const frame &f, const invocation &call,
                      std::string &out)
{
   const bool reverse = call.line.has("reverse");

   expect_operands(call.line, f.command, 2, 2, reverse
                   ? "L and B, a longitude and a latitude of the frame"
                   : "RA and DEC, a J2000 position");
   double ra, dec, lon, lat;

   if (reverse)
   {
      lon = read_angle(call.line.operands[0], longitude);
      lat = read_angle(call.line.operands[1], latitude);
      // These conversions take and give the right ascension itself, not its negative as precess_pt
      // does.
      f.to_equatorial(lat, lon, &ra, &dec);
      ra = one_turn(ra);
      // Reduced only for display, after the conversion: -10 degrees is shown as 350, as the
      // forward direction would show the same point.
      lon = one_turn(lon);
   }
   else
   {
      ra = read_angle(call.line.operands[0], right_ascension);
      dec = read_angle(call.line.operands[1], declination);
      f.from_equatorial(ra, dec, &lat, &lon);
      lon = one_turn(lon);
   }
   if (call.json)
   {
      json_writer json(out);

      json.begin_object();
      json.string("command", f.command);
      json.boolean("reverse", reverse);
      write_angle(json, "ra", ra, true);
      write_angle(json, "dec", dec, false);
      write_angle(json, f.lon_name, lon, false);
      write_angle(json, f.lat_name, lat, false);
      json.end_object();
      return;
   }
   // Fifteen columns hold the longest title, "supergalactic" with 13 letters, so the positions on
   // both lines start in the same column.
   const std::string equatorial = text_of("%-15s", "J2000")
                                  + position_text(ra, dec) + "\n";
   const std::string framed = text_of("%-15s%s %s  %s %s\n", f.title,
                                      f.lon_label,
                                      degrees_text(lon, 1, false).c_str(),
                                      f.lat_label,
                                      degrees_text(lat, 1, true).c_str());

   // The position that was given comes first, the computed one second.
   out += reverse ? framed + equatorial : equatorial + framed;
}

void run_galactic(const invocation &call, std::string &out)
{
   // The values follow the field order of struct frame. The two conversions have the same pointer
   // type, so putting them in the wrong order would compile and silently reverse the command.
   static const frame galactic = {
      "galactic", "galactic", "l", "b", "l", "b",
      ra_dec_to_galactic, galactic_to_ra_dec };

   run_frame(galactic, call, out);
}

void run_supergalactic(const invocation &call, std::string &out)
{
   // Here the JSON names are in lower case and the text labels in capitals, which is why the frame
   // keeps them as separate fields.
   static const frame supergalactic = {
      "supergalactic", "supergalactic", "sgl", "sgb", "SGL", "SGB",
      ra_dec_to_supergalactic, supergalactic_to_ra_dec };

   run_frame(supergalactic, call, out);
}
