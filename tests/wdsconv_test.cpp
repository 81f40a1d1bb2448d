/* wdsconv_test.cpp: the converter, run as the real executable in a
   scratch directory: its outputs byte for byte, its console text, its
   exit statuses, and what it does with catalogue files that are not whole
   records.

   The fixture tests/data/basic/ holds nine records chosen for the cases
   that matter: the two published check positions (000000.00+000000.0 and
   023149.09+891550.8), a right ascension that rounds up to 24h at 1900.0,
   a declination between -0.5' and 0 at 1900.0, blank precise fields filled
   in from designations with a digit and with a non-digit for the tenths,
   a filled-in field beside a complete one with the same seconds, a field
   with only its units digit of seconds, and two identical component
   records.  Its expected index positions were computed with ERFA's IAU
   1976 precession (eraPmat76 at JD 2415020.0), not with this library. */

#include <gtest/gtest.h>

#include "catalogue.h"
#include "program.h"

static const std::string fixture_dir = TEST_DATA_DIR "/basic/";

static std::string fixture(const std::string &name)
{
   return read_file(fixture_dir + name);
}

/* The console text of a completed run, progress lines taken out. */
static std::string completed_run_text(int records, int length,
                                      const std::string &listing = "")
{
   return "Reading " + std::to_string(records) + " records of "
          + std::to_string(length) + " bytes each\n"
          "Processing records...\n"
          "\nSorting WDS records in RA order...\n"
          "\nWriting WDS data to 'wds_out.txt'...\n"
          "\nWDS data file successfully converted\n"
          + listing + "Hit any key:\n";
}

static const char not_found_text[] =
      "'wdsweb_summ.txt' wasn't found, nor 'wdsweb_summ2.txt' as it is\n"
      "downloaded.  Check to be sure that it's in the Quorvel directory.\n"
      "If it's not there,  move it there and try running 'wdsconv' again.\n"
      "Hit any key:\n";

/* A 130-byte record: designation (10 bytes), discoverer designation
   (8 bytes), precise-coordinate field (18 bytes) at byte 112. */
static std::string record(const std::string &designation,
                          const std::string &name, const std::string &field)
{
   std::string rec = designation + name;
   rec.resize(112, ' ');
   return rec + field;
}

static const std::vector<std::string> outputs = { "namesort.dat",
                                                  "wds_out.txt" };

TEST(Wdsconv, ConvertsTheFixtureByteForByte)
{
   ScratchDir dir;
   write_file(dir.file("wdsweb_summ.txt"), fixture("wdsweb_summ.txt"));

   const RunResult run = run_wdsconv(dir, { "list" });

   EXPECT_EQ(run.status, 0);
   EXPECT_EQ(run.err, "");
   EXPECT_EQ(without_progress(run.out),
             completed_run_text(9, 131, "EDG\nFIL\nPOL\nTST\nZZZ\n"));
   EXPECT_EQ(read_file(dir.file("wds_out.txt")), fixture("expected_wds_out.txt"));
   EXPECT_EQ(read_file(dir.file("namesort.dat")),
             fixture("expected_namesort.dat"));
   EXPECT_EQ(dir.entries(), (std::vector<std::string>{
                "namesort.dat", "wds_out.txt", "wdsweb_summ.txt" }));
}

TEST(Wdsconv, ProgressShowsWholePercentagesBelowAHundred)
{
   ScratchDir dir;
   write_file(dir.file("wdsweb_summ.txt"), fixture("wdsweb_summ.txt"));

   const std::string out = run_wdsconv(dir).out;

   /* Nine records: after records 1 ... 8, (100 i) / 9 percent. */
   std::string expected;
   for (int i = 1; i < 9; i++)
      expected += std::to_string(100 * i / 9) + "% done; 0 seconds elapsed, "
                  "0 seconds remain\r";
   EXPECT_NE(out.find(expected), std::string::npos) << out;
}

/* The names in their order: the planetarium's name, its old short form,
   the name of today's download.  Each is read when those before it are
   absent, and only then. */
