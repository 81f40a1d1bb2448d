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

/* ---------------------------------------------------------------------
   Horizon coordinates (alt_az.cpp).  Mean places precessed to the date;
   no nutation of the position, aberration, refraction or parallax.  Both
   functions use the precession cache: one thread at a time.
   A site is (east longitude, geographic latitude), radians.
   --------------------------------------------------------------------- */

/* Altitude and azimuth of a J2000 position at Julian Day jd for a site.
   Given:    j2000: J2000 position, precess_pt CONVENTION (element 0 is
               MINUS the right ascension); see below for null.
             site, jd.
   Returned: alt_az[0]: azimuth from the SOUTH point, increasing through
               west (south 0, west pi/2, north +-pi, east -pi/2), in
               [-pi, pi]; exactly on the meridian (hour angle 0) north
               of the zenith it is -pi.
             alt_az[1]: altitude, [-pi/2, pi/2].
             of_date (may be null): the position precessed to the date,
               precess_pt CONVENTION.
             hr_ang (may be null): the NEGATED hour angle, right ascension
               of date minus local apparent sidereal time, in [-pi, pi]:
               negative west of the meridian.
   The sidereal time includes the equation of the equinoxes, delta psi
   cos(epsilon) with cos(epsilon) fixed at 0.917482.  Within about 2
   arc-seconds of a pole (cos(latitude) < 1e-5) the site is taken to be
   at the pole, approached along its own meridian: the azimuth is then the
   hour angle, -*hr_ang, at the north pole, and *hr_ang turned half a turn
   at the south pole.
   Null j2000: of_date is then read as the position of date, given by the
   caller, and left unchanged; the precession is skipped.  If of_date is
   null too there is no position: both elements of alt_az and *hr_ang are
   set to NaN. */
void full_ra_dec_to_alt_az(const double j2000[2], double alt_az[2],
                           double of_date[2], const double site[2],
                           double jd, double *hr_ang);

/* J2000 position of the point at a given altitude and azimuth at Julian
   Day jd for a site; the reverse of full_ra_dec_to_alt_az, but:
   - alt_az[0], the azimuth, is from the NORTH point, increasing through
     east (north 0, east pi/2, south pi, west 3 pi/2): add pi to a forward
     azimuth before giving it here.  alt_az[1] is the altitude; one past
     the zenith or the nadir (up to +-3 pi/2) is folded back, the azimuth
     turned half a turn.
   - the mean sidereal time is used, without the equation of the
     equinoxes, so a forward result comes back with that equation taken
     from its right ascension of date (which grows by 6.19e-5 rad at
     J2000.0, where the equation is negative).
   Returned: j2000: precess_pt CONVENTION (element 0 is MINUS the right
   ascension), element 0 not brought into any range.
   Within about 2 arc-seconds of a pole the site is taken to be at the
   pole, as in full_ra_dec_to_alt_az.  No pointer may be null. */
void full_alt_az_to_ra_dec(double j2000[2], const double alt_az[2], double jd,
                           const double site[2]);

#endif
