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
   - Threads: the caches (the precession matrix, the mean obliquity, the
     nutation and the horizon conversion's sidereal time at the last
     instant, the intercalary month of the last Chinese year read) are kept
     per thread, so the functions may run on any number of threads at once,
     and each thread gets bit for bit what the same calls give on one
     thread.  Not so what a caller installs for everyone, which is
     process-wide and unguarded: the Chinese calendar table
     (set_chinese_calendar_data) and the month and weekday names
     (set_month_name, set_day_of_week_name given a name).  Install them
     before starting threads, never while another thread may convert or
     format a date.
   - The functions have C linkage: C99 and C++ programs, and other
     languages' foreign-function interfaces, call them by their names. */

#ifndef ASTRO_H
#define ASTRO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The shared library hides everything by default; what this header
   declares is what it exports. */
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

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
   matrix, one per thread.  The other three keep no state.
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
   included, reached from atan2's answer a turn (2 pi) at a time when in[0]
   is up to 1000 turns away, in one rounding step beyond.  A result at a
   pole has out[0] = 0 brought within pi of in[0], out[1] = +-pi/2.
   Returns 0. */
int precess_ra_dec(const double m[9], double out[2], const double in[2],
                   int backward);

/* Precesses src from epoch t1 to epoch t2 (years) into dst; dst may be src.
   CONVENTION: element 0 of both pairs is MINUS the right ascension
   (counted westward); element 1 is the declination.  dst[0] lies within pi
   of src[0].  Equal epochs copy src unchanged.  Uses the precession
   cache. */
void precess_pt(double dst[2], const double src[2], double t1, double t2);

/* ---------------------------------------------------------------------
   Sidereal time and nutation (miscell.cpp, nutation.cpp).
   green_sidereal_time keeps no state; nutation keeps its last results, one
   copy per thread.  One Julian Day serves as universal and as terrestrial
   time alike.
   --------------------------------------------------------------------- */

/* Greenwich mean sidereal time, radians, at Julian Day jd, by the IAU 1982
   expression (Aoki et al. 1982, as in Meeus, "Astronomical Algorithms",
   2nd ed., chapter 12).  Right only modulo 2 pi, and NOT reduced to one
   turn: within a day it grows by about 2 pi + 0.0172 rad, and at each
   integer Julian Day (noon UT) it drops by 2 pi, so that from day to day
   it grows by about 0.0172 rad, from 4.894961212735792 at J2000.0
   (2451545.0).  It is negative at the integer Julian Days from 285 days
   before J2000.0 on back, and all day long (noon to noon) from 651 days
   before it.  Reduce it yourself, e.g. fmod(x, 2 pi).  Any date is
   evaluated; the result carries the rounding of a number of its size: up
   to 1.1e-12 rad measured within 400 years of J2000.0, where doubles lie
   4.5e-13 rad apart.  The daily rate, as Meeus publishes it, is rounded
   to 11 decimals of a degree: the result drifts from IAU 1982 (ERFA's
   eraGmst82) by 2.3e-9 rad a century. */
double green_sidereal_time(double jd);

/* Nutation in longitude (*d_lon) and in obliquity (*d_obliq), in
   ARC-SECONDS, at T Julian centuries from J2000.0 ((jd - 2451545) /
   36525).  IAU 1980 theory (Seidelmann 1982) cut to its 63 largest terms
   (Meeus, "Astronomical Algorithms", 2nd ed., Table 22.A): within 0.01
   arc-second of the full 106-term series between 1600 and 2400.  Either
   pointer may be null; that quantity is then neither computed nor
   written.  Any T is evaluated, but the polynomials are fitted to a few
   centuries about J2000.0.  Caches the last T of each quantity with its
   value: a repeated T returns the stored value; a NaN gives NaN and is
   never matched.  Returns 0. */
int nutation(double T, double *d_lon, double *d_obliq);

