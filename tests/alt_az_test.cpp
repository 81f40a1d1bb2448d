/* Tests of the galactic and supergalactic conversions: ra_dec_to_galactic,
   galactic_to_ra_dec, ra_dec_to_supergalactic, supergalactic_to_ra_dec
   and their matrices.  (precess_pt, also in alt_az.cpp, is tested with
   the rest of precession.)

   References: ERFA's eraIcrs2g and eraG2icrs for the galactic frame; the
   published defining directions of both frames; for the supergalactic
   frame, its defining galactic directions taken to J2000 by eraG2icrs.
   REMEMBER: the frame side is (latitude, longitude), latitude first. */

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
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