TEST(Wdsconv, ReadsTheFirstOfItsNamesThatIsThere)
{
   const std::string names[] = { "wdsweb_summ.txt", "wdsweb~2.txt",
                                 "wdsweb_summ2.txt" };
   const std::string one = record("00000+0000", "TST   1 ",
                                  "000000.00+000000.0") + "\n";
   for (size_t k = 0; k < 3; k++)
   {
      SCOPED_TRACE(names[k]);
      ScratchDir dir;
      write_file(dir.file(names[k]), fixture("wdsweb_summ.txt"));
      for (size_t later = k + 1; later < 3; later++)
         write_file(dir.file(names[later]), one);

      const RunResult run = run_wdsconv(dir);

      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(without_progress(run.out), completed_run_text(9, 131));
      EXPECT_EQ(read_file(dir.file("wds_out.txt")),
                fixture("expected_wds_out.txt"));
      EXPECT_EQ(read_file(dir.file("namesort.dat")),
                fixture("expected_namesort.dat"));
   }
}

/* Lines before the first record that begin with no designation, as the
   catalogue may have them today, are skipped and said to be; the records
   convert as without them. */
TEST(Wdsconv, SkipsHeaderLinesBeforeTheFirstRecord)
{
   struct Case
   {
      const char *what, *header, *skipped;
   };
   const Case cases[] = {
      { "title, headings and a rule",
        "Washington Double Star Catalog summary\n"
        "WDS         Discoverer  First Last  Nobs\n"
        "----------  ----------  ----- ----- ----\n",
        "Skipped 3 header lines\n" },
      { "a blank line", "\n", "Skipped 1 header line\n" },
      { "a line of one byte", "x\n", "Skipped 1 header line\n" },
      { "CR LF, and a line that nearly begins with a designation",
        "00000+400 is no designation\r\n", "Skipped 1 header line\n" },
      { "ten lines, the most", "#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n",
        "Skipped 10 header lines\n" },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.what);
      ScratchDir dir;
      write_file(dir.file("wdsweb_summ.txt"),
                 c.header + fixture("wdsweb_summ.txt"));

      const RunResult run = run_wdsconv(dir);

      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(without_progress(run.out),
                c.skipped + completed_run_text(9, 131));
      EXPECT_EQ(read_file(dir.file("wds_out.txt")),
                fixture("expected_wds_out.txt"));
      EXPECT_EQ(read_file(dir.file("namesort.dat")),
                fixture("expected_namesort.dat"));
   }
}

TEST(Wdsconv, NotFoundUnderAnyNameExitsWithMinusOne)
{
   ScratchDir dir;

   const RunResult run = run_wdsconv(dir, { "list" });

   EXPECT_EQ(run.status, 255);
   EXPECT_EQ(run.out, not_found_text);
   EXPECT_EQ(run.err, "");
   EXPECT_TRUE(dir.entries().empty());
}

TEST(Wdsconv, PrefixListingSkipsTheSmallestPrefix)
{
   struct Case
   {
      std::vector<std::string> names;
      std::string listing;
   };
   const Case cases[] = {
      { { "STF   1 " }, "" },                   /* one record: nothing */
      { { "STF   1 ", "STF   2 ", "STT   1 " }, "STT\n" },
      { { "BU    1 ", "STF   2 ", "A     3 " }, "BU \nSTF\n" },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.listing);
      ScratchDir dir;
      std::string catalogue;
      for (const std::string &name : c.names)
         catalogue += record("12000+4000", name, "120000.00+400000.0") + "\n";
      write_file(dir.file("wdsweb_summ.txt"), catalogue);

      const RunResult run = run_wdsconv(dir, { "x", "y" });

      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(without_progress(run.out),
                completed_run_text((int)c.names.size(), 131, c.listing));
   }
}

/* Catalogues that are whole records in other shapes than LF-ended
   131-byte lines. */
