/* var_desig_fuzz: decipher_var_desig on arbitrary text, which it must read
   no further than its NUL (ASan watches); every number it gives in 1 to
   9999 must be written back by make_var_desig as a designation that reads
   as the same number. */

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "astro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
   /* A copy of exactly the text and its NUL, so that a read past the NUL
      leaves the allocation. */
   const std::string text((const char *)data, strnlen((const char *)data, size));
   char *const desig = (char *)malloc(text.size() + 1);

   memcpy(desig, text.c_str(), text.size() + 1);
   const int number = decipher_var_desig(desig);
   free(desig);
   if (number >= 1 && number <= 9999)
   {
      char written[6];

      make_var_desig(written, number);
      if (decipher_var_desig(written) != number)
         abort();
   }
   return 0;
}
