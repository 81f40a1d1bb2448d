/* wdsconv_fault_test.cpp: the real executable with faults put in its way:
   a directory it may not write, a file-size limit that stops its write
   part-way, an input it may not read or that shrinks under it, and a kill
   in the middle of writing.  Whatever happens, the outputs of the previous
   run are still there byte for byte, no temporary file is left behind,
   and the exit status and message are the documented ones. */

#include <gtest/gtest.h>

#include "program.h"

static const std::string fixture_path = TEST_DATA_DIR "/basic/wdsweb_summ.txt";

/* A directory holding the fixture catalogue and the outputs of an earlier
   run, readable by every user. */
struct EarlierRun
{
   ScratchDir dir;

   EarlierRun(const std::string &catalogue = read_file(fixture_path))
   {
      chmod(dir.path().c_str(), 0755);
      write_file(dir.file("wdsweb_summ.txt"), catalogue);
      write_file(dir.file("wds_out.txt"), "previous records\n");
      write_file(dir.file("namesort.dat"), "previous index\n");
   }

   /* Outputs as the earlier run left them, and nothing else added. */
   void expect_untouched() const
   {
      EXPECT_EQ(read_file(dir.file("wds_out.txt")), "previous records\n");
      EXPECT_EQ(read_file(dir.file("namesort.dat")), "previous index\n");
      EXPECT_EQ(dir.entries(), (std::vector<std::string>{
                   "namesort.dat", "wds_out.txt", "wdsweb_summ.txt" }));
   }
};

/* Root may write anywhere, so the faults of permission are put in the way
   of user nobody instead; as any other user, permissions alone do. */
static bool running_as_root()
{
   return geteuid() == 0;
}

