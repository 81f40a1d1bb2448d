/* A program of another project that uses the installed astro library. */

#include <stdio.h>

#include "astro.h"

int main()
{
   char when[43], desig[6];   /* full_ctime's longest text, V9999 */

   full_ctime(when, 2451545.0, FULL_CTIME_WEEKDAY_LEADS);
   make_var_desig(desig, 10);
   printf("%s\n%s\n", when, desig);
   return 0;
}
