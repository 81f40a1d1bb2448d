/* Tests of the horizon conversions: full_ra_dec_to_alt_az and
   full_alt_az_to_ra_dec.

   The independent reference is ERFA doing the same chain: eraPmat76
   (precession to the date), eraGmst82 (mean sidereal time), eraNut80 and
   eraObl80 (equation of the equinoxes), eraHd2ae and eraAe2hd (the
   horizon triangle).  Meridian cases come from plain geometry: there the
   altitude is pi/2 minus the distance of the declination from the
   latitude.  Round trips are checked against the shift by the equation of
   the equinoxes that only the forward direction applies. */

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <initializer_list>

#include "astro.h"

namespace {

const double kPi = ERFA_DPI, kHalfPi = ERFA_DPI / 2., kTwoPi = ERFA_D2PI;
const double kJ2000 = ERFA_DJ00;

/* Mean sidereal time at J2000.0, 280.46061837 degrees (IAU 1982), and the
   equation of the equinoxes there: delta psi of the 63-term series at
   T = 0, -13.9231527 arc-seconds (Meeus Table 22.A, summed on its own),
   times the fixed cos(epsilon) 0.917482. */
const double kGmstJ2000 = 4.894961212735792;
const double kEqEqJ2000 = -13.9231527 * 0.917482 * ERFA_DAS2R;

struct Site
{
   const char *name;
   double lon, lat;
};

/* The last four lie in the pole branch (cos lat < 1e-5), two of them
   exactly at a pole, where only the branch is defined. */
const Site kSites[] = {
   { "equator", 0.3, 0. },
   { "mid-latitude north", -1.2, 0.7 },
   { "mid-latitude south", 2.0, -0.6 },
   { "5e-6 from the north pole", 0.5, kHalfPi - 5e-6 },
   { "5e-6 from the south pole", -2.5, -(kHalfPi - 5e-6) },
   { "north pole", 1.0, kHalfPi },
   { "south pole", -1.0, -kHalfPi },
};

/* 1600, J2000.0, 1900, 2023, 2400. */
const double kDates[] = { 2305447.5, kJ2000, 2415020.3, 2460000.7,
                          2597641.5 };

/* cos(lat) for a site in the pole branch (cos lat < 1e-5), which takes
   the site to be at the pole: the size of that approximation.  0 for the
   others. */
double pole_offset(const Site &site)
{
   const double cos_lat = std::cos(site.lat);

   return cos_lat < 1e-5 ? cos_lat : 0.;
}

/* Calls f(ra, dec) on a grid of J2000 positions over the whole sky. */
template <class F>
void for_each_position(F f)
{
   for (double ra = 0.05; ra < kTwoPi; ra += 0.37)
      for (double dec = -1.5; dec < 1.5; dec += 0.23)
         f(ra, dec);
}

/* ERFA's direction of date (right ascension eastward) of a J2000
   position, and the precession matrix used. */
void erfa_of_date(double jd, double ra, double dec, double rp[3][3],
                  double *ra_date, double *dec_date)
{
   double v[3], w[3];

   eraPmat76(jd, 0., rp);
   eraS2c(ra, dec, v);
   eraRxp(rp, v, w);
   eraC2s(w, ra_date, dec_date);
}

/* J2000 direction of a direction of date, through the transpose of rp. */
void erfa_to_j2000(double rp[3][3], double ra_date, double dec_date,
                   double *ra, double *dec)
{
   double v[3], w[3];

   eraS2c(ra_date, dec_date, w);
   eraTrxp(rp, w, v);
   eraC2s(v, ra, dec);
}

/* ---------------------------------------------------------------------
   Forward direction
   --------------------------------------------------------------------- */

/* At J2000.0 nothing is precessed, and a right ascension equal to the
   local apparent sidereal time puts the object on the meridian: at
   latitude 0.7 an object at declination 0.3 culminates 0.4 south of the
   zenith (azimuth 0 from the south), one at 1.2 lies 0.5 north of it
   (azimuth +-pi).  The azimuth tolerance is what the clamped arc cosine
   makes of rounding near the meridian, about sqrt(2 x 4e-16). */
TEST(FullRaDecToAltAz, OnTheMeridianAtJ2000)
{
   struct Case
   {
      double dec;
      double alt;         /* pi/2 - |dec - lat| */
      double az_abs;      /* |azimuth| */
   };
   const Case cases[] = {
      { 0.3, kHalfPi - 0.4, 0. },
      { 1.2, kHalfPi - 0.5, kPi },
   };
   const double site[2] = { 0., 0.7 };
   const double neg_last = -(kGmstJ2000 + kEqEqJ2000);

   ASSERT_NEAR(neg_last, -4.894899281463088, 1e-12);
   for (const Case &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "declination " << c.dec);
      const double j2000[2] = { neg_last, c.dec };
      double alt_az[2], of_date[2], h;

      full_ra_dec_to_alt_az(j2000, alt_az, of_date, site, kJ2000, &h);
      EXPECT_NEAR(alt_az[1], c.alt, 1e-12);
      EXPECT_NEAR(std::fabs(alt_az[0]), c.az_abs, 1e-7);
      EXPECT_NEAR(h, 0., 1e-12);
      EXPECT_EQ(of_date[0], j2000[0]);
      EXPECT_EQ(of_date[1], j2000[1]);
   }
}

