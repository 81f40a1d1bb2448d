/* per_thread_bench.cpp: what the per-thread caches cost.

   The library keeps its caches per thread (thread_local; in the shared
   library with the initial-exec model).  This benchmark times the calls
   that read and write them on every call: precess_pt with its matrix
   served by the cache, mean_obliquity when the cache serves it and when t
   changes on every call, and day_to_dmy under code 7, which remembers the
   intercalary month.  Each is timed four ways in one run:

     archive/per_thread   libastro.a, linked in
     archive/plain        the same sources built with plain statics
                          (ASTRO_THREAD_LOCAL empty), their symbols
                          renamed plain_* by objcopy, linked in
     shared/per_thread    libastro.so, loaded with dlopen
     shared/plain         the same sources built as a shared library with
                          plain statics, loaded with dlopen (RTLD_LOCAL
                          keeps the two apart)

   The repetitions run in random order, interleaved, and at the end the
   median of each per-thread row is divided by the median of its plain row
   from the same run.  Only these same-run ratios mean anything: from one
   run to the next the times on this machine move by far more than the 5 %
   the ratios are held to.  Code 7 reads the real table in
   SHARED_DATA_DIR/chinese and is skipped without it. */

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <stdint.h>
#include <stdio.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "astro.h"

/* The plain archive's functions, as objcopy renamed them. */
extern "C" decltype(precess_pt) plain_precess_pt;
extern "C" decltype(mean_obliquity) plain_mean_obliquity;
extern "C" decltype(day_to_dmy) plain_day_to_dmy;
extern "C" decltype(set_chinese_calendar_data)
      plain_set_chinese_calendar_data;

namespace {

using precess_pt_function = decltype(&precess_pt);
using mean_obliquity_function = decltype(&mean_obliquity);
using day_to_dmy_function = decltype(&day_to_dmy);
using set_chinese_calendar_data_function =
      decltype(&set_chinese_calendar_data);

/* One build of the library: the functions timed, and the one that
   installs its Chinese table. */
struct Library
{
   precess_pt_function precess_pt;
   mean_obliquity_function mean_obliquity;
   day_to_dmy_function day_to_dmy;
   set_chinese_calendar_data_function set_chinese_calendar_data;
};

/* constexpr: the compiler calls the archives' functions directly, as a
   program linked with them does.  The shared libraries' are called
   through the addresses dlsym gives, as through a PLT. */
constexpr Library archive_per_thread = {
   precess_pt, mean_obliquity, day_to_dmy, set_chinese_calendar_data
};
constexpr Library archive_plain = {
   plain_precess_pt, plain_mean_obliquity, plain_day_to_dmy,
   plain_set_chinese_calendar_data
};
Library shared_per_thread, shared_plain;

/* Fills *library from the shared library at path; false if it cannot. */
bool load(const char *path, Library *library)
{
   void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);

   if (handle == nullptr)
   {
      fprintf(stderr, "%s\n", dlerror());
      return false;
   }
   library->precess_pt = (precess_pt_function)dlsym(handle, "precess_pt");
   library->mean_obliquity =
         (mean_obliquity_function)dlsym(handle, "mean_obliquity");
   library->day_to_dmy = (day_to_dmy_function)dlsym(handle, "day_to_dmy");
   library->set_chinese_calendar_data =
         (set_chinese_calendar_data_function)dlsym(
               handle, "set_chinese_calendar_data");
   return library->precess_pt && library->mean_obliquity
          && library->day_to_dmy && library->set_chinese_calendar_data;
}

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
const int count = 4096;

const int32_t *chinese_days()
{
   static int32_t days[count];

   if (days[0] == 0)
   {
      uint32_t state = 12345;

      for (int32_t &day : days)
      {
         state = state * 1664525u + 1013904223u;   /* Numerical Recipes */
         day = 2415051 + (int32_t)(state % (2488109u - 2415051u));
      }
   }
   return days;
}

template <const Library &library>
void BM_precess_pt(benchmark::State &state)
{
   double pos[2] = { -0.6624, 0.3 };

   for (auto _ : state)
   {
      double out[2];

      library.precess_pt(out, pos, 2000., 1900.);
      benchmark::DoNotOptimize(out);
      pos[1] += 1e-9;
   }
}

template <const Library &library>
void BM_mean_obliquity_cached(benchmark::State &state)
{
   for (auto _ : state)
      benchmark::DoNotOptimize(library.mean_obliquity(0.25));
}

