/* glue.cpp: the loops the JavaScript package calls (see glue.h).  Plain
   C++ without its run-time library: the module has no allocator of its own
   beyond the C library's malloc, and no exceptions. */

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "astro.h"
#include "calendar_names.h"
#include "chinese_layout.h"
#include "day_zero.h"
#include "equinoxes.h"
#include "text_failure.h"
#include "turns.h"
#include "glue.h"

/* ---- Memory ---- */

void *js_scratch(size_t bytes)
{
   // Both statics outlive the call: size is the capacity of the block held, 0 while none is. A
   // pointer from an earlier call is dead once a larger request has replaced the block, so callers
   // must take it afresh each time.
   static void *buffer = nullptr;
   static size_t size = 0;

   // The block only grows: after a request of 1000 bytes, one of 100 gets the same block back.
   if (bytes > size)
   {
      /* Nothing in it is kept from one call to the next, so no copy. */
      free(buffer);
      buffer = malloc(bytes);
      // A failed malloc leaves size at 0, so the next request tries again instead of handing out
      // the block just freed.
      size = buffer ? bytes : 0;
   }
   return buffer;
}

/* A copy the module owns, for what the library keeps a pointer to. */
static char *copy_of(const void *data, size_t size)
{
   // The caller owns the copy and frees it; null means that malloc gave no memory.
   char *copy = (char *)malloc(size);

   if (copy)
      memcpy(copy, data, size);
   return copy;
}

/* ---- Calendars ---- */

int js_dmy_to_day(const int32_t *day, const int32_t *month,
                  const int32_t *year, const int32_t *code, int32_t *n,
                  int count)
{
   int failure = -1;

   for (int i = 0; i < count; i++)
   {
      n[i] = dmy_to_day(day[i], month[i], year[i], code[i]);
      // A result of 0 is either a failure or the true day 0, and is_day_zero tells the two apart.
      // Only the first failing index is kept, but the loop runs on, so n is filled for the whole
      // batch.
      if (n[i] == 0 && failure < 0
          && !is_day_zero(day[i], month[i], year[i], code[i]))
         failure = i;
   }
   return failure;
}

int js_day_to_dmy(const int32_t *n, const int32_t *code, int32_t *day,
                  int32_t *month, int32_t *year, int count)
{
   int failure = -1;

   for (int i = 0; i < count; i++)
   {
      int d, m = 0;
      int32_t y = 0;

      day_to_dmy(n[i], &d, &m, &y, code[i]);
      day[i] = d;
      // A day of -1 marks the failure; whatever the library left in m and y is then replaced by 0,
      // so a failed element has one fixed form.
      month[i] = (d == -1) ? 0 : m;
      year[i] = (d == -1) ? 0 : y;
      if (d == -1 && failure < 0)
         failure = i;
   }
   return failure;
}

int js_chinese_table_header_bytes(void)
{
   return chinese_table_header_bytes;
}

int js_chinese_table_year_bytes(void)
{
   return chinese_table_year_bytes;
}

int js_chinese_table_years(const void *header)
{
   return chinese_table_years(header);
}

// The copy the library now points to, or null when no table is installed. It must stay allocated
// for as long as the library holds the pointer.
static char *chinese_table = nullptr;

int js_set_chinese_table(const void *table, size_t size)
{
   char *copy = table ? copy_of(table, size) : nullptr;

   // Out of memory, the function returns before anything has changed, and the table installed
   // earlier stays in use.
   if (table && !copy)
      return 0;
   set_chinese_calendar_data(copy);
   // The old copy is freed only after the library has been given the new pointer; the other way
   // round, it would for a moment point to freed memory. On the first call there is nothing to
   // free, and free accepts null.
   free(chinese_table);
   chinese_table = copy;
   return 1;
}

int js_chinese_table_installed(void)
{
   return chinese_table != nullptr;
}

int js_chinese_intercalary_month(void)
{
   return get_chinese_intercalary_month();
}

/* ---- Text ---- */

static text_failure last_text_failure = TEXT_WRITTEN;

// Ask again after installing a weekday name, since a longer name needs more room.
int js_text_room(void)
{
   return full_ctime_room();
}


int js_full_ctime(const double *jd, const int32_t *format, char *texts,
                  int room, int count)
{
   int failure = -1;

   for (int i = 0; i < count; i++)
   {
      // The product is reckoned in size_t, because in a large batch i * room could pass the range
      // of int.
      char *text = texts + (size_t)i * room;
      const text_failure why = full_ctime_checked(text, jd[i], format[i]);

      if (why != TEXT_WRITTEN)
      {
         // A failed element reads as an empty text, and those after it keep their places, room
         // bytes apart.
         text[0] = '\0';
         if (failure < 0)
         {
            failure = i;
            last_text_failure = why;
         }
      }
   }
   return failure;
}