TEST(Wdsconv, ConvertsEveryRecordOfOtherLineShapes)
{
   const std::string a = record("00000+0000", "TST   1 ", "000000.00+000000.0");
   const std::string b = record("02318+8916", "POL   1A", "023149.09+891550.8");
   struct Case
   {
      const char *what;
      std::string input, wds_out;
      int records, length;
   };
   const Case cases[] = {
      { "last line without its line feed", b + "\n" + a, a + "\n" + b + "\n",
        2, 131 },
      { "CR LF line ends", b + "\r\n" + a + "\r\n",
        a + "\r\n" + b + "\r\n", 2, 132 },
      { "CR LF, last line without its line end", b + "\r\n" + a,
        a + "\r\n" + b + "\r\n", 2, 132 },
      { "CR LF, last line without its line feed", b + "\r\n" + a + "\r",
        a + "\r\n" + b + "\r\n", 2, 132 },
      { "a single line without a line end", a, a, 1, 130 },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.what);
      ScratchDir dir;
      write_file(dir.file("wdsweb_summ.txt"), c.input);

      const RunResult run = run_wdsconv(dir);

      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(without_progress(run.out),
                completed_run_text(c.records, c.length));
      EXPECT_EQ(read_file(dir.file("wds_out.txt")), c.wds_out);
      EXPECT_EQ(read_file(dir.file("namesort.dat")),
                c.records == 1 ? "TST   1 23549-0033\n"
                               : "POL   1A01228+8846\nTST   1 23549-0033\n");
   }
}

TEST(Wdsconv, FieldWithOnlyItsSecondsDigitIsUsedAsItStands)
{
   ScratchDir dir;
   /* Byte 117 is a digit, so nothing is filled in; blanks count as 0. */
   const std::string rec = record("18000+3000", "ZZZ   9 ", "     5    +    2  ");
   write_file(dir.file("wdsweb_summ.txt"), rec + "\n");

   EXPECT_EQ(run_wdsconv(dir).status, 0);
   EXPECT_EQ(read_file(dir.file("wds_out.txt")), rec + "\n");
   /* 0h 0m 5s, +2", by ERFA eraPmat76: 23h 54.96m, -33.4' at 1900.0 */
   EXPECT_EQ(read_file(dir.file("namesort.dat")), "ZZZ   9 23550-0033\n");
}

/* Files that are not whole records of one length: each is refused with
   the file and the line named, and outputs from an earlier run stay as
   they were. */
