/* console.h: the few platform services the converter needs: the console,
   a clock, and whole binary files read and replaced safely. */

#ifndef CONSOLE_H
#define CONSOLE_H

#include <stddef.h>

/* Makes standard output unbuffered, so progress shows as it is written. */
void make_output_unbuffered(void);

/* Waits for one key.  On a terminal: one key press, without echo and
   without Enter.  Otherwise: reads at most one byte of standard input and
   returns at once at its end, so that scripts never hang. */
void wait_for_key(void);

/* Milliseconds of wall-clock time since the program started. */
long milliseconds_since_start(void);

/* Prints "wdsconv: <what> '<file>': <reason of errno_value>" to standard
   error. */
void report_file_error(const char *what, const char *file, int errno_value);

/* A block of memory for a whole catalogue, or null when there is none.
   It is backed by huge pages where the system offers them: a file read
   into fresh memory otherwise costs a page fault per 4 KB, which on a
   virtual machine takes longer than the read itself. */
void *allocate_block(size_t size);
void release_block(void *block, size_t size);

/* Reads the whole regular file `name`, in one read, into a block of its
   size plus `room` spare bytes, from allocate_block; sets *block (the
   caller releases it, with *size + room) and *size, the file's size.  Returns 0; or the errno
   value of an open that failed, reporting nothing, so that the caller can
   try another name; or -1 after reporting any later failure. */
int read_whole_file(const char *name, size_t room, char **block,
                    size_t *size);

/* An output written beside its target and put in its place only when
   complete.  Until published, the data lives in an unnamed file (or, where
   the file system has none, in "<target>.tmp.<pid>"), so a run that dies
   leaves the target as it was. */
struct PendingOutput
{
   const char *target;
   int fd;
   int named;           /* nonzero once temp_name exists in the directory */
   char temp_name[64];
};

/* Creates the temporary file for `target` and writes size bytes of data to
   it.  Returns 0, or -1 after reporting the failure; nothing is left
   behind on failure. */
int write_pending_output(struct PendingOutput *out, const char *target,
                         const void *data, size_t size);

/* Puts every pending output in place of its target.  All are first given
   their temporary names and every target is checked not to be a
   directory; only then are they renamed, so a failure before the renames
   leaves every target untouched.  Returns 0, or -1 after reporting
   the failure and removing the temporary files. */
int publish_outputs(struct PendingOutput *outs, int count);

/* Closes and removes an output that will not be published. */
void discard_output(struct PendingOutput *out);

#endif
