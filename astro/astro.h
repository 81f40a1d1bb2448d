/* astro.h: the astronomy library, its one public header.

   Conventions shared by every function below:
   - Angles are radians in doubles unless a comment says otherwise.
   - A matrix is nine doubles row by row: element (row r, column c) is at
     index 3r + c.  A vector is three doubles x, y, z, with x toward the
     equinox (or the origin of longitude) and z toward the pole of the frame.
   - An equatorial pair is (right ascension, declination), right ascension
     counted eastward, except where a comment names the convention of
     precess_pt, whose first element is MINUS the right ascension.
   - Epochs of precession are years as doubles; 2000.0 is J2000.0.
   - Every array is owned by the caller; results are written into it.
   - Functions that keep static state (caches) are for one thread at a time;
     the others are reentrant. */

#ifndef ASTRO_H
#define ASTRO_H

/* ---------------------------------------------------------------------
   Angle and rotation-matrix primitives (miscell.cpp).  Reentrant.
   --------------------------------------------------------------------- */

/* Arc cosine, clamped: 0 for x >= 1, pi for x <= -1, else acos(x).
   Result in [0, pi]; a NaN goes to acos and comes back NaN. */
double acose(double x);

/* Arc sine, clamped: pi/2 for x >= 1, -pi/2 for x <= -1, else asin(x).
   Result in [-pi/2, pi/2]; a NaN goes to asin and comes back NaN. */
double asine(double x);

/* Writes the 3x3 identity into all nine elements of m. */
void set_identity_matrix(double m[9]);

/* Transposes m in place, which inverts it when m is a rotation.  Whether m
   is orthonormal is not tested. */
void invert_orthonormal_matrix(double m[9]);

/* Rotates v in place by angle about axis 0 (x), 1 (y) or 2 (z), counter-
   clockwise seen from the positive end of the axis (right-hand rule):
   v <- R(axis) v.  To rotate the frame instead, negate the angle.
   Any other axis leaves v unchanged. */
void rotate_vector(double v[3], double angle, int axis);

/* a and b point at the top elements of two columns i and j of a matrix M;
   replaces M by M * R(i, j, -angle), a rotation applied before M.  Both
   columns must lie inside one matrix and differ. */
void pre_spin_matrix(double *a, double *b, double angle);

/* a and b point at the first elements of two rows i and j of a matrix M;
   replaces M by R(i, j, angle) * M, a rotation applied after M.  Both rows
   must lie inside one matrix and differ. */
void spin_matrix(double *a, double *b, double angle);

/* Unit vector of longitude lon and latitude lat:
   (cos lat cos lon, cos lat sin lon, sin lat). */
void polar3_to_cartesian(double v[3], double lon, double lat);

/* ---------------------------------------------------------------------
   Equatorial precession, IAU 1976 (Lieske et al. 1977) (precess.cpp,
   alt_az.cpp).
   setup_precession and precess_pt share a one-entry cache of the last
   matrix: one thread at a time.  The other three are reentrant.
   --------------------------------------------------------------------- */

/* Writes to m the matrix that takes a direction referred to the mean
   equator and equinox of epoch t1 (years) to epoch t2, applied with
   precess_vector.  Epochs less than 1e-5 years apart give the identity
   without touching the cache; otherwise the matrix of the last ordered pair
   is cached, and the reverse direction is its exact transpose.  Returns 0. */
int setup_precession(double m[9], double t1, double t2);

/* out = m in.  out must not be in.  Returns 0. */
int precess_vector(const double m[9], const double in[3], double out[3]);

/* out = transpose(m) in, the inverse rotation.  out must not be in.
   Returns 0. */
int deprecess_vector(const double m[9], const double in[3], double out[3]);

/* Rotates the pair in = (right ascension, declination) by m, or by the
   transpose of m when backward is nonzero, into out; out may be in.
   out[0] is not reduced to [0, 2 pi): it lies within pi of in[0], bounds
   included.  A result at a pole has out[0] = 0 brought within pi of in[0],
   out[1] = +-pi/2.  Returns 0. */
int precess_ra_dec(const double m[9], double out[2], const double in[2],
                   int backward);

/* Precesses src from epoch t1 to epoch t2 (years) into dst; dst may be src.
   CONVENTION: element 0 of both pairs is MINUS the right ascension
   (counted westward); element 1 is the declination.  dst[0] lies within pi
   of src[0].  Equal epochs copy src unchanged.  Uses the precession
   cache. */
void precess_pt(double dst[2], const double src[2], double t1, double t2);

/* ---------------------------------------------------------------------
   Mean obliquity and ecliptic precession (obliquit.cpp, precess.cpp).
   Both keep static state (mean_obliquity's one-entry cache, and the
   precession cache): one thread at a time.
   --------------------------------------------------------------------- */

/* Mean obliquity of the ecliptic, radians, at t Julian centuries from
   J2000.0 (no nutation).  Laskar's series, made for |t| <= 100 (10000
   years either side of J2000.0); t is not checked, and far outside that
   the polynomial means nothing.  Caches the last (t, result): a repeated t
   returns the stored value; a NaN gives NaN and is never matched.
   Reference: Laskar, J. (1986), Astron. Astrophys. 157, 59. */
