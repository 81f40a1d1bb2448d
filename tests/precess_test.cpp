/* Tests of equatorial precession: setup_precession, precess_vector,
   deprecess_vector, precess_ra_dec and precess_pt; and of ecliptic
   precession, setup_ecliptic_precession.

   The independent reference is ERFA's IAU 1976 precession (eraPrec76,
   eraPmat76), which implements the same model (Lieske et al. 1977). */

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <thread>

#include "astro.h"

namespace {

/* Julian Day of an epoch in years: J2000.0 plus Julian years. */
double epoch_jd(double year)
{
   return ERFA_DJ00 + (year - 2000.) * ERFA_DJY;
}

/* The precession matrix from epoch t1 to epoch t2 built from ERFA's IAU 1976
   angles as eraPmat76 builds it from J2000: R3(-z) R2(theta) R3(-zeta). */
void erfa_precession(double t1, double t2, double r[3][3])
{
   double zeta, z, theta;

   eraPrec76(epoch_jd(t1), 0., epoch_jd(t2), 0., &zeta, &z, &theta);
   eraIr(r);
   eraRz(-zeta, r);
   eraRy(theta, r);
   eraRz(-z, r);
}

void transpose(const double m[9], double mt[9])
{
   for (int r = 0; r < 3; r++)
      for (int c = 0; c < 3; c++)
         mt[3 * c + r] = m[3 * r + c];
}

bool is_identity(const double m[9])
{
   for (int k = 0; k < 9; k++)
      if (m[k] != ((k % 4 == 0) ? 1. : 0.))
         return false;
   return true;
}

/* ---------------------------------------------------------------------
   setup_precession
   --------------------------------------------------------------------- */

struct EpochPair
{
   double t1, t2;
};

/* The library evaluates the series from the later epoch and transposes for
   the other direction, while ERFA evaluates from whichever epoch it is
   given.  The IAU 1976 series are built so that the two are the same
   rotation (zeta(T + t, -t) = -z(T, t), theta(T + t, -t) = -theta(T, t)),
   and ERFA groups the polynomials in T differently, so what is left is
   rounding alone.  Measured: at most 1.1e-16 over the pairs below and
   4.4e-16 (two units in the last place of 1) over 200000 random pairs
   between 1500 and 2500.  A wrong coefficient in the last published digit
   moves an element by 5e-12 or more.

   The first row mirrors the initial key of the precession cache (later
   epoch -3.141592653589793, earlier 0).  The matrices are set up on a
   thread of their own, whose cache starts as it was at start-up (the
   caches are per thread), so that the row meets that state whatever ran
   before and must still be computed, not served. */
TEST(PrecessSetup, AgreesWithErfaPrec76)
{
   const double tol = 5e-16;
   const EpochPair pairs[] = {
      { 0., -3.141592653589793 },
      { 2000., 1900. }, { 1900., 2000. },
      { 1950., 2050. }, { 2050., 1950. },
      { 2100., 1800. }, { 1800., 2100. },
      { 1875., 1875.5 }, { 1875.5, 1875. },
      { 2000., 2050. }, { 2000., 1000. },
   };

   double matrices[std::size(pairs)][9];
   int returned[std::size(pairs)];

   std::thread([&] {
      for (size_t k = 0; k < std::size(pairs); k++)
         returned[k] = setup_precession(matrices[k], pairs[k].t1,
                                        pairs[k].t2);
   }).join();
   for (size_t row = 0; row < std::size(pairs); row++)
   {
      const EpochPair &p = pairs[row];
      const double *m = matrices[row];
      double want[3][3];

      SCOPED_TRACE(::testing::Message() << p.t1 << " to " << p.t2
                                        << ", ERFA eraPrec76");
      EXPECT_EQ(returned[row], 0);
      erfa_precession(p.t1, p.t2, want);
      for (int k = 0; k < 9; k++)
         EXPECT_NEAR(m[k], want[k / 3][k % 3], tol) << "element " << k;

      /* From J2000 the published routine itself is the reference, which
         also checks the order of rotations in erfa_precession. */
      if (p.t1 == 2000.)
      {
         double pmat[3][3];

         eraPmat76(epoch_jd(p.t2), 0., pmat);
         for (int k = 0; k < 9; k++)
            EXPECT_NEAR(m[k], pmat[k / 3][k % 3], tol)
                  << "element " << k << " against eraPmat76";
      }
   }
}

/* Epochs closer than 1e-5 years give the identity exactly; the boundary is
   strict, so a difference of exactly 1e-5 is precessed.  The pairs near
   zero make the difference exactly the double 1e-5 (or the one below it);
   near 2000 the subtraction would round it. */
TEST(PrecessSetup, IdentityBelowOneHundredThousandthOfAYear)
{
   struct Case
   {
      double t1, t2;
      bool identity;
   };
   const Case cases[] = {
      { 2000., 2000.000005, true },
      { 2000.000005, 2000., true },
      { 1900., 1900., true },
      { 0., std::nextafter(1e-5, 0.), true },
      { 0., 1e-5, false },
      { 1e-5, 0., false },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.t1 << " to " << c.t2);
      double m[9];

      for (double &x : m)
         x = 7.;
      setup_precession(m, c.t1, c.t2);
      EXPECT_EQ(is_identity(m), c.identity);
   }
}