/* With the negated hour angle exactly 0 (sin h = 0) the azimuth takes the
   negative side: -pi north of the zenith, -0 (or a hair below) south of it.
   To make h exactly 0 the input is built so that every step of the
   forward chain is exact: the site's longitude makes sidereal time plus
   longitude exactly 2^-13, and the right ascension is 2^-13 plus the
   equation of the equinoxes, an exact sum at these sizes. */
TEST(FullRaDecToAltAz, ExactlyOnTheMeridianTakesTheNegativeSide)
{
   struct Case
   {
      const char *name;
      double dec;
      double az_min, az_max;
   };
   const Case cases[] = {
      { "north of the zenith", 1.2, -kPi, -kPi },
      { "south of the zenith", 0.3, -1e-7, 0. },
   };
   const double c = std::ldexp(1., -13);
   double d_lon;

   nutation(0., &d_lon, nullptr);
   const double eq_eq = ((d_lon * 0.917482) * 0.017453292519943295) / 3600.;
   const double site[2] = { c - green_sidereal_time(kJ2000), 0.7 };

   for (const Case &cs : cases)
   {
      SCOPED_TRACE(cs.name);
      const double j2000[2] = { -(c + eq_eq), cs.dec };
      double alt_az[2], h;

      full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site, kJ2000, &h);
      ASSERT_EQ(h, 0.) << "the input no longer gives an exact 0";
      EXPECT_GE(alt_az[0], cs.az_min);
      EXPECT_LE(alt_az[0], cs.az_max);
   }
}

/* The reported negated hour angle is brought into [-pi, pi] whatever the
   input's turn; the azimuth and the altitude have their intervals too. */
TEST(FullRaDecToAltAz, ResultsWithinTheirIntervals)
{
   for (const Site &site : kSites)
      for (double jd : { kJ2000, 2460000.7 })
         for (double neg_ra = -20.; neg_ra <= 20.; neg_ra += 0.0123)
         {
            const double j2000[2] = { neg_ra, 0.4 };
            const double site_pair[2] = { site.lon, site.lat };
            double alt_az[2], h;

            full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site_pair, jd, &h);
            if (std::fabs(h) > kPi || std::fabs(alt_az[0]) > kPi
                || std::fabs(alt_az[1]) > kHalfPi)
            {
               ADD_FAILURE() << site.name << ", JD " << jd << ", element 0 "
                             << neg_ra << ": h " << h << ", azimuth "
                             << alt_az[0] << ", altitude " << alt_az[1];
               return;
            }
         }
}