// Meaningful only after js_full_ctime has returned an index: a batch without failures does not
// reset the value, so an older reason remains.
int js_text_failure(void)
{
   return last_text_failure;
}

/* The library keeps a pointer to each name installed: the module keeps
   its own copy, freed once another takes its slot.  The built-in names
   are never freed. */
static char *month_names[14];
static char *day_names[7];

// Shared by month and weekday names: set is the library's setter, and held is the module's record
// of the copy in that slot. Calling set with null changes nothing and returns the name in place.
static const char *install_name(char **held, const char *name,
                                const char *(*set)(int, const char *),
                                int slot)
{
   if (!name)
      return set(slot, nullptr);
   char *copy = copy_of(name, strlen(name) + 1);

   // Without memory the old name stays installed and is returned, so the caller gets a name other
   // than the one it passed.
   if (!copy)
      return set(slot, nullptr);
   set(slot, copy);
   // Freed only now that set has replaced the library's pointer to it.
   free(*held);
   *held = copy;
   return copy;
}

const char *js_set_month_name(int month, const char *name)
{
   // Months count from 1, so 1 to 13 serve directly as indices into the 14 places.
   return install_name(&month_names[month], name, set_month_name, month);
}

const char *js_set_day_of_week_name(int day_of_week, const char *name)
{
   return install_name(&day_names[day_of_week], name, set_day_of_week_name,
                       day_of_week);
}

int js_make_var_desig(const int32_t *n, char *texts, int count)
{
   int failure = -1;

   for (int i = 0; i < count; i++)
   {
      char *text = texts + 6 * i;

      make_var_desig(text, n[i]);
      // An empty text is the mark of a number that has no designation.
      if (text[0] == '\0' && failure < 0)
         failure = i;
   }
   return failure;
}

int js_decipher_var_desig(const char *texts, int32_t *n, int count)
{
   int failure = -1;

   for (int i = 0; i < count; i++)
   {
      n[i] = decipher_var_desig(texts);
      if (n[i] < 1 && failure < 0)
         failure = i;
      // Steps over the text and its NUL: "R Lyr" takes 6 bytes, an empty text 1.
      texts += strlen(texts) + 1;
   }
   return failure;
}

/* ---- The sky ---- */

void js_setup_precession(const double *t1, const double *t2, double *m,
                         int count)
{
   for (int i = 0; i < count; i++)
      setup_precession(m + 9 * i, t1[i], t2[i]);
}

void js_setup_ecliptic_precession(const double *t1, const double *t2,
                                  double *m, int count)
{
   for (int i = 0; i < count; i++)
      setup_ecliptic_precession(m + 9 * i, t1[i], t2[i]);
}

void js_precess(const double *ra, const double *dec, const double *t1,
                const double *t2, double *ra_out, double *dec_out, int count)
{
   for (int i = 0; i < count; i++)
   {
      /* precess_pt counts the right ascension westward. */
      const double src[2] = { -ra[i], dec[i] };
      double dst[2];

      precess_pt(dst, src, t1[i], t2[i]);
      // The sign is turned back before the angle is brought into one turn: a dst[0] of 0.1 becomes
      // -0.1, then 2 pi - 0.1, about 6.183.
      ra_out[i] = one_turn(-dst[0]);
      dec_out[i] = dst[1];
   }
}

void js_mean_obliquity(const double *t, double *out, int count)
{
   for (int i = 0; i < count; i++)
      out[i] = mean_obliquity(t[i]);
}

/* The library's frame side is (latitude, longitude), the package's
   (longitude, latitude). */
static void to_frame(void (*convert)(double, double, double *, double *),
                     const double *ra, const double *dec, double *lon,
                     double *lat, int count)
{
   for (int i = 0; i < count; i++)
   {
      double b, l;

      // Right ascension keeps its ordinary sign here, unlike in js_precess.
      convert(ra[i], dec[i], &b, &l);
      lon[i] = one_turn(l);
      lat[i] = b;
   }
}

static void from_frame(void (*convert)(double, double, double *, double *),
                       const double *lon, const double *lat, double *ra,
                       double *dec, int count)
{
   for (int i = 0; i < count; i++)
   {
      double a, d;

      // Here the inputs are swapped, latitude first; the outputs already come in the package's
      // order.
      convert(lat[i], lon[i], &a, &d);
      ra[i] = one_turn(a);
      dec[i] = d;
   }
}