/* The matrix is always computed for (later, earlier), so the reverse
   direction is its exact transpose whether it is served from the cache
   (reverse asked right after) or recomputed (another pair in between). */
TEST(PrecessSetup, ReverseIsExactTranspose)
{
   const EpochPair pairs[] = {
      { 2000., 1900. }, { 1900., 2000. }, { 1875., 1875.5 }, { 1950., 2050. },
   };

   for (const EpochPair &p : pairs)
      for (int flush = 0; flush < 2; flush++)
      {
         SCOPED_TRACE(::testing::Message() << p.t1 << " to " << p.t2
                                           << (flush ? ", other pair between"
                                                     : ", straight after"));
         double fwd[9], back[9], fwd_t[9], other[9];

         setup_precession(fwd, p.t1, p.t2);
         if (flush)
            setup_precession(other, 1234., 1567.);
         setup_precession(back, p.t2, p.t1);
         transpose(fwd, fwd_t);
         for (int k = 0; k < 9; k++)
            EXPECT_EQ(back[k], fwd_t[k]) << "element " << k;
      }
}

/* ---------------------------------------------------------------------
   precess_vector, deprecess_vector
   --------------------------------------------------------------------- */

/* Small integers make every product and sum exact. */
TEST(PrecessVector, HandComputedProducts)
{
   const double m[9] = { 1, 2, 3, 4, 5, 6, 7, 8, 10 };
   const double in[3] = { 1, -1, 2 };
   const double want_m[3] = { 5, 11, 19 };    /* rows of m . in */
   const double want_mt[3] = { 11, 13, 17 };  /* columns of m . in */
   double out[3];

   EXPECT_EQ(precess_vector(m, in, out), 0);
   for (int k = 0; k < 3; k++)
      EXPECT_EQ(out[k], want_m[k]) << "precess_vector, component " << k;
   EXPECT_EQ(deprecess_vector(m, in, out), 0);
   for (int k = 0; k < 3; k++)
      EXPECT_EQ(out[k], want_mt[k]) << "deprecess_vector, component " << k;
}

TEST(PrecessVector, DeprecessIsPrecessWithTranspose)
{
   const double vectors[][3] = {
      { 1, 0, 0 }, { 0.3, -0.5, 0.8 }, { -0.6, 0.64, -0.48 },
   };
   double m[9], mt[9];

   setup_precession(m, 2000., 1900.);
   transpose(m, mt);
   for (const auto &v : vectors)
   {
      SCOPED_TRACE(::testing::Message() << "(" << v[0] << ", " << v[1]
                                        << ", " << v[2] << ")");
      double a[3], b[3];

      deprecess_vector(m, v, a);
      precess_vector(mt, v, b);
      EXPECT_EQ(memcmp(a, b, sizeof(a)), 0);
   }
}

