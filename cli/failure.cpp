/* failure.cpp: failures and the formatted texts of messages. */

#include <stdarg.h>
#include <stdio.h>

#include "failure.h"

static std::string vtext_of(const char *format, va_list args)
{
   va_list again;

   // The measuring call uses up args, so the writing call needs its own copy. A negative length, a
   // formatting error, is taken as an empty text.
   va_copy(again, args);
   const int length = vsnprintf(nullptr, 0, format, args);
   std::string text(length > 0 ? length : 0, '\0');

   vsnprintf(&text[0], text.size() + 1, format, again);
   va_end(again);
   return text;
}

std::string text_of(const char *format, ...)
{
   va_list args;

   va_start(args, format);
   std::string text = vtext_of(format, args);
   va_end(args);
   return text;
}

void fail(int status, const char *format, ...)
{
   va_list args;

   va_start(args, format);
   failure problem = { status, vtext_of(format, args) };
   // Must come before the throw, which leaves the function at once.
   va_end(args);
   throw problem;
}
