/* angles.cpp: reading and writing angles. */

#include <ctype.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "angles.h"
#include "failure.h"
#include "json.h"

// Turns angle text typed by a user into radians and formats radians back as text or JSON. On the
// way in, read_angle strips the sign, read_unsigned splits the rest into up to three parts using
// read_part and read_unit, and read_angle then settles the unit, applies the sign and checks the
// range. On the way out, hours_text and degrees_text share sexagesimal, which works in whole
// counts of the smallest digit shown. Text that cannot be read fails with status_usage, a
// well-formed value out of range with status_impossible.
const double pi = 3.141592653589793;
const double degree = pi / 180.;
const double hour = pi / 12.;

// The limits are in degrees even where hours are accepted, and both ends are allowed, so 24h
// passes as a right ascension of 360.
const angle_argument right_ascension = { "right ascension", true, 0., 360. };
const angle_argument declination = { "declination", false, -90., 90. };
const angle_argument latitude = { "latitude", false, -90., 90. };
const angle_argument longitude = { "longitude", false, -360., 360. };
const angle_argument azimuth = { "azimuth", false, 0., 360. };
const angle_argument altitude = { "altitude", false, -90., 90. };

/* The units of the parts of an angle, in the order they come. */
enum unit { no_unit, hours_unit, degrees_unit, minutes_unit, seconds_unit };

/* The unit that text begins with, and its length in bytes. */
static unit read_unit(const char *text, size_t *length)
{
   // The first match wins, so '' has to stand before the single quote; otherwise seconds would be
   // read as minutes with a stray quote left over.
   static const struct { const char *sign; unit meaning; } signs[] = {
      { "''", seconds_unit }, { "h", hours_unit }, { "H", hours_unit },
      { "d", degrees_unit }, { "D", degrees_unit }, { "°", degrees_unit },
      { "º", degrees_unit }, { "m", minutes_unit }, { "M", minutes_unit },
      { "'", minutes_unit }, { "′", minutes_unit }, { "s", seconds_unit },
      { "S", seconds_unit }, { "\"", seconds_unit }, { "″", seconds_unit } };

   for (const auto &sign : signs)
   {
      *length = strlen(sign.sign);
      if (!strncmp(text, sign.sign, *length))
         return sign.meaning;
   }
   *length = 0;
   return no_unit;
}

/* Digits, optionally a point and digits: one part of an angle. */
static bool read_part(const char *text, size_t *i, double *value,
                      bool *whole)
{
   const size_t start = *i;

   // The cast matters because bytes of signs such as ° can be negative as plain char, which
   // isdigit does not accept.
   while (isdigit((unsigned char)text[*i]))
      (*i)++;
   *whole = text[*i] != '.';
   if (!*whole)
   {
      (*i)++;
      while (isdigit((unsigned char)text[*i]))
         (*i)++;
   }
   // Refuses an empty part and a lone point, while "5." and ".5" pass. Only digits and a point
   // reach strtod, so exponents, hex and "inf" cannot get in.
   if (*i == start || (*i == start + 1 && !*whole))
      return false;
   *value = strtod(std::string(text + start, *i - start).c_str(), nullptr);
   return true;
}

/* The angle of text without its sign, in the unit of its first part
   (hours or degrees), and that unit: degrees for a plain number, none
   for parts between colons, which the caller reads in hours or degrees;
   false when text is no angle.  Up to three parts, all whole numbers but
   the last, each with its unit (the last may leave it out), or between
   colons. */
static bool read_unsigned(const char *text, double *value, unit *first,
                          bool *below_60)
{
   const bool colons = strchr(text, ':') != nullptr;
   double parts[3];
   int count = 0;
   size_t i = 0;

   *first = no_unit;
   for (;;)
   {
      double part;
      bool whole;

      while (text[i] == ' ')
         i++;
      if (count == 3 || !read_part(text, &i, &part, &whole))
         return false;
      parts[count++] = part;
      while (text[i] == ' ')
         i++;
      if (colons)
      {
         if (text[i] != ':')
         {
            // The text must end here with two or three parts; a trailing colon fails in read_part
            // on the next turn.
            if (text[i] != '\0' || count < 2)
               return false;
            break;
         }
         i++;
      }
      else
      {
         size_t length;
         const unit meaning = read_unit(text + i, &length);
         // count already includes the part just read, so 2 means minutes and 3 means seconds.
         const unit wanted = (count == 2) ? minutes_unit : seconds_unit;

         i += length;
         if (count == 1 && (meaning == minutes_unit
                            || meaning == seconds_unit))
            return false;
         if (count == 1)
            *first = meaning;
         // Only the part that ends the text may omit its unit: "5h34" is read, "5h 34 31.9" is
         // not.
         if (count > 1 && meaning != wanted
             && !(meaning == no_unit && text[i] == '\0'))
            return false;
         while (text[i] == ' ')
            i++;
         if (text[i] == '\0')
            break;
         if (meaning == no_unit)
            return false;
      }
      // Reached only when another part must follow, so a fraction is refused anywhere but in the
      // last part, as in "5.5h30m".
      if (!whole)
         return false;
   }
   if (!colons && *first == no_unit)
   {
      if (count > 1)
         return false;
      *first = degrees_unit;
   }
   *value = parts[0];
   *below_60 = true;
   // 05h34m31.9s gives 5 + 34/60 + 31.9/3600 = 5.575528 hours. The first part is exempt from the
   // limit of 60.
   for (int k = 1; k < count; k++)
   {
      *value += parts[k] / (k == 1 ? 60. : 3600.);
      *below_60 = *below_60 && parts[k] < 60.;
   }
   return true;
}