/* ---------------------------------------------------------------------
   precess_ra_dec
   --------------------------------------------------------------------- */

/* A rotation can take a position exactly to a pole only from right
   ascension 0, since no other double has a sine of exactly 0; the
   projection onto z (precess_ra_dec does not need a rotation) takes the
   pole of any right ascension there, which shows the 0 being brought
   within pi of the input. */
TEST(PrecessRaDec, PoleGivesZeroWithinPiOfInput)
{
   struct Case
   {
      const char *name;
      double m[9];
      double in[2];
      double want[2];
   };
   const double half_pi = ERFA_DPI / 2., two_turns = 2. * ERFA_D2PI;
   const Case cases[] = {
      { "rotation taking x to +z", { 0, 1, 0, 0, 0, 1, 1, 0, 0 },
        { 0., 0. }, { 0., half_pi } },
      /* Rotated vector (-0, +0, 1): atan2(+0, -0) is pi, not 0.  Negative
         zeros arise naturally in matrices such as -sin(0) cos(z). */
      { "same with signed zeros in row 0", { -0., -1., -0., 0, 0, -1, 1, 0, 0 },
        { 0., 0. }, { 0., half_pi } },
      { "rotation taking x to -z", { 0, 0, 1, 0, 1, 0, -1, 0, 0 },
        { 0., 0. }, { 0., -half_pi } },
      { "projection onto z, right ascension 10", { 0, 0, 0, 0, 0, 0, 0, 0, 1 },
        { 10., half_pi }, { two_turns, half_pi } },
      { "projection onto z, right ascension -10", { 0, 0, 0, 0, 0, 0, 0, 0, 1 },
        { -10., -half_pi }, { -two_turns, -half_pi } },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.name);
      double out[2];

      EXPECT_EQ(precess_ra_dec(c.m, out, c.in, 0), 0);
      EXPECT_DOUBLE_EQ(out[0], c.want[0]);
      EXPECT_EQ(out[1], c.want[1]);
   }
}

/* atan2 answers in [-pi, pi]; the result must stay on the input's turn. */
TEST(PrecessRaDec, StaysOnTheInputTurn)
{
   const double ras[] = { 6.2, -6.2, 3.5, 3. * ERFA_D2PI + 1., -20. };
   double identity[9];

   set_identity_matrix(identity);
   for (double ra : ras)
   {
      SCOPED_TRACE(::testing::Message() << "right ascension " << ra);
      const double in[2] = { ra, 0.3 };
      double out[2];

      precess_ra_dec(identity, out, in, 0);
      EXPECT_NEAR(out[0], ra, 1e-14);
      EXPECT_NEAR(out[1], 0.3, 1e-15);
   }
}

/* out may be the array in. */
TEST(PrecessRaDec, InPlace)
{
   double m[9], pair[2] = { 6.2, -0.4 }, want[2];

   setup_precession(m, 2000., 1900.);
   precess_ra_dec(m, want, pair, 0);
   precess_ra_dec(m, pair, pair, 0);
   EXPECT_EQ(pair[0], want[0]);
   EXPECT_EQ(pair[1], want[1]);
}

TEST(PrecessRaDec, BackwardIsForwardWithTranspose)
{
   const double positions[][2] = {
      { 0., 0. }, { 1.3, 0.9 }, { 6.2, -0.4 }, { -2.0, -1.5 }, { 3.1, 1.56 },
   };
   double m[9], mt[9];

   setup_precession(m, 2000., 2050.);
   transpose(m, mt);
   for (const auto &p : positions)
   {
      SCOPED_TRACE(::testing::Message() << "(" << p[0] << ", " << p[1] << ")");
      double a[2], b[2];

      precess_ra_dec(m, a, p, 1);
      precess_ra_dec(mt, b, p, 0);
      EXPECT_EQ(memcmp(a, b, sizeof(a)), 0);
   }
}

