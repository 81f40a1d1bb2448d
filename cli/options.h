/* options.h: the command line, read as GNU programs read theirs: long
   options --name, --name=value or --name value; short ones -x or -x value
   (or -xvalue); options before or after the operands; "--" ends them.  An
   argument that begins with "-" and a digit or a point is an operand, a
   negative number, date or angle (-16.7, -0043-03-15, -0:30). */

#ifndef ASTRO_CLI_OPTIONS_H
#define ASTRO_CLI_OPTIONS_H

#include <string>
#include <utility>
#include <vector>

struct accepted_option
{
   const char *name;      /* long name, without its dashes */
   char letter;           /* short name, or 0 */
   bool takes_value;
};

/* The options of every command: --json, --utc, --chinese-table FILE,
   -h/--help, --version.  A list of options ends with a null name. */
extern const accepted_option global_options[];

/* One command's arguments: its operands in order and its options in the
   order given, each with its value ("" for a flag). */
struct command_line
{
   std::vector<std::string> operands;
   std::vector<std::pair<const accepted_option *, std::string>> options;

   bool has(const char *name) const;
   /* The value of the last occurrence, or null when none was given. */
   const char *value(const char *name) const;
   std::vector<std::string> values(const char *name) const;
};

/* Whether argument is an operand rather than an option. */
bool is_operand(const char *argument);

/* Reads argv[1..argc-1] but argv[skip] (the command's own name, or 0 for
   none) against the command's options and the global ones.  An unknown
   option, a value missing or given to a flag: a usage failure, naming
   the command. */
command_line read_command_line(int argc, char **argv, int skip,
                               const char *command,
                               const accepted_option *options);

/* The words of arguments, split at white space: a date or a month name
   may be one argument or several ("26 Kislev 5787", or "26" "Kislev"
   "5787"). */
std::vector<std::string> words_of(const std::vector<std::string> &arguments);

/* A usage failure unless line has between low and high operands; what
   names them ("RA DEC") in the message. */
void expect_operands(const command_line &line, const char *command,
                     size_t low, size_t high, const char *what);

/* The option of options or global_options that argument names (its
   "--name", "--name=...", "-x" or "-x..."), or null. */
const accepted_option *find_option(const char *argument,
                                   const accepted_option *options);

#endif
