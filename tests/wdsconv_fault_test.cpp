/* wdsconv_fault_test.cpp: the real executable with faults put in its way:
   a directory it may not write, a file-size limit that stops its write
   part-way, an input it may not read, that shrinks under it or that it
   must not wait for, a console that has gone, a kill in the middle of
   writing or between the two replacements, a second output that may not
   be replaced, and a second run in the same directory.  Whatever happens,
   the outputs are either both those of the previous run or both new (or,
   where the documented exceptions say so, the exit status tells which),
   what a killed run left is removed by the next, and the exit status and
   message are the documented ones.

   Moments inside a run are chosen with strace: its fault injection acts
   on wdsconv's calls of renameat2, with which it puts each output in
   place, the second call being the moment between the two replacements. */

#include <gtest/gtest.h>

#include <sys/file.h>

#include <map>

#include "program.h"

static const std::string fixture_path = TEST_DATA_DIR "/basic/wdsweb_summ.txt";
static const std::string expected_records_path =
      TEST_DATA_DIR "/basic/expected_wds_out.txt";
static const std::string expected_index_path =
      TEST_DATA_DIR "/basic/expected_namesort.dat";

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
      expect_nothing_else();
   }

   /* Both outputs those of the fixture, and nothing else added. */
   void expect_converted() const
   {
      EXPECT_EQ(read_file(dir.file("wds_out.txt")),
                read_file(expected_records_path));
      EXPECT_EQ(read_file(dir.file("namesort.dat")),
                read_file(expected_index_path));
      expect_nothing_else();
   }

   void expect_nothing_else() const
   {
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

/* Whether strace is installed and may trace here: some sandboxes deny
   ptrace. */
static bool strace_can_trace()
{
   const pid_t child = fork();
   if (child == 0)
   {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      execlp("strace", "strace", "-qq", "-o", "/dev/null", "-e", "trace=none",
             "true", (char *)nullptr);
      _exit(127);
   }
   int status = 0;
   waitpid(child, &status, 0);
   return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#define SKIP_UNLESS_STRACE_TRACES()                                         \
   if (!strace_can_trace())                                                 \
      GTEST_SKIP() << "strace is missing or may not trace here (ptrace"     \
                      " denied), so no moment inside a run can be chosen"

/* strace acting on wdsconv's calls of one system call: "signal=9:when=2"
   on renameat2, for example, kills it as it is about to put the second
   output in place. */
static std::vector<std::string> at_calls(const std::string &call,
                                         const std::string &action)
{
   return { "strace", "-qq", "-o", "/dev/null", "-e", "trace=" + call,
            "-e", "inject=" + call + ":" + action };
}

static std::vector<std::string> at_renames(const std::string &action)
{
   return at_calls("renameat2", action);
}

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
   EXPECT_EQ(run.out.rfind("'wdsweb_summ.txt' wasn't found,", 0), 0u);
   earlier.expect_untouched();
}

/* A file-size limit (ulimit -f) stops the write of wds_out.txt part-way:
   the write fails and the run says why, whether the shell left SIGXFSZ
   ignored or at its default, which would end the process without a
   word. */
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

      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "wdsconv: cannot write 'wds_out.txt': File too"
                         " large\n");
      earlier.expect_untouched();
   }
}

/* A console that has gone (the reader of a pipe has exited, as head -1
   does) or that is full: progress lines that cannot be written are lost
   without consequence, and the run goes on to replace both outputs; a
   prefix listing that was asked for and is lost gives status 2. */
TEST(WdsconvFault, ConsoleThatCannotBeWritten)
{
   struct Case
   {
      const char *what;
      std::vector<std::string> args;
      int status;
      std::string err;
   };
   const Case cases[] = {
      { "pipe without a reader", {}, 0, "" },
      { "pipe without a reader, listing", { "list" }, 2,
        "wdsconv: cannot write the prefix listing: Broken pipe\n" },
      { "/dev/full", {}, 0, "" },
      { "/dev/full, listing", { "list" }, 2,
        "wdsconv: cannot write the prefix listing: No space left on"
        " device\n" },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.what);
      EarlierRun earlier;
      int console = -1, pipe_ends[2] = { -1, -1 };
      if (std::string(c.what).rfind("pipe", 0) == 0)
      {
         ASSERT_EQ(pipe(pipe_ends), 0);
         close(pipe_ends[0]);      /* the reader is gone */
         console = pipe_ends[1];
      }
      else
         console = open("/dev/full", O_WRONLY);
      ASSERT_GE(console, 0);
      RunOptions options;
      options.args = c.args;
      options.stdout_fd = console;

      const RunResult run = run_wdsconv(earlier.dir, options);

      close(console);
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.err, c.err);
      earlier.expect_converted();
   }
}

