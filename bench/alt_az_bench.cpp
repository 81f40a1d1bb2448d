/* alt_az_bench.cpp: the horizon conversion and its two time-dependent
   parts, and the galactic conversion, per call, beside ERFA doing the
   same job.

   green_sidereal_time against eraGmst82, nutation (both quantities)
   against eraNut80, and full_ra_dec_to_alt_az against the ERFA chain that
   does its work: eraPmat76 and eraRxp (with eraS2c and eraC2s) to precess
   the J2000 position to the date, eraGmst82 and eraNut80 for the apparent
   sidereal time, eraHd2ae for the horizon.  Every call gets a new date,
   so neither side can reuse a matrix or a nutation: our caches miss on
   every call, as ERFA recomputes its matrix.  The dates step through 1990
   to 2010.  One row more converts many stars at one instant, where our
   caches serve, set beside precess_pt (precess_bench.cpp). */

#include <benchmark/benchmark.h>
#include <erfa.h>

#include "astro.h"

static const double jd_start = 2447892.5;      /* 1990 January 1 */
static const double jd_step = 0.0123457;       /* days: 590000 calls in 20 y */

static double next_jd(double jd)
{
   jd += jd_step;
   return jd > jd_start + 7305. ? jd_start : jd;
}

static void BM_green_sidereal_time(benchmark::State &state)
{
   double jd = jd_start;

   for (auto _ : state)
   {
      benchmark::DoNotOptimize(green_sidereal_time(jd));
      jd = next_jd(jd);
   }
}
BENCHMARK(BM_green_sidereal_time);

static void BM_erfa_gmst82(benchmark::State &state)
{
   double jd = jd_start;

   for (auto _ : state)
   {
      benchmark::DoNotOptimize(eraGmst82(jd, 0.));
      jd = next_jd(jd);
   }
}
BENCHMARK(BM_erfa_gmst82);

static void BM_nutation(benchmark::State &state)
{
   double jd = jd_start;

   for (auto _ : state)
   {
      double d_lon, d_obliq;

      nutation((jd - 2451545.) / 36525., &d_lon, &d_obliq);
      benchmark::DoNotOptimize(d_lon);
      benchmark::DoNotOptimize(d_obliq);
      jd = next_jd(jd);
   }
}
BENCHMARK(BM_nutation);

static void BM_erfa_nut80(benchmark::State &state)
{
   double jd = jd_start;

   for (auto _ : state)
   {
      double d_psi, d_eps;

      eraNut80(jd, 0., &d_psi, &d_eps);
      benchmark::DoNotOptimize(d_psi);
      benchmark::DoNotOptimize(d_eps);
      jd = next_jd(jd);
   }
}
BENCHMARK(BM_erfa_nut80);

static void BM_full_ra_dec_to_alt_az(benchmark::State &state)
{
   const double site[2] = { -1.2, 0.7 };
   double jd = jd_start, j2000[2] = { -2.1, 0.35 };

   for (auto _ : state)
   {
      double alt_az[2];

      full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site, jd, nullptr);
      benchmark::DoNotOptimize(alt_az);
      jd = next_jd(jd);
      j2000[1] += 1e-9;
   }
}
BENCHMARK(BM_full_ra_dec_to_alt_az);

/* Many stars at one instant, as a planetarium draws its sky: the jd stays
   and the star changes every call, so the precession matrix, the sidereal
   time and the nutation come from the caches and what is timed is each
   star's own work.  The stars are those of BM_precess_pt, which precesses one at a
   time: the conversion is held to at most three times its time. */
static void BM_full_ra_dec_to_alt_az_one_instant(benchmark::State &state)
{
   const double site[2] = { -1.2, 0.7 }, jd = 2460000.375;
   double j2000[2] = { -0.6624, 0.3 };

   for (auto _ : state)
   {
      double alt_az[2];

      full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site, jd, nullptr);
      benchmark::DoNotOptimize(alt_az);
      j2000[1] += 1e-9;
   }
}
BENCHMARK(BM_full_ra_dec_to_alt_az_one_instant);

static void BM_erfa_alt_az_chain(benchmark::State &state)
{
   const double lon = -1.2, lat = 0.7, cos_eps = 0.917482;
   double jd = jd_start, ra = 2.1, dec = 0.35;

   for (auto _ : state)
   {
      double rp[3][3], v[3], w[3], ra_date, dec_date, d_psi, d_eps, az, el;

      eraPmat76(jd, 0., rp);
      eraS2c(ra, dec, v);
      eraRxp(rp, v, w);
      eraC2s(w, &ra_date, &dec_date);
      eraNut80(jd, 0., &d_psi, &d_eps);
      const double last = eraGmst82(jd, 0.) + lon + d_psi * cos_eps;

      eraHd2ae(last - ra_date, dec_date, lat, &az, &el);
      benchmark::DoNotOptimize(az);
      benchmark::DoNotOptimize(el);
      jd = next_jd(jd);
      dec += 1e-9;
   }
}
BENCHMARK(BM_erfa_alt_az_chain);

/* A J2000 position to galactic coordinates, beside eraIcrs2g. */
static void BM_ra_dec_to_galactic(benchmark::State &state)
{
   double ra = 0.6624, dec = 0.3;

   for (auto _ : state)
   {
      double glat, glon;

      ra_dec_to_galactic(ra, dec, &glat, &glon);
      benchmark::DoNotOptimize(glat);
      benchmark::DoNotOptimize(glon);
      dec += 1e-9;
   }
}
BENCHMARK(BM_ra_dec_to_galactic);

static void BM_erfa_icrs2g(benchmark::State &state)
{
   double ra = 0.6624, dec = 0.3;

   for (auto _ : state)
   {
      double glon, glat;

      eraIcrs2g(ra, dec, &glon, &glat);
      benchmark::DoNotOptimize(glon);
      benchmark::DoNotOptimize(glat);
      dec += 1e-9;
   }
}
BENCHMARK(BM_erfa_icrs2g);