/* Right ascensions many turns away must come back within pi of the input
   at once: a turn at a time would take forever, and past 2^55 adding a turn
   no longer changes the double.  Between 2^54 and 2^55 doubles are 4
   apart, so the input itself is the only value within pi.  Where a double
   still resolves a fraction of a turn, the direction is checked against
   ERFA too. */
TEST(PrecessRaDec, FarRightAscensionComesBackWithinPi)
{
   struct Case
   {
      double ra;
      double dir_tol;     /* 0: direction not resolved at this size */
   };
   const Case cases[] = {
      { 1e6, 1e-9 }, { -1e6, 1e-9 },
      { 20000000000000012., 0. }, { -20000000000000016., 0. },
      { 1e20, 0. }, { -1e20, 0. },
   };
   double m[9];

   setup_precession(m, 2000., 1900.);
   for (const Case &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "right ascension " << c.ra);
      const double in[2] = { c.ra, 0.3 };
      double out[2];

      precess_ra_dec(m, out, in, 0);
      EXPECT_LE(std::fabs(out[0] - c.ra), ERFA_DPI);
      if (c.dir_tol > 0.)
      {
         double r[3][3], p[3], rp[3], ra, dec;

         memcpy(r, m, sizeof(r));
         eraS2c(c.ra, 0.3, p);
         eraRxp(r, p, rp);
         eraC2s(rp, &ra, &dec);
         EXPECT_NEAR(std::remainder(out[0] - ra, ERFA_D2PI), 0., c.dir_tol);
         EXPECT_NEAR(out[1], dec, c.dir_tol);
      }
   }
}

/* The right ascension precess_ra_dec must give for inputs up to 1000
   turns from the result: the direction through ERFA (eraS2c, eraRxp and
   eraC2s form the same products in the same order as the library, and
   read it with the same atan2), then whole turns of 2 pi taken off or put
   on one at a time until it lies within pi of the input. */
double stepped_right_ascension(const double m[9], const double in[2])
{
   double r[3][3], p[3], rp[3], ra, dec;

   memcpy(r, m, sizeof(r));
   eraS2c(in[0], in[1], p);
   eraRxp(r, p, rp);
   eraC2s(rp, &ra, &dec);
   while (ra - in[0] > ERFA_DPI)
      ra -= ERFA_D2PI;
   while (ra - in[0] < -ERFA_DPI)
      ra += ERFA_D2PI;
   return ra;
}

/* Up to 1000 turns away the result is the turn-by-turn one, bit for bit;
   a remainder taken in one step lands a unit or two in the last place
   away from it, as it does for 12.5 rad (two turns from its direction)
   at declination 0.8 from 2000.0 to 1000.0, at -1.0 into the galactic
   frame, and for -12.5 rad at 0.4 and 1.1 from 1900.0 to 2100.0.  Beyond
   1000 turns the one step stands; the turns it spares round once each,
   by up to half a unit in the last place (4.5e-13 near 6300 rad), so the
   two agree within 1001 such halves.  An input whose direction is a whole
   number of turns and a fraction below one half from it sits that many
   turns away: 999.3 turns is inside the limit and 1000.7 beyond it. */
TEST(PrecessRaDec, StepsTurnByTurnUpToAThousandTurns)
{
   const double turn = ERFA_D2PI;
   const double ras[] = {
      12.5, -12.5, 3. * turn + 0.1, -7. * turn - 2.9, 100.3, -567.8,
      999.3 * turn, -999.3 * turn, 999.3 * turn + 0.02,
   };
   const double beyond[] = { 1000.7 * turn, -1000.7 * turn, 4321.1 };
   double back[9], forward[9], galactic[9];

   setup_precession(back, 2000., 1000.);
   setup_precession(forward, 1900., 2100.);
   memcpy(galactic, j2000_to_galactic_matrix(), sizeof(galactic));
   for (const double *m : { back, forward, galactic })
   {
      for (double ra : ras)
         for (double dec : { -1.0, -0.5, 0.4, 0.8, 1.1 })
         {
            SCOPED_TRACE(::testing::Message() << "right ascension " << ra
                                              << ", declination " << dec);
            const double in[2] = { ra, dec };
            double out[2];

            precess_ra_dec(m, out, in, 0);
            EXPECT_EQ(out[0], stepped_right_ascension(m, in));
         }
      for (double ra : beyond)
      {
         SCOPED_TRACE(::testing::Message() << "right ascension " << ra);
         const double in[2] = { ra, 0.3 };
         double out[2];

         precess_ra_dec(m, out, in, 0);
         EXPECT_LE(std::fabs(out[0] - ra), ERFA_DPI);
         EXPECT_NEAR(out[0], stepped_right_ascension(m, in), 5e-10);
      }
   }
}

