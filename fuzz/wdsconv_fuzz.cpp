/* wdsconv_fuzz: the converter's whole run, the code wdsconv runs, on one
   arbitrary input file in a scratch directory.  After each input either
   the run reported a failure and wrote nothing, or both outputs exist,
   with N x L and N x 19 bytes, and wds_out.txt holds exactly the input's
   records, after its header lines, with the fill-in, in order of their
   precise positions. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"

static std::string read_file(const char *name)
{
   std::ifstream in(name, std::ios::binary);
   std::ostringstream text;
   text << in.rdbuf();
   return text.str();
}

static bool exists(const char *name)
{
   struct stat info;
   return stat(name, &info) == 0;
}

/* Whether a line begins with a WDS designation: five digits, a sign,
   four digits. */
static bool designation_at(const std::string &input, size_t at)
{
   static const char shape[] = "ddddd+dddd";

   if (input.size() - at < 10)
      return false;
   for (size_t k = 0; k < 10; k++)
   {
      const char c = input[at + k];
      if (shape[k] == 'd' ? c < '0' || c > '9' : c != '+' && c != '-')
         return false;
   }
   return true;
}

/* The records as the converter must see them, worked out afresh: after
   the header lines (at most ten lines that begin with no designation),
   whole records of the first record's length, and a last line that lacks
   only its line end, or the end of it, completed with the first record's.
   Called for inputs the converter accepted; one it should not have
   accepted ends the run. */
static std::vector<std::string> expected_records(const std::string &whole)
{
   size_t start = 0;

   for (int lines = 0; start < whole.size() && !designation_at(whole, start);
        lines++)
   {
      const size_t lf = whole.find('\n', start);
      if (lines == 10 || lf == std::string::npos)
         abort();
      start = lf + 1;
   }
   const std::string input = whole.substr(start);
   const size_t first_lf = input.find('\n');
   const size_t length = (first_lf == std::string::npos) ? input.size()
                                                         : first_lf + 1;
   const size_t line_end_size = (first_lf == std::string::npos) ? 0
         : (first_lf > 0 && input[first_lf - 1] == '\r') ? 2 : 1;
   const size_t content = length - line_end_size;
   std::vector<std::string> records;

   for (size_t at = 0; at + length <= input.size(); at += length)
      records.push_back(input.substr(at, length));
   const std::string tail = input.substr(records.size() * length);
   if (!tail.empty())
   {
      if (tail.size() < content)
         abort();
      records.push_back(tail + input.substr(tail.size(), length - tail.size()));
   }
   for (std::string &rec : records)
      if (rec[117] == ' ')
      {
         const int tenths = (rec[4] >= '0' && rec[4] <= '9') ? rec[4] - '0' : 0;
         const char seconds[3] = { (char)('0' + 6 * tenths / 10),
                                   (char)('0' + 6 * tenths % 10), 0 };
         rec.replace(112, 17, rec.substr(0, 4) + seconds + "   " + rec[5]
                              + rec.substr(6, 4) + "   ");
      }
   return records;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
   char scratch[] = "/tmp/wdsconv-fuzz-XXXXXX";

   if (!mkdtemp(scratch) || chdir(scratch))
      abort();
   /* The console text is not what is checked here. */
   if (!freopen("/dev/null", "w", stdout))
      abort();
   return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
   const std::string input((const char *)data, size);

   unlink("wds_out.txt");
   unlink("namesort.dat");
   FILE *file = fopen("wdsweb_summ.txt", "wb");
   if (!file || fwrite(data, 1, size, file) != size || fclose(file))
      abort();

   const int status = convert_catalogue(0);

   if (status != CONVERSION_DONE)
   {
      if (status != CONVERSION_FAILED || exists("wds_out.txt")
          || exists("namesort.dat"))
         abort();
      return 0;
   }
   std::vector<std::string> records = expected_records(input);
   const std::string wds_out = read_file("wds_out.txt");
   const std::string index = read_file("namesort.dat");
   const size_t length = records[0].size();

   if (wds_out.size() != records.size() * length
       || index.size() != records.size() * 19)
      abort();
   std::vector<std::string> written;
   for (size_t at = 0; at < wds_out.size(); at += length)
      written.push_back(wds_out.substr(at, length));
   for (size_t i = 1; i < written.size(); i++)
      if (wds_compare(written[i - 1].data(), written[i].data()) > 0)
         abort();
   std::sort(records.begin(), records.end());
   std::sort(written.begin(), written.end());
   if (written != records)
      abort();
   return 0;
}
