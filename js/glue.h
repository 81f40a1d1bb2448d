/* glue.h: the functions the WebAssembly module exports to the JavaScript
   package, index.js.  Each conversion is a loop over arrays that index.js
   has placed in the module's memory, so that a call on a million elements
   crosses into WebAssembly once; a call on numbers is a loop of one.  The
   conventions are the Python module's: results returned in the order
   (longitude, latitude), right ascension with its ordinary sign, azimuth
   from the north through east, longitudes in [0, 2 pi).  A loop that can
   fail returns the index of its first failing element, or -1.
   The native reference of the equivalence test compiles these same
   loops, so that both sides run the same code. */

#ifndef ASTRO_JS_GLUE_H
#define ASTRO_JS_GLUE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __wasm__
#define JS_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else
#define JS_EXPORT(name) extern "C"
#endif

/* ---- Memory ---- */

/* A buffer of at least bytes, aligned for doubles, reused by the next
   call; null when memory runs out. */
JS_EXPORT(js_scratch) void *js_scratch(size_t bytes);

/* ---- Calendars ---- */

JS_EXPORT(js_dmy_to_day) int js_dmy_to_day(
   const int32_t *day, const int32_t *month, const int32_t *year,
   const int32_t *code, int32_t *n, int count);
/* On failure day -1, month and year 0. */
JS_EXPORT(js_day_to_dmy) int js_day_to_dmy(
   const int32_t *n, const int32_t *code, int32_t *day, int32_t *month,
   int32_t *year, int count);
/* The layout of a Chinese table (chinese_layout.h), for the package's
   checks: the bytes of its header and of each year's record, and the
   years a header counts. */
JS_EXPORT(js_chinese_table_header_bytes) int js_chinese_table_header_bytes(
   void);
JS_EXPORT(js_chinese_table_year_bytes) int js_chinese_table_year_bytes(void);
JS_EXPORT(js_chinese_table_years) int js_chinese_table_years(
   const void *header);
/* Installs a copy of a table of size bytes, or with null removes it; the
   package has checked its header.  Whether memory held it. */
JS_EXPORT(js_set_chinese_table) int js_set_chinese_table(const void *table,
                                                         size_t size);
JS_EXPORT(js_chinese_table_installed) int js_chinese_table_installed(void);
JS_EXPORT(js_chinese_intercalary_month) int js_chinese_intercalary_month(
   void);

/* ---- Text ---- */

/* Why full_ctime could not write an element: text_failure.h. */

/* The bytes each text of js_full_ctime takes, its NUL included, with the
   weekday names installed now. */
JS_EXPORT(js_text_room) int js_text_room(void);
/* Writes count texts of room bytes each; the failure of the element whose
   index it returns is then js_text_failure(). */
JS_EXPORT(js_full_ctime) int js_full_ctime(const double *jd,
                                           const int32_t *format, char *texts,
                                           int room, int count);
JS_EXPORT(js_text_failure) int js_text_failure(void);
/* Install a copy of name (UTF-8, NUL-terminated) unless it is null, and
   return the name in the slot (null for an empty one); the package has
   checked the slot. */
JS_EXPORT(js_set_month_name) const char *js_set_month_name(int month,
                                                           const char *name);
JS_EXPORT(js_set_day_of_week_name) const char *js_set_day_of_week_name(
   int day_of_week, const char *name);
/* Texts of 6 bytes each, V9999 and its NUL. */
JS_EXPORT(js_make_var_desig) int js_make_var_desig(const int32_t *n,
                                                   char *texts, int count);
/* texts: count NUL-terminated texts one after the other. */
JS_EXPORT(js_decipher_var_desig) int js_decipher_var_desig(const char *texts,
                                                           int32_t *n,
                                                           int count);

/* ---- The sky; none fails ---- */

/* Matrices of nine doubles each, row by row. */
JS_EXPORT(js_setup_precession) void js_setup_precession(
   const double *t1, const double *t2, double *m, int count);
JS_EXPORT(js_setup_ecliptic_precession) void js_setup_ecliptic_precession(
   const double *t1, const double *t2, double *m, int count);
JS_EXPORT(js_precess) void js_precess(const double *ra, const double *dec,
                                      const double *t1, const double *t2,
                                      double *ra_out, double *dec_out,
                                      int count);
JS_EXPORT(js_mean_obliquity) void js_mean_obliquity(const double *t,
                                                    double *out, int count);
JS_EXPORT(js_ra_dec_to_galactic) void js_ra_dec_to_galactic(
   const double *ra, const double *dec, double *lon, double *lat, int count);
JS_EXPORT(js_galactic_to_ra_dec) void js_galactic_to_ra_dec(
   const double *lon, const double *lat, double *ra, double *dec, int count);
JS_EXPORT(js_ra_dec_to_supergalactic) void js_ra_dec_to_supergalactic(
   const double *ra, const double *dec, double *lon, double *lat, int count);
JS_EXPORT(js_supergalactic_to_ra_dec) void js_supergalactic_to_ra_dec(
   const double *lon, const double *lat, double *ra, double *dec, int count);
JS_EXPORT(js_green_sidereal_time) void js_green_sidereal_time(
   const double *jd, double *out, int count);
JS_EXPORT(js_nutation) void js_nutation(const double *t, double *d_lon,
                                        double *d_obliq, int count);
JS_EXPORT(js_ra_dec_to_alt_az) void js_ra_dec_to_alt_az(
   const double *ra, const double *dec, const double *lon, const double *lat,
   const double *jd, double *az, double *alt, int count);
JS_EXPORT(js_alt_az_to_ra_dec) void js_alt_az_to_ra_dec(
   const double *az, const double *alt, const double *lon, const double *lat,
   const double *jd, double *ra, double *dec, int count);

/* ---- The command line's names (cli/calendar_names.h) ---- */

JS_EXPORT(js_calendar_count) int js_calendar_count(void);
/* The name in code, astro.Calendar's member: "REVOLUTIONARY". */
JS_EXPORT(js_calendar_identifier) const char *js_calendar_identifier(
   int code);
JS_EXPORT(js_calendar_name) const char *js_calendar_name(int code);
JS_EXPORT(js_calendar_title) const char *js_calendar_title(int code);
JS_EXPORT(js_weekday_name) const char *js_weekday_name(int day_of_week);
/* The entries of a calendar's month table, by index from 0: null past
   its last (and for Chinese, whose months are numbered). */
JS_EXPORT(js_month_entry_name) const char *js_month_entry_name(int code,
                                                               int index);
JS_EXPORT(js_month_entry_position) int js_month_entry_position(int code,
                                                               int index);
/* year_kind: 0 any year, 1 leap years, 2 common years. */
JS_EXPORT(js_month_entry_years) int js_month_entry_years(int code,
                                                         int index);
JS_EXPORT(js_months_in_year) int js_months_in_year(int code, int32_t year);
/* The name into buffer; its length, or -1 for a month the year has
   not. */
JS_EXPORT(js_month_name) int js_month_name(int code, int month, int32_t year,
                                           char *buffer, int size);

#endif