/* Inputs that are refused at once, without waiting for them or reading
   them whole: a FIFO that no program writes (open() would wait for a
   writer for ever), and files of zeros, sparse so that they cost nothing
   here, whose first 300 bytes hold no line end.  No memory could hold the
   terabyte: had the whole been read first, the message would be another. */
TEST(WdsconvFault, InputsRefusedWithoutReadingThem)
{
   struct Case
   {
      const char *what;
      off_t sparse_size;      /* 0 for the FIFO */
      std::string err;
   };
   const std::string too_long = "wdsconv: 'wdsweb_summ.txt', line 1: longer"
                                " than 299 bytes, the most a record may have\n";
   const Case cases[] = {
      { "FIFO without a writer", 0,
        "wdsconv: 'wdsweb_summ.txt' is not a regular file\n" },
      { "4 GiB of zeros", (off_t)4 << 30, too_long },
      { "1 TiB of zeros", (off_t)1 << 40, too_long },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.what);
      EarlierRun earlier;
      const std::string input = earlier.dir.file("wdsweb_summ.txt");
      unlink(input.c_str());
      if (c.sparse_size == 0)
         ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
      else
      {
         write_file(input, "");
         if (truncate(input.c_str(), c.sparse_size))
         {
            std::cout << "skipped " << c.what << ": the file system refuses"
                      << " a file of that size\n";
            continue;
         }
      }
      RunOptions options;
      options.time_limit = 60;     /* a run that waits fails, not hangs */

      const RunResult run = run_wdsconv(earlier.dir, options);

      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out, "Hit any key:\n");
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
      ASSERT_EQ(symlink("vanished.txt",
                        earlier.dir.file("wdsweb_summ.txt").c_str()), 0);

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
   ASSERT_EQ(symlink(shrinking,
                     earlier.dir.file("wdsweb_summ.txt").c_str()), 0);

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
   temporary output, while it is written.  Every descriptor is looked at:
   which one it is depends on those the run inherits and on those it
   holds itself, such as the directory's lock. */
