/* chinese_layout.h: the layout of the Chinese table that
   set_chinese_calendar_data installs (astro.h describes its fields), for
   the library, which reads it, and for the faces that check a table's
   size before installing it (the Python module, the JavaScript package),
   so that a change of layout cannot leave a check behind.  Private to the
   project: not installed, not part of astro.h, and not exported from
   libastro.so (declared outside astro.h's visibility pragma, and
   libastro.map names it nowhere). */

#ifndef ASTRO_CHINESE_LAYOUT_H
#define ASTRO_CHINESE_LAYOUT_H

/* The header holds the count of years and the first year; each year then
   has a record of its own. */
constexpr int chinese_table_header_bytes = 4;
constexpr int chinese_table_year_bytes = 3;

/* The number of years that a table's header counts, -32768 to 32767 (a
   count of 0 or less holds no year).  Reads chinese_table_header_bytes
   bytes from header. */
int chinese_table_years(const void *header);

#endif
