/* commands.h: the commands of astro.  Each reads its own command line
   and writes its whole output, text or JSON, into out; main prints it
   once the command has succeeded. */

#ifndef ASTRO_CLI_COMMANDS_H
#define ASTRO_CLI_COMMANDS_H

#include <string>

#include "options.h"

struct invocation
{
   const command_line &line;
   bool json;          /* --json */
   bool universal;     /* --utc */
};

void run_date(const invocation &call, std::string &out);
void run_cal(const invocation &call, std::string &out);
void run_sidereal(const invocation &call, std::string &out);
void run_altaz(const invocation &call, std::string &out);
void run_radec(const invocation &call, std::string &out);
void run_precess(const invocation &call, std::string &out);
void run_galactic(const invocation &call, std::string &out);
void run_supergalactic(const invocation &call, std::string &out);
void run_var(const invocation &call, std::string &out);

#endif