template <const Library &library>
void BM_mean_obliquity_new_t(benchmark::State &state)
{
   double t = 0.25;

   for (auto _ : state)
   {
      benchmark::DoNotOptimize(library.mean_obliquity(t));
      t += 1e-9;
   }
}

template <const Library &library>
void BM_day_to_dmy_chinese(benchmark::State &state)
{
   if (chinese_table().empty())
   {
      state.SkipWithError("no Chinese calendar table in SHARED_DATA_DIR");
      return;
   }
   library.set_chinese_calendar_data(chinese_table().data());
   const int32_t *days = chinese_days();
   unsigned k = 0;

   for (auto _ : state)
   {
      int day, month;
      int32_t year;

      library.day_to_dmy(days[k], &day, &month, &year, CALENDAR_CHINESE);
      benchmark::DoNotOptimize(day);
      benchmark::DoNotOptimize(month);
      benchmark::DoNotOptimize(year);
      k = (k + 1) & (count - 1);
   }
}

/* The names registered, each in the four builds. */
std::vector<std::string> timed;

const char *const kinds[] = { "archive", "shared" };

/* Registers name/archive/per_thread, name/archive/plain,
   name/shared/per_thread and name/shared/plain, in that order. */
void register_builds(
      const char *name,
      std::initializer_list<void (*)(benchmark::State &)> builds)
{
   int k = 0;

   timed.push_back(name);
   for (auto build : builds)
   {
      const std::string full = std::string(name) + "/" + kinds[k / 2]
                               + ((k % 2 == 0) ? "/per_thread" : "/plain");

      benchmark::RegisterBenchmark(full.c_str(), build);
      k++;
   }
}

#define REGISTER_BUILDS(name, bm)                                          \
   register_builds(name, { bm<archive_per_thread>, bm<archive_plain>,      \
                           bm<shared_per_thread>, bm<shared_plain> })

/* Prints the runs as usual and keeps the CPU-time median of each, then
   the same-run ratios of per-thread to plain. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
   RatioReporter()
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
   {
   }

   void ReportRuns(const std::vector<Run> &runs) override
   {
      for (const Run &run : runs)
         if (run.run_type == Run::RT_Aggregate
             && run.aggregate_name == "median" && !run.error_occurred)
            medians_[run.run_name.str()] = run.GetAdjustedCPUTime();
      ConsoleReporter::ReportRuns(runs);
   }

   void Finalize() override
   {
      ConsoleReporter::Finalize();
      printf("\nper-thread / plain, medians of this run:\n");
      for (const std::string &name : timed)
      {
         printf("  %-24s", name.c_str());
         for (const char *kind : kinds)
         {
            const std::string row = name + "/" + kind;
            const auto per_thread = medians_.find(row + "/per_thread");
            const auto plain = medians_.find(row + "/plain");

            if (per_thread == medians_.end() || plain == medians_.end())
               printf("  %s: -    ", kind);
            else
               printf("  %s: %.3f", kind, per_thread->second / plain->second);
         }
         printf("\n");
      }
   }

private:
   std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char **argv)
{
   if (!load(ASTRO_SHARED_LIBRARY, &shared_per_thread)
       || !load(ASTRO_PLAIN_SHARED_LIBRARY, &shared_plain))
      return 1;
   REGISTER_BUILDS("precess_pt", BM_precess_pt);
   REGISTER_BUILDS("mean_obliquity_cached", BM_mean_obliquity_cached);
   REGISTER_BUILDS("mean_obliquity_new_t", BM_mean_obliquity_new_t);
   REGISTER_BUILDS("day_to_dmy_chinese", BM_day_to_dmy_chinese);

   /* Interleaved repetitions by default, some 40 s in all; flags given on
      the command line come later and win. */
   std::vector<char *> args = { argv[0] };
   char repetitions[] = "--benchmark_repetitions=20";
   char min_time[] = "--benchmark_min_time=0.1";
   char interleaving[] = "--benchmark_enable_random_interleaving=true";
   char aggregates[] = "--benchmark_report_aggregates_only=true";

   args.insert(args.end(), { repetitions, min_time, interleaving,
                             aggregates });
   args.insert(args.end(), argv + 1, argv + argc);
   int count = (int)args.size();

   benchmark::Initialize(&count, args.data());
   RatioReporter reporter;

   benchmark::RunSpecifiedBenchmarks(&reporter);
   benchmark::Shutdown();
   return 0;
}
