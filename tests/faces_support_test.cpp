/* Tests of what the library gives the faces over it beyond astro.h
   (chinese_layout.h, day_zero.h): the Python module and the JavaScript
   package check a Chinese table and tell the day 0 from a failure with
   these, so they must agree with what dmy_to_day and the table's reader
   do.  The day 0 is 1 January -4712 (Julian), 24 November -4713
   (Gregorian), as astro.h counts days. */

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "astro.h"
#include "chinese_layout.h"
#include "day_zero.h"

namespace {

struct DayZeroCase
{
   int day, month;
   int32_t year;
   int calendar;
   bool day_zero;
   const char *what;
};

TEST(DayZero, ToldFromFailuresAndOtherDays)
{
   const DayZeroCase cases[] = {
      { 1, 1, -4712, CALENDAR_JULIAN, true, "the day 0" },
      { 24, 11, -4713, CALENDAR_GREGORIAN, true, "the day 0, Gregorian" },
      { 1, 1, -4712, CALENDAR_JULIAN_GREGORIAN, true,
        "the day 0 before the switch" },
      { 32, 12, -4713, CALENDAR_JULIAN, true,
        "the day 0 as the 32nd of the month before" },
      { 0, 1, -4712, CALENDAR_JULIAN, false, "the day before, -1" },
      { 2, 1, -4712, CALENDAR_JULIAN, false, "the day after, 1" },
      { 1, 1, 2000, CALENDAR_GREGORIAN, false, "another day" },
      { 1, 14, 2000, CALENDAR_GREGORIAN, false, "a month the year has not" },
      { 1, 1, 2328, CALENDAR_PERSIAN, false, "beyond the table rule" },
      { 1, 1, -4712, CALENDAR_COUNT, false, "an unknown code" },
      { 1, 1, -4712, -1, false, "a negative code" },
      { 1, 1, 2000, CALENDAR_CHINESE, false, "no Chinese table" },
      { INT_MAX, 1, 2000, CALENDAR_GREGORIAN, false,
        "the largest day of a month" },
   };

   set_chinese_calendar_data(nullptr);
   for (const DayZeroCase &c : cases)
      EXPECT_EQ(is_day_zero(c.day, c.month, c.year, c.calendar), c.day_zero)
         << c.what;
}

struct HeaderCase
{
   unsigned char header[chinese_table_header_bytes];
   int years;
};

/* The count is the first field, 16-bit little-endian and signed; the first
   year after it does not change it. */
TEST(ChineseLayout, YearsCountedAsTheReaderCountsThem)
{
   const HeaderCase cases[] = {
      { { 0xC9, 0x00, 0x6C, 0x07 }, 201 },
      { { 0x00, 0x00, 0xFF, 0xFF }, 0 },
      { { 0xFF, 0x7F, 0x00, 0x00 }, 32767 },
      { { 0xFF, 0xFF, 0x00, 0x00 }, -1 },
      { { 0x00, 0x80, 0x00, 0x00 }, -32768 },
   };

   for (const HeaderCase &c : cases)
      EXPECT_EQ(chinese_table_years(c.header), c.years) << c.years;
}

/* A real table is exactly the header and a record for each year it
   counts, and its last year converts where one more would not.  Its
   first year is 4537, which begins in 1900. */
TEST(ChineseLayout, RealTableHasTheSizeItsHeaderGives)
{
   const std::string name = SHARED_DATA_DIR "/chinese/chinese_1900_2100.bin";
   std::ifstream bin(name, std::ios::binary);

   if (!bin)
      GTEST_SKIP() << "no Chinese calendar table " << name;
   const std::vector<char> table(std::istreambuf_iterator<char>(bin), {});

   ASSERT_GE(table.size(), (size_t)chinese_table_header_bytes);
   const int years = chinese_table_years(table.data());

   EXPECT_EQ(table.size(), (size_t)(chinese_table_header_bytes
                                    + chinese_table_year_bytes * years));
   set_chinese_calendar_data(table.data());
   const int32_t first_year = 4537;

   EXPECT_NE(dmy_to_day(1, 1, first_year + years - 1, CALENDAR_CHINESE), 0);
   EXPECT_EQ(dmy_to_day(1, 1, first_year + years, CALENDAR_CHINESE), 0);
   set_chinese_calendar_data(nullptr);
}

}  // namespace
