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
   Sidereal time and nutation (miscell.cpp, nutation.cpp).  Reentrant.
   One Julian Day serves as universal and as terrestrial time alike.
   --------------------------------------------------------------------- */

/* Greenwich mean sidereal time, radians, at Julian Day jd, by the IAU 1982
   expression (Aoki et al. 1982, as in Meeus, "Astronomical Algorithms",
   2nd ed., chapter 12).  NOT reduced to one turn: it grows by about
   0.0172 rad a day from 4.894961212735792 at J2000.0 (2451545.0) and is
   negative from some 285 days before it.  Reduce it yourself, e.g.
   fmod(x, 2 pi).  Any date is evaluated; the result carries the rounding
   of a number of its size (4.5e-13 rad 400 years from J2000.0).  The
   daily rate, as Meeus publishes it, is rounded to 11 decimals of a
   degree: the result drifts from IAU 1982 (ERFA's eraGmst82) by 2.3e-9
   rad a century. */
double green_sidereal_time(double jd);

/* Nutation in longitude (*d_lon) and in obliquity (*d_obliq), in
   ARC-SECONDS, at T Julian centuries from J2000.0 ((jd - 2451545) /
   36525).  IAU 1980 theory (Seidelmann 1982) cut to its 63 largest terms
   (Meeus, "Astronomical Algorithms", 2nd ed., Table 22.A): within 0.01
   arc-second of the full 106-term series between 1600 and 2400.  Either
   pointer may be null; that quantity is then neither computed nor
   written.  Any T is evaluated, but the polynomials are fitted to a few
   centuries about J2000.0.  Returns 0. */
int nutation(double T, double *d_lon, double *d_obliq);

#endif
