/* program.h: running the real wdsconv executable in a scratch directory,
   and the files around it, for the converter's end-to-end tests. */

#ifndef PROGRAM_H
#define PROGRAM_H

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"

/* A fresh directory under the system's temporary directory, removed with
   everything in it when the object goes. */
class ScratchDir
{
public:
   ScratchDir()
   {
      std::string pattern = (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
      pattern += "/wdsconv-test-XXXXXX";
      std::vector<char> buff(pattern.begin(), pattern.end());
      buff.push_back('\0');
      if (!mkdtemp(buff.data()))
         abort();
      path_ = buff.data();
   }
   ~ScratchDir() { remove_tree(path_); }
   ScratchDir(const ScratchDir &) = delete;
   ScratchDir &operator=(const ScratchDir &) = delete;

   const std::string &path() const { return path_; }
   std::string file(const std::string &name) const { return path_ + "/" + name; }

   /* Names of the entries of the directory, sorted. */
   std::vector<std::string> entries() const
   {
      std::vector<std::string> names;
      DIR *dir = opendir(path_.c_str());
      while (dir)
      {
         const dirent *ent = readdir(dir);
         if (!ent)
            break;
         const std::string name = ent->d_name;
         if (name != "." && name != "..")
            names.push_back(name);
      }
      if (dir)
         closedir(dir);
      std::sort(names.begin(), names.end());
      return names;
   }

private:
   static void remove_tree(const std::string &path)
   {
      struct stat info;
      if (lstat(path.c_str(), &info))
         return;
      if (S_ISDIR(info.st_mode))
      {
         chmod(path.c_str(), 0700);
         if (DIR *dir = opendir(path.c_str()))
         {
            while (const dirent *ent = readdir(dir))
            {
               const std::string name = ent->d_name;
               if (name != "." && name != "..")
                  remove_tree(path + "/" + name);
            }
            closedir(dir);
         }
         rmdir(path.c_str());
      }
      else
         unlink(path.c_str());
   }

   std::string path_;
};

inline std::string read_file(const std::string &path)
{
   std::ifstream in(path, std::ios::binary);
   std::ostringstream text;
   text << in.rdbuf();
   return text.str();
}

inline void write_file(const std::string &path, const std::string &bytes)
{
   std::ofstream out(path, std::ios::binary | std::ios::trunc);
   out << bytes;
}

inline bool file_exists(const std::string &path)
{
   struct stat info;
   return stat(path.c_str(), &info) == 0;
}

/* The records of a file's text, each `length` bytes; bytes after the last
   whole one are dropped. */
inline std::vector<std::string> split_records(const std::string &text,
                                              size_t length)
{
   std::vector<std::string> records;
   for (size_t at = 0; at + length <= text.size(); at += length)
      records.push_back(text.substr(at, length));
   return records;
}

/* Records in the order in which wdsconv must write them (catalogue.h):
   wds_compare's, records with equal fields in the order given. */
inline std::vector<std::string> in_record_order(std::vector<std::string> records)
{
   std::stable_sort(records.begin(), records.end(),
                    [](const std::string &a, const std::string &b)
                    { return wds_compare(a.data(), b.data()) < 0; });
   return records;
}

struct RunResult
{
   int status;             /* exit status, or -1 if it did not exit */
   int signal;             /* the signal that ended it, or 0 */
   std::string out, err;   /* standard output and standard error */
};

/* How to start wdsconv: its arguments, standard input (by default empty,
   as a script's would be), standard output (by default a file that the
   result holds), and faults to put in its way. */
struct RunOptions
{
   std::vector<std::string> args;
   int stdin_fd = -1;
   int stdout_fd = -1;
   bool as_nobody = false;         /* run as user nobody when root */
   long file_size_limit = -1;      /* RLIMIT_FSIZE in bytes, -1 for none */
   bool ignore_sigxfsz = false;    /* as a shell may have it */
   unsigned time_limit = 0;        /* seconds before SIGALRM ends a run that
                                      hangs; 0 for none */
   /* A program that runs wdsconv, given its path as the last argument
      (strace, to act at a chosen system call); LeakSanitizer cannot work
      under a tracer, so leak detection is off in such a run. */
   std::vector<std::string> wrapper;
};

/* A started wdsconv, its console text going to files beside its
   directory. */
struct Started
{
   pid_t pid;
   std::string out_path, err_path;
};

inline Started start_wdsconv(const ScratchDir &dir, const RunOptions &options)
{
   static int runs = 0;
   const std::string out_path = dir.path() + "-out" + std::to_string(++runs);
   const std::string err_path = out_path + "-err";
   const pid_t child = fork();

   if (child == 0)
   {
      const int in = (options.stdin_fd >= 0) ? options.stdin_fd
                                             : open("/dev/null", O_RDONLY);
      const int out = (options.stdout_fd >= 0) ? options.stdout_fd
            : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || out < 0 || err < 0 || chdir(dir.path().c_str()))
         _exit(127);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      if (options.file_size_limit >= 0)
      {
         const struct rlimit limit = { (rlim_t)options.file_size_limit,
                                       (rlim_t)options.file_size_limit };
         setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (options.ignore_sigxfsz)
         signal(SIGXFSZ, SIG_IGN);
      const struct rlimit no_core = { 0, 0 };   /* SIGQUIT leaves no core */
      setrlimit(RLIMIT_CORE, &no_core);
      if (options.as_nobody && geteuid() == 0
          && (setgroups(0, nullptr) || setgid(65534) || setuid(65534)))
         _exit(126);
      std::vector<char *> argv;
      for (const std::string &arg : options.wrapper)
         argv.push_back(const_cast<char *>(arg.c_str()));
      argv.push_back(const_cast<char *>(WDSCONV_PATH));
      for (const std::string &arg : options.args)
         argv.push_back(const_cast<char *>(arg.c_str()));
      argv.push_back(nullptr);
      if (!options.wrapper.empty())
      {
         const char *asan = getenv("ASAN_OPTIONS");
         setenv("ASAN_OPTIONS", (std::string(asan ? asan : "")
                                 + ":detect_leaks=0").c_str(), 1);
      }
      alarm(options.time_limit);
      execvp(argv[0], argv.data());
      _exit(127);
   }
   return { child, out_path, err_path };
}

inline RunResult finish_wdsconv(const Started &run)
{
   int wait_status = 0;
   waitpid(run.pid, &wait_status, 0);
   RunResult result;
   result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
   result.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
   result.out = read_file(run.out_path);
   result.err = read_file(run.err_path);
   unlink(run.out_path.c_str());
   unlink(run.err_path.c_str());
   return result;
}

inline RunResult run_wdsconv(const ScratchDir &dir, const RunOptions &options)
{
   return finish_wdsconv(start_wdsconv(dir, options));
}

inline RunResult run_wdsconv(const ScratchDir &dir,
                             const std::vector<std::string> &args = {})
{
   RunOptions options;
   options.args = args;
   return run_wdsconv(dir, options);
}

/* Standard output without the progress lines ("N% done; ... remain\r"),
   whose figures depend on the clock. */
inline std::string without_progress(const std::string &out)
{
   static const std::string marker = " seconds remain\r";
   std::string rval;
   size_t at = 0;

   for (size_t end; (end = out.find(marker, at)) != std::string::npos; )
   {
      const size_t start = out.rfind("% done; ", end);
      size_t line = (start == std::string::npos) ? at : start;

      while (line > at && isdigit((unsigned char)out[line - 1]))
         line--;
      rval += out.substr(at, line - at);
      at = end + marker.size();
   }
   return rval + out.substr(at);
}

#endif
