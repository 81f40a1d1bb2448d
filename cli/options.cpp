/* options.cpp: reading the command line. */

#include <ctype.h>
#include <string.h>

#include "failure.h"
#include "options.h"

// Sorts the arguments of a command into operands and options, each kind in the order given.
// Options are looked up in the command's own table and then in the global one; both end at an
// entry with a null name. A parsed option keeps a pointer to its table entry, so the tables must
// outlive the command_line.
const accepted_option global_options[] = {
   { "json", 0, false },
   { "utc", 0, false },
   { "chinese-table", 0, true },
   { "help", 'h', false },
   { "version", 0, false },
   { nullptr, 0, false } };

// A minus before a digit or a point starts an operand, so negative numbers and years such as -44
// need no "--" before them. An option letter that is a digit could therefore never be reached.
bool is_operand(const char *argument)
{
   return argument[0] != '-' || argument[1] == '\0'
          || isdigit((unsigned char)argument[1]) || argument[1] == '.';
}

static const accepted_option *find_in(const char *argument,
                                      const accepted_option *options)
{
   for (const accepted_option *accepted = options;
        accepted && accepted->name; accepted++)
      if (argument[1] == '-')
      {
         const size_t length = strlen(accepted->name);

         // The name must end where the argument ends or at '=', so "--utcx" does not match "utc".
         if (!strncmp(argument + 2, accepted->name, length)
             && (argument[2 + length] == '\0' || argument[2 + length] == '='))
            return accepted;
      }
      else if (accepted->letter && argument[1] == accepted->letter)
         return accepted;
   return nullptr;
}

const accepted_option *find_option(const char *argument,
                                   const accepted_option *options)
{
   // The command's table comes first, so its entry wins over a global one of the same name or
   // letter.
   const accepted_option *accepted = find_in(argument, options);

   return accepted ? accepted : find_in(argument, global_options);
}

bool command_line::has(const char *name) const
{
   return value(name) != nullptr;
}

// The last occurrence wins. An option without a value yields "", not null, which is what has()
// relies on. The pointer is into this object's own string and lasts no longer than that.
const char *command_line::value(const char *name) const
{
   const char *found = nullptr;

   for (const auto &option : options)
      if (!strcmp(option.first->name, name))
         found = option.second.c_str();
   return found;
}

std::vector<std::string> command_line::values(const char *name) const
{
   std::vector<std::string> found;

   for (const auto &option : options)
      if (!strcmp(option.first->name, name))
         found.push_back(option.second);
   return found;
}

command_line read_command_line(int argc, char **argv, int skip,
                               const char *command,
                               const accepted_option *options)
{
   command_line line;
   bool options_ended = false;

   for (int i = 1; i < argc; i++)
   {
      const char *argument = argv[i];

      if (i == skip)
         continue;
      if (options_ended || is_operand(argument))
      {
         line.operands.push_back(argument);
         continue;
      }
      // Tested after options_ended, so a second "--" is an operand.
      if (!strcmp(argument, "--"))
      {
         options_ended = true;
         continue;
      }
      const accepted_option *accepted = find_option(argument, options);

      // accepted is dereferenced below, which relies on fail not returning.
      if (!accepted)
         fail(status_usage, "unknown option '%s' for %s: see astro %s --help",
              argument, command, command);
      /* What follows the name in the same argument: "=value" after a long
         name, the rest after a letter. */
      const char *attached = (argument[1] == '-')
                             ? argument + 2 + strlen(accepted->name)
                             : argument + 2;

      // Null means nothing attached, while "--chinese-table=" attaches an empty value. After a
      // letter the rest is taken as it stands, so "-fhebrew" gives "hebrew".
      if (argument[1] == '-' && *attached == '=')
         attached++;
      else if (argument[1] == '-')
         attached = nullptr;
      else if (*attached == '\0')
         attached = nullptr;

      // Letters cannot be bundled: "-hx" fails here, as "x" counts as a value.
      if (!accepted->takes_value)
      {
         if (attached)
            fail(status_usage, "option %s takes no value", argument);
         line.options.push_back({ accepted, "" });
      }
      else if (attached)
         line.options.push_back({ accepted, attached });
      else if (i + 1 < argc)
         line.options.push_back({ accepted, argv[++i] });
      else
         fail(status_usage, "option %s needs a value", argument);
   }
   return line;
}

// "26 Kislev" and "5787" give three words; empty or blank arguments give none.
std::vector<std::string> words_of(const std::vector<std::string> &arguments)
{
   std::vector<std::string> words;

   for (const std::string &argument : arguments)
   {
      size_t i = 0;

      while (i < argument.size())
      {
         while (i < argument.size() && isspace((unsigned char)argument[i]))
            i++;
         const size_t start = i;

         while (i < argument.size() && !isspace((unsigned char)argument[i]))
            i++;
         if (i > start)
            words.push_back(argument.substr(start, i - start));
      }
   }
   return words;
}

void expect_operands(const command_line &line, const char *command,
                     size_t low, size_t high, const char *what)
{
   const size_t count = line.operands.size();

   if (count < low)
      fail(status_usage, "astro %s needs %s: see astro %s --help", command,
           what, command);
   // operands[high] is the first one too many: with high 1 and two operands, the message quotes
   // the second.
   if (count > high)
      fail(status_usage, "astro %s takes %s, not '%s': see astro %s --help",
           command, what, line.operands[high].c_str(), command);
}
