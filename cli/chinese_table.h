/* chinese_table.h: the table of the Chinese calendar, which the library
   reads from memory and the program from a file: the one named with
   --chinese-table, or the one installed with the program.  Nothing is
   read until a command needs a Chinese date. */

#ifndef ASTRO_CLI_CHINESE_TABLE_H
#define ASTRO_CLI_CHINESE_TABLE_H

#include <stdint.h>

#include <string>

/* The file that --chinese-table names; null for the default. */
void name_chinese_table(const char *path);

/* Reads the table, the first time, and installs it for the library;
   whether there is one.  A table named with --chinese-table that cannot
   be read or is not a table fails (status 3); so does the want of one
   when required.  Without a table, chinese_table_note says why. */
bool use_chinese_table(bool required);

/* Why there is no table, for a note in the output. */
const std::string &chinese_table_note();

/* The first and last years of the installed table. */
void chinese_table_years(int32_t *first, int32_t *last);

/* Where the table installed with the program is: beside the program's
   own directory, <bindir>/../share/astro/, or in the build tree the
   source copy. */
std::string default_chinese_table();

#endif
