/* precess_bench.cpp: precession per call, beside ERFA doing the same job.

   The converter precesses every catalogue record from J2000.0 to 1900.0
   through precess_pt, whose matrix comes from the cache after the first
   call; ERFA's equivalent builds its matrix once too (eraPmat76, outside
   the loop) and rotates each position with eraS2c, eraRxp and eraC2s. */

#include <benchmark/benchmark.h>
#include <erfa.h>

#include "astro.h"

static void BM_precess_pt(benchmark::State &state)
{
   double pos[2] = { -0.6624, 0.3 };

   for (auto _ : state)
   {
      double out[2];

      precess_pt(out, pos, 2000., 1900.);
      benchmark::DoNotOptimize(out);
      pos[1] += 1e-9;
   }
}
BENCHMARK(BM_precess_pt);

static void BM_erfa_pmat76_rotation(benchmark::State &state)
{
   double matrix[3][3], ra = 0.6624, dec = 0.3;

   eraPmat76(2415020.0, 0.0, matrix);
   for (auto _ : state)
   {
      double v[3], w[3], out_ra, out_dec;

      eraS2c(ra, dec, v);
      eraRxp(matrix, v, w);
      eraC2s(w, &out_ra, &out_dec);
      benchmark::DoNotOptimize(out_ra);
      benchmark::DoNotOptimize(out_dec);
      dec += 1e-9;
   }
}
BENCHMARK(BM_erfa_pmat76_rotation);
