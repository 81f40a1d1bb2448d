/* where_is_it: where a star stands in the sky of a site at a moment, and
   back.

   Usage: where_is_it RA DEC LONGITUDE LATITUDE JD

   RA is the star's J2000 right ascension in hours, 0 to 24; DEC its
   declination in degrees, -90 to 90; LONGITUDE (east positive, -360 to
   360) and LATITUDE (-90 to 90) are the site's, in degrees; JD the
   moment, within the years of the Gregorian calendar as the library
   counts them.  Writes the altitude and the azimuth (from the
   north through east, as on a compass), then turns them back into a J2000
   position.

   Three conventions of the library to mind:
   - a J2000 position for full_ra_dec_to_alt_az, as for precess_pt, holds
     MINUS the right ascension in its first element;
   - the azimuth it returns counts from the south through west, while
     full_alt_az_to_ra_dec takes one from the north through east: add pi
     on the way back;
   - only the forward direction adds the equation of the equinoxes to the
     sidereal time, so the right ascension comes back off by it (under a
     second of time). */

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "astro.h"

static const double pi = 3.141592653589793;
static const double degree = pi / 180.;
static const double hour = pi / 12.;

/* x reduced to [0, 2 pi). */
static double one_turn(double x)
{
   x = fmod(x, 2. * pi);
   return x < 0. ? x + 2. * pi : x;
}

/* An argument: a finite number within [low, high], or a message that says
   what it should be. */
struct Argument
{
   const char *name;
   double low, high;
   const char *unit;
};

static bool read_argument(const Argument &arg, const char *text,
                          double *value)
{
   char *end;

   *value = strtod(text, &end);
   if (end == text || *end != '\0' || !isfinite(*value))
   {
      fprintf(stderr, "where_is_it: %s '%s' is not a finite number\n", arg.name,
              text);
      return false;
   }
   if (*value < arg.low || *value > arg.high)
   {
      fprintf(stderr, "where_is_it: %s %s is outside %.1f to %.1f%s\n",
              arg.name, text, arg.low, arg.high, arg.unit);
      return false;
   }
   return true;
}

int main(int argc, char **argv)
{
   /* The JD's range is the Gregorian calendar's, checked below. */
   static const Argument arguments[5] = {
      { "RA", 0., 24., " hours" },
      { "DEC", -90., 90., " degrees" },
      { "LONGITUDE", -360., 360., " degrees" },
      { "LATITUDE", -90., 90., " degrees" },
      { "JD", -HUGE_VAL, HUGE_VAL, "" } };
   double value[5];

   if (argc != 6)
   {
      fprintf(stderr, "usage: where_is_it RA(h) DEC(deg) LONGITUDE(deg, east)"
              " LATITUDE(deg) JD\n");
      return 2;
   }
   for (int i = 0; i < 5; i++)
      if (!read_argument(arguments[i], argv[i + 1], &value[i]))
         return 2;
   const double ra = value[0], dec = value[1], site_deg[2] = { value[2],
                                                               value[3] };
   const double jd = value[4];
   const double site[2] = { site_deg[0] * degree, site_deg[1] * degree };
   const double star[2] = { -ra * hour, dec * degree };   /* -RA first */
   double alt_az[2], hour_angle;
   char when[40];

   /* Question marks, or no text at all for a day number beyond 32 bits: a
      day beyond the years of the Gregorian calendar. */
   full_ctime(when, jd, CALENDAR_GREGORIAN | FULL_CTIME_ZERO_PAD);
   if (when[0] == '?' || when[0] == '\0')
   {
      fprintf(stderr, "where_is_it: JD %s is outside the years of the"
              " Gregorian calendar\n", argv[5]);
      return 2;
   }
   full_ra_dec_to_alt_az(star, alt_az, nullptr, site, jd, &hour_angle);
   printf("%s UT at longitude %.4f, latitude %.4f:\n", when, site_deg[0],
          site_deg[1]);
   printf("  J2000 RA %.5f h, Dec %.4f deg\n", ra, dec);
   printf("  azimuth %.3f deg (from north through east), altitude %.3f deg\n",
          one_turn(alt_az[0] + pi) / degree, alt_az[1] / degree);
   /* The library's hour angle is negated: negative west of the meridian. */
   printf("  hour angle %.4f h\n", -hour_angle / hour);

   const double from_north[2] = { alt_az[0] + pi, alt_az[1] };
   double back[2];

   full_alt_az_to_ra_dec(back, from_north, jd, site);
   const double ra_back = one_turn(-back[0]) / hour;

   printf("and back:\n");
   printf("  J2000 RA %.5f h, Dec %.4f deg (RA off by %+.2f s of time, the"
          " equation of the equinoxes)\n", ra_back, back[1] / degree,
          remainder(ra_back - ra, 24.) * 3600.);
   return 0;
}
