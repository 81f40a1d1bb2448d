/* reference.cpp: the native side of the equivalence test of the JavaScript
   package.  Makes the corpus, well over a million inputs to every loop of
   glue.h, runs the same loops natively over the library built as the
   project builds it, and writes inputs and results as raw little-endian
   arrays into a directory; test/equivalence.test.mjs runs the package's
   batch calls on the same inputs, in the same order (the library's caches
   then hold the same values on both sides), and compares.

   Inputs that fail (a date a calendar cannot convert, a text that cannot
   be written, no designation) go to files of their own, each case
   ending in .good (every element succeeds natively) or .bad (every
   element fails): a batch call stops at its first failure, so the
   package is given the good ones as one array and the bad ones one by
   one.

   Usage: js_reference DIRECTORY CHINESE_TABLE */

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "astro.h"
#include "glue.h"

namespace {

std::string directory;

/* splitmix64: the same corpus on every run and machine. */
uint64_t state = 0x243F6A8885A308D3u;

uint64_t next_random()
{
   uint64_t z = (state += 0x9E3779B97F4A7C15u);

   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
   z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
   return z ^ (z >> 31);
}

/* Uniform in [low, high]. */
int32_t random_int(int64_t low, int64_t high)
{
   return (int32_t)(low + (int64_t)(next_random()
                                    % (uint64_t)(high - low + 1)));
}

double random_real(double low, double high)
{
   return low + (high - low) * ((next_random() >> 11) * 0x1p-53);
}

/* A real argument: mostly uniform in [low, high], now and then a value
   that tests the edges: NaN, an infinity, zero, a multiple of pi/2. */
double random_argument(double low, double high)
{
   switch (next_random() % 1000)
   {
   case 0: return NAN;
   case 1: return INFINITY;
   case 2: return -INFINITY;
   case 3: return 0.;
   case 4: return -0.;
   case 5: return random_int(-8, 8) * 1.5707963267948966;
   }
   return random_real(low, high);
}

template <typename T>
void write_array(const std::string &name, const std::vector<T> &values)
{
   const std::string path = directory + "/" + name;
   FILE *file = fopen(path.c_str(), "wb");

   if (!file || fwrite(values.data(), sizeof(T), values.size(), file)
                   != values.size()
       || fclose(file) != 0)
   {
      perror(path.c_str());
      exit(1);
   }
}

/* Texts of room bytes each, written one after the other, each ended by a
   NUL. */
void write_texts(const std::string &name, const std::vector<char> &texts,
                 int room)
{
   std::vector<char> joined;

   for (size_t at = 0; at < texts.size(); at += room)
      joined.insert(joined.end(), &texts[at],
                    &texts[at] + strlen(&texts[at]) + 1);
   write_array(name, joined);
}

/* ---- Calendars ---------------------------------------------------------- */

/* A day number: anywhere in 32 bits, near the present, or near either end
   of 32 bits, where the calendars' ranges end. */
int32_t random_day_number(int code)
{
   if (code == CALENDAR_CHINESE)
      return random_int(2415000, 2489000);           /* 1900 to 2100 */
   switch (next_random() % 4)
   {
   case 0: return random_int(INT32_MIN, INT32_MAX);
   case 1: return random_int(INT32_MIN, INT32_MIN + 5000);
   case 2: return random_int(INT32_MAX - 5000, INT32_MAX);
   }
   return random_int(1000000, 3500000);              /* -1975 to 4870 */
}

int32_t random_year(int code)
{
   if (code == CALENDAR_CHINESE)
      return random_int(4530, 4745);                 /* the table, and out */
   switch (next_random() % 4)
   {
   case 0: return random_int(INT32_MIN, INT32_MAX);
   case 1: return random_int(-6100000, -5870000);   /* the first years */
   case 2: return random_int(5870000, 6060000);     /* the last years */
   }
   return random_int(-3000, 6000);
}

void day_to_dmy_corpus()
{
   std::vector<int32_t> good_n, good_code, bad_n, bad_code;

   for (int code = -1; code <= 10; code++)
   {
      const bool known = code >= 0 && code < 9;
      const size_t wanted = known ? 110000 : 0;
      size_t tries = 0;

      /* Every day of the Chinese table. */
      for (int32_t n = 2415021; code == CALENDAR_CHINESE && n < 2488070; n++)
      {
         int32_t d, m, y;

         if (js_day_to_dmy(&n, &code, &d, &m, &y, 1) < 0)
            good_n.push_back(n), good_code.push_back(code);
      }
      for (size_t found = 0; found < wanted || tries < 2000; tries++)
      {
         int32_t n = random_day_number(code), d, m, y;

         if (js_day_to_dmy(&n, &code, &d, &m, &y, 1) < 0)
         {
            if (found++ < wanted)
               good_n.push_back(n), good_code.push_back(code);
         }
         else if (tries < 2000 && bad_n.size() < 1000 * (size_t)(code + 2))
            bad_n.push_back(n), bad_code.push_back(code);
      }
   }
   std::vector<int32_t> day(good_n.size()), month(good_n.size()),
                        year(good_n.size());

   js_day_to_dmy(good_n.data(), good_code.data(), day.data(), month.data(),
                 year.data(), (int)good_n.size());
   write_array("day_to_dmy.good.n", good_n);
   write_array("day_to_dmy.good.calendar", good_code);
   write_array("day_to_dmy.good.day", day);
   write_array("day_to_dmy.good.month", month);
   write_array("day_to_dmy.good.year", year);
   write_array("day_to_dmy.bad.n", bad_n);
   write_array("day_to_dmy.bad.calendar", bad_code);
}

void dmy_to_day_corpus()
{
   std::vector<int32_t> good[4], bad[4];

   for (int code = -1; code <= 10; code++)
   {
      const bool known = code >= 0 && code < 9;
      const size_t wanted = known ? 60000 : 0;
      size_t found = 0;

      for (size_t tries = 0; found < wanted || tries < 2000; tries++)
      {
         int32_t in[4] = { random_int(-40, 70), random_int(-15, 20),
                           random_year(code), code };
         int32_t n;

         /* Now and then a day or month anywhere in 32 bits. */
         if (next_random() % 50 == 0)
            in[next_random() % 2] = random_int(INT32_MIN, INT32_MAX);
         const bool fails = js_dmy_to_day(&in[0], &in[1], &in[2], &in[3], &n,
                                          1) >= 0;
         if (!fails && found++ < wanted)
            for (int k = 0; k < 4; k++)
               good[k].push_back(in[k]);
         else if (fails && tries < 2000)
            for (int k = 0; k < 4; k++)
               bad[k].push_back(in[k]);
      }
   }
   std::vector<int32_t> n(good[0].size());

   js_dmy_to_day(good[0].data(), good[1].data(), good[2].data(),
                 good[3].data(), n.data(), (int)n.size());
   const char *names[4] = { "day", "month", "year", "calendar" };

   for (int k = 0; k < 4; k++)
   {
      write_array(std::string("dmy_to_day.good.") + names[k], good[k]);
      write_array(std::string("dmy_to_day.bad.") + names[k], bad[k]);
   }
   write_array("dmy_to_day.good.n", n);
}

/* ---- Text --------------------------------------------------------------- */

/* A format word: any calendar code (9 to 15 unknown), precision, kind (7
   undefined), any set of the flags, now and then the ignored high bits
   set. */
int32_t random_format()
{
   uint32_t f = (uint32_t)(next_random() % 8 == 0 ? random_int(9, 15)
                                                  : random_int(0, 8));

   f |= (uint32_t)random_int(0, 15) << 4;
   f |= (uint32_t)(next_random() % 40 == 0 ? 7 : random_int(0, 6)) << 8;
   f |= (uint32_t)(next_random() & 0x1FF) << 11;
   if (next_random() % 20 == 0)
      f |= (uint32_t)(next_random() & 0xFFF) << 20;
   return (int32_t)f;
}

/* A JD: near the present, a half day (where the day changes) give or
   take a little, anywhere a double goes, or not a number. */
double random_jd()
{
   switch (next_random() % 10)
   {
   case 0: return random_int(-1000000, 6000000) + 0.5
                  + random_real(-1e-6, 1e-6);
   case 1: return random_real(-1e10, 1e10);
   case 2: return ldexp(random_real(-1., 1.), random_int(0, 70));
   case 3: return random_argument(0., 5e6);
   }
   return random_real(-2e6, 6e6);
}

void full_ctime_corpus()
{
   const int room = js_text_room();
   std::vector<double> good_jd, bad_jd;
   std::vector<int32_t> good_format, bad_format;
   std::vector<char> text(room);

   for (size_t tries = 0; good_jd.size() < 400000; tries++)
   {
      double jd = random_jd();
      int32_t format = random_format();

      if (js_full_ctime(&jd, &format, text.data(), room, 1) < 0)
         good_jd.push_back(jd), good_format.push_back(format);
      else if (bad_jd.size() < 3000)
         bad_jd.push_back(jd), bad_format.push_back(format);
   }
   std::vector<char> texts(good_jd.size() * room);

   js_full_ctime(good_jd.data(), good_format.data(), texts.data(), room,
                 (int)good_jd.size());
   write_array("full_ctime.good.jd", good_jd);
   write_array("full_ctime.good.format", good_format);
   write_texts("full_ctime.good.text", texts, room);
   write_array("full_ctime.bad.jd", bad_jd);
   write_array("full_ctime.bad.format", bad_format);
}

void var_desig_corpus()
{
   std::vector<int32_t> numbers, bad = { INT32_MIN, -1, 0, 10000, INT32_MAX };

   for (int32_t n = 1; n <= 9999; n++)
      numbers.push_back(n);
   std::vector<char> desigs(numbers.size() * 6);

   js_make_var_desig(numbers.data(), desigs.data(), (int)numbers.size());
   write_array("make_var_desig.good.n", numbers);
   write_texts("make_var_desig.good.text", desigs, 6);
   write_array("make_var_desig.bad.n", bad);

   /* Designations as written, in either case and with a constellation,
      and texts of letters, digits and signs that mostly are none. */
   static const char alphabet[] = "RSTUVWXYZAQJKrstuvz0123456789 -+";
   std::vector<char> good_texts, bad_texts;
   char text[16];

   for (size_t tries = 0; tries < 200000; tries++)
   {
      if (tries % 2 == 0)
      {
         make_var_desig(text, random_int(1, 9999));
         for (char *c = text; *c; c++)
            if (next_random() % 3 == 0 && *c >= 'A' && *c <= 'Z')
               *c = (char)(*c - 'A' + 'a');
         if (next_random() % 2)
            strcat(text, " Lyr");
      }
      else
      {
         const int length = random_int(1, 8);

         for (int i = 0; i < length; i++)
            text[i] = alphabet[next_random() % (sizeof alphabet - 1)];
         text[length] = '\0';
      }
      std::vector<char> &texts = decipher_var_desig(text) >= 1 ? good_texts
                                                               : bad_texts;
      if (&texts == &good_texts || bad_texts.size() < 20000)
         texts.insert(texts.end(), text, text + strlen(text) + 1);
   }
   std::vector<int32_t> deciphered;

   for (size_t at = 0; at < good_texts.size();
        at += strlen(&good_texts[at]) + 1)
      deciphered.push_back(0);
   js_decipher_var_desig(good_texts.data(), deciphered.data(),
                         (int)deciphered.size());
   write_array("decipher_var_desig.good.text", good_texts);
   write_array("decipher_var_desig.good.n", deciphered);
   write_array("decipher_var_desig.bad.text", bad_texts);
}

/* ---- The sky ------------------------------------------------------------ */

const size_t sky_count = 120000;

struct range
{
   const char *name;
   double low, high;
};

/* Inputs of the ranges named, now and then one instant for a run of
   elements (many stars at one moment, the horizon's cache). */
std::vector<std::vector<double>> sky_inputs(const std::string &function,
                                            std::vector<range> ranges,
                                            size_t count = sky_count)
{
   std::vector<std::vector<double>> inputs(ranges.size());

   for (size_t i = 0; i < count; i++)
      for (size_t k = 0; k < ranges.size(); k++)
      {
         const bool same = i > 0 && ranges[k].name == std::string("jd")
                           && next_random() % 4 != 0;

         inputs[k].push_back(same ? inputs[k].back()
                             : random_argument(ranges[k].low,
                                               ranges[k].high));
      }
   for (size_t k = 0; k < ranges.size(); k++)
      write_array(function + "." + ranges[k].name, inputs[k]);
   return inputs;
}

void write_results(const std::string &function,
                   std::vector<const char *> names,
                   const std::vector<std::vector<double>> &results)
{
   for (size_t k = 0; k < names.size(); k++)
      write_array(function + "." + names[k], results[k]);
}

const double lat_pole = 1.5707963267948966;

void sky_corpus()
{
   /* In the order of the package's test, which calls them in turn. */
   for (const char *name : { "setup_precession", "setup_ecliptic_precession" })
   {
      const auto in = sky_inputs(name, { { "t1", -2000., 6000. },
                                         { "t2", -2000., 6000. } },
                                 sky_count / 4);
      std::vector<std::vector<double>> out(1, std::vector<double>(
         9 * in[0].size()));

      (strcmp(name, "setup_precession") == 0
       ? js_setup_precession : js_setup_ecliptic_precession)(
         in[0].data(), in[1].data(), out[0].data(), (int)in[0].size());
      write_results(name, { "matrix" }, out);
   }
   {
      const auto in = sky_inputs("precess", { { "ra", -10., 10. },
                                              { "dec", -lat_pole, lat_pole },
                                              { "t1", 1000., 3000. },
                                              { "t2", 1000., 3000. } });
      std::vector<std::vector<double>> out(2, std::vector<double>(sky_count));

      js_precess(in[0].data(), in[1].data(), in[2].data(), in[3].data(),
                 out[0].data(), out[1].data(), (int)sky_count);
      write_results("precess", { "ra_out", "dec_out" }, out);
   }
   {
      const auto in = sky_inputs("mean_obliquity", { { "t", -100., 100. } });
      std::vector<std::vector<double>> out(1, std::vector<double>(sky_count));

      js_mean_obliquity(in[0].data(), out[0].data(), (int)sky_count);
      write_results("mean_obliquity", { "obliquity" }, out);
   }
   typedef void frame_loop(const double *, const double *, double *,
                           double *, int);
   struct frame { const char *name; frame_loop *loop; bool to; };
   for (const frame &f : { frame{ "ra_dec_to_galactic",
                                  js_ra_dec_to_galactic, true },
                           frame{ "galactic_to_ra_dec",
                                  js_galactic_to_ra_dec, false },
                           frame{ "ra_dec_to_supergalactic",
                                  js_ra_dec_to_supergalactic, true },
                           frame{ "supergalactic_to_ra_dec",
                                  js_supergalactic_to_ra_dec, false } })
   {
      const auto in = sky_inputs(f.name, {
         { f.to ? "ra" : "lon", -7., 14. },
         { f.to ? "dec" : "lat", -lat_pole, lat_pole } });
      std::vector<std::vector<double>> out(2, std::vector<double>(sky_count));

      f.loop(in[0].data(), in[1].data(), out[0].data(), out[1].data(),
             (int)sky_count);
      write_results(f.name, { f.to ? "lon_out" : "ra_out",
                              f.to ? "lat_out" : "dec_out" }, out);
   }
   {
      const auto in = sky_inputs("green_sidereal_time",
                                 { { "jd", 0., 5e6 } });
      std::vector<std::vector<double>> out(1, std::vector<double>(sky_count));

      js_green_sidereal_time(in[0].data(), out[0].data(), (int)sky_count);
      write_results("green_sidereal_time", { "gst" }, out);
   }
   {
      const auto in = sky_inputs("nutation", { { "t", -10., 10. } });
      std::vector<std::vector<double>> out(2, std::vector<double>(sky_count));

      js_nutation(in[0].data(), out[0].data(), out[1].data(),
                  (int)sky_count);
      write_results("nutation", { "d_lon", "d_obliq" }, out);
   }
   {
      const auto in = sky_inputs("ra_dec_to_alt_az", {
         { "ra", -7., 7. }, { "dec", -lat_pole, lat_pole },
         { "lon", -3.5, 3.5 }, { "lat", -lat_pole, lat_pole },
         { "jd", 2200000., 2700000. } });
      std::vector<std::vector<double>> out(2, std::vector<double>(sky_count));

      js_ra_dec_to_alt_az(in[0].data(), in[1].data(), in[2].data(),
                          in[3].data(), in[4].data(), out[0].data(),
                          out[1].data(), (int)sky_count);
      write_results("ra_dec_to_alt_az", { "az_out", "alt_out" }, out);
   }
   {
      const auto in = sky_inputs("alt_az_to_ra_dec", {
         { "az", -7., 7. }, { "alt", -lat_pole, lat_pole },
         { "lon", -3.5, 3.5 }, { "lat", -lat_pole, lat_pole },
         { "jd", 2200000., 2700000. } });
      std::vector<std::vector<double>> out(2, std::vector<double>(sky_count));

      js_alt_az_to_ra_dec(in[0].data(), in[1].data(), in[2].data(),
                          in[3].data(), in[4].data(), out[0].data(),
                          out[1].data(), (int)sky_count);
      write_results("alt_az_to_ra_dec", { "ra_out", "dec_out" }, out);
   }
}

std::vector<char> read_file(const char *path)
{
   FILE *file = fopen(path, "rb");
   std::vector<char> data;
   char buffer[4096];
   size_t got;

   if (!file)
   {
      perror(path);
      exit(1);
   }
   while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
      data.insert(data.end(), buffer, buffer + got);
   fclose(file);
   return data;
}

}  // namespace

int main(int argc, char **argv)
{
   if (argc != 3)
   {
      fprintf(stderr, "usage: %s DIRECTORY CHINESE_TABLE\n", argv[0]);
      return 2;
   }
   directory = argv[1];
   const std::vector<char> table = read_file(argv[2]);

   js_set_chinese_table(table.data(), table.size());
   day_to_dmy_corpus();
   dmy_to_day_corpus();
   full_ctime_corpus();
   var_desig_corpus();
   sky_corpus();
   return 0;
}
