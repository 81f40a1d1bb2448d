/* console.cpp: console, clock and files for the converter, on POSIX. */

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "console.h"

void make_output_unbuffered(void)
{
   setvbuf(stdout, nullptr, _IONBF, 0);
}

/* The terminal's settings while a key is awaited, so that a signal that
   ends the program then does not leave the terminal without echo. */
static struct termios saved_terminal;

static void restore_terminal_and_reraise(int sig)
{
   tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_terminal);
   signal(sig, SIG_DFL);
   raise(sig);
}

static void read_one_byte(void)
{
   char c;

   while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR)
      ;
}

void wait_for_key(void)
{
   static const int ending_signals[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

   if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_terminal))
   {
      read_one_byte();
      return;
   }
   struct termios raw = saved_terminal;

   raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
   raw.c_cc[VMIN] = 1;
   raw.c_cc[VTIME] = 0;
   for (int sig : ending_signals)
      signal(sig, restore_terminal_and_reraise);
   tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
   read_one_byte();
   tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_terminal);
   for (int sig : ending_signals)
      signal(sig, SIG_DFL);
}

static const std::chrono::steady_clock::time_point program_start =
      std::chrono::steady_clock::now();

long milliseconds_since_start(void)
{
   using namespace std::chrono;

   return (long)duration_cast<milliseconds>(steady_clock::now()
                                            - program_start).count();
}

void report_file_error(const char *what, const char *file, int errno_value)
{
   fprintf(stderr, "wdsconv: %s '%s': %s\n", what, file,
           strerror(errno_value));
}

static const size_t huge_page = 2 << 20;

static size_t whole_huge_pages(size_t size)
{
   return (size + huge_page - 1) / huge_page * huge_page;
}

void *allocate_block(size_t size)
{
   const size_t length = whole_huge_pages(size ? size : 1);
   char *const mapped = (char *)mmap(nullptr, length + huge_page,
                                     PROT_READ | PROT_WRITE,
                                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);

   if (mapped == MAP_FAILED)
      return nullptr;
   /* Huge pages need an aligned start; the slack on either side goes back */
   char *const block = mapped + (huge_page - (uintptr_t)mapped % huge_page)
                                % huge_page;

   if (block > mapped)
      munmap(mapped, (size_t)(block - mapped));
   munmap(block + length, (size_t)(mapped + huge_page - block));
   madvise(block, length, MADV_HUGEPAGE);
   return block;
}

void release_block(void *block, size_t size)
{
   if (block)
      munmap(block, whole_huge_pages(size ? size : 1));
}

/* read() may return less than asked for (signals, files over 2 GB);
   0 means the end of the file. */
static ssize_t read_fully(int fd, char *buff, size_t size)
{
   size_t done = 0;

   while (done < size)
   {
      const ssize_t got = read(fd, buff + done, size - done);

      if (got < 0 && errno == EINTR)
         continue;
      if (got < 0)
         return -1;
      if (got == 0)
         break;
      done += (size_t)got;
   }
   return (ssize_t)done;
}

int read_whole_file(const char *name, size_t room, char **block,
                    size_t *size)
{
   const int fd = open(name, O_RDONLY | O_CLOEXEC);
   struct stat info;

   if (fd < 0)
      return errno;
   if (fstat(fd, &info))
   {
      report_file_error("cannot read", name, errno);
      close(fd);
      return -1;
   }
   if (!S_ISREG(info.st_mode))
   {
      fprintf(stderr, "wdsconv: '%s' is not a regular file\n", name);
      close(fd);
      return -1;
   }
   *size = (size_t)info.st_size;
   *block = (char *)allocate_block(*size + room);
   if (!*block)
   {
      fprintf(stderr, "wdsconv: not enough memory to read '%s' (%zu bytes)\n",
              name, *size);
      close(fd);
      return -1;
   }
   const ssize_t got = read_fully(fd, *block, *size);
   const int read_errno = errno;

   close(fd);
   if (got == (ssize_t)*size)
      return 0;
   if (got < 0)
      report_file_error("cannot read", name, read_errno);
   else
      fprintf(stderr, "wdsconv: '%s' ended after %zd of its %zu bytes"
              " (it changed while being read)\n", name, got, *size);
   release_block(*block, *size + room);
   *block = nullptr;
   return -1;
}

