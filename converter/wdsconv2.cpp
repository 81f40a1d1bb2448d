/* wdsconv2.cpp: the converter's entry point.

   Converts the WDS summary file in the current directory; any argument
   also lists the name prefixes.  Exit status 0 after a completed run, 1
   after a reported failure that replaced nothing (or both outputs, where
   the directory could not then be synced, as the message says), 2 when
   the listing could not be written, 3 when only the first output was
   replaced, 255 (-1) when there is no input file. */

#include <stdio.h>

#include "catalogue.h"
#include "console.h"

int main(int argc, char **)
{
   make_output_unbuffered();
   ignore_write_signals();
   const int status = convert_catalogue(argc > 1);

   puts("Hit any key:");
   wait_for_key();
   return status;
}
