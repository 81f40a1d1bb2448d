/* day_zero.h: dmy_to_day gives 0 both on failure and for the day 0 itself
   (1 January -4712, Julian); the faces that report a failure (the Python
   module, the JavaScript package) tell the two apart here, as the library
   converts.  Private to the project: not installed, not part of astro.h,
   and not exported from libastro.so (declared outside astro.h's
   visibility pragma, and libastro.map names it nowhere). */

#ifndef ASTRO_DAY_ZERO_H
#define ASTRO_DAY_ZERO_H

#include <stdint.h>

/* Whether the date converts, in the calendar, to the day number 0 (false
   for a date that fails, or converts to another day). */
bool is_day_zero(int day, int month, int32_t year, int calendar);

#endif
