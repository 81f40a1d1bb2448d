/* alt_az_bench.cpp: a J2000 position to galactic coordinates per call,
   beside ERFA's eraIcrs2g doing the same job.  Target: ra_dec_to_galactic
   in at most 0.8 of ERFA's time. */

#include <benchmark/benchmark.h>
#include <erfa.h>

#include "astro.h"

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