/* ERFA's chain, with the equation of the equinoxes as delta psi times the
   cosine of eraObl80's obliquity, against ours: our nutation is within
   0.01 arc-second of eraNut80, our cos(epsilon) fixed at 0.917482 costs
   at most 0.0065 arc-second over 1600 to 2400, and the sidereal times
   part by up to 0.002 arc-second there: 1e-7 rad covers the sum
   (measured: 1.9e-8).
   Compared as directions on the sky, so that the azimuth near the zenith
   does not matter; ERFA's azimuth is from the north through east, ours
   from the south through west.  In the pole branch the site is taken to
   be at the pole, which moves a direction by up to cos(latitude). */
TEST(FullRaDecToAltAz, AgreesWithErfaChainFrom1600To2400)
{
   for (const Site &site : kSites)
      for (double jd : kDates)
      {
         SCOPED_TRACE(::testing::Message() << site.name << ", JD " << jd);
         const double site_pair[2] = { site.lon, site.lat };
         const double tol = 1e-7 + pole_offset(site);
         double d_psi, d_eps;

         eraNut80(jd, 0., &d_psi, &d_eps);
         const double last = eraGmst82(jd, 0.) + site.lon
                             + d_psi * std::cos(eraObl80(jd, 0.));
         int failures = 0;

         for_each_position([&](double ra, double dec) {
            const double j2000[2] = { -ra, dec };
            double alt_az[2], rp[3][3], ra_date, dec_date, az, el;

            full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site_pair, jd,
                                  nullptr);
            erfa_of_date(jd, ra, dec, rp, &ra_date, &dec_date);
            eraHd2ae(last - ra_date, dec_date, site.lat, &az, &el);
            const double sep = eraSeps(alt_az[0], alt_az[1], az - kPi, el);

            if (sep > tol && failures++ < 3)
               ADD_FAILURE() << "J2000 (" << ra << ", " << dec
                             << "): azimuth " << alt_az[0] << ", altitude "
                             << alt_az[1] << " against ERFA's "
                             << az - kPi << ", " << el << ", " << sep
                             << " rad apart";
         });
      }
}

/* A null J2000 position means the position of date is given in of_date:
   the result is that of the full call that produced it, bit for bit, and
   of_date is left as it was.  With of_date null too there is no position,
   and the outputs say so with NaN. */
TEST(FullRaDecToAltAz, NullJ2000Position)
{
   const double site[2] = { -1.2, 0.7 }, jd = 2460000.7;
   const double j2000[2] = { -2.1, 0.35 };
   double want_alt_az[2], of_date[2], want_h;

   full_ra_dec_to_alt_az(j2000, want_alt_az, of_date, site, jd, &want_h);
   const double given[2] = { of_date[0], of_date[1] };
   double alt_az[2], h;

   full_ra_dec_to_alt_az(nullptr, alt_az, of_date, site, jd, &h);
   EXPECT_EQ(alt_az[0], want_alt_az[0]);
   EXPECT_EQ(alt_az[1], want_alt_az[1]);
   EXPECT_EQ(h, want_h);
   EXPECT_EQ(of_date[0], given[0]);
   EXPECT_EQ(of_date[1], given[1]);

   full_ra_dec_to_alt_az(nullptr, alt_az, nullptr, site, jd, &h);
   EXPECT_TRUE(std::isnan(alt_az[0]));
   EXPECT_TRUE(std::isnan(alt_az[1]));
   EXPECT_TRUE(std::isnan(h));
}

/* ---------------------------------------------------------------------
   Reverse direction
   --------------------------------------------------------------------- */

/* ERFA's eraAe2hd, mean sidereal time from eraGmst82 and eraPmat76
   transposed, against ours.  The sidereal times drift apart by up to
   9.4e-9 rad at the ends of 1600 to 2400 (the rounding of the published
   daily rate; see the sidereal time tests): measured 9.5e-9 in all, hence
   1.5e-8.  The pole branch as in the forward test. */