/* ---------------------------------------------------------------------
   Horizon coordinates (alt_az.cpp).  Mean places precessed to the date;
   no nutation of the position, aberration, refraction or parallax.  Both
   functions use the precession cache of the calling thread.
   full_ra_dec_to_alt_az also keeps, per thread, what depends on the last
   jd alone (its sidereal time and nutation): many stars at one instant
   then cost little more than their precession each.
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

/* ---------------------------------------------------------------------
   Mean obliquity and ecliptic precession (obliquit.cpp, precess.cpp).
   Both keep state between calls (mean_obliquity's one-entry cache, and the
   precession cache), one copy per thread.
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

/* ---------------------------------------------------------------------
   Calendars and day numbers (date.cpp).  The Chinese calendar (code 7)
   reads a table installed for the whole process, unguarded: install it
   before starting threads.  The intercalary month of the last Chinese year
   read is remembered per thread.

   A day number is the Julian Day number of a civil day: the day that runs
   from JD n - 0.5 to JD n + 0.5 (midnight to midnight) has day number n;
   2451545 is 1 January 2000 (Gregorian), 0 is 1 January -4712 (Julian).
   A JD t falls on day number floor(t + 0.5).
   A date is a day of the month (from 1), a month (1 to 13: its position in
   the year, whatever the calendar calls it) and a year, numbered
   astronomically in every calendar: year 0 exists and precedes year 1.
   --------------------------------------------------------------------- */

#define CALENDAR_GREGORIAN         0   /* Gregorian, proleptic */
#define CALENDAR_JULIAN            1   /* Julian, proleptic */
#define CALENDAR_HEBREW            2   /* Hebrew, fixed arithmetic rule */
#define CALENDAR_ISLAMIC           3   /* Islamic, arithmetic 30-year cycle */
#define CALENDAR_REVOLUTIONARY     4   /* French Republican */
#define CALENDAR_PERSIAN           5   /* Persian, table rule, -1096 to 2327 */
#define CALENDAR_JULIAN_GREGORIAN  6   /* Julian up to 4 October 1582,
                                          Gregorian from 15 October 1582 */
#define CALENDAR_CHINESE           7   /* Chinese, from an installed table */
#define CALENDAR_MODERN_PERSIAN    8   /* Persian, 2820-year cycle, any year */
#define CALENDAR_COUNT             9   /* codes run 0 to CALENDAR_COUNT - 1:
                                          what loops over the calendars or
                                          rejects a code follows it */

/* The calendars and their months (month = position in the year):
   2  Hebrew: the fixed calendar of moladot and postponements; year 1
      begins on day number 347998.  Month 1 is Tishri; month 7 is the
      second Adar of leap years and absent (0 days) in common years, so
      day 29 of month 6 is followed by day 1 of month 8.  Years of 353 to
      355 or (leap) 383 to 385 days.
   3  Islamic: 30-year cycle with 11 years of 355 days (places 2, 5, 7, 10,
      13, 16, 18, 21, 24, 26, 29); year 1 begins on 1948440 (16 July 622,
      Julian).  Twelve months of 30 and 29 days in turn, month 12 of 30
      in 355-day years.
   4  French Republican: year 1 begins on 2375840 (22 September 1792,
      Gregorian); new years by a piecewise linear rule near the autumnal
      equinox.  Twelve months of 30 days; month 13 holds the 5 or 6
      complementary days.
   5, 8  Persian: year 1 begins on 1948321 (19 March 622, Julian).  Six
      months of 31 days, five of 30, month 12 of 29 or 30.  Code 5 follows
      a piecewise linear table rule for years -1096 to 2327 only; its year
      2327 ends where the 2820-year cycle puts the end (day number
      2798239, 365 days, as the rule's last segment would also give).
      Code 8 follows the 2820-year cycle (Birashk); the two differ in the
      first day of 442 of the years -1096 to 2326 (1404 among them).
   7  Chinese: from the table installed with set_chinese_calendar_data;
      fails without one and for years outside it.  An intercalary month
      has its own position (get_chinese_intercalary_month tells which).
   Code 6 is resolved to 1 or 0 by the day or date given.

   Range: the years whose first and last days have 32-bit day numbers:
      code 0  years -5,884,322 to 5,874,897 (day numbers -2,147,483,417 to
              2,147,483,493)
      code 1  years -5,884,201 to 5,874,776 (-2,147,483,357 to
              2,147,483,357)
      code 2  years -5,880,492 to 5,878,588 (-2,147,483,400 to
              2,147,483,566)
      code 3  years -6,065,558 to 6,054,562 (-2,147,483,484 to
              2,147,483,393)
      code 4  years -5,886,119 to 5,873,110 (-2,147,483,570 to
              2,147,483,448)
      code 5  years -1,096 to 2,327 (1,547,650 to 2,798,238)
      code 8  years -5,884,948 to 5,874,281 (-2,147,483,391 to
              2,147,483,627)
      code 7  the years of the installed table
   Code 6 spans the Julian start and the Gregorian end.  A year beyond its
   range fails in both functions; no input overflows.  Every day number
   inside the range converts, also those of its first and last years.  But
   dmy_to_day checks the year, not the day it arrives at: a day or month
   that runs past either end of the range still gives a day number, which
   day_to_dmy rejects (day 1 of month 13 of Persian 2327 under code 5
   gives 2798239, 32 December 5874897 under code 0 gives 2147483494, day
   0 of month 1 of a first year the day before it). */

