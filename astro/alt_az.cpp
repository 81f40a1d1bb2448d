/* alt_az.cpp: precession of a position in the negated right ascension
   convention. */

#include "astro.h"

/* From J2000.0 the matrix is set up from the target epoch back to 2000.0
   and applied transposed: the same rotation, and the same cache entry as a
   conversion that comes back to J2000.0 from that epoch. */
void precess_pt(double dst[2], const double src[2], double t1, double t2)
{
   if (t1 == t2)
   {
      dst[0] = src[0];
      dst[1] = src[1];
      return;
   }
   int backward = 0;
   if (t1 == 2000.)
   {
      t1 = t2;
      t2 = 2000.;
      backward = 1;
   }
   double matrix[9], result[2];
   const double pair[2] = { -src[0], src[1] };

   setup_precession(matrix, t1, t2);
   precess_ra_dec(matrix, result, pair, backward);
   dst[0] = -result[0];
   dst[1] = result[1];
}
