/* per_thread_bench.cpp: what the per-thread caches cost.

   The library keeps its caches per thread (thread_local; in the shared
   library with the initial-exec model).  This benchmark times the calls
   that read or write them on every call: precess_pt with its matrix
   served by the cache, mean_obliquity when the cache serves it and when t
   changes on every call, nutation when the cache serves it,
   full_ra_dec_to_alt_az at one instant (its instant, the nutation and the
   precession matrix served by the caches), and day_to_dmy under code 7,
   which remembers the intercalary month.  Each runs in four builds of the same sources:

     archive/per_thread   libastro.a, linked in
     archive/plain        the sources built with plain statics
                          (ASTRO_THREAD_LOCAL empty), their symbols renamed
                          plain_* by objcopy, linked in
     shared/per_thread    libastro.so, loaded with dlopen
     shared/plain         the sources built as a shared library with plain
                          statics, loaded with dlopen (RTLD_LOCAL keeps the
                          two apart)

   Each benchmark times a batch of calls through the per-thread build and
   the same batch through the plain one, some 100 microseconds each, the
   order turning every pair, and reports the median over all pairs of
   their ratio (per_thread/plain) with the median time of a call in each.
   Pairs taken so close together see the same machine, whatever else it
   runs: only these same-run ratios mean anything, as from one run to the
   next the times on this machine move by far more than the 5 % the ratios
   are held to.  Code 7 reads the real table in SHARED_DATA_DIR/chinese and
   is skipped without it. */

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "astro.h"

/* The plain archive's functions, as objcopy renamed them. */
extern "C" decltype(precess_pt) plain_precess_pt;
extern "C" decltype(mean_obliquity) plain_mean_obliquity;
extern "C" decltype(nutation) plain_nutation;
extern "C" decltype(full_ra_dec_to_alt_az) plain_full_ra_dec_to_alt_az;
extern "C" decltype(day_to_dmy) plain_day_to_dmy;
extern "C" decltype(set_chinese_calendar_data)
      plain_set_chinese_calendar_data;

namespace {

using precess_pt_function = decltype(&precess_pt);
using mean_obliquity_function = decltype(&mean_obliquity);
using nutation_function = decltype(&nutation);
using full_ra_dec_to_alt_az_function = decltype(&full_ra_dec_to_alt_az);
using day_to_dmy_function = decltype(&day_to_dmy);
using set_chinese_calendar_data_function =
      decltype(&set_chinese_calendar_data);

/* One build of the library: the functions timed, and the one that
   installs its Chinese table. */
struct Library
{
   precess_pt_function precess_pt;
   mean_obliquity_function mean_obliquity;
   nutation_function nutation;
   full_ra_dec_to_alt_az_function full_ra_dec_to_alt_az;
   day_to_dmy_function day_to_dmy;
   set_chinese_calendar_data_function set_chinese_calendar_data;
};

/* The shared library at path, loaded; the program ends if it cannot. */
Library load(const char *path)
{
   void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);

   if (handle == nullptr)
   {
      fprintf(stderr, "%s\n", dlerror());
      exit(1);
   }
   const Library library = {
      (precess_pt_function)dlsym(handle, "precess_pt"),
      (mean_obliquity_function)dlsym(handle, "mean_obliquity"),
      (nutation_function)dlsym(handle, "nutation"),
      (full_ra_dec_to_alt_az_function)dlsym(handle,
                                            "full_ra_dec_to_alt_az"),
      (day_to_dmy_function)dlsym(handle, "day_to_dmy"),
      (set_chinese_calendar_data_function)dlsym(handle,
                                                "set_chinese_calendar_data")
   };

   if (!library.precess_pt || !library.mean_obliquity || !library.nutation
       || !library.full_ra_dec_to_alt_az || !library.day_to_dmy
       || !library.set_chinese_calendar_data)
   {
      fprintf(stderr, "%s lacks a function timed here\n", path);
      exit(1);
   }
   return library;
}

/* constexpr: the archives' functions are called directly, as a program
   linked with them calls them.  The shared libraries' are called through
   the addresses that dlsym gives, as through a PLT. */
constexpr Library archive_per_thread = {
   precess_pt, mean_obliquity, nutation, full_ra_dec_to_alt_az, day_to_dmy,
   set_chinese_calendar_data
};
constexpr Library archive_plain = {
   plain_precess_pt, plain_mean_obliquity, plain_nutation,
   plain_full_ra_dec_to_alt_az, plain_day_to_dmy,
   plain_set_chinese_calendar_data
};
const Library shared_per_thread = load(ASTRO_SHARED_LIBRARY);
const Library shared_plain = load(ASTRO_PLAIN_SHARED_LIBRARY);

/* The real Chinese table, empty if it cannot be read. */
const std::vector<char> &chinese_table()
{
   static const std::vector<char> table = [] {
      std::ifstream file(SHARED_DATA_DIR "/chinese/chinese_1900_2100.bin",
                         std::ios::binary);

      return std::vector<char>(std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>());
   }();
   return table;
}

/* 4096 pseudo-random day numbers from new year 1900 (2415051) to new year
   2100 (2488109) of the Chinese table, as in date_bench.cpp. */
const int day_count = 4096;

const int32_t *chinese_days()
{
   static const std::vector<int32_t> days = [] {
      std::vector<int32_t> filled(day_count);
      uint32_t state = 12345;

      for (int32_t &day : filled)
      {
         state = state * 1664525u + 1013904223u;   /* Numerical Recipes */
         day = 2415051 + (int32_t)(state % (2488109u - 2415051u));
      }
      return filled;
   }();
   return days.data();
}

