/* wds_real_test.cpp: the converter on 2,687 real catalogue lines, checked
   record by record against an independent computation: the fill-in and
   the parsing written afresh here, and the 1900.0 positions from ERFA's
   IAU 1976 precession (eraPmat76 at JD 2415020.0, epoch 1900.0).

   The lines live in ../shared/data/wds/ beside the project (see the README
   there); without them the test is skipped. */

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>
#include <math.h>

#include <set>

#include "catalogue.h"
#include "program.h"

static const std::string real_lines =
      SHARED_DATA_DIR "/wds/wdsweb_summ_00h00-00h36.txt";

/* A blank units digit of the seconds means the position is taken from the
   designation HHMMm+DDMM: seconds are six times the tenths of a minute. */
static std::string filled_in(std::string rec)
{
   if (rec[117] != ' ')
      return rec;
   const int tenths = isdigit((unsigned char)rec[4]) ? rec[4] - '0' : 0;
   char seconds[3];
   snprintf(seconds, sizeof(seconds), "%02d", 6 * tenths);
   rec.replace(112, 18, rec.substr(0, 4) + seconds + "   " + rec[5]
                        + rec.substr(6, 4) + "   " + rec[129]);
   return rec;
}

/* HHMMSS or DDMMSS with an optional '.' and up to four decimals, in hours
   or degrees; anything not a digit counts as zero. */
static double sexagesimal(const std::string &rec, size_t at)
{
   auto digit = [&](size_t k) {
      return (k < rec.size() && isdigit((unsigned char)rec[k])) ? rec[k] - '0' : 0;
   };
   double value = (digit(at) * 10 + digit(at + 1))
                  + (digit(at + 2) * 10 + digit(at + 3)) / 60.
                  + (digit(at + 4) * 10 + digit(at + 5)) / 3600.;
   if (rec[at + 6] == '.')
   {
      double scale = 1. / 36000.;
      for (size_t k = at + 7; k < at + 11 && k < rec.size()
                              && isdigit((unsigned char)rec[k]); k++)
      {
         value += (rec[k] - '0') * scale;
         scale /= 10.;
      }
   }
   return value;
}

struct ExpectedEntry
{
   std::string entry, neighbour;  /* neighbour: the other side of a near tie */
};

/* Rounds x half up, noting when x lies within 1e-9 of the half-way point,
   where the last bit of either computation may decide. */
static long rounded(double x, bool half_down, long *other)
{
   const double above_half = x - floor(x) - .5;
   const long result = half_down ? (long)ceil(x - .5) : (long)floor(x + .5);

   *other = result;
   if (fabs(above_half) < 1e-9)
      *other = (result == (long)floor(x)) ? result + 1 : result - 1;
   return result;
}

static std::string entry_text(const std::string &name, long ra_tenths,
                              bool south, long dec_arcmin)
{
   char text[64];     /* 19 bytes, with room the compiler can see */
   snprintf(text, sizeof(text), "%s%02ld%03ld%c%02ld%02ld\n", name.c_str(),
            ra_tenths / 600, ra_tenths % 600, south ? '-' : '+',
            dec_arcmin / 60, dec_arcmin % 60);
   return text;
}

static ExpectedEntry expected_entry(const std::string &rec)
{
   double precession[3][3], j2000[3], b1900[3], ra, dec;

   eraPmat76(2415020.0, 0.0, precession);        /* J2000.0 to 1900.0 */
   const double sign = (rec[121] == '-') ? -1. : 1.;
   eraS2c(sexagesimal(rec, 112) * 15. * ERFA_DD2R,
          sign * sexagesimal(rec, 122) * ERFA_DD2R, j2000);
   eraRxp(precession, j2000, b1900);
   eraC2s(b1900, &ra, &dec);

   /* The index rounds 24h minus the right ascension half up, which is
      the right ascension rounded half down. */
   long ra_other, dec_other;
   const long ra_tenths = rounded(eraAnp(ra) / ERFA_D2PI * 14400., true,
                                  &ra_other);
   const long arcmin = rounded(fabs(dec) / ERFA_DD2R * 60., false, &dec_other);
   const std::string name = rec.substr(10, 8);
   return { entry_text(name, ra_tenths, dec < 0., arcmin),
            entry_text(name, ra_other, dec < 0., dec_other) };
}