static bool writing_unnamed_file(pid_t pid, const std::string &dir)
{
   const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
   DIR *open_files = opendir(fds.c_str());
   bool found = false;

   while (open_files && !found)
   {
      const dirent *ent = readdir(open_files);
      if (!ent)
         break;
      char target[4096];
      const ssize_t len = readlink((fds + "/" + ent->d_name).c_str(), target,
                                   sizeof(target) - 1);
      const std::string name(target, (size_t)std::max(len, (ssize_t)0));
      found = name.rfind(dir + "/", 0) == 0
              && name.find(" (deleted)") != std::string::npos;
   }
   if (open_files)
      closedir(open_files);
   return found;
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

/* Killed by SIGKILL as it is about to put the second output in place: the
   one moment at which the pair can be left unmatched, with both temporary
   names behind.  The next run removes what this program leaves (regular
   files named <output>.tmp.<digits>, also a partial one from a run killed
   while it wrote on a file system without unnamed files) and nothing
   else, and leaves the pair matched. */
TEST(WdsconvFault, KilledBetweenTheReplacementsThenRunAgain)
{
   SKIP_UNLESS_STRACE_TRACES();
   EarlierRun earlier;
   RunOptions killed;
   killed.wrapper = at_renames("signal=9:when=2");

   const RunResult run = run_wdsconv(earlier.dir, killed);

   EXPECT_EQ(run.signal, SIGKILL);
   EXPECT_EQ(read_file(earlier.dir.file("wds_out.txt")),
             read_file(expected_records_path));
   EXPECT_EQ(read_file(earlier.dir.file("namesort.dat")), "previous index\n");
   const std::vector<std::string> left = earlier.dir.entries();
   ASSERT_EQ(left.size(), 5u);
   EXPECT_EQ(left[1].rfind("namesort.dat.tmp.", 0), 0u);
   EXPECT_EQ(read_file(earlier.dir.file(left[1])),
             read_file(expected_index_path));
   EXPECT_EQ(left[3].rfind("wds_out.txt.tmp.", 0), 0u);
   EXPECT_EQ(read_file(earlier.dir.file(left[3])), "previous records\n");

   write_file(earlier.dir.file("wds_out.txt.tmp.4242"), "partial");
   const std::vector<std::string> not_ours = {
      "namesort.dat.tmp.", "namesort.dat.tmp.1.bak", "namesort.dat.tmp.66",
      "wds_out.txt.tmp", "wds_out.txt.tmp.12a", "wds_out.txt.tmp.55",
      "x.wds_out.txt.tmp.1" };
   for (const std::string &name : not_ours)
      write_file(earlier.dir.file(name), "not ours");
   unlink(earlier.dir.file("namesort.dat.tmp.66").c_str());
   ASSERT_EQ(symlink("wdsweb_summ.txt",
                     earlier.dir.file("namesort.dat.tmp.66").c_str()), 0);
   unlink(earlier.dir.file("wds_out.txt.tmp.55").c_str());
   mkdir(earlier.dir.file("wds_out.txt.tmp.55").c_str(), 0700);

   const RunResult again = run_wdsconv(earlier.dir);

   EXPECT_EQ(again.status, 0);
   EXPECT_EQ(again.err, "");
   EXPECT_EQ(read_file(earlier.dir.file("wds_out.txt")),
             read_file(expected_records_path));
   EXPECT_EQ(read_file(earlier.dir.file("namesort.dat")),
             read_file(expected_index_path));
   std::vector<std::string> expected = not_ours;
   expected.insert(expected.end(),
                   { "namesort.dat", "wds_out.txt", "wdsweb_summ.txt" });
   std::sort(expected.begin(), expected.end());
   EXPECT_EQ(earlier.dir.entries(), expected);
}

/* A signal with which a user ends a program, arriving between the two
   replacements, waits until both are in place, then ends the run. */
TEST(WdsconvFault, EndingSignalWaitsUntilBothAreInPlace)
{
   SKIP_UNLESS_STRACE_TRACES();
   for (const int sig : { SIGTERM, SIGINT, SIGHUP, SIGQUIT })
   {
      SCOPED_TRACE(strsignal(sig));
      EarlierRun earlier;
      RunOptions options;
      options.wrapper = at_renames("signal=" + std::to_string(sig)
                                   + ":when=2");

      const RunResult run = run_wdsconv(earlier.dir, options);

      EXPECT_EQ(run.signal, sig);
      earlier.expect_converted();
   }
}

/* Where the file system cannot exchange two names, the outputs are
   renamed over their targets, as they were before exchanges. */
TEST(WdsconvFault, WithoutExchangeTheOutputsAreRenamed)
{
   SKIP_UNLESS_STRACE_TRACES();
   for (const char *error : { "EINVAL", "ENOSYS" })
   {
      SCOPED_TRACE(error);
      EarlierRun earlier;
      RunOptions options;
      options.wrapper = at_renames(std::string("error=") + error);

      const RunResult run = run_wdsconv(earlier.dir, options);

      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      earlier.expect_converted();
   }
}

/* The order that makes the pair durable before it is visible, and
   visible before the run reports it: the data of both outputs synced
   (fdatasync), then both put in place, then the directory synced (fsync),
   then the success message. */
TEST(WdsconvFault, SyncedBeforeReplacedAndReportedAfter)
{
   SKIP_UNLESS_STRACE_TRACES();
   EarlierRun earlier;
   const std::string trace_path = earlier.dir.path() + "-trace";
   RunOptions traced;
   traced.wrapper = { "strace", "-qq", "-s", "100", "-o", trace_path, "-e",
                      "trace=fdatasync,fsync,renameat2,write" };

   const RunResult run = run_wdsconv(earlier.dir, traced);

   std::vector<std::string> calls;
   std::istringstream trace(read_file(trace_path));
   unlink(trace_path.c_str());
   for (std::string line; std::getline(trace, line); )
   {
      const std::string call = line.substr(0, line.find('('));
      if (call != "write")
         calls.push_back(call);
      else if (line.find("successfully converted") != std::string::npos)
         calls.push_back("success message");
   }
   EXPECT_EQ(run.status, 0);
   EXPECT_EQ(calls, (std::vector<std::string>{
                "fdatasync", "fdatasync", "renameat2", "renameat2", "fsync",
                "success message" }));
   earlier.expect_converted();
}

/* A sync that fails is a failed run.  Before the outputs are in place,
   nothing is replaced; after, both are, and the run says that a power
   failure may still undo them.  So is an earlier output's ACL that cannot
   be read: an output without it could let in or keep out other users. */
TEST(WdsconvFault, FailedSyncOrAclIsAFailedRun)
{
   SKIP_UNLESS_STRACE_TRACES();
   struct Case
   {
      const char *what, *call, *action;
      bool replaced;
      std::string err;
   };
   const Case cases[] = {
      { "data of wds_out.txt", "fdatasync", "error=EIO:when=1", false,
        "wdsconv: cannot write 'wds_out.txt': Input/output error\n" },
      { "data of namesort.dat", "fdatasync", "error=EIO:when=2", false,
        "wdsconv: cannot write 'namesort.dat': Input/output error\n" },
      { "the directory", "fsync", "error=EIO", true,
        "wdsconv: 'wds_out.txt' and 'namesort.dat' are replaced, but the"
        " directory cannot be synced: Input/output error; until a run"
        " succeeds, a power failure may bring back the earlier files\n" },
      { "ACL of wds_out.txt", "getxattr", "error=EIO:when=1", false,
        "wdsconv: cannot keep the access control list of 'wds_out.txt':"
        " Input/output error\n" },
   };
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.what);
      EarlierRun earlier;
      RunOptions options;
      options.wrapper = at_calls(c.call, c.action);

      const RunResult run = run_wdsconv(earlier.dir, options);

      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out.find("successfully"), std::string::npos);
      if (c.replaced)
         earlier.expect_converted();
      else
         earlier.expect_untouched();
   }
}

