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

/* An input file, opened and looked at before it is read whole. */
struct InputFile
{
   const char *name;
   int fd;
   size_t size;         /* as the file system gave it when opened */
};

/* Opens the regular file `name` for reading without waiting (a FIFO that
   no program writes would block open() for ever) and takes its size.
   Returns 0; or the errno value of an open that failed, reporting
   nothing, so that the caller can try another name; or -1 after reporting
   that it is not a regular file or cannot be looked at. */
int open_input(struct InputFile *in, const char *name);

/* Reads the first `size` bytes of the input (no more than its size) into
   head, so that a file that cannot be a catalogue is refused before the
   whole of it is read.  Returns 0, or -1 after reporting the failure and
   closing the input. */
int read_input_head(struct InputFile *in, char *head, size_t size);

/* Reads the rest of the input in one read into a block of its size plus
   `room` spare bytes, from allocate_block, behind a copy of the head_size
   bytes already read into head; closes the input.  Sets *block (the
   caller releases it, with in->size + room).  Returns 0, or -1 after
   reporting the failure. */
int read_rest_of_input(struct InputFile *in, const char *head,
                       size_t head_size, size_t room, char **block);

/* Closes an input that will not be read further. */
void close_input(struct InputFile *in);

/* A failed write to a console that has gone (a closed pipe) or past a
   file-size limit then returns its error, which the run reports, instead
   of ending the process with SIGPIPE or SIGXFSZ and without a word. */
void ignore_write_signals(void);

/* The lock that keeps a second run out of the current directory: an
   exclusive flock on the directory itself, so that no lock file is left
   behind.  It is never waited for, since any user who can read the
   directory can hold it. */
enum DirectoryLock
{
   DIRECTORY_LOCKED,
   DIRECTORY_BUSY,        /* another process holds the lock */
   DIRECTORY_UNLOCKED     /* the directory cannot be opened or locked */
};

/* Takes the lock; *fd is the descriptor that holds it, or -1. */
enum DirectoryLock lock_directory(int *fd);

/* Lets the lock go. */
void unlock_directory(int fd);

/* Removes the temporary outputs that runs killed before they could clean
   up left in the current directory: regular files named exactly
   "<target>.tmp.<digits>", and nothing else.  Only while the directory
   lock is held, so that none belongs to a live run. */
void remove_leftover_temporaries(const char *const *targets, int count);

/* An output written beside its target and put in its place only when
   complete.  Until published, the data lives in an unnamed file (or, where
   the file system has none, in "<target>.tmp.<pid>"), so a run that dies
   leaves the target as it was. */
struct PendingOutput
{
   const char *target;
   int fd;
   int named;           /* nonzero once temp_name exists in the directory */
   int placed;          /* whether and how publish_outputs put it in place */
   char temp_name[64];
};

/* Creates the temporary file for `target`, gives it what the target's
   earlier file says of who may use it (owner, group, permission bits,
   ACL; never setuid, setgid or sticky bits), writes size bytes of data to
   it and starts the disk on them.  Returns 0, or -1 after reporting the
   failure; nothing is left behind on failure. */
int write_pending_output(struct PendingOutput *out, const char *target,
                         const void *data, size_t size);

/* What publish_outputs did. */
enum
{
   PUBLISHED = 0,
   NONE_REPLACED = -1,
   SOME_REPLACED = -2,     /* the earlier outputs replaced, the rest not */
   REPLACED_NOT_DURABLE = -3  /* all replaced, but the directory could not
                                 be synced: a power failure may undo it */
};

/* Puts every pending output in place of its target, as one set.  All are
   first synced to the disk and given their temporary names, and every
   target is checked not to be a directory.  Each is then exchanged with
   its target, so that the target's old content stays reachable under the
   temporary name until the last is in place; if one cannot be put in
   place, those before it are exchanged back.  Where the file system
   cannot exchange names, each output is renamed over its target instead,
   and a failure after the first can no longer be taken back.  Then the
   directory is synced, so that the set is on the disk before the run
   reports it.  INT, TERM, HUP and QUIT wait until the set is in place and
   synced, or taken back.  Returns one of the values above, after
   reporting any failure and removing the temporary files. */
int publish_outputs(struct PendingOutput *outs, int count);

/* Closes and removes an output that will not be published. */
void discard_output(struct PendingOutput *out);

#endif
