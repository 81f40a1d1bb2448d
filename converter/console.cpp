/* console.cpp: console, clock and files for the converter, on Linux.

   Beyond POSIX it uses these, each with a fallback chosen at run time:
   - O_TMPFILE, an unnamed output file that vanishes with a killed run;
     where the file system has none (EOPNOTSUPP, EISDIR, EINVAL), a file
     named "<target>.tmp.<pid>", created exclusively, which a later run
     removes once it holds the directory's lock.
   - /proc/self/fd, to give the unnamed file its temporary name with
     linkat() once it is complete; without /proc, linkat() with
     AT_EMPTY_PATH, which needs CAP_DAC_READ_SEARCH; with neither, the run
     fails before it replaces anything.
   - renameat2() with RENAME_EXCHANGE, so that a replaced output can be
     exchanged back when the other cannot be replaced; where the file
     system cannot exchange (EINVAL, ENOSYS), rename(), which cannot be
     taken back.
   - flock() on the directory itself, one run per directory; where the
     file system cannot lock, the run goes on without the lock.
   - the "system.posix_acl_access" extended attribute, to keep an earlier
     output's ACL without libacl; where the file system has none
     (ENOTSUP), there is none to keep.
   - MADV_HUGEPAGE for the catalogue's blocks, a hint: where the kernel
     has no transparent huge pages, or has them off, the blocks are
     ordinary pages.  It pays: in one run that alternated the converter
     with the same program on plain mmap() blocks, 21 times each on
     wdsgen's catalogues, the median time fell from 151 to 48 ms at
     155,000 records and from 1713 to 805 ms at 1,550,000, for at most
     1.5 MB more peak memory. */

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "console.h"

void make_output_unbuffered(void)
{
   setvbuf(stdout, nullptr, _IONBF, 0);
}

void ignore_write_signals(void)
{
   signal(SIGPIPE, SIG_IGN);
   signal(SIGXFSZ, SIG_IGN);
}