/* A directory planted under the name the run would give its temporary
   file is reported by that name, and left where it is. */
TEST(WdsconvFault, TemporaryNameTaken)
{
   EarlierRun earlier;
   RunOptions options;
   /* The shell's process number is the one wdsconv runs under. */
   options.wrapper = { "sh", "-c", "mkdir wds_out.txt.tmp.$$ && exec \"$0\"" };

   const RunResult run = run_wdsconv(earlier.dir, options);

   const std::vector<std::string> entries = earlier.dir.entries();
   ASSERT_EQ(entries.size(), 4u);
   const std::string planted = entries[2];
   ASSERT_EQ(planted.rfind("wds_out.txt.tmp.", 0), 0u);
   EXPECT_EQ(run.status, 1);
   EXPECT_EQ(run.err, "wdsconv: cannot create the temporary file '" + planted
                      + "' for 'wds_out.txt': File exists\n");
   EXPECT_EQ(read_file(earlier.dir.file("wds_out.txt")), "previous records\n");
   EXPECT_EQ(read_file(earlier.dir.file("namesort.dat")), "previous index\n");
}

/* In a sticky directory (mode 1777) the user nobody may replace the
   wds_out.txt it owns but not the namesort.dat of a third user: the first
   replacement is taken back, and the run reports that nothing was
   replaced.  Where names cannot be exchanged, it cannot be taken back, and
   the status says so. */