/* The batches: n calls of one function of one build. */

template <const Library &library>
void precess_pt_calls(int n)
{
   double pos[2] = { -0.6624, 0.3 };

   for (int k = 0; k < n; k++)
   {
      double out[2];

      library.precess_pt(out, pos, 2000., 1900.);
      benchmark::DoNotOptimize(out);
      pos[1] += 1e-9;
   }
}

template <const Library &library>
void mean_obliquity_cached_calls(int n)
{
   for (int k = 0; k < n; k++)
      benchmark::DoNotOptimize(library.mean_obliquity(0.25));
}

template <const Library &library>
void mean_obliquity_new_t_calls(int n)
{
   double t = 0.25;

   for (int k = 0; k < n; k++)
   {
      benchmark::DoNotOptimize(library.mean_obliquity(t));
      t += 1e-9;
   }
}

template <const Library &library>
void nutation_cached_calls(int n)
{
   for (int k = 0; k < n; k++)
   {
      double d_lon, d_obliq;

      library.nutation(0.25, &d_lon, &d_obliq);
      benchmark::DoNotOptimize(d_lon);
      benchmark::DoNotOptimize(d_obliq);
   }
}

/* The stars of precess_pt_calls, at one instant. */
template <const Library &library>
void horizon_one_instant_calls(int n)
{
   const double site[2] = { -1.2, 0.7 };
   double j2000[2] = { -0.6624, 0.3 };

   for (int k = 0; k < n; k++)
   {
      double alt_az[2];

      library.full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site,
                                    2460000.375, nullptr);
      benchmark::DoNotOptimize(alt_az);
      j2000[1] += 1e-9;
   }
}

template <const Library &library>
void day_to_dmy_chinese_calls(int n)
{
   const int32_t *days = chinese_days();

   library.set_chinese_calendar_data(chinese_table().data());
   for (int k = 0; k < n; k++)
   {
      int day, month;
      int32_t year;

      library.day_to_dmy(days[k & (day_count - 1)], &day, &month, &year,
                         CALENDAR_CHINESE);
      benchmark::DoNotOptimize(day);
      benchmark::DoNotOptimize(month);
      benchmark::DoNotOptimize(year);
   }
}

using Batch = void (*)(int n);

double median(std::vector<double> values)
{
   std::nth_element(values.begin(), values.begin() + values.size() / 2,
                    values.end());
   return values[values.size() / 2];
}

/* One pair per iteration: n calls through per_thread and n through plain,
   in turns. */
void BM_per_thread_over_plain(benchmark::State &state, Batch per_thread,
                              Batch plain, int n, bool needs_chinese_table)
{
   if (needs_chinese_table && chinese_table().empty())
   {
      state.SkipWithError("no Chinese calendar table in SHARED_DATA_DIR");
      return;
   }
   std::vector<double> ratios, per_thread_ns, plain_ns;

   per_thread(n);                                /* warm caches, both */
   plain(n);
   for (auto _ : state)
   {
      const bool plain_first = (ratios.size() % 2 == 1);
      double ns[2];                              /* per_thread, plain */

      for (int turn = 0; turn < 2; turn++)
      {
         const int build = (turn == 0) == plain_first ? 1 : 0;
         const auto start = std::chrono::steady_clock::now();

         (build == 0 ? per_thread : plain)(n);
         ns[build] = std::chrono::duration<double, std::nano>(
                           std::chrono::steady_clock::now() - start)
                           .count();
      }
      ratios.push_back(ns[0] / ns[1]);
      per_thread_ns.push_back(ns[0] / n);
      plain_ns.push_back(ns[1] / n);
   }
   state.counters["per_thread/plain"] = median(ratios);
   state.counters["per_thread_ns"] = median(per_thread_ns);
   state.counters["plain_ns"] = median(plain_ns);
}

/* Registers name/archive and name/shared, each run for 2 s of pairs. */
#define REGISTER_PAIRS(name, calls, n, needs_chinese_table)                 \
   const int name##_registered = [] {                                      \
      benchmark::RegisterBenchmark(                                        \
            #name "/archive", BM_per_thread_over_plain,                    \
            calls<archive_per_thread>, calls<archive_plain>, n,            \
            needs_chinese_table)                                           \
            ->MinTime(2.);                                                 \
      benchmark::RegisterBenchmark(                                        \
            #name "/shared", BM_per_thread_over_plain,                     \
            calls<shared_per_thread>, calls<shared_plain>, n,              \
            needs_chinese_table)                                           \
            ->MinTime(2.);                                                 \
      return 0;                                                            \
   }()

/* Batches of some 100 microseconds. */
REGISTER_PAIRS(precess_pt, precess_pt_calls, 2000, false);
REGISTER_PAIRS(mean_obliquity_cached, mean_obliquity_cached_calls, 50000,
               false);
REGISTER_PAIRS(mean_obliquity_new_t, mean_obliquity_new_t_calls, 5000,
               false);
REGISTER_PAIRS(nutation_cached, nutation_cached_calls, 50000, false);
REGISTER_PAIRS(horizon_one_instant, horizon_one_instant_calls, 700, false);
REGISTER_PAIRS(day_to_dmy_chinese, day_to_dmy_chinese_calls, 4096, true);

}  // namespace