/* Day number of the date day, month, year in calendar code.
   Neither day nor month is checked against the year: a day past the end of
   its month runs on into the next months (31 February 2001 is 3 March
   2001), day 0 is the last day of the month before, a month of 1 or less
   counts from the start of the year, and month 13 of a twelve-month year is
   the first month of the next year.
   Code 6 takes 1 to 5 October 1582 and earlier dates as Julian, 6 October
   1582 and later ones as Gregorian (so 5 and 15 October are both 2299161).
   Returns 0 on failure: an unknown code, code 7 without a table, a year
   outside the calendar's range, a month above 13, or a result outside 32
   bits.  0 is also 1 January -4712 (Julian).  A result past the last (or
   before the first) supported day is not a failure: see Range above. */
int32_t dmy_to_day(int day, int month, int32_t year, int code);

/* Date of day number n in calendar code: *day from 1, *month 1 to 13, *year.
   Code 6 gives Julian dates up to day number 2299160 (4 October 1582) and
   Gregorian dates from 2299161 (15 October 1582).
   On failure (unknown code, code 7 without a table, n outside the
   calendar's range, or n in a gap that an installed Chinese table leaves
   between two years) *day = -1, *month is not written and *year holds no
   meaningful value. */
void day_to_dmy(int32_t n, int *day, int *month, int32_t *year, int code);

/* Day zero (the day before 1 Farvardin) of Persian year by the 2820-year
   cycle of code 8: 1947954 for year 0, 2121079 for year 474 (the first
   year of a cycle).  Years -5,884,948 to 5,874,282, whose day zero has a
   32-bit day number; 0 for any other year. */
int32_t persian_modern_jd0(int32_t year);

/* Installs the table of the Chinese calendar (code 7), or with null
   uninstalls it.  The table is not copied: the caller owns it, and it
   must stay valid and unchanged while it is installed and code 7 is used.
   Its header is read when it is installed.  Install it before starting
   threads: installing it while another thread converts a date is a data
   race.
   Format, 4 + 3 count bytes, multi-byte fields little-endian:
      bytes 0-1   count, 16-bit signed: the number of years
      bytes 2-3   first year, 16-bit signed
      then one 3-byte record per year, first year + i for i = 0 .. count-1:
      V = b0 + 256 b1 + 65536 b2, where
         bits 0-12    bit m-1 set: month m has 30 days, else 29
         bits 13-23   W = 14 delay + k.  k = 0: twelve months (bit 12 and
                      month 13 ignored); k = 1 to 12: thirteen months, the
                      intercalary month following month k is month k + 1.
   Year y begins delay days (0 to 146) after its base day,
   757862 + 365 y + y / 4 (division truncated towards zero).  The year that
   begins on 5 February 2000 (day number 2451580) is 4637, base day
   2451526, delay 54.
   Each year must end where the next begins; the contents are not
   checked.  No table can make the library read past its 4 + 3 count
   bytes, loop or overflow: a count of 0 or less holds no year, a day in a
   gap between two years fails in day_to_dmy, a day on which two years
   overlap is given to one of them, and years out of order may make days
   that they hold fail.  k = 13 gives thirteen months and an intercalary
   month at position 14, which no date has. */
