/* precess.cpp: equatorial precession between two epochs, IAU 1976, and
   the same precession referred to the mean ecliptic of each epoch.

   Reference: Lieske, J. H., Lederle, T., Fricke, W., Morando, B. (1977),
   "Expressions for the precession quantities based upon the IAU (1976)
   system of astronomical constants", Astron. Astrophys. 58, 1-16. */

#include <math.h>
#include <string.h>

#include "astro.h"
#include "constants.h"
#include "per_thread.h"

/* The precession angles zeta, z and theta, in arc-seconds, that take the
   mean equator and equinox of epoch t1 to those of epoch t2 (years): the
   polynomials of Lieske et al. (1977), in T, Julian centuries from J2000.0
   to t1, and dt, Julian centuries from t1 to t2. */
struct precession_angles
{
   double zeta, z, theta;       /* arcsec */
};

static precession_angles iau1976_angles(double t1, double t2)
{
   const double T = (t1 - 2000.) / 100.;    /* centuries, J2000 to t1 */
   const double T2 = T * T;
   const double dt = (t2 - t1) / 100.;      /* centuries, t1 to t2 */
   const double A = 2306.2181 + 1.39656 * T - 0.000139 * T2;
   const double B = 2004.3109 - 0.8533 * T - 0.000217 * T2;

   return { (A + (0.30188 - 0.000344 * T + 0.017998 * dt) * dt) * dt,
            (A + (1.09468 + 0.000066 * T + 0.018203 * dt) * dt) * dt,
            (B + (-0.42665 - 0.000217 * T - 0.041833 * dt) * dt) * dt };
}

/* The rotation R3(-z) R2(theta) R3(-zeta) of the three angles, row by
   row. */
static void precession_matrix(double m[9], const precession_angles &angles)
{
   const double czeta = cos(angles.zeta * arcsec);
   const double szeta = sin(angles.zeta * arcsec);
   const double cz = cos(angles.z * arcsec), sz = sin(angles.z * arcsec);
   const double ctheta = cos(angles.theta * arcsec);
   const double stheta = sin(angles.theta * arcsec);

   m[0] = czeta * ctheta * cz - szeta * sz;
   m[1] = -szeta * ctheta * cz - czeta * sz;
   m[2] = -stheta * cz;
   m[3] = czeta * ctheta * sz + szeta * cz;
   m[4] = -szeta * ctheta * sz + czeta * cz;
   m[5] = -stheta * sz;
   m[6] = czeta * stheta;
   m[7] = -szeta * stheta;
   m[8] = ctheta;
}

/* The cache holds the matrix of the last ordered pair (later epoch t1_old,
   earlier epoch t2_old), never transposed.  Its initial pair has the later
   epoch below the earlier one, which no lookup has, so the first call
   always computes.  Each thread has its own cache (ASTRO_THREAD_LOCAL is
   thread_local in the library's builds, see CMakeLists.txt). */
int setup_precession(double m[9], double t1, double t2)
{
   ASTRO_THREAD_LOCAL static double t1_old = -3.141592653589793, t2_old = 0.;
   ASTRO_THREAD_LOCAL static double curr_matrix[9];

   if (fabs(t1 - t2) < 1.e-5)
   {
      set_identity_matrix(m);
      return 0;
   }
   const bool transpose = (t2 > t1);
   if (transpose)
   {
      const double tval = t1;

      t1 = t2;
      t2 = tval;
   }
   if (t1 != t1_old || t2 != t2_old)
   {
      t1_old = t1;
      t2_old = t2;
      precession_matrix(curr_matrix, iau1976_angles(t1, t2));
   }
   memcpy(m, curr_matrix, 9 * sizeof(double));
   if (transpose)
      invert_orthonormal_matrix(m);
   return 0;
}

int precess_vector(const double m[9], const double in[3], double out[3])
{
   for (int r = 0; r < 3; r++)
      out[r] = m[3 * r] * in[0] + m[3 * r + 1] * in[1] + m[3 * r + 2] * in[2];
   return 0;
}

int deprecess_vector(const double m[9], const double in[3], double out[3])
{
   for (int r = 0; r < 3; r++)
      out[r] = m[r] * in[0] + m[r + 3] * in[1] + m[r + 6] * in[2];
   return 0;
}

int precess_ra_dec(const double m[9], double out[2], const double in[2],
                   int backward)
{
   const double alpha0 = in[0], cos_dec = cos(in[1]);
   const double v[3] = { cos_dec * cos(alpha0), cos_dec * sin(alpha0),
                         sin(in[1]) };
   double w[3];

   if (backward)
      deprecess_vector(m, v, w);
   else
      precess_vector(m, v, w);
   out[0] = (w[0] == 0. && w[1] == 0.) ? 0. : atan2(w[1], w[0]);
   out[1] = asine(w[2]);
   /* Keep the result on the input's turn, a turn at a time.  An input more
      than 1000 turns away is first brought near in one step, as stepping
      would take too long there; that step rounds differently from the
      turns, so it is kept for such inputs alone.  Past 2^54 doubles are 4
      or more apart, the sum can round a turn away and a turn can round to
      4 or 8, so the steps may stop outside pi: the input itself is then
      the only value within. */
   if (fabs(out[0] - alpha0) > 1000. * two_pi)
      out[0] = alpha0 + remainder(out[0] - alpha0, two_pi);
   while (out[0] - alpha0 > pi)
      out[0] -= two_pi;
   while (out[0] - alpha0 < -pi)
      out[0] += two_pi;
   if (fabs(out[0] - alpha0) > pi)
      out[0] = alpha0;
   return 0;
}

/* E = X(eps2) P X(eps1)^T, where X(eps) turns equatorial axes into the
   ecliptic ones of obliquity eps about the equinox direction.  The spins
   work on the caller's copy only: the precession cache keeps the plain
   equatorial matrix. */
int setup_ecliptic_precession(double m[9], double t1, double t2)
{
   const double eps1 = mean_obliquity((t1 - 2000.) / 100.);
   const double eps2 = mean_obliquity((t2 - 2000.) / 100.);

   setup_precession(m, t1, t2);
   pre_spin_matrix(m + 1, m + 2, -eps1);    /* columns y, z: m X(eps1)^T */
   spin_matrix(m + 3, m + 6, -eps2);        /* rows y, z: X(eps2) m */
   return 0;
}
