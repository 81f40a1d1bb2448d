/* A C99 program of another project that uses the installed astro library,
   shared or static.  What it must print, from sources other than the
   library: J2000.0 is JD 2451545.0, Saturday 1 January 2000 at noon, which
   is 23 Tevet (month 4) 5760 in the Hebrew calendar; Polaris (J2000 RA
   37.95456 deg, Dec +89.26411 deg) stands at RA 20.6950 deg, Dec +88.7738
   deg at 1900.0 by ERFA's eraPmat76. */

#include <stdint.h>
#include <stdio.h>

#include "astro.h"

int main(void)
{
   const double degree = 3.141592653589793 / 180.;
   double polaris[2] = { -37.95456 * degree, 89.26411 * degree };
   char when[43];      /* any text of full_ctime with the built-in names */
   int day, month;
   int32_t year;

   full_ctime(when, 2451545.0, FULL_CTIME_WEEKDAY_LEADS);
   day_to_dmy(2451545, &day, &month, &year, CALENDAR_HEBREW);
   precess_pt(polaris, polaris, 2000., 1900.);
   printf("%s\n%d %d %ld\n%.4f %.4f\n", when, day, month, (long)year,
          -polaris[0] / degree, polaris[1] / degree);
   return 0;
}