/* ---------------------------------------------------------------------
   precess_pt (element 0 of its pairs is MINUS the right ascension)
   --------------------------------------------------------------------- */

TEST(PrecessPt, EqualEpochsCopyUnchanged)
{
   const double srcs[][2] = { { -100., 0.5 }, { 1e20, -3. }, { -0.25, 0.1 } };
   const double epochs[] = { 1900., 2000., 2050.3 };

   for (const auto &src : srcs)
      for (double t : epochs)
      {
         SCOPED_TRACE(::testing::Message() << "(" << src[0] << ", " << src[1]
                                           << ") at " << t);
         double dst[2];

         precess_pt(dst, src, t, t);
         EXPECT_EQ(dst[0], src[0]);
         EXPECT_EQ(dst[1], src[1]);
      }
}

/* Epochs within 1e-5 years go through the identity matrix; what differs is
   only the rounding of the trip through a vector and atan2. */
TEST(PrecessPt, NearlyEqualEpochsGiveBackThePosition)
{
   const EpochPair pairs[] = {
      { 2000., 2000.000001 }, { 2000.000001, 2000. }, { 1950., 1950.000009 },
   };
   const double srcs[][2] = { { -1., 0.5 }, { -6.2, -1.2 }, { 2.5, 0. } };

   for (const EpochPair &p : pairs)
      for (const auto &src : srcs)
      {
         SCOPED_TRACE(::testing::Message() << "(" << src[0] << ", " << src[1]
                                           << "), " << p.t1 << " to " << p.t2);
         double dst[2];

         precess_pt(dst, src, p.t1, p.t2);
         EXPECT_NEAR(dst[0], src[0], 1e-15);
         EXPECT_NEAR(dst[1], src[1], 1e-15);
      }
}

struct Position
{
   const char *name;
   double ra_deg, dec_deg;   /* J2000 right ascension (eastward), declination */
   double tol;               /* radians of arc from ERFA, one precession */
};

/* Near the poles the library's declination, an arcsine of z, turns a unit
   or two in the last place of z into sec(dec) times as much, where ERFA's
   eraC2s uses an arctangent: over 300000 random positions between 80 and
   89.9 degrees the separation from ERFA stayed below 1.9e-16 sec(dec),
   1.5e-14 at Polaris; 1.24e-14 measured on that row.  Elsewhere it stayed
   at or below 1.0e-15, the size of the last place of a right ascension
   near 2 pi. */
const Position kPositions[] = {
   { "equinox", 0., 0., 2e-15 },
   { "Polaris", 37.9546, 89.2641, 3e-14 },
   { "Sirius", 101.2872, -16.7161, 2e-15 },
   { "Vega", 279.2347, 38.7837, 2e-15 },
   { "just short of 24h", 359.9, -0.5, 2e-15 },
   { "sigma Octantis", 317.195, -88.9564, 3e-14 },
   { "12h on the equator", 180., 0., 2e-15 },
   { "north ecliptic pole", 270., 66.5607, 2e-15 },
};

/* The expected direction is ERFA's: eraPmat76 from J2000 to the target
   epoch, and its transpose for the way back to J2000, applied with eraRxp
   and read with eraC2s.  The angular separation compares directions
   without caring about turns; the turn is pinned by the promise that
   dst[0] lies within pi of src[0]. */
