/* calendar_fuzz: day_to_dmy and dmy_to_day on arbitrary day numbers,
   dates and calendar codes, with no Chinese table, with a well-formed one
   made from the input, or with a table of arbitrary bytes.  Every call
   must end (libFuzzer's -timeout catches a loop), and whatever converts
   must convert back: a date that day_to_dmy finds gives its day number
   again, and a day number that dmy_to_day gives, where it converts, comes
   back the same.  Inside a well-formed table every day converts. */

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "astro.h"

struct Input
{
   const uint8_t *data;
   size_t size;

   uint32_t bits(int bytes)
   {
      uint32_t value = 0;
      for (int k = 0; k < bytes; k++)
         if (size)
         {
            value = value << 8 | *data++;
            size--;
         }
      return value;
   }
};

/* The table installed, which must outlive the calls. */
static std::vector<uint8_t> table;

static int32_t base_day(int32_t year)
{
   return 757862 + 365 * year + year / 4;
}

/* A table whose years abut, as a real one's do: random month lengths, and
   an intercalary month whenever the new year would drift too early.
   Returns the first day of its first year and the day after its last. */
static void make_well_formed_table(Input &in, int32_t *first_day,
                                   int32_t *end_day)
{
   const int32_t first_year = (int16_t)in.bits(2);
   const int count = (int)(in.bits(1) % 120);
   int32_t delay = 20 + (int32_t)(in.bits(1) % 100);

   table.assign(4, 0);
   *first_day = *end_day = base_day(first_year) + delay;
   int years = 0;
   for (; years < count && first_year + years < 32767; years++)
   {
      const int32_t year = first_year + years;
      const uint32_t lengths = in.bits(2) & 0x1fff;
      const int k = (delay < 40) ? 1 + (int)(in.bits(1) % 12) : 0;
      int32_t days = 0;
      for (int m = 0; m < (k ? 13 : 12); m++)
         days += (lengths >> m & 1) ? 30 : 29;
      const int32_t next_delay = *end_day + days - base_day(year + 1);
      if (next_delay < 0 || next_delay > 146)
         break;
      const uint32_t v = lengths | (uint32_t)(14 * delay + k) << 13;
      table.push_back((uint8_t)v);
      table.push_back((uint8_t)(v >> 8));
      table.push_back((uint8_t)(v >> 16));
      *end_day += days;
      delay = next_delay;
   }
   table[0] = (uint8_t)years;
   table[1] = (uint8_t)(years >> 8);
   table[2] = (uint8_t)first_year;
   table[3] = (uint8_t)(first_year >> 8);
}

/* Arbitrary bytes, exactly as many as the table's own count declares. */
static void make_arbitrary_table(Input &in)
{
   table.assign(4, 0);
   for (uint8_t &b : table)
      b = (uint8_t)in.bits(1);
   const int count = (int16_t)(table[0] | table[1] << 8);
   for (int i = 0; i < 3 * count && i < 3 * 400; i++)
      table.push_back((uint8_t)in.bits(1));
   if (count > 400)
   {
      table[0] = (uint8_t)(400 & 0xff);
      table[1] = (uint8_t)(400 >> 8);
   }
}

static void check_day(int32_t n, int code)
{
   int day = -1, month = 0;
   int32_t year = 0;

   day_to_dmy(n, &day, &month, &year, code);
   if (day == -1)
      return;
   if (day < 1 || day > 31 || month < 1 || month > 13)
      abort();
   if (dmy_to_day(day, month, year, code) != n)
      abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
   Input in = { data, size };
   const int code = (int8_t)in.bits(1);
   const int32_t n = (int32_t)in.bits(4);
   const int day = (int32_t)in.bits(4), month = (int8_t)in.bits(1);
   const int32_t year = (int32_t)in.bits(4);
   const unsigned table_kind = in.bits(1) % 3;
   int32_t first_day = 0, end_day = 0;

   if (table_kind == 0)
      set_chinese_calendar_data(nullptr);
   else
   {
      if (table_kind == 1)
         make_well_formed_table(in, &first_day, &end_day);
      else
         make_arbitrary_table(in);
      set_chinese_calendar_data(table.data());
   }

   check_day(n, code);
   const int32_t from_date = dmy_to_day(day, month, year, code);
   if (from_date != 0)
      check_day(from_date, code);
   if (table_kind == 1 && end_day > first_day)
   {
      const int32_t inside = first_day + (int32_t)((uint32_t)n
                                                   % (uint32_t)(end_day - first_day));
      int d = -1, m = 0;
      int32_t y = 0;

      day_to_dmy(inside, &d, &m, &y, CALENDAR_CHINESE);
      if (d == -1)
         abort();
      check_day(inside, CALENDAR_CHINESE);
   }
   const int leap = get_chinese_intercalary_month();
   if (leap < 0 || leap > 14)
      abort();
   return 0;
}
