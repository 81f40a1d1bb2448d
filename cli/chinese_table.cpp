/* chinese_table.cpp: finding, reading and installing the Chinese table. */

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "astro.h"
#include "chinese_table.h"
#include "failure.h"

static const char *named_path;
static bool tried;
static std::vector<unsigned char> table;
static std::string note;

void name_chinese_table(const char *path)
{
   named_path = path;
}

/* The directory of a path, without its last slash. */
static std::string directory_of(const std::string &path)
{
   const size_t slash = path.rfind('/');

   return slash == std::string::npos ? "." : path.substr(0, slash);
}

static std::string real_path(const char *path)
{
   char *resolved = realpath(path, nullptr);
   std::string result = resolved ? resolved : path;

   free(resolved);
   return result;
}

std::string default_chinese_table()
{
   char program[PATH_MAX];
   const ssize_t length = readlink("/proc/self/exe", program,
                                   sizeof(program) - 1);

   if (length <= 0)
      return ASTRO_CLI_TABLE_FROM_BINDIR;   /* relative: no better guess */
   program[length] = '\0';
   std::string directory = directory_of(program);

   if (directory == real_path(ASTRO_CLI_BUILD_DIR))
      return ASTRO_CLI_SOURCE_TABLE;
   /* "../share/astro/..." from bin/: each ".." takes a directory off. */
   std::string relative = ASTRO_CLI_TABLE_FROM_BINDIR;

   while (!relative.compare(0, 3, "../"))
   {
      directory = directory_of(directory);
      relative.erase(0, 3);
   }
   return directory + "/" + relative;
}

/* The file's bytes, when it holds a table: 4 bytes, then 3 for each of
   the years that its first two count.  The library trusts that count, so
   a file that does not match it is refused here.  A larger file than any
   table is not read to its end. */
static bool read_table(const std::string &path, std::string *why_not)
{
   const size_t largest = 4 + 3 * 32767;
   FILE *file = fopen(path.c_str(), "rb");

   if (!file)
   {
      *why_not = text_of("cannot read the Chinese calendar table '%s': %s",
                         path.c_str(), strerror(errno));
      return false;
   }
   table.resize(largest + 1);
   table.resize(fread(table.data(), 1, table.size(), file));
   const bool failed = ferror(file);
   const int error = errno;

   fclose(file);
   if (failed)
   {
      *why_not = text_of("cannot read the Chinese calendar table '%s': %s",
                         path.c_str(), strerror(error));
      return false;
   }
   const long count = table.size() < 4 ? 0 : (int16_t)(table[0]
                                                       | table[1] << 8);

   if (count <= 0 || table.size() != 4 + 3 * (size_t)count)
   {
      *why_not = text_of("'%s' is not a Chinese calendar table: a table"
                         " has 4 bytes, then 3 for each year that its first"
                         " two count", path.c_str());
      return false;
   }
   return true;
}

bool use_chinese_table(bool required)
{
   if (!tried)
   {
      tried = true;
      const std::string path = named_path ? named_path
                                          : default_chinese_table();

      if (read_table(path, &note))
         set_chinese_calendar_data(table.data());
      else
      {
         table.clear();
         if (named_path)
            fail(status_no_table, "%s", note.c_str());
         note += ": name a table with --chinese-table FILE";
      }
   }
   if (table.empty() && required)
      fail(status_no_table, "the Chinese calendar needs its table: %s",
           note.c_str());
   return !table.empty();
}

const std::string &chinese_table_note()
{
   return note;
}

void chinese_table_years(int32_t *first, int32_t *last)
{
   *first = (int16_t)(table[2] | table[3] << 8);
   *last = *first + (table[0] | table[1] << 8) - 1;
}
