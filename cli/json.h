/* json.h: a small writer of one JSON document, indented by two spaces
   as Python's json.dumps(indent=2) writes it.  Members are written in
   the order given; the caller opens and closes what it begins.  Text is
   UTF-8 and passes through, with quotes, backslashes and control
   characters escaped. */

#ifndef ASTRO_CLI_JSON_H
#define ASTRO_CLI_JSON_H

#include <string>
#include <vector>

class json_writer
{
public:
   explicit json_writer(std::string &out) : out(out) {}

   /* key is the member's name inside an object, null inside an array or
      for the document itself. */
   void begin_object(const char *key = nullptr);
   void end_object();
   void begin_array(const char *key = nullptr);
   void end_array();
   void string(const char *key, const std::string &value);
   void integer(const char *key, long long value);
   void number(const char *key, double value);   /* shortest exact form */
   void boolean(const char *key, bool value);
   void null(const char *key);

private:
   void start_value(const char *key);
   void end_container(char close);

   std::string &out;
   std::vector<bool> has_members;   /* one for each open container */
};

#endif