void js_ra_dec_to_galactic(const double *ra, const double *dec, double *lon,
                           double *lat, int count)
{
   to_frame(ra_dec_to_galactic, ra, dec, lon, lat, count);
}

void js_galactic_to_ra_dec(const double *lon, const double *lat, double *ra,
                           double *dec, int count)
{
   from_frame(galactic_to_ra_dec, lon, lat, ra, dec, count);
}

void js_ra_dec_to_supergalactic(const double *ra, const double *dec,
                                double *lon, double *lat, int count)
{
   to_frame(ra_dec_to_supergalactic, ra, dec, lon, lat, count);
}

void js_supergalactic_to_ra_dec(const double *lon, const double *lat,
                                double *ra, double *dec, int count)
{
   from_frame(supergalactic_to_ra_dec, lon, lat, ra, dec, count);
}

void js_green_sidereal_time(const double *jd, double *out, int count)
{
   for (int i = 0; i < count; i++)
      out[i] = one_turn(green_sidereal_time(jd[i]));
}

void js_nutation(const double *t, double *d_lon, double *d_obliq, int count)
{
   for (int i = 0; i < count; i++)
      nutation(t[i], &d_lon[i], &d_obliq[i]);
}

void js_ra_dec_to_alt_az(const double *ra, const double *dec,
                         const double *lon, const double *lat,
                         const double *jd, double *az, double *alt, int count)
{
   for (int i = 0; i < count; i++)
   {
      const double j2000[2] = { -ra[i], dec[i] };   /* RA counted westward */
      const double site[2] = { lon[i], lat[i] };
      double alt_az[2];

      // Due south comes back as azimuth 0 and becomes pi below; due west, pi / 2, becomes 3 pi /
      // 2.
      full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site, jd[i], nullptr);
      /* The library's azimuth runs from the south point through west. */
      az[i] = one_turn(alt_az[0] + pi);
      alt[i] = alt_az[1];
   }
}

/* The reverse of the library reckons with the mean sidereal time, the
   forward one with the apparent: turning the site east by the equation of
   the equinoxes makes the reverse undo the forward, as in Python. */
void js_alt_az_to_ra_dec(const double *az, const double *alt,
                         const double *lon, const double *lat,
                         const double *jd, double *ra, double *dec, int count)
{
   for (int i = 0; i < count; i++)
   {
      const double alt_az[2] = { az[i], alt[i] };
      const double site[2] = { lon[i] + equation_of_the_equinoxes(jd[i]),
                               lat[i] };
      double j2000[2];

      // The azimuth goes in as given, without the half turn of the forward loop. The right
      // ascension comes out counted westward, hence the minus sign below.
      full_alt_az_to_ra_dec(j2000, alt_az, jd[i], site);
      ra[i] = one_turn(-j2000[0]);
      dec[i] = j2000[1];
   }
}

/* ---- The command line's names ---- */

int js_calendar_count(void)
{
   return CALENDAR_COUNT;
}

const char *js_calendar_identifier(int code)
{
   // The code is used as an index unchecked, so it must be that of a known calendar.
   return calendars[code].identifier;
}

const char *js_calendar_name(int code)
{
   return calendars[code].name;
}

const char *js_calendar_title(int code)
{
   return calendars[code].title;
}

const char *js_weekday_name(int day_of_week)
{
   // Reads the table weekday_names, not day_names, which holds the installed copies.
   return weekday_names[day_of_week];
}

/* The entry at index, or null past the last. */
static const month_entry *month_entry_at(int code, int index)
{
   const month_entry *entry = calendars[code].months;

   // The table ends at an entry with a null name, and a calendar may have no table at all. A
   // negative index matches nothing and also gives null.
   for (int i = 0; entry && entry->name; i++, entry++)
      if (i == index)
         return entry;
   return nullptr;
}

const char *js_month_entry_name(int code, int index)
{
   const month_entry *entry = month_entry_at(code, index);

   return entry ? entry->name : nullptr;
}

int js_month_entry_position(int code, int index)
{
   // The entry must exist: use only an index for which js_month_entry_name gave a name. The same
   // holds for js_month_entry_years.
   return month_entry_at(code, index)->position;
}

int js_month_entry_years(int code, int index)
{
   return month_entry_at(code, index)->years;
}

int js_months_in_year(int code, int32_t year)
{
   return months_in_year(code, year);
}

int js_month_name(int code, int month, int32_t year, char *buffer, int size)
{
   return write_month_name(buffer, size, code, month, year);
}