TEST(PrecessPt, AgreesWithErfaPmat76)
{
   const EpochPair pairs[] = { { 2000., 1900. }, { 2000., 2050. },
                               { 1900., 2000. } };

   for (const EpochPair &p : pairs)
      for (const Position &pos : kPositions)
      {
         SCOPED_TRACE(::testing::Message() << pos.name << ", " << p.t1
                                           << " to " << p.t2
                                           << ", ERFA eraPmat76");
         const double ra = pos.ra_deg * ERFA_DD2R, dec = pos.dec_deg * ERFA_DD2R;
         const double src[2] = { -ra, dec };
         double dst[2], pmat[3][3], v[3], w[3], want_ra, want_dec;

         precess_pt(dst, src, p.t1, p.t2);

         eraS2c(ra, dec, v);
         if (p.t1 == 2000.)
         {
            eraPmat76(epoch_jd(p.t2), 0., pmat);
            eraRxp(pmat, v, w);
         }
         else
         {
            eraPmat76(epoch_jd(p.t1), 0., pmat);
            eraTrxp(pmat, v, w);
         }
         eraC2s(w, &want_ra, &want_dec);

         EXPECT_LE(eraSeps(-dst[0], dst[1], want_ra, want_dec), pos.tol);
         EXPECT_LE(std::fabs(dst[0] - src[0]), ERFA_DPI);
      }
}

/* There and back gives the start up to the rounding of two precessions.
   An arc e along the parallel is e sec(dec) of right ascension, so that
   tolerance opens toward the poles. */
TEST(PrecessPt, RoundTripThrough1900)
{
   for (const Position &pos : kPositions)
   {
      SCOPED_TRACE(pos.name);
      const double dec = pos.dec_deg * ERFA_DD2R;
      const double src[2] = { -pos.ra_deg * ERFA_DD2R, dec };
      double mid[2], back[2];

      precess_pt(mid, src, 2000., 1900.);
      precess_pt(back, mid, 1900., 2000.);
      EXPECT_NEAR(back[0], src[0], 2. * pos.tol / std::cos(dec));
      EXPECT_NEAR(back[1], src[1], 2. * pos.tol);
   }
}

/* dst may be the array src. */
TEST(PrecessPt, InPlace)
{
   const double src[2] = { -1.2, 0.7 };
   double want[2], pair[2] = { -1.2, 0.7 };

   precess_pt(want, src, 2000., 1900.);
   precess_pt(pair, pair, 2000., 1900.);
   EXPECT_EQ(pair[0], want[0]);
   EXPECT_EQ(pair[1], want[1]);
}

/* ---------------------------------------------------------------------
   setup_ecliptic_precession
   --------------------------------------------------------------------- */

/* The reference: ERFA's direct IAU 1976 precession between the two epochs
   (eraPrec76 angles, not a composition through J2000, which differs by up
   to 6e-10), with each end turned into that epoch's mean ecliptic by
   eraRx and the library's mean_obliquity (Laskar's, which ERFA does not
   have): Rx(eps2) P Rx(-eps1).  What is left is rounding: at most 5.6e-16
   over 200000 random pairs between 1000 and 3000.  A spin by the wrong
   epoch's obliquity or in the wrong sense moves elements by 1e-7 or
   more. */