TEST(Wdsconv, RefusesFilesThatAreNotWholeRecords)
{
   const std::string a = record("00000+0000", "TST   1 ", "000000.00+000000.0");
   const std::string b = record("02318+8916", "POL   1A", "023149.09+891550.8");
   struct Case
   {
      const char *what;
      std::string input, message;
   };
   const Case cases[] = {
      { "empty file", "",
        "wdsconv: 'wdsweb_summ.txt' is empty: there are no records to"
        " convert\n" },
      { "first line over 299 bytes", std::string(300, 'x') + "\n" + a + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 1: longer than 299 bytes, the most"
        " a record may have\n" },
      { "one line of 300 bytes without a line end", std::string(300, 'x'),
        "wdsconv: 'wdsweb_summ.txt', line 1: longer than 299 bytes, the most"
        " a record may have\n" },
      { "first line too short", a.substr(0, 100) + "\n" + a.substr(0, 100) + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 1: only 100 bytes before the line"
        " end, but a record needs at least 130\n" },
      { "CR LF line of 129 bytes", a.substr(0, 129) + "\r\n",
        "wdsconv: 'wdsweb_summ.txt', line 1: only 129 bytes before the line"
        " end, but a record needs at least 130\n" },
      { "single short line without a line end", a.substr(0, 129),
        "wdsconv: 'wdsweb_summ.txt', line 1: only 129 bytes before the line"
        " end, but a record needs at least 130\n" },
      { "second line shorter", a + "\n" + b.substr(0, 120) + "\n" + a + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 2: 121 bytes long, but every line"
        " must be 131 bytes long like the first\n" },
      { "second line longer", a + "\n" + b + "0123456789\n" + a + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 2: 141 bytes long, but every line"
        " must be 131 bytes long like the first\n" },
      { "CR LF line among LF lines", a + "\n" + b.substr(0, 129) + "\r\n",
        "wdsconv: 'wdsweb_summ.txt', line 2: only 129 bytes before the line"
        " end, but a record needs at least 130\n" },
      { "short last line", a + "\n" + b + "\n" + "abc\n",
        "wdsconv: 'wdsweb_summ.txt', line 3: 4 bytes long, but every line"
        " must be 131 bytes long like the first\n" },
      { "short last line without a line end", a + "\n" + b + "\n" + b.substr(0, 50),
        "wdsconv: 'wdsweb_summ.txt', line 3: 50 bytes long, but every line"
        " must be 131 bytes long like the first\n" },
      { "last line of one byte", a + "\n" + b + "\n" + "x",
        "wdsconv: 'wdsweb_summ.txt', line 3: 1 byte long, but every line"
        " must be 131 bytes long like the first\n" },
      { "last line without a line end, one byte too long",
        a + "\n" + b + "\n" + b + "x",
        "wdsconv: 'wdsweb_summ.txt', line 3: 131 bytes and no line end, but"
        " every line must hold 130 bytes before its line end like the"
        " first\n" },
      { "CR LF, last line without a line end, one byte too long",
        a + "\r\n" + b + "x",
        "wdsconv: 'wdsweb_summ.txt', line 2: 131 bytes and no line end, but"
        " every line must hold 130 bytes before its line end like the"
        " first\n" },
      { "last line without a line end, much too long",
        a + "\n" + b + "\n" + b + b,
        "wdsconv: 'wdsweb_summ.txt', line 3: 260 bytes and no line end, but"
        " every line must hold 130 bytes before its line end like the"
        " first\n" },
      { "blank line", a + "\n" + "\n" + b + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 2: a blank line, but every line"
        " must be 131 bytes long like the first\n" },
      { "blank last line", a + "\n" + b + "\n" + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 3: a blank line, but every line"
        " must be 131 bytes long like the first\n" },
      { "CR LF, blank last line", a + "\r\n" + b + "\r\n" + "\r\n",
        "wdsconv: 'wdsweb_summ.txt', line 3: a blank line, but every line"
        " must be 132 bytes long like the first\n" },
      { "last line of only a carriage return", a + "\r\n" + b + "\r\n" + "\r",
        "wdsconv: 'wdsweb_summ.txt', line 3: only a carriage return, but"
        " every line must be 132 bytes long like the first\n" },
      /* Header lines: at most ten, of at most 299 bytes, and records
         after them; the lines named as the file numbers them. */
      { "eleven header lines", std::string(11, '\n') + a + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 11: no WDS designation"
        " (HHMMm+DDMM) at its start, after 10 lines without one: not a WDS"
        " summary file\n" },
      { "header lines and no record", "title\n\nend",
        "wdsconv: 'wdsweb_summ.txt' holds 3 header lines and no record\n" },
      { "a header line too long", "title\n" + std::string(300, '-') + "\n"
        + a + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 2: longer than 299 bytes, the most"
        " a record may have\n" },
      { "a first record too long after the header",
        "title\n" + a + std::string(200, ' ') + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 2: longer than 299 bytes, the most"
        " a record may have\n" },
      { "a comment among the records is no header line",
        "title\nheadings\n" + a + "\n# comment\n" + b + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 4: 10 bytes long, but every line"
        " must be 131 bytes long like the first\n" },
      { "a record without a designation after the first",
        "title\n" + a + "\n" + std::string(10, ' ') + b.substr(10) + "\n"
        + a.substr(0, 100) + "\n",
        "wdsconv: 'wdsweb_summ.txt', line 4: 101 bytes long, but every line"
        " must be 131 bytes long like the first\n" },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.what);
      ScratchDir dir;
      write_file(dir.file("wdsweb_summ.txt"), c.input);
      write_file(dir.file("wds_out.txt"), "previous records\n");
      write_file(dir.file("namesort.dat"), "previous index\n");

      const RunResult run = run_wdsconv(dir);

      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, c.message);
      EXPECT_EQ(run.out, "Hit any key:\n");
      EXPECT_EQ(read_file(dir.file("wds_out.txt")), "previous records\n");
      EXPECT_EQ(read_file(dir.file("namesort.dat")), "previous index\n");
      EXPECT_EQ(dir.entries(), (std::vector<std::string>{
                   "namesort.dat", "wds_out.txt", "wdsweb_summ.txt" }));
   }
}