TEST(FullAltAzToRaDec, AgreesWithErfaChainFrom1600To2400)
{
   for (const Site &site : kSites)
      for (double jd : kDates)
      {
         SCOPED_TRACE(::testing::Message() << site.name << ", JD " << jd);
         const double site_pair[2] = { site.lon, site.lat };
         const double tol = 1.5e-8 + pole_offset(site);
         const double gmst = eraGmst82(jd, 0.);
         double rp[3][3];
         int failures = 0;

         eraPmat76(jd, 0., rp);
         for (double az = 0.1; az < kTwoPi; az += 0.29)
            for (double alt = -1.5; alt < 1.5; alt += 0.17)
            {
               const double alt_az[2] = { az, alt };
               double j2000[2], ha, dec_date, ra, dec;

               full_alt_az_to_ra_dec(j2000, alt_az, jd, site_pair);
               eraAe2hd(az, alt, site.lat, &ha, &dec_date);
               erfa_to_j2000(rp, gmst + site.lon - ha, dec_date, &ra, &dec);
               const double sep = eraSeps(-j2000[0], j2000[1], ra, dec);

               if (sep > tol && failures++ < 3)
                  ADD_FAILURE() << "azimuth " << az << ", altitude " << alt
                                << ": J2000 (" << -j2000[0] << ", "
                                << j2000[1] << ") against ERFA's (" << ra
                                << ", " << dec << "), " << sep
                                << " rad apart";
            }
      }
}

/* An altitude past the zenith or the nadir is the point half a turn round
   at the altitude folded back.  pi - (pi/2 + 0.2) need not round to the
   same double as pi/2 - 0.2, hence a tolerance of a few units in the last
   place. */
TEST(FullAltAzToRaDec, AltitudePastZenithOrNadirFoldsBack)
{
   struct Case
   {
      const char *name;
      double given[2];     /* azimuth, altitude */
      double same[2];
   };
   const double z = 0.8;
   const Case cases[] = {
      { "past the zenith", { z, kHalfPi + 0.2 }, { z + kPi, kHalfPi - 0.2 } },
      { "past the nadir", { z, -kHalfPi - 0.2 },
        { z - kPi, -kHalfPi + 0.2 } },
   };
   const double site[2] = { -1.2, 0.7 }, jd = 2460000.7;

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.name);
      double got[2], want[2];

      full_alt_az_to_ra_dec(got, c.given, jd, site);
      full_alt_az_to_ra_dec(want, c.same, jd, site);
      EXPECT_NEAR(got[0], want[0], 1e-14);
      EXPECT_NEAR(got[1], want[1], 1e-14);
   }
}

/* ---------------------------------------------------------------------
   Round trips: forward, azimuth + pi, reverse
   --------------------------------------------------------------------- */

/* Only the forward direction applies the equation of the equinoxes, so
   the right ascension of date comes back smaller by it; the declination
   of date comes back unchanged.  At J2000.0 nothing is precessed and
   element 0 (minus the right ascension) comes back larger by the
   equation, that is 6.19313e-5 rad smaller, up to whole turns.  At other
   dates the same shift of the right ascension of date is taken through
   ERFA's precession back to J2000.0, with the equation from our own
   nutation (tested above against ERFA), and the two J2000 directions are
   compared.

   Off the meridian the conversions keep 1e-11 rad (measured: below 5e-13
   in right ascension times cos(dec), 2e-14 in declination).  Near the
   meridian the clamped arc cosine loses half the digits; positions within
   0.05 rad of it are left to the meridian round trip below.  In the pole
   branch the site is taken to be at the pole in both directions, which
   returns the declination of date off by up to cos^2(lat) tan(dec), the
   second-order error of that approximation (2.5e-11 tan(dec) at 5e-6
   from the pole). */
