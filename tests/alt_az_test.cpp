/* Tests of the alt_az source.  First the galactic and supergalactic
   conversions: ra_dec_to_galactic, galactic_to_ra_dec,
   ra_dec_to_supergalactic, supergalactic_to_ra_dec and their matrices.
   (precess_pt, also in alt_az.cpp, is tested with the rest of
   precession.)

   References: ERFA's eraIcrs2g and eraG2icrs for the galactic frame; the
   published defining directions of both frames; for the supergalactic
   frame, its defining galactic directions taken to J2000 by eraG2icrs.
   REMEMBER: the frame side is (latitude, longitude), latitude first. */

/* Then the horizon conversions: full_ra_dec_to_alt_az and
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
#include <vector>

#include "astro.h"

namespace {

struct Direction
{
   double lon, lat;
};

/* A Fibonacci lattice: n directions spread evenly over the sphere, right
   ascension in [0, 2 pi). */
std::vector<Direction> sphere_lattice(int n)
{
   const double golden_angle = ERFA_DPI * (3. - std::sqrt(5.));
   std::vector<Direction> dirs;

   for (int i = 0; i < n; i++)
      dirs.push_back({ std::fmod(i * golden_angle, ERFA_D2PI),
                       std::asin(1. - 2. * (i + 0.5) / n) });
   return dirs;
}

/* ERFA defines the galactic frame in the ICRS from the same published
   pole and centre; the library rotates by the ten-digit matrix printed
   with the Hipparcos catalogue.  The two agree to a few 1e-8 rad (3.6e-8
   measured on a 0.0007 rad grid), except within about 1e-4 rad of a
   pole, where the latitude's arc sine of a not quite unit vector costs up
   to 4.8e-6 rad (see DefiningDirections); no lattice point comes that
   near. */
TEST(Galactic, AgreesWithErfaIcrs2gAndG2icrs)
{
   const double tol = 1e-7;

   for (const Direction &d : sphere_lattice(400))
   {
      SCOPED_TRACE(::testing::Message() << "(" << d.lon << ", " << d.lat
                                        << ")");
      double glat, glon, l, b;

      ra_dec_to_galactic(d.lon, d.lat, &glat, &glon);
      eraIcrs2g(d.lon, d.lat, &l, &b);
      EXPECT_LE(eraSeps(glon, glat, l, b), tol) << "ra_dec_to_galactic";
      EXPECT_LE(std::fabs(glon - d.lon), ERFA_DPI) << "galactic longitude";

      /* The same lattice read as galactic (l, b). */
      double ra, dec, want_ra, want_dec;

      galactic_to_ra_dec(d.lat, d.lon, &ra, &dec);
      eraG2icrs(d.lon, d.lat, &want_ra, &want_dec);
      EXPECT_LE(eraSeps(ra, dec, want_ra, want_dec), tol)
            << "galactic_to_ra_dec";
      EXPECT_LE(std::fabs(ra - d.lon), ERFA_DPI) << "right ascension";
   }
}

/* The J2000 rows of a frame whose pole and origin are given in galactic
   coordinates: x the origin, z the pole, y = z cross x. */
void frame_from_galactic(double origin_l, double origin_b, double pole_l,
                         double pole_b, double rows[3][3])
{
   double ra, dec;

   eraG2icrs(origin_l, origin_b, &ra, &dec);
   eraS2c(ra, dec, rows[0]);
   eraG2icrs(pole_l, pole_b, &ra, &dec);
   eraS2c(ra, dec, rows[2]);
   eraPxp(rows[2], rows[0], rows[1]);
}

/* de Vaucouleurs' supergalactic frame: pole at galactic l = 47.37 deg,
   b = +6.32 deg, origin at l = 137.37 deg, b = 0.  The eight-digit
   matrix and the galactic frame of ERFA agree to a few 1e-8 rad. */
TEST(Supergalactic, AgreesWithDefinitionThroughErfaG2icrs)
{
   const double tol = 1e-7;
   double rows[3][3];

   frame_from_galactic(137.37 * ERFA_DD2R, 0., 47.37 * ERFA_DD2R,
                       6.32 * ERFA_DD2R, rows);
   for (const Direction &d : sphere_lattice(400))
   {
      SCOPED_TRACE(::testing::Message() << "(" << d.lon << ", " << d.lat
                                        << ")");
      double sglat, sglon, v[3], w[3], want_lon, want_lat;

      ra_dec_to_supergalactic(d.lon, d.lat, &sglat, &sglon);
      eraS2c(d.lon, d.lat, v);
      eraRxp(rows, v, w);
      eraC2s(w, &want_lon, &want_lat);
      EXPECT_LE(eraSeps(sglon, sglat, want_lon, want_lat), tol)
            << "ra_dec_to_supergalactic";
      EXPECT_LE(std::fabs(sglon - d.lon), ERFA_DPI) << "longitude";

      double ra, dec, want_ra, want_dec;

      supergalactic_to_ra_dec(d.lat, d.lon, &ra, &dec);
      eraS2c(d.lon, d.lat, v);
      eraTrxp(rows, v, w);
      eraC2s(w, &want_ra, &want_dec);
      EXPECT_LE(eraSeps(ra, dec, want_ra, want_dec), tol)
            << "supergalactic_to_ra_dec";
      EXPECT_LE(std::fabs(ra - d.lon), ERFA_DPI) << "right ascension";
   }
}