static int write_fully(int fd, const char *data, size_t size)
{
   while (size)
   {
      const ssize_t put = write(fd, data, size);

      if (put < 0 && errno == EINTR)
         continue;
      if (put <= 0)
      {
         if (put == 0)
            errno = ENOSPC;
         return -1;
      }
      data += put;
      size -= (size_t)put;
   }
   return 0;
}

/* An unnamed file in the current directory vanishes with the process if
   the run dies; file systems without them get a named file, created
   exclusively so that no planted file or link is followed. */
static int create_temporary(struct PendingOutput *out)
{
   snprintf(out->temp_name, sizeof(out->temp_name), "%s.tmp.%ld",
            out->target, (long)getpid());
   out->named = 0;
   out->fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
   if (out->fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR
                        && errno != EINVAL))
      return out->fd;
   /* A file of this name can only be left over from a dead run whose
      process number was ours. */
   unlink(out->temp_name);
   out->fd = open(out->temp_name,
                  O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
   out->named = (out->fd >= 0);
   return out->fd;
}

/* A replaced output keeps the permissions its user gave it. */
static void keep_target_permissions(const struct PendingOutput *out)
{
   struct stat info;

   if (!stat(out->target, &info) && S_ISREG(info.st_mode))
      fchmod(out->fd, info.st_mode & 07777);
}

int write_pending_output(struct PendingOutput *out, const char *target,
                         const void *data, size_t size)
{
   out->target = target;
   if (create_temporary(out) < 0)
   {
      report_file_error("cannot create a temporary file for", target, errno);
      return -1;
   }
   keep_target_permissions(out);
   if (write_fully(out->fd, (const char *)data, size))
   {
      report_file_error("cannot write", target, errno);
      discard_output(out);
      return -1;
   }
   return 0;
}

static int give_temporary_name(struct PendingOutput *out)
{
   char fd_path[40];

   if (out->named)
      return 0;
   snprintf(fd_path, sizeof(fd_path), "/proc/self/fd/%d", out->fd);
   unlink(out->temp_name);
   if (linkat(AT_FDCWD, fd_path, AT_FDCWD, out->temp_name, AT_SYMLINK_FOLLOW)
       && linkat(out->fd, "", AT_FDCWD, out->temp_name, AT_EMPTY_PATH))
      return -1;
   out->named = 1;
   return 0;
}

void discard_output(struct PendingOutput *out)
{
   if (out->fd >= 0)
      close(out->fd);
   out->fd = -1;
   if (out->named)
      unlink(out->temp_name);
   out->named = 0;
}

/* The name comes before the close, which an unnamed file would not
   survive; close() is where some file systems report a failed write. */
static int finish_temporary(struct PendingOutput *out)
{
   if (give_temporary_name(out))
      return -1;
   const int failed = close(out->fd);

   out->fd = -1;
   return failed ? -1 : 0;
}

/* rename() cannot put a file in place of a directory.  Found only at the
   second rename, that would leave the first output replaced and the
   second not, so every target is looked at before any is replaced. */
static int target_is_directory(const struct PendingOutput *out)
{
   struct stat info;

   return !lstat(out->target, &info) && S_ISDIR(info.st_mode);
}

int publish_outputs(struct PendingOutput *outs, int count)
{
   int i, failed = 0;

   for (i = 0; i < count && !failed; i++)
      if (finish_temporary(&outs[i]))
      {
         report_file_error("cannot write", outs[i].target, errno);
         failed = 1;
      }
   for (i = 0; i < count && !failed; i++)
      if (target_is_directory(&outs[i]))
      {
         report_file_error("cannot replace", outs[i].target, EISDIR);
         failed = 1;
      }
   for (i = 0; i < count && !failed; i++)
      if (rename(outs[i].temp_name, outs[i].target))
      {
         report_file_error("cannot replace", outs[i].target, errno);
         failed = 1;
      }
      else
         outs[i].named = 0;
   if (failed)
      for (i = 0; i < count; i++)
         discard_output(&outs[i]);
   return failed ? -1 : 0;
}