TEST(HorizonRoundTrip, ShiftedByTheEquationOfTheEquinoxes)
{
   for (const Site &site : kSites)
      for (double jd : kDates)
      {
         SCOPED_TRACE(::testing::Message() << site.name << ", JD " << jd);
         const double site_pair[2] = { site.lon, site.lat };
         const double offset = pole_offset(site);
         double d_lon;

         nutation((jd - kJ2000) / 36525., &d_lon, nullptr);
         const double eq_eq = d_lon * 0.917482 * ERFA_DAS2R;
         int failures = 0;

         for_each_position([&](double ra, double dec) {
            const double start[2] = { -ra, dec };
            double alt_az[2], of_date[2], h, back[2];

            full_ra_dec_to_alt_az(start, alt_az, of_date, site_pair, jd, &h);
            if (std::fabs(std::sin(h)) < std::sin(0.05))
               return;
            const double reverse[2] = { alt_az[0] + kPi, alt_az[1] };

            full_alt_az_to_ra_dec(back, reverse, jd, site_pair);
            const double pole_err = offset * offset
                                    * std::fabs(std::tan(of_date[1]));
            bool ok;

            if (jd == kJ2000)
            {
               const double ra_err = std::remainder(back[0]
                                                    - (start[0] + kEqEqJ2000),
                                                    kTwoPi);

               ok = std::fabs(back[1] - dec) <= 1e-12 + pole_err
                    && std::fabs(ra_err) <= 1e-11;
            }
            else
            {
               double rp[3][3], ra_date, dec_date, want_ra, want_dec;

               erfa_of_date(jd, ra, dec, rp, &ra_date, &dec_date);
               erfa_to_j2000(rp, ra_date - eq_eq, dec_date, &want_ra,
                             &want_dec);
               ok = eraSeps(-back[0], back[1], want_ra, want_dec)
                    <= 1e-11 + pole_err;
            }
            if (!ok && failures++ < 3)
               ADD_FAILURE() << "J2000 (" << ra << ", " << dec
                             << ") came back as (" << -back[0] << ", "
                             << back[1] << ")";
         });
      }
}

/* The case that motivates the wider tolerance: on the meridian the
   azimuth is found from an arc cosine of a number within rounding of -1
   or 1, and a rounding error of 4e-16 there becomes about 3e-8 rad. */
TEST(HorizonRoundTrip, OnTheMeridianWithinTheArcCosineRounding)
{
   const double site[2] = { 0., 0.7 };
   const double decs[] = { 0.3, 1.2, -0.5 };

   for (double dec : decs)
   {
      SCOPED_TRACE(::testing::Message() << "declination " << dec);
      const double start[2] = { -(kGmstJ2000 + kEqEqJ2000), dec };
      double alt_az[2], back[2];

      full_ra_dec_to_alt_az(start, alt_az, nullptr, site, kJ2000, nullptr);
      const double reverse[2] = { alt_az[0] + kPi, alt_az[1] };

      full_alt_az_to_ra_dec(back, reverse, kJ2000, site);
      EXPECT_NEAR(std::remainder(back[0] - (start[0] + kEqEqJ2000), kTwoPi),
                  0., 1e-7);
      EXPECT_NEAR(back[1], dec, 1e-12);
   }
}

/* Passed back without adding pi, the forward azimuth names the point at
   the same altitude on the opposite side.  Both reverse conversions use
   the same sidereal time and precession, so the separation of the two
   results is exactly that of two horizon points half a turn apart at
   altitude a: pi - 2|a|, over the zenith or the nadir.  Measured: 1e-13,
   and 4e-10 in the pole branch, whose altitude is for the true latitude
   and whose azimuth is for the pole. */
TEST(HorizonRoundTrip, UnchangedAzimuthNamesTheOppositePoint)
{
   for (const Site &site : kSites)
   {
      SCOPED_TRACE(site.name);
      const double site_pair[2] = { site.lon, site.lat };
      const double jd = 2415020.3;

      for_each_position([&](double ra, double dec) {
         const double start[2] = { -ra, dec };
         double alt_az[2], object[2], opposite[2];

         full_ra_dec_to_alt_az(start, alt_az, nullptr, site_pair, jd, nullptr);
         const double reverse[2] = { alt_az[0] + kPi, alt_az[1] };

         full_alt_az_to_ra_dec(object, reverse, jd, site_pair);
         full_alt_az_to_ra_dec(opposite, alt_az, jd, site_pair);
         const double sep = eraSeps(-object[0], object[1], -opposite[0],
                                    opposite[1]);

         EXPECT_NEAR(sep, kPi - 2. * std::fabs(alt_az[1]), 1e-9)
               << "J2000 (" << ra << ", " << dec << ")";
      });
   }
}

}  // namespace
