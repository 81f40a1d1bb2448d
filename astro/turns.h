/* turns.h: an angle brought into one turn, as the faces over the library
   (the Python module, the JavaScript package) return every longitude and
   right ascension, so that both give the same bits.  Private to the
   project: not installed, not part of astro.h, not exported. */

#ifndef ASTRO_TURNS_H
#define ASTRO_TURNS_H

#include <math.h>

#include "constants.h"

/* An angle in [0, 2 pi); a NaN stays NaN.  Within a turn either side the
   remainder is exact (Sterbenz's lemma), so the shortcut gives fmod's
   bits without its cost. */
static inline double one_turn(double angle)
{
   double r;

   if (angle > -two_pi && angle < two_pi)
      r = angle;
   else if (angle >= two_pi && angle < 2. * two_pi)
      r = angle - two_pi;
   else
      r = fmod(angle, two_pi);
   if (r < 0.)
      r += two_pi;
   if (r == two_pi)       /* a tiny negative r, rounded up by the sum */
      r = 0.;
   return r;
}

#endif