/* The defining directions, given to 1e-5 deg (1.7e-7 rad): galactic pole
   RA 192.85948 deg, Dec +27.12825 deg; centre RA 266.40499 deg, Dec
   -28.93617 deg (Hipparcos catalogue, ESA 1997); supergalactic origin RA
   42.31012 deg, Dec +59.52835 deg, pole RA 283.75409 deg, Dec +15.70894
   deg (the galactic definition above taken through the galactic frame).
   Outputs are not reduced to [0, 2 pi): the centre's longitude comes out
   near 2 pi, within pi of its right ascension.  At a pole the longitude
   is not defined and is not checked, and the latitude falls short of
   pi/2 by the arc sine's answer to a row that is not quite a unit vector:
   sqrt(2 (1 - |row|)), 4.8e-6 rad for the galactic pole (norm short by
   1.1e-11) and 6.3e-5 rad for the supergalactic one (2.0e-9). */
TEST(Frames, DefiningDirections)
{
   struct Case
   {
      const char *name;
      void (*to_frame)(double, double, double *, double *);
      double ra_deg, dec_deg;
      double want_lat, want_lon;      /* radians; NaN: not checked */
      double tol;
   };
   const double nan = std::nan("");
   const Case cases[] = {
      { "galactic centre", ra_dec_to_galactic, 266.40499, -28.93617,
        0., ERFA_D2PI, 3e-7 },
      { "north galactic pole", ra_dec_to_galactic, 192.85948, 27.12825,
        ERFA_DPI / 2., nan, 1e-5 },
      { "supergalactic origin", ra_dec_to_supergalactic, 42.31012, 59.52835,
        0., 0., 3e-7 },
      { "supergalactic pole", ra_dec_to_supergalactic, 283.75409, 15.70894,
        ERFA_DPI / 2., nan, 1e-4 },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.name);
      double lat, lon;

      c.to_frame(c.ra_deg * ERFA_DD2R, c.dec_deg * ERFA_DD2R, &lat, &lon);
      EXPECT_NEAR(lat, c.want_lat, c.tol) << "latitude";
      if (!std::isnan(c.want_lon))
      {
         EXPECT_NEAR(lon, c.want_lon, c.tol) << "longitude";
      }
   }
}

/* The reverse direction from frame coordinates whose two angles differ,
   so that swapping latitude and longitude shows.  Right ascension comes
   out within pi of the longitude that went in: -93.595 deg for the
   centre (longitude 0), not 266.405 deg. */
TEST(Frames, FromFrameTakesLatitudeFirst)
{
   struct Case
   {
      const char *name;
      void (*from_frame)(double, double, double *, double *);
      double lat, lon;
      double want_ra_deg, want_dec_deg;
   };
   const Case cases[] = {
      { "galactic centre", galactic_to_ra_dec, 0., 0.,
        266.40499 - 360., -28.93617 },
      { "north galactic pole, l = 1", galactic_to_ra_dec, ERFA_DPI / 2., 1.,
        192.85948, 27.12825 },
      { "supergalactic pole, SGL = 2", supergalactic_to_ra_dec,
        ERFA_DPI / 2., 2., 283.75409, 15.70894 },
   };
   const double tol = 3e-7;

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.name);
      double ra, dec;

      c.from_frame(c.lat, c.lon, &ra, &dec);
      EXPECT_NEAR(ra, c.want_ra_deg * ERFA_DD2R, tol) << "right ascension";
      EXPECT_NEAR(dec, c.want_dec_deg * ERFA_DD2R, tol) << "declination";
   }
}

/* There and back, the outputs of one direction passed as they are to the
   other: the start comes back, right ascension on its own turn, within
   what the matrices' departure from orthonormality allows (1e-10 for the
   galactic matrix, 5e-9 for the supergalactic one, growing as sec(dec) in
   right ascension; measured on a 0.0007 rad grid up to |dec| = 1.4: 5.4e-10
   and 2.8e-8).  Near a frame's pole the arc sine adds its own error, as
   DefiningDirections shows; no lattice point comes that near. */
TEST(Frames, RoundTrip)
{
   struct Frame
   {
      const char *name;
      void (*to_frame)(double, double, double *, double *);
      void (*from_frame)(double, double, double *, double *);
      double tol;
   };
   const Frame frames[] = {
      { "galactic", ra_dec_to_galactic, galactic_to_ra_dec, 1e-8 },
      { "supergalactic", ra_dec_to_supergalactic, supergalactic_to_ra_dec,
        1e-6 },
   };
   std::vector<Direction> starts;

   for (const Direction &d : sphere_lattice(300))
      if (std::fabs(d.lat) <= 1.4)
         starts.push_back(d);
   starts.push_back({ -3., 0.2 });
   starts.push_back({ 8., -1.4 });
   starts.push_back({ -20., 1.4 });
   for (const Frame &f : frames)
      for (const Direction &d : starts)
      {
         SCOPED_TRACE(::testing::Message() << f.name << ", (" << d.lon
                                           << ", " << d.lat << ")");
         double lat, lon, ra, dec;

         f.to_frame(d.lon, d.lat, &lat, &lon);
         f.from_frame(lat, lon, &ra, &dec);
         EXPECT_NEAR(ra, d.lon, f.tol);
         EXPECT_NEAR(dec, d.lat, f.tol);
      }
}

}  // namespace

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