void set_chinese_calendar_data(const void *table);

/* The position (1 to 13) of the intercalary month of the last Chinese
   year read from the table, or 0 if it has none (or none was read yet);
   14 for a year whose record has k = 13 (see set_chinese_calendar_data).
   After day_to_dmy with code 7 that is the year of the date found; after
   dmy_to_day with code 7 the year given; a failed conversion may have read
   other years.  Kept per thread: it tells of the calling thread's own
   last code-7 conversion. */
int get_chinese_intercalary_month(void);

/* ---------------------------------------------------------------------
   Date and time text (full_ctime in miscell.cpp, the name tables in
   date.cpp).  The month and weekday names are process-wide state that
   full_ctime reads, unguarded: install names before starting threads;
   installing one while another thread formats a date is a data race.
   --------------------------------------------------------------------- */

/* The format word of full_ctime: calendar code + 16 p + kind + flags, where
   p (0 to 15) is the number of decimals of the last field.  Bits 20 to 31
   are ignored. */
#define FULL_CTIME_CALENDAR_MASK      0xF      /* bits 0-3: calendar code */
#define FULL_CTIME_PRECISION_MASK     0xF0     /* bits 4-7: p * 16 */
#define FULL_CTIME_KIND_MASK          0x700    /* bits 8-10: the kind */

/* Kinds of text, and what p counts in each. */
#define FULL_CTIME_KIND_HMS           0x000  /* date hh:mm:ss; decimals of
                                                the seconds, 1 to 9 shown,
                                                none for 10 to 15 */
#define FULL_CTIME_KIND_HM            0x100  /* date hh:mm; decimals of the
                                                minutes, 1 to 9 shown, none
                                                for 10 to 15 */
#define FULL_CTIME_KIND_H             0x200  /* date hh; decimals of the
                                                hours, 1 to 9 shown, none
                                                for 10 to 15 */
#define FULL_CTIME_KIND_DATE          0x300  /* date alone; decimals of the
                                                day, 9 for 10 to 15 */
#define FULL_CTIME_KIND_DECIMAL_YEAR  0x400  /* 2000 + Julian years from
                                                J2000.0; 12 for 13 to 15 */
#define FULL_CTIME_KIND_JD            0x500  /* "JD " and the JD */
#define FULL_CTIME_KIND_MJD           0x600  /* "MJD " and JD - 2400000.5 */

/* Flags.  They act on the four date kinds (0x000 to 0x300) only, and
   FULL_CTIME_ZERO_PAD on the decimal year as well. */
#define FULL_CTIME_YEAR_LEADS         0x800    /* year before day, month */
#define FULL_CTIME_MONTH_LEADS        0x1000   /* month before the day */
#define FULL_CTIME_MONTH_NUMBER       0x2000   /* month as a number */
#define FULL_CTIME_OMIT_DATE          0x4000   /* time of day only */
#define FULL_CTIME_ZERO_PAD           0x8000   /* leading zeroes, not spaces */
#define FULL_CTIME_SHORT_YEAR         0x10000  /* last two digits of |year| */
#define FULL_CTIME_OMIT_YEAR          0x20000  /* no year */
#define FULL_CTIME_WEEKDAY_LEADS      0x40000  /* weekday name first */
#define FULL_CTIME_WEEKDAY_TRAILS     0x80000  /* weekday name last */