TEST(Wdsconv, RefusesAnInputThatIsNotAFile)
{
   ScratchDir dir;
   mkdir(dir.file("wdsweb_summ.txt").c_str(), 0700);

   const RunResult run = run_wdsconv(dir);

   EXPECT_EQ(run.status, 1);
   EXPECT_EQ(run.err, "wdsconv: 'wdsweb_summ.txt' is not a regular file\n");
   EXPECT_EQ(dir.entries(), std::vector<std::string>{ "wdsweb_summ.txt" });
}

/* An output that cannot be put in place stops the run after both are
   written, before either is replaced: also when it is the second one, so
   that the first is not replaced alone. */
TEST(Wdsconv, ReplacesNeitherOutputWhenOneCannotBeReplaced)
{
   for (const std::string &blocked : outputs)
   {
      SCOPED_TRACE(blocked + " is a directory");
      const std::string other = (blocked == outputs[0]) ? outputs[1]
                                                        : outputs[0];
      ScratchDir dir;
      write_file(dir.file("wdsweb_summ.txt"), fixture("wdsweb_summ.txt"));
      mkdir(dir.file(blocked).c_str(), 0700);
      write_file(dir.file(other), "previous output\n");

      const RunResult run = run_wdsconv(dir);

      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "wdsconv: cannot replace '" + blocked
                         + "': Is a directory\n");
      EXPECT_EQ(read_file(dir.file(other)), "previous output\n");
      EXPECT_EQ(dir.entries(), (std::vector<std::string>{
                   "namesort.dat", "wds_out.txt", "wdsweb_summ.txt" }));
   }
}

TEST(Wdsconv, ReplacedOutputsKeepTheirPermissions)
{
   ScratchDir dir;
   write_file(dir.file("wdsweb_summ.txt"), fixture("wdsweb_summ.txt"));
   write_file(dir.file("wds_out.txt"), "previous records\n");
   chmod(dir.file("wds_out.txt").c_str(), 0640);

   const mode_t old_mask = umask(022);
   EXPECT_EQ(run_wdsconv(dir).status, 0);
   umask(old_mask);

   struct stat info;
   ASSERT_EQ(stat(dir.file("wds_out.txt").c_str(), &info), 0);
   EXPECT_EQ(info.st_mode & 07777, 0640u);
   ASSERT_EQ(stat(dir.file("namesort.dat").c_str(), &info), 0);
   EXPECT_EQ(info.st_mode & 07777, 0644u);     /* new: 0666 less the umask */
}

/* Without a terminal the key wait takes one byte and leaves the rest of
   standard input to whoever reads it next. */
TEST(Wdsconv, KeyWaitReadsOneByteWithoutATerminal)
{
   ScratchDir dir;
   write_file(dir.file("keys"), "xyz");
   const int keys = open(dir.file("keys").c_str(), O_RDONLY);
   ASSERT_GE(keys, 0);

   RunOptions options;
   options.stdin_fd = keys;
   EXPECT_EQ(run_wdsconv(dir, options).status, 255);
   EXPECT_EQ(lseek(keys, 0, SEEK_CUR), 1);
   close(keys);
}

/* The two orders of the outputs: unsigned bytes, the first difference
   deciding. */