static bool nobody_can_run_wdsconv()
{
   const pid_t child = fork();
   if (child == 0)
   {
      if (setgroups(0, nullptr) || setgid(65534) || setuid(65534))
         _exit(1);
      _exit(access(WDSCONV_PATH, X_OK) ? 1 : 0);
   }
   int status = 0;
   waitpid(child, &status, 0);
   return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#define SKIP_UNLESS_PERMISSIONS_APPLY()                                     \
   if (running_as_root() && !nobody_can_run_wdsconv())                      \
      GTEST_SKIP() << "user nobody cannot reach " WDSCONV_PATH              \
                      " to run it without root's rights"

TEST(WdsconvFault, DirectoryThatMayNotBeWritten)
{
   SKIP_UNLESS_PERMISSIONS_APPLY();
   EarlierRun earlier;
   if (!running_as_root())
      chmod(earlier.dir.path().c_str(), 0555);
   RunOptions options;
   options.as_nobody = true;

   const RunResult run = run_wdsconv(earlier.dir, options);

   chmod(earlier.dir.path().c_str(), 0755);
   EXPECT_EQ(run.status, 1);
   EXPECT_EQ(run.err, "wdsconv: cannot create a temporary file for"
                      " 'wds_out.txt': Permission denied\n");
   earlier.expect_untouched();
}

TEST(WdsconvFault, InputThatMayNotBeRead)
{
   SKIP_UNLESS_PERMISSIONS_APPLY();
   EarlierRun earlier;
   chmod(earlier.dir.file("wdsweb_summ.txt").c_str(), 0);
   RunOptions options;
   options.as_nobody = true;

   const RunResult run = run_wdsconv(earlier.dir, options);

   EXPECT_EQ(run.status, 255);
   EXPECT_EQ(run.err, "wdsconv: cannot open 'wdsweb_summ.txt':"
                      " Permission denied\n");
   EXPECT_EQ(run.out.rfind("'wdsweb_summ.txt' wasn't found.", 0), 0u);
   earlier.expect_untouched();
}

/* A file-size limit stops the write of wds_out.txt part-way: with SIGXFSZ
   ignored the write fails and the run reports it; by default the signal
   ends the process in the middle of the write. */
TEST(WdsconvFault, FileSizeLimitStopsTheWrite)
{
   for (const bool ignore_signal : { true, false })
   {
      SCOPED_TRACE(ignore_signal ? "SIGXFSZ ignored" : "SIGXFSZ default");
      EarlierRun earlier;
      RunOptions options;
      options.file_size_limit = 512;     /* the records need 1179 bytes */
      options.ignore_sigxfsz = ignore_signal;

      const RunResult run = run_wdsconv(earlier.dir, options);

      if (ignore_signal)
      {
         EXPECT_EQ(run.status, 1);
         EXPECT_EQ(run.err, "wdsconv: cannot write 'wds_out.txt': File too"
                            " large\n");
      }
      else
         EXPECT_EQ(run.signal, SIGXFSZ);
      earlier.expect_untouched();
   }
}

/* A file that is gone, or that holds fewer bytes than its size said when
   it was opened (a sysfs file stands in for a file cut short while it is
   read). */
TEST(WdsconvFault, InputThatVanishes)
{
   {
      EarlierRun earlier;
      unlink(earlier.dir.file("wdsweb_summ.txt").c_str());
      symlink("vanished.txt", earlier.dir.file("wdsweb_summ.txt").c_str());

      const RunResult run = run_wdsconv(earlier.dir);

      EXPECT_EQ(run.status, 255);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(read_file(earlier.dir.file("wds_out.txt")), "previous records\n");
      EXPECT_EQ(read_file(earlier.dir.file("namesort.dat")), "previous index\n");
   }
   const char shrinking[] = "/sys/devices/system/cpu/online";
   struct stat info;
   if (stat(shrinking, &info) || info.st_size <= (off_t)read_file(shrinking).size())
      GTEST_SKIP() << shrinking << " does not claim more bytes than it holds";
   EarlierRun earlier;
   unlink(earlier.dir.file("wdsweb_summ.txt").c_str());
   symlink(shrinking, earlier.dir.file("wdsweb_summ.txt").c_str());

   const RunResult run = run_wdsconv(earlier.dir);

   EXPECT_EQ(run.status, 1);
   EXPECT_EQ(run.err, "wdsconv: 'wdsweb_summ.txt' ended after "
                      + std::to_string(read_file(shrinking).size())
                      + " of its " + std::to_string(info.st_size)
                      + " bytes (it changed while being read)\n");
   EXPECT_EQ(read_file(earlier.dir.file("wds_out.txt")), "previous records\n");
   EXPECT_EQ(read_file(earlier.dir.file("namesort.dat")), "previous index\n");
}

/* Whether the process has a file open in `dir` that has no name: the
   temporary output, while it is written.  Its first few descriptors are
   enough to look at, and looking at them alone is quick. */
static bool writing_unnamed_file(pid_t pid, const std::string &dir)
{
   for (int fd = 3; fd < 8; fd++)
   {
      const std::string link = "/proc/" + std::to_string(pid) + "/fd/"
                               + std::to_string(fd);
      char target[4096];
      const ssize_t len = readlink(link.c_str(), target, sizeof(target) - 1);
      if (len <= 0)
         continue;
      const std::string name(target, (size_t)len);
      if (name.rfind(dir + "/", 0) == 0
          && name.find(" (deleted)") != std::string::npos)
         return true;
   }
   return false;
}

TEST(WdsconvFault, KilledWhileWriting)
{
   std::string catalogue;
   for (int i = 0; i < 400000; i++)
   {
      char line[160];
      snprintf(line, sizeof(line), "%05d+0000STF%5d%94s%02d%02d%02d.00+000000.0\n",
               i % 100000, i % 10000, "", i / 3600 % 24, i / 60 % 60, i % 60);
      catalogue += line;
   }
   EarlierRun earlier(catalogue);

   const Started started = start_wdsconv(earlier.dir, RunOptions());
   bool caught = false;
   for (int spins = 0; spins < 2000000 && !caught; spins++)
   {
      caught = writing_unnamed_file(started.pid, earlier.dir.path());
      if (waitpid(started.pid, nullptr, WNOHANG) != 0)
         break;
   }
   if (caught)
      kill(started.pid, SIGKILL);
   const RunResult run = finish_wdsconv(started);

   ASSERT_TRUE(caught) << "the write was not seen; status " << run.status;
   EXPECT_EQ(run.signal, SIGKILL);
   earlier.expect_untouched();
}
