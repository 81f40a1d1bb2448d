/* json.cpp: the JSON writer. */

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "json.h"

static void append_quoted(std::string &out, const std::string &text)
{
   out += '"';
   for (const char c : text)
   {
      if (c == '"' || c == '\\')
      {
         out += '\\';
         out += c;
      }
      else if ((unsigned char)c < 0x20)
      {
         // Six characters and the final null fit in 8. The unsigned char test above keeps UTF-8
         // bytes, negative where char is signed, out of this branch.
         char escape[8];

         snprintf(escape, sizeof(escape), "\\u%04x", (unsigned)c);
         out += escape;
      }
      else
         out += c;
   }
   out += '"';
}

// Puts the comma, line break and indent before a value, then its key. The document itself, with no
// container open, gets none of these.
void json_writer::start_value(const char *key)
{
   if (!has_members.empty())
   {
      if (has_members.back())
         out += ',';
      has_members.back() = true;
      out += '\n';
      out.append(2 * has_members.size(), ' ');
   }
   if (key)
   {
      append_quoted(out, key);
      out += ": ";
   }
}

void json_writer::end_container(char close)
{
   // Read before the pop; the pop then makes the indent that of the parent, where the closing
   // bracket belongs. An empty container closes on its own line as [] or {}, and the outermost one
   // ends the document with a newline.
   const bool had_members = has_members.back();

   has_members.pop_back();
   if (had_members)
   {
      out += '\n';
      out.append(2 * has_members.size(), ' ');
   }
   out += close;
   if (has_members.empty())
      out += '\n';
}

void json_writer::begin_object(const char *key)
{
   start_value(key);
   out += '{';
   has_members.push_back(false);
}

void json_writer::end_object()
{
   end_container('}');
}

void json_writer::begin_array(const char *key)
{
   start_value(key);
   out += '[';
   has_members.push_back(false);
}

void json_writer::end_array()
{
   end_container(']');
}

void json_writer::string(const char *key, const std::string &value)
{
   start_value(key);
   append_quoted(out, value);
}

void json_writer::integer(const char *key, long long value)
{
   start_value(key);
   out += std::to_string(value);
}

/* The fewest significant digits that read back as the same double, so
   that 2461391.5 is written so and not as 2461391.5000000000. */
void json_writer::number(const char *key, double value)
{
   char text[32];

   start_value(key);
   // JSON has no form for infinity or NaN.
   if (!isfinite(value))
   {
      out += "null";
      return;
   }
   // 17 significant digits bring back any double, so the loop always leaves an exact text: 0.1
   // passes at 15, while 0.1 + 0.2 needs 17, 0.30000000000000004.
   for (int digits = 15; digits <= 17; digits++)
   {
      snprintf(text, sizeof(text), "%.*g", digits, value);
      if (strtod(text, nullptr) == value)
         break;
   }
   out += text;
}

void json_writer::boolean(const char *key, bool value)
{
   start_value(key);
   out += value ? "true" : "false";
}

void json_writer::null(const char *key)
{
   start_value(key);
   out += "null";
}
