/* js_native_bench.cpp: the native side of bench/js_bench.mjs.  Times the
   loops of js/glue.cpp, compiled natively over libastro.a, on the arrays
   the JavaScript package's batch calls hand to the WebAssembly module:
   COUNT Hebrew dates (day_to_dmy, code 2) and COUNT J2000 positions to
   galactic coordinates.  Prints, for each, the median over ROUNDS runs,
   in nanoseconds per element:
      hebrew_day_to_dmy 31.2
      ra_dec_to_galactic 52.0
   The inputs are those of js_bench.mjs: consecutive day numbers from
   2451545, and positions spread over the sky by a fixed rule. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "astro.h"
#include "glue.h"

static double seconds_now()
{
   timespec t;

   clock_gettime(CLOCK_MONOTONIC, &t);
   return t.tv_sec + t.tv_nsec * 1e-9;
}

/* The median of rounds runs of f, in nanoseconds per element. */
template <typename F>
static double median_ns(int rounds, int count, F f)
{
   std::vector<double> times;

   for (int r = 0; r < rounds; r++)
   {
      const double start = seconds_now();

      f();
      times.push_back((seconds_now() - start) * 1e9 / count);
   }
   std::sort(times.begin(), times.end());
   return times[times.size() / 2];
}

int main(int argc, char **argv)
{
   const int count = argc > 1 ? atoi(argv[1]) : 1000000;
   const int rounds = argc > 2 ? atoi(argv[2]) : 5;
   std::vector<int32_t> n(count), code(count, CALENDAR_HEBREW);
   std::vector<int32_t> day(count), month(count), year(count);
   std::vector<double> ra(count), dec(count), lon(count), lat(count);

   for (int i = 0; i < count; i++)
   {
      n[i] = 2451545 + i;
      /* As js_bench.mjs spreads them: RA over the turn, Dec over
         -pi/2 to pi/2, by golden-ratio steps. */
      ra[i] = 6.283185307179586 * ((i * 0.6180339887498949)
                                   - (long)(i * 0.6180339887498949));
      dec[i] = 3.141592653589793 * ((i * 0.7548776662466927)
                                    - (long)(i * 0.7548776662466927) - 0.5);
   }
   const double hebrew = median_ns(rounds, count, [&] {
      js_day_to_dmy(n.data(), code.data(), day.data(), month.data(),
                    year.data(), count);
   });
   const double galactic = median_ns(rounds, count, [&] {
      js_ra_dec_to_galactic(ra.data(), dec.data(), lon.data(), lat.data(),
                            count);
   });
   printf("hebrew_day_to_dmy %.2f\nra_dec_to_galactic %.2f\n", hebrew,
          galactic);
   return 0;
}
