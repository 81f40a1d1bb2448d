/* variable_stars: variable-star designations to numbers and back.

   Reads one name a line from standard input: a designation such as
   "RR Lyr" or "V1500 Cyg" (anything after a space is ignored), or a
   sequence number within a constellation, 1 to 9999.  Writes the line,
   the number and the designation, as make_var_desig writes it:

      RR Lyr         10  RR
      335           335  V335

   A line that is neither is named on standard error, and the exit status
   is then 1 once every line is read. */

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

#include <iostream>
#include <string>

#include "astro.h"

int main()
{
   std::string line;
   int line_number = 0;
   int status = 0;

   while (std::getline(std::cin, line))
   {
      line_number++;
      if (!line.empty() && line.back() == '\r')
         line.pop_back();
      if (line.empty())
         continue;
      char desig[6];    /* the longest designation, V9999, and its NUL */
      int number;
      const char *refusal = nullptr;

      if (isdigit((unsigned char)line[0]))
      {
         char *end;
         const long value = strtol(line.c_str(), &end, 10);

         number = (*end == '\0' && value >= 1 && value <= 9999) ? (int)value
                                                                : -1;
         if (number < 0)
            refusal = "no designation: numbers run from 1 to 9999";
      }
      else
      {
         number = decipher_var_desig(line.c_str());
         if (number < 1 || number > 9999)
            refusal = "not a variable-star designation";
      }
      if (refusal)
      {
         fprintf(stderr, "variable_stars: line %d: '%s': %s\n", line_number,
                 line.c_str(), refusal);
         status = 1;
         continue;
      }
      make_var_desig(desig, number);
      printf("%-12s %5d  %s\n", line.c_str(), number, desig);
   }
   return status;
}
