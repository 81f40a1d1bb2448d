/* alt_az.cpp: precession of a position in the negated right ascension
   convention; galactic and supergalactic coordinates. */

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

/* Rows: the galactic centre (l = 0, b = 0), l = 90 deg, the north galactic
   pole, each a unit vector in J2000 equatorial coordinates.  The standard
   J2000 galactic frame: pole at RA 192.85948 deg, Dec +27.12825 deg,
   centre at RA 266.40499 deg, Dec -28.93617 deg (ESA 1997, The Hipparcos
   and Tycho Catalogues, ESA SP-1200, vol. 1, sect. 1.5.3).  Ten decimals,
   orthonormal to about 1e-10. */
const double *j2000_to_galactic_matrix(void)
{
   static const double rval[9] = {
      -0.0548755604, -0.8734370902, -0.4838350155,
       0.4941094279, -0.44482963,    0.7469822445,
      -0.867666149,  -0.1980763734,  0.4559837762 };

   return rval;
}

/* Rows: supergalactic longitude 0 (galactic l = 137.37 deg, b = 0), SGL =
   90 deg, the supergalactic north pole (galactic l = 47.37 deg, b = +6.32
   deg), as J2000 equatorial unit vectors.  The frame is de Vaucouleurs':
   de Vaucouleurs, G., de Vaucouleurs, A., Corwin, H. G. (1976), Second
   Reference Catalogue of Bright Galaxies.  Eight decimals, orthonormal
   only to about 5e-9. */
const double *j2000_to_supergalactic_matrix(void)
{
   static const double rval[9] = {
       0.37501548,  0.34135896,  0.86188018,
      -0.89832046, -0.09572714,  0.42878511,
       0.22887497, -0.93504565,  0.27075058 };

   return rval;
}

/* The frame side is (latitude, longitude) in both directions, so that the
   outputs of one conversion feed the reverse one as they are. */
static void ra_dec_to_frame(const double *matrix, double ra, double dec,
                            double *lat, double *lon)
{
   const double pair[2] = { ra, dec };
   double out[2];

   precess_ra_dec(matrix, out, pair, 0);
   *lat = out[1];
   *lon = out[0];
}

static void frame_to_ra_dec(const double *matrix, double lat, double lon,
                            double *ra, double *dec)
{
   const double pair[2] = { lon, lat };
   double out[2];

   precess_ra_dec(matrix, out, pair, 1);
   *ra = out[0];
   *dec = out[1];
}

void ra_dec_to_galactic(double ra, double dec, double *glat, double *glon)
{
   ra_dec_to_frame(j2000_to_galactic_matrix(), ra, dec, glat, glon);
}

void galactic_to_ra_dec(double glat, double glon, double *ra, double *dec)
{
   frame_to_ra_dec(j2000_to_galactic_matrix(), glat, glon, ra, dec);
}

void ra_dec_to_supergalactic(double ra, double dec, double *sglat,
                             double *sglon)
{
   ra_dec_to_frame(j2000_to_supergalactic_matrix(), ra, dec, sglat, sglon);
}

void supergalactic_to_ra_dec(double sglat, double sglon, double *ra,
                             double *dec)
{
   frame_to_ra_dec(j2000_to_supergalactic_matrix(), sglat, sglon, ra, dec);
}
