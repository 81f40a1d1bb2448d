/* text_failure.h: full_ctime writes question marks, or nothing, where it
   cannot write a text; the faces that report a failure instead (the
   Python module, the JavaScript package) ask here why, as the library
   writes.  Private to the project: not installed, not part of astro.h,
   and not exported from libastro.so (declared outside astro.h's
   visibility pragma, and libastro.map names it nowhere). */

#ifndef ASTRO_TEXT_FAILURE_H
#define ASTRO_TEXT_FAILURE_H

#include <stdint.h>

/* The faces turn each into their message; the numbers cross into
   JavaScript, so they keep their values. */
enum text_failure
{
   TEXT_WRITTEN,
   TEXT_JD_NOT_FINITE,
   TEXT_UNKNOWN_CALENDAR,
   TEXT_UNDEFINED_KIND,
   TEXT_NO_DATE,               /* the calendar has no date for the JD */
   TEXT_EMPTY,                 /* no 32-bit day number, or too long */
   TEXT_FORMAT_TOO_WIDE        /* a face's format word outside 32 bits:
                                  never given here */
};

/* full_ctime(buffer, jd, format) when it writes a text (buffer as
   full_ctime needs it), and why not otherwise. */
text_failure full_ctime_checked(char *buffer, double jd, int32_t format);

/* The room, in bytes, that full_ctime needs with the weekday names
   installed now. */
int full_ctime_room(void);

#endif