static const char *forms_of(const angle_argument &argument)
{
   return argument.in_hours
          ? "05h34m31.9s, 05:34:31.9 (hours), 83.633 or 83°37′59″ (degrees)"
          : "+22°00′52″, 22d00m52s, +22:00:52 or 22.0144 (degrees)";
}

double read_angle(const std::string &text, const angle_argument &argument)
{
   const char *body = text.c_str();
   // Kept apart from the number so that "-0:30" yields -0.5 rather than losing its sign with the
   // zero.
   double sign = 1.;

   if (*body == '+' || *body == '-')
      sign = (*body++ == '-') ? -1. : 1.;
   else if (!strncmp(body, "−", strlen("−")))
   {
      sign = -1.;
      body += strlen("−");
   }
   double value;
   bool below_60;
   unit kind;
   const bool read = read_unsigned(body, &value, &kind, &below_60);

   if (read && kind == no_unit)   /* between colons */
      kind = argument.in_hours ? hours_unit : degrees_unit;
   // A very long run of digits can overflow to infinity, hence isfinite. Hours are refused for an
   // argument not measured in them.
   if (!read || !isfinite(value) || (kind == hours_unit && !argument.in_hours))
      fail(status_usage, "%s '%s' is not an angle: write %s", argument.what,
           text.c_str(), forms_of(argument));
   if (!below_60)
      fail(status_usage, "%s '%s' is not an angle: its minutes and seconds"
           " must be below 60", argument.what, text.c_str());
   value *= sign;
   const double degrees = (kind == hours_unit) ? value * 15. : value;

   if (degrees < argument.low || degrees > argument.high)
   {
      // Reports in the unit the user wrote: 25h is 375 degrees, shown as outside 0h to 24h.
      if (kind == hours_unit)
         fail(status_impossible, "%s %.10gh is outside %.10gh to %.10gh",
              argument.what, value, argument.low / 15., argument.high / 15.);
      fail(status_impossible, "%s %.10g° is outside %.10g° to %.10g°",
           argument.what, value, argument.low, argument.high);
   }
   return degrees * degree;
}

double one_turn(double radians)
{
   const double turned = fmod(radians, 2. * pi);

   // fmod keeps the sign of its first operand, so negative angles need a turn added.
   return turned < 0. ? turned + 2. * pi : turned;
}

/* An angle in units of 60 x 60 x 10^decimals of its largest unit (hours
   or degrees), rounded, in text: "05h34m31.94s" or "22°00′52.1″". */
static std::string sexagesimal(double units_of_largest, int decimals,
                               bool is_signed, long long turn,
                               const char *signs[3])
{
   const long long scale = (long long)pow(10., decimals);
   // Rounding once, before splitting, lets carries run through: 5.9999999 hours with no decimals
   // becomes 21600 seconds, 06h00m00s, never 60 seconds.
   long long units = llround(fabs(units_of_largest) * 3600. * scale);

   // Rounding can reach a full turn, which wraps to zero instead of printing 24h or 360°.
   if (!is_signed)
      units %= turn * 3600 * scale;
   // A negative value that rounds to zero gets a plus sign.
   const char *sign = (!is_signed) ? ""
                      : (units_of_largest < 0. && units) ? "-" : "+";
   std::string text = text_of("%s%02lld%s%02lld%s%02lld", sign,
                              units / (3600 * scale), signs[0],
                              units / (60 * scale) % 60, signs[1],
                              units / scale % 60);

   if (decimals > 0)
      text += text_of(".%0*lld", decimals, units % scale);
   return text + signs[2];
}

std::string hours_text(double radians, int decimals, bool is_signed)
{
   static const char *signs[3] = { "h", "m", "s" };

   return sexagesimal((is_signed ? radians : one_turn(radians)) / hour,
                      decimals, is_signed, 24, signs);
}

std::string degrees_text(double radians, int decimals, bool is_signed)
{
   static const char *signs[3] = { "°", "′", "″" };

   return sexagesimal((is_signed ? radians : one_turn(radians)) / degree,
                      decimals, is_signed, 360, signs);
}

void write_angle(json_writer &json, const char *key, double radians,
                 bool in_hours)
{
   json.begin_object(key);
   json.number("radians", radians);
   json.number("degrees", radians / degree);
   if (in_hours)
      json.number("hours", radians / hour);
   json.end_object();
}