TEST(WdsconvFault, SecondReplacementFailsAndTheFirstIsTakenBack)
{
   if (!running_as_root())
      GTEST_SKIP() << "only root can give the outputs to two other users";
   SKIP_UNLESS_PERMISSIONS_APPLY();
   struct Case
   {
      const char *what;
      bool earlier_records;   /* whether wds_out.txt was there before */
      const char *injected;   /* error of the exchange, or null */
      int status;
      std::string records_after, extra_err;
   };
   const std::string new_records = read_file(expected_records_path);
   const std::string split = "wdsconv: 'wds_out.txt' was replaced but"
         " 'namesort.dat' was not: the two do not match until a run"
         " succeeds\n";
   const Case cases[] = {
      { "exchanged, then exchanged back", true, nullptr, 1,
        "previous records\n", "" },
      { "no earlier wds_out.txt: the new one removed", false, nullptr, 1,
        "", "" },
      { "no exchange (EINVAL): renamed over", true, "EINVAL", 3, new_records,
        split },
      { "no exchange (ENOSYS): renamed over", true, "ENOSYS", 3, new_records,
        split },
   };
   const bool traces = strace_can_trace();
   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.what);
      if (c.injected && !traces)
      {
         std::cout << "skipped " << c.what << ": strace cannot trace here\n";
         continue;
      }
      EarlierRun earlier;
      const std::string records = earlier.dir.file("wds_out.txt");
      const std::string index = earlier.dir.file("namesort.dat");
      chmod(earlier.dir.path().c_str(), 01777);
      if (c.earlier_records)
         ASSERT_EQ(chown(records.c_str(), 65534, 65534), 0);   /* nobody */
      else
         unlink(records.c_str());
      ASSERT_EQ(chown(index.c_str(), 65533, 65533), 0);        /* a third */
      RunOptions options;
      options.as_nobody = true;
      if (c.injected)
         options.wrapper = at_renames(std::string("error=") + c.injected);

      const RunResult run = run_wdsconv(earlier.dir, options);

      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.err, "wdsconv: cannot replace 'namesort.dat': Operation"
                         " not permitted\n" + c.extra_err);
      EXPECT_EQ(read_file(index), "previous index\n");
      if (c.earlier_records)
      {
         EXPECT_EQ(read_file(records), c.records_after);
         earlier.expect_nothing_else();
      }
      else
         EXPECT_EQ(earlier.dir.entries(), (std::vector<std::string>{
                      "namesort.dat", "wdsweb_summ.txt" }));
   }
}

/* Every regular file of the directory and its content. */
static std::map<std::string, std::string> directory_contents(
      const ScratchDir &dir)
{
   std::map<std::string, std::string> contents;
   for (const std::string &name : dir.entries())
      contents[name] = read_file(dir.file(name));
   return contents;
}

/* Whether the started run has ended, without collecting its status. */
static bool has_ended(pid_t pid)
{
   siginfo_t info = {};
   return waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0
          && info.si_pid == pid;
}

/* A second run in a directory where another holds the lock is refused at
   once and touches nothing, not even what a killed run left behind: here
   the lock of a process that is not wdsconv (any user who can read the
   directory can take it), and a run paused between its two
   replacements. */
TEST(WdsconvFault, SecondRunInTheDirectoryIsRefused)
{
   const std::string refused = "wdsconv: another conversion is running in"
                               " this directory\n";
   {
      SCOPED_TRACE("lock held by another process");
      EarlierRun earlier;
      write_file(earlier.dir.file("wds_out.txt.tmp.999"), "left behind");
      const int held = open(earlier.dir.path().c_str(), O_RDONLY | O_DIRECTORY);
      ASSERT_EQ(flock(held, LOCK_EX), 0);
      const auto before = directory_contents(earlier.dir);

      const RunResult run = run_wdsconv(earlier.dir);

      close(held);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, refused);
      EXPECT_EQ(run.out, "Hit any key:\n");
      EXPECT_EQ(directory_contents(earlier.dir), before);
   }
   SKIP_UNLESS_STRACE_TRACES();
   SCOPED_TRACE("a run paused between its replacements");
   EarlierRun earlier;
   RunOptions paused;
   paused.wrapper = at_renames("delay_enter=2000000:when=2");   /* 2 s */

   const Started first = start_wdsconv(earlier.dir, paused);
   bool in_pause = false;
   for (int polls = 0; polls < 3000 && !in_pause && !has_ended(first.pid);
        polls++)
   {
      in_pause = read_file(earlier.dir.file("wds_out.txt"))
                 != "previous records\n";
      if (!in_pause)
         usleep(10000);
   }
   const auto before = directory_contents(earlier.dir);
   const RunResult second = in_pause ? run_wdsconv(earlier.dir) : RunResult();
   const auto after = directory_contents(earlier.dir);
   const RunResult first_run = finish_wdsconv(first);

   ASSERT_TRUE(in_pause) << "the first run was not seen between its"
                            " replacements; status " << first_run.status;
   EXPECT_EQ(second.status, 1);
   EXPECT_EQ(second.err, refused);
   EXPECT_EQ(after, before);
   EXPECT_EQ(first_run.status, 0);
   EXPECT_EQ(first_run.err, "");
   earlier.expect_converted();
}
