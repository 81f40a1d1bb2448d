/* full_ctime_fuzz: full_ctime on arbitrary JDs (finite or not) and format
   words, with weekday and month names of any length up to 20 installed.
   The text must end in a NUL within its documented room: 43 bytes with
   names of three characters, and for each weekday flag set the length of
   the longest installed weekday name beyond three; nothing past that room
   may be written. */

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "astro.h"

/* The names installed stay alive until the next input replaces them. */
static std::string weekday_names[7], month_names[13];

/* The next byte of the input, or 0 once it is used up. */
struct Input
{
   const uint8_t *data;
   size_t size;

   uint8_t byte()
   {
      if (!size)
         return 0;
      size--;
      return *data++;
   }
   std::string name()
   {
      std::string text;
      for (int len = byte() % 21; len > 0; len--)
         text += (char)(byte() | 1);        /* any byte but NUL */
      return text;
   }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
   Input input = { data, size };
   double jd;
   uint32_t format = 0;
   uint8_t jd_bytes[8];

   for (uint8_t &b : jd_bytes)
      b = input.byte();
   memcpy(&jd, jd_bytes, sizeof(jd));
   for (int k = 0; k < 4; k++)
      format = format << 8 | input.byte();
   size_t longest_weekday = 3;
   for (int w = 0; w < 7; w++)
   {
      weekday_names[w] = input.name();
      if (weekday_names[w].empty())
         weekday_names[w] = "Day";
      set_day_of_week_name(w, weekday_names[w].c_str());
      if (weekday_names[w].size() > longest_weekday)
         longest_weekday = weekday_names[w].size();
   }
   for (int m = 0; m < 13; m++)
   {
      month_names[m] = input.name();
      set_month_name(m + 1, month_names[m].c_str());
   }

   size_t room = 43;
   if (format & FULL_CTIME_WEEKDAY_LEADS)
      room += longest_weekday - 3;
   if (format & FULL_CTIME_WEEKDAY_TRAILS)
      room += longest_weekday - 3;
   char buffer[200];
   memset(buffer, 0x5a, sizeof(buffer));
   full_ctime(buffer, jd, (int)format);

   const void *nul = memchr(buffer, '\0', room);
   if (!nul)
      abort();
   for (size_t k = room; k < sizeof(buffer); k++)
      if (buffer[k] != 0x5a)
         abort();
   return 0;
}