TEST(WdsReal, ConvertsRealCatalogueLinesAsErfaPrecessesThem)
{
   if (!file_exists(real_lines))
      GTEST_SKIP() << "real catalogue lines not found at " << real_lines
                   << " (../shared/data beside the project)";
   const std::string input = read_file(real_lines);
   const std::vector<std::string> records = split_records(input, 131);
   ASSERT_EQ(records.size() * 131, input.size());

   ScratchDir dir;
   write_file(dir.file("wdsweb_summ.txt"), input);
   const RunResult run = run_wdsconv(dir);
   ASSERT_EQ(run.status, 0) << run.err;
   EXPECT_EQ(run.err, "");

   /* wds_out.txt: the input records after the fill-in, in the order of
      wds_compare, which the run reaches by its own keys. */
   const std::vector<std::string> sorted =
         split_records(read_file(dir.file("wds_out.txt")), 131);
   std::vector<std::string> filled;
   int fill_ins = 0;
   for (const std::string &rec : records)
   {
      filled.push_back(filled_in(rec));
      fill_ins += (rec[117] == ' ');
   }
   EXPECT_EQ(fill_ins, 11);      /* as the data's README counts them */
   const std::vector<std::string> want = in_record_order(filled);
   ASSERT_EQ(sorted.size(), want.size());
   for (size_t i = 0; i < sorted.size(); i++)
      ASSERT_EQ(sorted[i], want[i]) << "record " << i;

   /* namesort.dat: one entry per record, in the order of name_compare,
      each as ERFA has it. */
   const std::vector<std::string> index =
         split_records(read_file(dir.file("namesort.dat")), 19);
   ASSERT_EQ(index.size(), records.size());
   for (size_t i = 1; i < index.size(); i++)
      ASSERT_LE(name_compare(index[i - 1].data(), index[i].data()), 0);
   std::multiset<std::string> written(index.begin(), index.end());
   int near_ties = 0;
   for (const std::string &rec : records)
   {
      const ExpectedEntry want = expected_entry(filled_in(rec));
      auto found = written.find(want.entry);
      if (found == written.end() && want.neighbour != want.entry)
      {
         found = written.find(want.neighbour);
         if (found != written.end())
         {
            near_ties++;
            std::cout << "within 1e-9 of a rounding boundary, written one unit"
                         " off ERFA's side: " << rec.substr(0, 18)
                      << " gives " << want.neighbour;
         }
      }
      ASSERT_NE(found, written.end())
            << rec.substr(0, 18) << ": ERFA gives " << want.entry;
      written.erase(found);
   }
   RecordProperty("near_ties", near_ties);
}

/* The real lines as today's download may begin: a title, column headings
   and a rule before the first record, under the download's own name.  The
   outputs are byte for byte those of the lines alone, and the console says
   the same but for the line that counts what it skipped. */
TEST(WdsReal, HeaderLinesOfTheDownloadChangeNothing)
{
   if (!file_exists(real_lines))
      GTEST_SKIP() << "real catalogue lines not found at " << real_lines
                   << " (../shared/data beside the project)";
   const std::string lines = read_file(real_lines);
   const std::string header =
         "                 WASHINGTON DOUBLE STAR CATALOG SUMMARY\n"
         "WDS Identifier  Discoverer  Date     Nobs  PA      Sep     Mag"
         "     Spectral  PM        DM        Notes  Coordinates\n"
         + std::string(130, '-') + "\n";
   ScratchDir plain, downloaded;
   write_file(plain.file("wdsweb_summ.txt"), lines);
   write_file(downloaded.file("wdsweb_summ2.txt"), header + lines);

   const RunResult want = run_wdsconv(plain, { "list" });
   const RunResult got = run_wdsconv(downloaded, { "list" });

   ASSERT_EQ(want.status, 0) << want.err;
   EXPECT_EQ(got.status, 0) << got.err;
   EXPECT_EQ(got.err, "");
   EXPECT_EQ(without_progress(got.out),
             "Skipped 3 header lines\n" + without_progress(want.out));
   for (const char *output : { "wds_out.txt", "namesort.dat" })
      EXPECT_EQ(read_file(downloaded.file(output)),
                read_file(plain.file(output))) << output;
}