double mean_obliquity(double t);

/* Writes to m the matrix that takes rectangular ecliptic coordinates
   referred to the mean ecliptic and equinox of epoch t1 (years) to those
   of epoch t2: x toward the equinox, z toward the north ecliptic pole,
   longitude counted eastward with its ordinary sign (NOT negated as in
   precess_pt).  So precess_ra_dec(m, out, in, 0) takes an (ecliptic
   longitude, latitude) pair from t1 to t2, and backward 1 from t2 to t1.
   IAU 1976 precession (setup_precession, whose cache it uses and leaves
   holding the plain equatorial matrix) turned at each end by that epoch's
   mean_obliquity (whose cache it leaves holding t2).  Returns 0. */
int setup_ecliptic_precession(double m[9], double t1, double t2);

/* ---------------------------------------------------------------------
   Galactic and supergalactic coordinates (alt_az.cpp).  Reentrant.
   CONVENTION: on the galactic and supergalactic side the pair is
   (LATITUDE, LONGITUDE), latitude first, both as arguments and as
   outputs: the reverse of the equatorial (right ascension, declination)
   order.  Right ascension has its ordinary eastward sign.  No output is
   reduced to [0, 2 pi): each longitude or right ascension lies within pi
   of the longitude or right ascension that went in.
   Near a pole the published matrices cost accuracy: their rows are unit
   vectors only to their last digit and latitudes are arc sines, so a
   latitude (or, on the way back, a declination) near +-pi/2 falls short
   of the pole by up to 5e-6 rad (galactic) or 9e-5 rad (supergalactic),
   an error that fades as about 1e-11/d or 5e-9/d rad at a distance d rad
   from the pole.  Elsewhere the galactic frame agrees with ERFA's to a
   few 1e-8 rad.
   --------------------------------------------------------------------- */

/* The constant rotation from J2000 equatorial to galactic coordinates
   (nine doubles, read-only, the same address on every call): row 0 the
   galactic centre, row 1 l = 90 deg, row 2 the north galactic pole.
   Ten decimals as published with the Hipparcos catalogue (ESA 1997). */
const double *j2000_to_galactic_matrix(void);

/* The same for supergalactic coordinates (de Vaucouleurs): pole at
   galactic l = 47.37 deg, b = +6.32 deg, origin at l = 137.37 deg, b = 0.
   Eight decimals, orthonormal only to about 5e-9, so a conversion there
   and back, away from the poles, returns within a few 1e-8 rad. */
const double *j2000_to_supergalactic_matrix(void);

/* J2000 right ascension and declination to galactic LATITUDE (*glat,
   [-pi/2, pi/2]) and LONGITUDE (*glon, within pi of ra). */
void ra_dec_to_galactic(double ra, double dec, double *glat, double *glon);

/* Galactic LATITUDE and LONGITUDE, in that order, to J2000 right ascension
   (*ra, within pi of glon) and declination (*dec).  A latitude beyond
   +-pi/2 is not rejected. */
void galactic_to_ra_dec(double glat, double glon, double *ra, double *dec);

/* As ra_dec_to_galactic, for supergalactic LATITUDE and LONGITUDE. */
void ra_dec_to_supergalactic(double ra, double dec, double *sglat,
                             double *sglon);

/* As galactic_to_ra_dec, from supergalactic LATITUDE and LONGITUDE. */
void supergalactic_to_ra_dec(double sglat, double sglon, double *ra,
                             double *dec);

/* ---------------------------------------------------------------------
   Variable-star designations (miscell.cpp).  Reentrant.
   Sequence numbers within a constellation: 1 to 9 are R to Z; 10 to 54
   the pairs RR to ZZ (second letter from the first to Z); 55 to 334 the
   pairs AA to QZ without J; 335 to 9999 are V335 to V9999.
   --------------------------------------------------------------------- */

/* Writes the designation of var_no into buff, NUL-terminated, capitals
   and digits only.  buff must hold 6 bytes (V9999 and its NUL); no more
   is ever written.  Numbers outside 1 to 9999 have no designation and
   give the empty text, which decipher_var_desig reads as -1. */
void make_var_desig(char *buff, int var_no);

/* Reads a designation back into its sequence number; -1 when desig is not
   one.  Letters in either case; anything after a space is ignored (so
   "RR And" gives 10).  Accepts more than make_var_desig writes: a V
   followed by two or more characters is read as a number as atoi reads
   it ("V10" gives 10, "V" followed by a non-digit 0, "V-3" -3), and -1
   where that number does not fit in an int.  A single letter that is not
   R to Z also has a number: A to Q give 9201 to 9217, a to q 9101 to
   9117, u 9121 (U, like the other letters R to Z in either case, 1 to 9).
   desig is read no further than its terminating NUL. */
int decipher_var_desig(const char *desig);

#endif