/* Writes JD jd as one NUL-terminated line of text into buffer, as the
   format word says.  For JD 2451545.0 and calendar code 0:
      0                                  " 1 Jan 2000 12:00:00"
      FULL_CTIME_ZERO_PAD                "01 Jan 2000 12:00:00"
      YEAR_LEADS | MONTH_LEADS           "2000 Jan  1 12:00:00"
      WEEKDAY_LEADS | OMIT_DATE          "Sat 12:00:00"
      KIND_DATE + 2 * 16                 " 1.50 Jan 2000"
      KIND_DECIMAL_YEAR + 3 * 16         "2000.000"
      KIND_MJD + 5 * 16                  "MJD 51544.50000"
   Fields: day "%2d", month name cut or filled to three characters (or
   "%2d" with FULL_CTIME_MONTH_NUMBER), year "%4d", hours "%2d"; with
   FULL_CTIME_ZERO_PAD "%02d", "%04d" and hours "%02d".  The weekday and
   the names come from set_day_of_week_name and set_month_name, by position
   whatever the calendar.
   Rounding: 0.05 s divided by ten p times is added to jd first, then every
   field of date and time is truncated at its last digit: under
   FULL_CTIME_KIND_HMS a twentieth of the last unit shown, not a half, so
   12:00:00.96 reads 12:00:01 and 12:00:00.94 reads 12:00:00.  The time
   never reads 24: a day fraction that rounds to 1 reads 23:59:59.999...
   The decimal year's text is cut, which truncates negative years towards
   zero (after the bias an exact -99.5 reads -99.49 with p = 2).  JD and
   MJD are rounded to p decimals (printf's "%.*f").  Products with 10^9
   (the nine digits of fractions) are formed in double precision.
   p = 10 to 15: the bias is then far below the resolution of a Julian Day
   held in a double (2^-31 day, about 4e-5 s, near the present), so nothing
   is rounded.  The three time-of-day kinds show no decimals and their last
   field is truncated (12:00:59.9999 reads 12:00:59, where p = 0 gives
   12:01:00); the date kind shows nine decimals, the day's fraction to its
   nearest ninth decimal, as with p = 9; the decimal year shows twelve,
   cut; JD and MJD show all p, rounded by printf.  In every kind, digits
   finer than that resolution are noise.
   Room: with the built-in names, 40 bytes hold every text whose year has
   at most five characters (years -9999 to 99999); each further character
   of the year adds one (43 bytes hold every text of a 32-bit day number).
   Each weekday flag adds the length of an installed weekday name beyond
   three characters.  The JD, MJD and decimal-year texts never pass 40
   bytes.
   Where the text cannot be what the format asks:
   - a day that day_to_dmy cannot convert (an unknown calendar code, code
     7 without a table, a day outside the calendar's range or in a gap of
     the Chinese table): day, month and year are
     question marks of their usual widths ("?? ??? ????", a short year
     "??"); the weekday and the time of day are still written;
   - month 13 while its name slot is empty: its number, filled to three
     characters like a short name ("13 ");
   - a day number floor(jd + bias + 0.5) outside 32 bits, or jd not a
     number (date kinds), the undefined kind 0x700, and a JD, MJD or
     decimal-year text longer than 39 characters (from |jd| near 1e19 with
     fifteen decimals): the empty text;
   - the decimal year keeps its integer part whole and exactly p decimals
     (all twelve for p >= 12) at any year, and FULL_CTIME_ZERO_PAD puts
     the zeroes after a minus sign, as printf's "%017.12f" does: " -99.50"
     becomes "-099.50". */
void full_ctime(char *buffer, double jd, int format);

/* Reads or replaces the name of month 1 to 13.  When name is not null it
   is put into the slot.  Returns the name now in the slot.  Slots 1 to 12
   start as "Jan" ... "Dec"; slot 13 holds a null pointer until a name is
   installed.  The name is not copied: the string must stay valid and
   unchanged while the slot holds it.  No call restores a built-in name;
   keep the pointer returned before replacing it.
   A month outside 1 to 13 is a caller's error, caught in every build:
   "date.cpp:LINE: set_month_name: Assertion `month >= 1 && month <= 13'
   failed." on standard error, LINE the check's line, then abort(). */
const char *set_month_name(int month, const char *name);

/* The same for the weekday names, 0 (Sunday) to 6: "Sun", "Mon", "Tue",
   "Wed", "Thu", "Fri", "Sat".  Outside 0 to 6: "date.cpp:LINE:
   set_day_of_week_name: Assertion `day_of_week >= 0 && day_of_week < 7'
   failed.", then abort(). */
const char *set_day_of_week_name(int day_of_week, const char *name);

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#ifdef __cplusplus
}
#endif

#endif
