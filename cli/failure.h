/* failure.h: how a command of astro fails.  A command that cannot do what
   it is asked throws a failure; main writes its message as the one line
   on standard error and ends with its status.  Commands write their
   output only once they have succeeded, so a failure leaves standard
   output empty. */

#ifndef ASTRO_CLI_FAILURE_H
#define ASTRO_CLI_FAILURE_H

#include <string>

/* The exit statuses, as the manual page lists them. */
enum exit_status
{
   status_success = 0,
   status_impossible = 1,  /* understood, but no such date, or out of range */
   status_usage = 2,       /* not understood: command, option, form */
   status_no_table = 3     /* the Chinese table is unreadable, or needed */
};

struct failure
{
   int status;
   std::string message;    /* what is wrong and what is allowed */
};

/* Throws a failure with the message printf would write. */
[[noreturn]] void fail(int status, const char *format, ...)
   __attribute__((format(printf, 2, 3)));

/* The text printf would write, as a string. */
std::string text_of(const char *format, ...)
   __attribute__((format(printf, 1, 2)));

#endif