TEST(WdsconvOrder, RecordsCompareOnTheirPreciseField)
{
   struct Case
   {
      std::string a, b;
      int order;
   };
   const Case cases[] = {
      { "051200   -1030    ", "051200.00-103000.0", -1 },   /* ' ' < '.' */
      { "000000.00+000000.0", "000000.00+000000.0", 0 },
      { "120000.00+400000.0", "120000.00-400000.0", -1 },   /* '+' < '-' */
      { "000000.00+000000.0", "000000.00+000000.1", -1 },   /* last byte */
      { "\xff" "00000.00+000000.0", "000000.00+000000.0", 1 }, /* unsigned */
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.a + " vs " + c.b);
      /* The other bytes differ the other way and must not count. */
      const std::string ra = record("99999-9999", "Z       ", c.a);
      const std::string rb = record("00000+0000", "A       ", c.b);
      EXPECT_EQ(wds_compare(ra.data(), rb.data()), c.order);
      EXPECT_EQ(wds_compare(rb.data(), ra.data()), -c.order);
   }
}

TEST(WdsconvOrder, IndexEntriesCompareOnAllNineteenBytes)
{
   struct Case
   {
      std::string a, b;
      int order;
   };
   const Case cases[] = {
      { "STF   1 01228+8846\n", "STT   1 00000+0000\n", -1 },  /* name */
      { "STF   1 01228+8846\n", "STF   1 01228-8846\n", -1 },  /* sign */
      { "STF   1 01228+8846\n", "STF   1 01228+8846\n", 0 },
      { "STF   1 01228+8846\n", "STF   1 01228+8846\r", -1 }, /* 19th */
      { "\xe9TF   1 01228+8846\n", "STF   1 01228+8846\n", 1 },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.a + " vs " + c.b);
      EXPECT_EQ(name_compare(c.a.data(), c.b.data()), c.order);
      EXPECT_EQ(name_compare(c.b.data(), c.a.data()), -c.order);
   }
}

/* The run sorts by radix keys rather than by calling the functions above
   (catalogue.h), and must still give their order where the keys tie.
   Records share the key's bytes, the right ascension to a tenth of a
   second, twenty ways, and differ after them in the hundredths (a blank
   among them), the sign and the declination, or not at all, when they
   must keep their file order.  Index entries share three names and lie
   around the equator at 1900.0, so that equal entries and both signs at
   one right ascension occur. */
TEST(WdsconvOrder, RadixKeysGiveTheComparisonOrderOnTies)
{
   static const char *const names[] = { "TIE   1 ", "TIE   2 ", "TIE  10 " };
   uint64_t state = 1;   /* Knuth's MMIX generator, for the same cases on
                            every machine */
   auto draw = [&state](int limit) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      return (int)((state >> 33) % (uint64_t)limit);
   };
   std::vector<std::string> records;
   for (int i = 0; i < 3000; i++)
   {
      std::string rec;
      if (i > 0 && draw(5) == 0)    /* an earlier field, another name */
         rec = records[(size_t)draw(i)];
      else
      {
         char field[24];
         snprintf(field, sizeof(field), "00000%d.%d%c%c00%02d%02d.%d", draw(2),
                  draw(10), " 0123456789"[draw(11)], draw(4) ? '+' : '-',
                  20 + draw(25), draw(60), draw(10));
         rec = record("00000+0020", names[0], field) + "\n";
      }
      rec.replace(10, 8, names[draw(3)]);
      records.push_back(rec);
   }
   std::string catalogue;
   for (const std::string &rec : records)
      catalogue += rec;
   ScratchDir dir;
   write_file(dir.file("wdsweb_summ.txt"), catalogue);

   const RunResult run = run_wdsconv(dir);
   ASSERT_EQ(run.status, 0) << run.err;
   EXPECT_EQ(split_records(read_file(dir.file("wds_out.txt")), 131),
             in_record_order(records));
   const std::vector<std::string> index =
         split_records(read_file(dir.file("namesort.dat")), 19);
   int equal_entries = 0, signs_at_one_ra = 0;
   for (size_t i = 1; i < index.size(); i++)
   {
      ASSERT_LE(name_compare(index[i - 1].data(), index[i].data()), 0)
            << index[i - 1] << index[i];
      equal_entries += (index[i - 1] == index[i]);
      signs_at_one_ra += !index[i - 1].compare(0, 13, index[i], 0, 13)
                         && index[i - 1][13] != index[i][13];
   }
   EXPECT_GT(equal_entries, 0);
   EXPECT_GT(signs_at_one_ra, 0);
}
