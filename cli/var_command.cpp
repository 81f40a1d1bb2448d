/* var_command.cpp: astro var, variable-star numbers and designations. */

#include <ctype.h>
#include <stdlib.h>

#include <vector>

#include "astro.h"
#include "commands.h"
#include "failure.h"
#include "json.h"

struct variable_star
{
   std::string input;
   int number;
   std::string designation;
};

/* A number, 1 to 9999, or a designation as make_var_desig writes it
   (either case, a constellation after a space).  The library reads more
   than it writes ("V10", a single letter A to Q); those are refused
   here, as no catalogue names a star so. */
static variable_star read_star(const std::string &text)
{
   variable_star star = { text, 0, "" };
   char designation[6];

   if (!text.empty() && text.find_first_not_of("+-0123456789") == 0)
   {
      const std::string word = text.substr(0, text.find(' '));
      std::string upper;

      for (const char c : word)
         upper += (char)toupper((unsigned char)c);
      star.number = decipher_var_desig(text.c_str());
      make_var_desig(designation, star.number);
      if (star.number < 1 || upper != designation)
         fail(status_usage, "'%s' is not a variable-star designation: R to"
              " Z, RR to ZZ, AA to QZ without J, V335 to V9999, a"
              " constellation after a space if you like", text.c_str());
      star.designation = designation;
      return star;
   }
   char *end;
   const long long number = strtoll(text.c_str(), &end, 10);

   if (text.empty() || *end)
      fail(status_usage, "'%s' is not a variable-star number or"
           " designation", text.c_str());
   if (number < 1 || number > 9999)
      fail(status_impossible, "variable-star number %s is outside 1 to"
           " 9999", text.c_str());
   star.number = (int)number;
   make_var_desig(designation, star.number);
   star.designation = designation;
   return star;
}

void run_var(const invocation &call, std::string &out)
{
   expect_operands(call.line, "var", 1, (size_t)-1,
                   "a number or a designation");
   std::vector<variable_star> stars;

   for (const std::string &operand : call.line.operands)
      stars.push_back(read_star(operand));
   if (call.json)
   {
      json_writer json(out);

      json.begin_object();
      json.string("command", "var");
      json.begin_array("stars");
      for (const variable_star &star : stars)
      {
         json.begin_object();
         json.string("input", star.input);
         json.integer("number", star.number);
         json.string("designation", star.designation);
         json.end_object();
      }
      json.end_array();
      json.end_object();
      return;
   }
   for (const variable_star &star : stars)
      out += text_of("%-14s%4d  %s\n", star.input.c_str(), star.number,
                     star.designation.c_str());
}
