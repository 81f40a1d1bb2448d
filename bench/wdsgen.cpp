/* wdsgen: writes a synthetic WDS summary catalogue to standard output.

   Usage: wdsgen RECORDS [SEED]

   The records have the layout of the real summary file: 130 columns and a
   line feed, in designation order, stars spread evenly over the sky,
   multiple systems with a record per component pair, and a few records
   whose precise position is the blank placeholder of the real catalogue,
   which the converter fills in.  The same arguments give the same bytes on
   every machine: only integer and basic floating-point arithmetic is used,
   no mathematical library. */

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* SplitMix64 (Steele, Lea and Flood 2014): small and fully defined. */
static uint64_t random_state;

static long random_below(long limit)
{
   uint64_t z = (random_state += 0x9E3779B97F4A7C15ull);

   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
   z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
   return (long)((z ^ (z >> 31)) % (uint64_t)limit);
}

/* cos x for 0 <= x <= pi/2 by its Taylor series, good to 1e-6. */
static double cosine(double x)
{
   const double x2 = x * x;

   return 1. - x2 / 2. * (1. - x2 / 12. * (1. - x2 / 30. * (1. - x2 / 56.
               * (1. - x2 / 90.))));
}

/* |declination| in tenths of an arcsecond, with density cos(dec), as a
   uniform sky has: rejection from a uniform draw. */
static long declination_decisec(void)
{
   for (;;)
   {
      const long dec = random_below(90L * 36000 + 1);

      if (random_below(1000000) < (long)(cosine(dec * 4.84813681109536e-7)
                                         * 1e6))
         return dec;
   }
}

static const char *const discoverers[] = {
   "STF", "STT", "BU ", "HJ ", "A  ", "COU", "HDS", "TDS", "LDS", "ES ",
   "J  ", "RST", "KUI", "HU ", "B  ", "I  ", "SEE", "FIN", "WSI", "TOK" };
static const char *const pairs[] = { "AB", "AC", "BC", "AD", "Aa,Ab" };
static const char *const spectra[] = { "", "A0", "B9", "F5V", "G2", "K0III",
                                       "M2", "F2" };

/* Writes the formatted text at 0-based column col, without its NUL. */
static void put(char *line, int col, const char *format, ...)
{
   char text[40];
   va_list args;

   va_start(args, format);
   const int len = vsnprintf(text, sizeof(text), format, args);
   va_end(args);
   memcpy(line + col, text, (size_t)len);
}

static void write_record(long ra, long dec, char sign, const char *name,
                         const char *pair, bool placeholder)
{
   char line[131];
   const long first = 1780 + random_below(230);
   const long sep = 1 + random_below(2000);      /* 0.1 arcsec */

   memset(line, ' ', 130);
   line[130] = '\n';
   /* ra in 0.01 s of time, dec in 0.1 arcsec */
   put(line, 0, "%02ld%02ld%ld%c%02ld%02ld", ra / 360000, ra / 6000 % 60,
       ra / 600 % 10, sign, dec / 36000, dec / 600 % 60);
   put(line, 10, "%s%s", name, pair);
   put(line, 23, "%4ld %4ld", first, first + random_below(2020 - first));
   put(line, 33, "%4ld", 1 + random_below(150));
   put(line, 38, "%3ld %3ld", random_below(360), random_below(360));
   put(line, 46, "%3ld.%ld", sep / 10, sep % 10);
   put(line, 52, "%3ld.%ld", sep / 10, random_below(10));
   put(line, 58, "%2ld.%02ld", 3 + random_below(10), random_below(100));
   put(line, 64, "%2ld.%ld", 8 + random_below(8), random_below(10));
   put(line, 70, "%s", spectra[random_below(8)]);
   put(line, 80, "%+04ld%+04ld", random_below(200) - 100,
       random_below(200) - 100);
   put(line, 98, "%c%02ld%5ld", sign, dec / 36000, 1 + random_below(9999));
   if (placeholder)
      memcpy(line + 112, "      .         . ", 18);
   else
      put(line, 112, "%02ld%02ld%02ld.%02ld%c%02ld%02ld%02ld.%ld",
          ra / 360000, ra / 6000 % 60, ra / 100 % 60, ra % 100, sign,
          dec / 36000, dec / 600 % 60, dec / 10 % 60, dec % 10);
   fwrite(line, 1, 131, stdout);
}

int main(int argc, char **argv)
{
   if (argc < 2 || atol(argv[1]) < 0)
   {
      fprintf(stderr, "usage: wdsgen RECORDS [SEED]\n");
      return 2;
   }
   const long count = atol(argv[1]);
   random_state = (argc > 2) ? strtoull(argv[2], nullptr, 10) : 1;

   for (long written = 0; written < count; )
   {
      /* Right ascension in 0.01 s, rising through the file as the
         designations do. */
      const long ra = (long)(((double)written + (double)random_below(1000)
                              / 1000.) * 8640000. / (double)count);
      const long dec = declination_decisec();
      const char sign = random_below(2) ? '+' : '-';
      const bool placeholder = random_below(250) == 0;
      const long systems = random_below(100);
      const long pair_count = (systems < 80) ? 1 : (systems < 95) ? 2 : 3;
      char name[8];

      snprintf(name, sizeof(name), "%s%4ld", discoverers[random_below(20)],
               1 + random_below(9999));
      for (long k = 0; k < pair_count && written < count; k++, written++)
         write_record(ra, dec, sign, name, pair_count > 1 ? pairs[k] : "",
                      placeholder);
   }
   return 0;
}