TEST(EclipticPrecession, AgreesWithErfaPrec76TurnedToTheEcliptic)
{
   const EpochPair pairs[] = {
      { 2000., 2100. }, { 2100., 2000. }, { 2000., 1900. },
      { 1950., 2050. }, { 1800., 2200. }, { 2000., 1000. },
      { 1875., 1875.5 },
   };

   for (const EpochPair &p : pairs)
   {
      SCOPED_TRACE(::testing::Message() << p.t1 << " to " << p.t2
                                        << ", ERFA eraPrec76 and eraRx");
      double m[9], want[3][3];

      EXPECT_EQ(setup_ecliptic_precession(m, p.t1, p.t2), 0);
      eraIr(want);
      eraRx(-mean_obliquity((p.t1 - 2000.) / 100.), want);
      double zeta, z, theta;
      eraPrec76(epoch_jd(p.t1), 0., epoch_jd(p.t2), 0., &zeta, &z, &theta);
      eraRz(-zeta, want);
      eraRy(theta, want);
      eraRz(-z, want);
      eraRx(mean_obliquity((p.t2 - 2000.) / 100.), want);
      for (int k = 0; k < 9; k++)
         EXPECT_NEAR(m[k], want[k / 3][k % 3], 1e-12) << "element " << k;
   }
}

/* The reverse matrix is the transpose of the same precession, spun by the
   same two obliquities in the other order; only the rounding of the spins
   differs: at most 3.3e-16 measured over 200000 random pairs between 1000
   and 3000. */
TEST(EclipticPrecession, SameEpochIsIdentityAndReverseIsTranspose)
{
   double m[9], identity[9];

   set_identity_matrix(identity);
   setup_ecliptic_precession(m, 2000., 2000.);
   for (int k = 0; k < 9; k++)
      EXPECT_NEAR(m[k], identity[k], 1e-16) << "2000 to 2000, element " << k;

   const EpochPair pairs[] = { { 2000., 2100. }, { 1950., 1875. },
                               { 1800., 2200. } };
   for (const EpochPair &p : pairs)
   {
      SCOPED_TRACE(::testing::Message() << p.t1 << " to " << p.t2);
      double fwd[9], back[9], fwd_t[9];

      setup_ecliptic_precession(fwd, p.t1, p.t2);
      setup_ecliptic_precession(back, p.t2, p.t1);
      transpose(fwd, fwd_t);
      for (int k = 0; k < 9; k++)
         EXPECT_NEAR(back[k], fwd_t[k], 4.5e-16) << "element " << k;
   }
}

/* The J2000.0 equinox, ecliptic longitude and latitude 0, referred to the
   ecliptic and equinox of 2100.  Its longitude is the general precession
   in a century, p_A = 5029.0966" T + 1.11113" T^2 = 5030.2077" (Lieske et
   al. 1977, IAU 1976; Laskar's obliquity moves it by 0.0005"); its
   latitude, 4.3917", from ERFA's eraPrec76 turned by Laskar's obliquities
   of 2000 and 2100 summed exactly.  The longitude goes in and comes out
   with its ordinary sign, and backward 1 brings it home. */
TEST(EclipticPrecession, J2000EquinoxOverACentury)
{
   const double arcsec = ERFA_DAS2R;
   const double in[2] = { 0., 0. };
   double m[9], out[2], back[2];

   setup_ecliptic_precession(m, 2000., 2100.);
   precess_ra_dec(m, out, in, 0);
   EXPECT_NEAR(out[0], 5030.2077 * arcsec, 0.002 * arcsec);
   EXPECT_NEAR(out[1], 4.3917 * arcsec, 0.0001 * arcsec);
   precess_ra_dec(m, back, out, 1);
   EXPECT_NEAR(back[0], 0., 1e-15);
   EXPECT_NEAR(back[1], 0., 1e-15);
}

/* The spins change the caller's matrix only: the precession cache must
   still serve the plain equatorial matrix of the same pair afterwards, in
   either direction. */
TEST(EclipticPrecession, LeavesTheEquatorialCacheAlone)
{
   const EpochPair pairs[] = { { 2000., 1900. }, { 1900., 2000. } };

   for (const EpochPair &p : pairs)
   {
      SCOPED_TRACE(::testing::Message() << p.t1 << " to " << p.t2);
      double before[9], ecliptic[9], after[9];

      setup_precession(before, p.t1, p.t2);
      setup_ecliptic_precession(ecliptic, p.t1, p.t2);
      setup_precession(after, p.t1, p.t2);
      EXPECT_EQ(memcmp(before, after, sizeof(after)), 0);
   }
}

}  // namespace