/* The signals with which a user ends a program from the console. */
static const int ending_signals[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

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

int open_input(struct InputFile *in, const char *name)
{
   struct stat info;

   in->name = name;
   in->fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
   if (in->fd < 0)
      return errno;
   if (fstat(in->fd, &info))
   {
      report_file_error("cannot read", name, errno);
      close_input(in);
      return -1;
   }
   if (!S_ISREG(info.st_mode))
   {
      fprintf(stderr, "wdsconv: '%s' is not a regular file\n", name);
      close_input(in);
      return -1;
   }
   in->size = (size_t)info.st_size;
   return 0;
}

void close_input(struct InputFile *in)
{
   if (in->fd >= 0)
      close(in->fd);
   in->fd = -1;
}

/* A read that failed (got < 0, with read_errno), or that found fewer
   bytes than the size the file had when it was opened. */
static void report_failed_read(const struct InputFile *in, ssize_t got,
                               int read_errno)
{
   if (got < 0)
      report_file_error("cannot read", in->name, read_errno);
   else
      fprintf(stderr, "wdsconv: '%s' ended after %zd of its %zu bytes"
              " (it changed while being read)\n", in->name, got, in->size);
}

int read_input_head(struct InputFile *in, char *head, size_t size)
{
   const ssize_t got = read_fully(in->fd, head, size);

   if (got == (ssize_t)size)
      return 0;
   report_failed_read(in, got, errno);
   close_input(in);
   return -1;
}

int read_rest_of_input(struct InputFile *in, const char *head,
                       size_t head_size, size_t room, char **block)
{
   const size_t rest = in->size - head_size;

   *block = (char *)allocate_block(in->size + room);
   if (!*block)
   {
      fprintf(stderr, "wdsconv: not enough memory to read '%s' (%zu bytes)\n",
              in->name, in->size);
      close_input(in);
      return -1;
   }
   memcpy(*block, head, head_size);
   const ssize_t got = read_fully(in->fd, *block + head_size, rest);
   const int read_errno = errno;

   close_input(in);
   if (got == (ssize_t)rest)
      return 0;
   report_failed_read(in, (got < 0) ? got : (ssize_t)head_size + got,
                      read_errno);
   release_block(*block, in->size + room);
   *block = nullptr;
   return -1;
}

enum DirectoryLock lock_directory(int *fd)
{
   *fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
   if (*fd < 0)
      return DIRECTORY_UNLOCKED;
   if (!flock(*fd, LOCK_EX | LOCK_NB))
      return DIRECTORY_LOCKED;
   const int lock_errno = errno;

   /* Any other failure is a file system without locks (ENOLCK, EINVAL,
      EOPNOTSUPP, or EBADF where a network file system wants a file open
      for writing): the run goes on as before there were locks. */
   unlock_directory(*fd);
   *fd = -1;
   return (lock_errno == EWOULDBLOCK) ? DIRECTORY_BUSY : DIRECTORY_UNLOCKED;
}

void unlock_directory(int fd)
{
   if (fd >= 0)
      close(fd);
}

/* A temporary output is named "<target>.tmp.<process number>". */
static const char temporary_infix[] = ".tmp.";

static bool is_temporary_name(const char *name, const char *target)
{
   const size_t target_length = strlen(target);
   const size_t infix_length = sizeof(temporary_infix) - 1;
   const char *digits = name + target_length + infix_length;

   return !strncmp(name, target, target_length)
          && !strncmp(name + target_length, temporary_infix, infix_length)
          && *digits && strspn(digits, "0123456789") == strlen(digits);
}

void remove_leftover_temporaries(const char *const *targets, int count)
{
   DIR *dir = opendir(".");

   if (!dir)
      return;
   while (const struct dirent *entry = readdir(dir))
      for (int i = 0; i < count; i++)
      {
         struct stat info;

         if (is_temporary_name(entry->d_name, targets[i])
             && !fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW)
             && S_ISREG(info.st_mode))
            unlinkat(dirfd(dir), entry->d_name, 0);
      }
   closedir(dir);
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

/* How an output was put in place of its target, and so whether it can be
   taken back. */
enum Placement
{
   NOT_PLACED,
   SWAPPED,       /* exchanged: the temporary name holds the old target */
   ADDED,         /* renamed where there was no target */
   OVERWRITTEN    /* renamed over the target, which is gone */
};

static void report_temporary_error(const struct PendingOutput *out,
                                   int errno_value)
{
   fprintf(stderr, "wdsconv: cannot create the temporary file '%s' for '%s':"
           " %s\n", out->temp_name, out->target, strerror(errno_value));
}

/* An unnamed file in the current directory vanishes with the process if
   the run dies; file systems without them get a named file, created
   exclusively so that no planted file or link is followed.  Returns 0, or
   -1 after reporting the failure. */
static int create_temporary(struct PendingOutput *out)
{
   snprintf(out->temp_name, sizeof(out->temp_name), "%s%s%ld",
            out->target, temporary_infix, (long)getpid());
   out->named = 0;
   out->placed = NOT_PLACED;
   out->fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
   if (out->fd >= 0)
      return 0;
   if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
   {
      report_file_error("cannot create a temporary file for", out->target,
                        errno);
      return -1;
   }
   /* A file of this name can only be left over from a dead run whose
      process number was ours. */
   unlink(out->temp_name);
   out->fd = open(out->temp_name,
                  O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
   if (out->fd < 0)
   {
      report_temporary_error(out, errno);
      return -1;
   }
   out->named = 1;
   return 0;
}

/* The name of the POSIX access ACL as the kernel stores it on a file. */
static const char access_acl_attribute[] = "system.posix_acl_access";

/* Copies the target's access ACL, if it has one, to the output.  Returns
   0, or an errno value. */
static int copy_access_acl(const struct PendingOutput *out)
{
   const ssize_t size = getxattr(out->target, access_acl_attribute, nullptr, 0);

   if (size < 0)     /* ENODATA: none; ENOTSUP: no ACLs on its file system */
      return (errno == ENODATA || errno == ENOTSUP) ? 0 : errno;
   std::vector<char> acl((size_t)size);
   const ssize_t got = getxattr(out->target, access_acl_attribute,
                                acl.data(), acl.size());

   if (got < 0)
      return errno;
   if (fsetxattr(out->fd, access_acl_attribute, acl.data(), (size_t)got, 0)
       && errno != ENOTSUP)
      return errno;
   return 0;
}

/* A replaced output keeps what its earlier file said of who may use it:
   the owner where the runner may give it (root), the group where the
   runner may set it (a member of that group, or root), the permission
   bits and the ACL.  Never the setuid, setgid and sticky bits: a text
   file has no use for them.  What cannot be kept silently falls back to
   what a new file gets.
   Returns 0, or -1 after reporting an ACL that could not be kept, which
   would let other users in or keep them out. */
static int keep_target_attributes(const struct PendingOutput *out)
{
   struct stat info;

   if (stat(out->target, &info) || !S_ISREG(info.st_mode))
      return 0;
   /* Failing that (EPERM), the group alone; failing both, the file stays
      the runner's.  The "(void)!" drops a result glibc marks as must-use. */
   if (fchown(out->fd, info.st_uid, info.st_gid))
      (void)!fchown(out->fd, (uid_t)-1, info.st_gid);
   fchmod(out->fd, info.st_mode & 0777);
   const int acl_errno = copy_access_acl(out);

   if (acl_errno)
      report_file_error("cannot keep the access control list of",
                        out->target, acl_errno);
   return acl_errno ? -1 : 0;
}

int write_pending_output(struct PendingOutput *out, const char *target,
                         const void *data, size_t size)
{
   out->target = target;
   if (create_temporary(out))
      return -1;
   if (keep_target_attributes(out))
   {
      discard_output(out);
      return -1;
   }
   if (write_fully(out->fd, (const char *)data, size))
   {
      report_file_error("cannot write", target, errno);
      discard_output(out);
      return -1;
   }
   /* The disk starts on the data now, while the run goes on; the run waits
      for it before the output is named (finish_temporary). */
   sync_file_range(out->fd, 0, 0, SYNC_FILE_RANGE_WRITE);
   return 0;
}

/* Without /proc (ENOENT), the unnamed file is linked by its descriptor,
   which needs CAP_DAC_READ_SEARCH.  Returns 0, or -1 after reporting. */
static int give_temporary_name(struct PendingOutput *out)
{
   char fd_path[40];

   if (out->named)
      return 0;
   snprintf(fd_path, sizeof(fd_path), "/proc/self/fd/%d", out->fd);
   unlink(out->temp_name);
   if (linkat(AT_FDCWD, fd_path, AT_FDCWD, out->temp_name, AT_SYMLINK_FOLLOW)
       && (errno != ENOENT
           || linkat(out->fd, "", AT_FDCWD, out->temp_name, AT_EMPTY_PATH)))
   {
      report_temporary_error(out, errno);
      return -1;
   }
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
   survive; close() is where some file systems report a failed write.
   Returns 0, or -1 after reporting. */
static int finish_temporary(struct PendingOutput *out)
{
   /* The data reaches the disk before any name leads to it: ext4, for one,
      writes a file's blocks late, and flushes them early only for a file
      renamed over another, not for one exchanged or linked into place. */
   if (fdatasync(out->fd))
   {
      report_file_error("cannot write", out->target, errno);
      return -1;
   }
   if (give_temporary_name(out))
      return -1;
   const int failed = close(out->fd);

   out->fd = -1;
   if (failed)
      report_file_error("cannot write", out->target, errno);
   return failed ? -1 : 0;
}

/* rename() cannot put a file in place of a directory, and an exchange
   would move the directory aside under the temporary name: every target
   is looked at before any is replaced. */
static int target_is_directory(const struct PendingOutput *out)
{
   struct stat info;

   return !lstat(out->target, &info) && S_ISDIR(info.st_mode);
}

/* Names every output and checks every target before any is replaced. */
static int prepare_outputs(struct PendingOutput *outs, int count)
{
   for (int i = 0; i < count; i++)
      if (finish_temporary(&outs[i]))
         return -1;
   for (int i = 0; i < count; i++)
      if (target_is_directory(&outs[i]))
      {
         report_file_error("cannot replace", outs[i].target, EISDIR);
         return -1;
      }
   return 0;
}

/* Puts one output in place of its target: by an exchange of the two
   names, which keeps the old target under the temporary name; by a rename
   where there is no target to exchange with, or where the file system
   cannot exchange (EINVAL or ENOSYS, as on some network and FUSE file
   systems), after which *can_exchange is false.  Returns 0, or -1 with
   errno set. */
static int put_in_place(struct PendingOutput *out, bool *can_exchange)
{
   struct stat info;

   if (*can_exchange)
   {
      if (!renameat2(AT_FDCWD, out->temp_name, AT_FDCWD, out->target,
                     RENAME_EXCHANGE))
      {
         out->placed = SWAPPED;
         return 0;
      }
      if (errno == EINVAL || errno == ENOSYS)
         *can_exchange = false;
      else if (errno != ENOENT)     /* ENOENT: no target */
         return -1;
   }
   const int had_target = !lstat(out->target, &info);

   if (rename(out->temp_name, out->target))
      return -1;
   out->named = 0;
   out->placed = had_target ? OVERWRITTEN : ADDED;
   return 0;
}

/* Takes an output back out of its target's place, restoring the old
   target; impossible once the old target was renamed over. */
static int take_back(struct PendingOutput *out)
{
   if (out->placed == SWAPPED
       && renameat2(AT_FDCWD, out->temp_name, AT_FDCWD, out->target,
                    RENAME_EXCHANGE))
      return -1;
   if (out->placed == ADDED && unlink(out->target))
      return -1;
   if (out->placed == OVERWRITTEN)
      return -1;
   out->placed = NOT_PLACED;
   return 0;
}

/* All outputs in place, or none: when one fails, those before it are
   taken back in reverse order as far as they can be. */
static int put_all_in_place(struct PendingOutput *outs, int count)
{
   bool can_exchange = true;
   int placed = 0;

   while (placed < count && !put_in_place(&outs[placed], &can_exchange))
      placed++;
   if (placed == count)
      return PUBLISHED;
   const int failed = placed;

   report_file_error("cannot replace", outs[failed].target, errno);
   while (placed > 0 && !take_back(&outs[placed - 1]))
      placed--;
   if (placed == 0)
      return NONE_REPLACED;
   fprintf(stderr, "wdsconv: '%s' was replaced but '%s' was not: the two do"
           " not match until a run succeeds\n", outs[placed - 1].target,
           outs[failed].target);
   return SOME_REPLACED;
}

/* A signal that ends the run between two replacements would leave the
   outputs unmatched; these wait, and act as usual once unblocked. */
static void block_ending_signals(sigset_t *saved)
{
   sigset_t ending;

   sigemptyset(&ending);
   for (int sig : ending_signals)
      sigaddset(&ending, sig);
   sigprocmask(SIG_BLOCK, &ending, saved);
}

/* Makes the names of the outputs in the current directory durable.
   Returns 0, or an errno value.  A file system that cannot sync a
   directory (EINVAL) has nothing more to do. */
static int sync_directory(void)
{
   const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

   if (fd < 0)
      return errno;
   const int rval = (fsync(fd) && errno != EINVAL) ? errno : 0;

   close(fd);
   return rval;
}

int publish_outputs(struct PendingOutput *outs, int count)
{
   sigset_t saved;
   int rval = NONE_REPLACED;

   block_ending_signals(&saved);
   if (!prepare_outputs(outs, count))
      rval = put_all_in_place(outs, count);
   /* What the temporary names hold now is no longer wanted: the old
      targets after a success, the new outputs after a failure. */
   for (int i = 0; i < count; i++)
      discard_output(&outs[i]);
   if (rval == PUBLISHED)
   {
      const int sync_errno = sync_directory();

      if (sync_errno)
      {
         fprintf(stderr, "wdsconv: '%s' and '%s' are replaced, but the"
                 " directory cannot be synced: %s; until a run succeeds, a"
                 " power failure may bring back the earlier files\n",
                 outs[0].target, outs[count - 1].target, strerror(sync_errno));
         rval = REPLACED_NOT_DURABLE;
      }
   }
   sigprocmask(SIG_SETMASK, &saved, nullptr);
   return rval;
}
