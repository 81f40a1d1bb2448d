/* catalogue.cpp: conversion of the WDS summary file.

   The catalogue is a file of fixed-length records whose length is that of
   the first record, line end included, after at most ten header lines.  Every record is kept whole; the
   converter reads and writes only these bytes of it (0-based), named by
   the offsets below:
      0-3      desig_ra           WDS designation (J2000): RA hours, minutes
      4        desig_ra_tenths      tenths of a minute of RA
      5        desig_dec_sign       declination sign
      6-9      desig_dec            declination degrees, arcminutes
      10-17    name_start         discoverer designation, copied to the index
      112-129  field_start        precise J2000 position "HHMMSS.ss+DDMMSS.s":
                                  the sort key, filled in from the
                                  designation when blank
      112-117  field_ra             RA hours, minutes, seconds "HHMMSS"
      116-117  field_ra_seconds
      118      field_ra_point       '.', then hundredths of a second, 119-120
      121      field_dec_sign       '+' or '-'
      122-127  field_dec            declination "DDMMSS"
      126-127  field_dec_seconds
      128      field_dec_point      '.'
      129      field_dec_tenths     tenths of an arcsecond
   A name index entry is 19 bytes, the 1900.0 position in it rounded:
      0-7      entry_name         the discoverer designation
      8-9      entry_ra_hours     RA hours
      10-12    entry_ra_tenths    tenths of a minute of RA within the hour
      13       entry_dec_sign     '+' or '-'
      14-15    entry_dec_degrees  declination degrees
      16-17    entry_dec_arcmin   declination arcminutes
      18       entry_line_end     a line feed */

#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "astro.h"
#include "catalogue.h"
#include "console.h"

/* The names the catalogue is read under, in this order: the name the
   planetarium's instructions give it, that name shortened by an old file
   system, and the name it is downloaded under today. */
static const char *const input_names[] = { "wdsweb_summ.txt", "wdsweb~2.txt",
                                           "wdsweb_summ2.txt" };
enum { input_name_count = sizeof(input_names) / sizeof(input_names[0]) };
static const char records_name[] = "wds_out.txt";
static const char index_name[] = "namesort.dat";
static const char *const output_names[2] = { records_name, index_name };

/* The offsets of the tables above. */
enum RecordOffset
{
   desig_ra = 0,
   desig_ra_tenths = 4,
   desig_dec_sign = 5,
   desig_dec = 6,
   name_start = 10,
   name_length = 8,
   field_start = 112,
   field_length = 18,
   field_ra = 112,
   field_ra_seconds = 116,
   field_ra_point = 118,
   field_dec_sign = 121,
   field_dec = 122,
   field_dec_seconds = 126,
   field_dec_point = 128,
   field_dec_tenths = 129,
   min_record_content = field_start + field_length  /* before the line end */
};

enum EntryOffset
{
   entry_name = 0,
   entry_ra_hours = 8,
   entry_ra_tenths = 10,
   entry_dec_sign = 13,
   entry_dec_degrees = 14,
   entry_dec_arcmin = 16,
   entry_line_end = 18,
   entry_length = 19
};

enum
{
   max_line_length = 299,
   max_header_lines = 10,       /* before the first record; more: no WDS file */
   hours_minutes_length = 4,    /* "HHMM" or "DDMM" */
   prefix_length = 3            /* of the names that the listing shows */
};

/* The converter's units.  The factors are the doubles the positions have
   always been computed with, kept as literals: pi / 12 and the like
   written as expressions need not round to the same last bit. */
static const double two_pi = 6.283185307179586;            /* a turn, rad */
static const double minus_radians_per_hour = -0.2617993877991494;
                         /* -pi/12: RA hours to precess_pt's minus RA, rad */
static const double radians_per_degree = 0.017453292519943295;  /* pi/180 */
static const double hours_per_radian = 3.819718634205488;       /* 12/pi */
static const double degrees_per_radian = 57.29577951308232;     /* 180/pi */

enum
{
   seconds_per_hour = 3600,     /* of time; also arc-seconds per degree */
   ra_tenths_per_hour = 600,    /* tenths of a minute of time */
   ra_tenths_per_day = 24 * ra_tenths_per_hour,
   seconds_per_ra_tenth = 6,    /* seconds of time in a tenth of a minute */
   arcmin_per_degree = 60
};

/* The catalogue's positions are for J2000.0, the index's for 1900.0. */
static const double catalogue_epoch = 2000., index_epoch = 1900.;

int wds_compare(const void *a, const void *b)
{
   const int rval = memcmp((const char *)a + field_start,
                           (const char *)b + field_start, field_length);

   return (rval > 0) - (rval < 0);
}

int name_compare(const void *a, const void *b)
{
   const int rval = memcmp(a, b, entry_length);

   return (rval > 0) - (rval < 0);
}

static bool is_digit(char c)
{
   return c >= '0' && c <= '9';
}

/* ---- Reading and checking the catalogue ---------------------------- */

struct Catalogue
{
   const char *name;    /* the input file it came from */
   char *block;         /* the file, read whole */
   size_t block_size;   /* of that block */
   size_t header_lines; /* lines before the first record */
   char *records;       /* count records of length bytes each, in the block
                           after the header lines */
   size_t length, count;
   size_t content;      /* bytes before the first record's line end */
   bool line_feeds;     /* whether records end in a line feed */
};

/* A fault of the record_number-th record (from 1), named by its line in
   the file. */
static void report_line(const Catalogue &cat, size_t record_number,
                        const char *what)
{
   fprintf(stderr, "wdsconv: '%s', line %zu: %s\n", cat.name,
           cat.header_lines + record_number, what);
}

/* "s" after a count other than one. */
static const char *plural(size_t count)
{
   return (count == 1) ? "" : "s";
}

/* What is wrong with a line that does not have the first record's length;
   it runs through its line feed, or to the end of the file. */
static void describe_wrong_line(const Catalogue &cat, const char *line,
                                const char *file_end, char *what,
                                size_t room)
{
   const char *lf = (const char *)memchr(line, '\n', file_end - line);
   const size_t length = (lf ? lf + 1 : file_end) - line;
   const bool blank = lf && (lf == line || (lf == line + 1 && *line == '\r'));

   if (blank)
      snprintf(what, room, "a blank line, but every line must be %zu bytes"
               " long like the first", cat.length);
   else if (!lf && length == 1 && *line == '\r')
      snprintf(what, room, "only a carriage return, but every line must be"
               " %zu bytes long like the first", cat.length);
   else if (!lf && length > cat.content)
      snprintf(what, room, "%zu bytes and no line end, but every line must"
               " hold %zu bytes before its line end like the first", length,
               cat.content);
   else
      snprintf(what, room, "%zu byte%s long, but every line must be %zu"
               " bytes long like the first", length, plural(length),
               cat.length);
}

/* A record is good when it ends in a line feed, if the first one does,
   with no line feed before, and at least 130 bytes precede its line end. */
static bool check_record(const Catalogue &cat, size_t index,
                         const char *file_end)
{
   const char *rec = cat.records + index * cat.length;
   const size_t length = cat.length;
   char what[160];

   if (cat.line_feeds && memchr(rec, '\n', length) != rec + length - 1)
   {
      describe_wrong_line(cat, rec, file_end, what, sizeof(what));
      report_line(cat, index + 1, what);
      return false;
   }
   const size_t content = length - cat.line_feeds
         - (cat.line_feeds && length >= 2 && rec[length - 2] == '\r');
   if (content >= min_record_content)
      return true;
   snprintf(what, sizeof(what), "only %zu byte%s before the line end, but a"
            " record needs at least %d", content, plural(content),
            (int)min_record_content);
   report_line(cat, index + 1, what);
   return false;
}

/* Whether a line of the file, of which `size` bytes remain, ends within
   the 299 bytes a line may have, or is the file's last and no longer.
   Otherwise it is refused, named as the line_number-th of the header and
   the records (from 1): a file with such a line cannot be a catalogue. */
static bool check_line_length(const Catalogue &cat, const char *line,
                              size_t size, size_t line_number)
{
   if (memchr(line, '\n', std::min(size, (size_t)max_line_length))
       || size <= max_line_length)
      return true;
   char what[160];

   snprintf(what, sizeof(what), "longer than %d bytes, the most a record"
            " may have", (int)max_line_length);
   report_line(cat, line_number, what);
   return false;
}

/* The first line, from the head of the file (its first bytes, at most
   299), is checked before the rest of the file is read: a file that begins
   with no line end there cannot be a catalogue.  Returns false after
   reporting a fault. */
static bool check_first_line(const Catalogue &cat, const char *head,
                             size_t size)
{
   if (!size)
   {
      fprintf(stderr, "wdsconv: '%s' is empty: there are no records to"
              " convert\n", cat.name);
      return false;
   }
   return check_line_length(cat, head, size, 1);
}

/* Whether a line begins with a WDS designation, HHMMm+DDMM: five digits,
   a sign, four digits. */
static bool begins_with_designation(const char *line, const char *file_end)
{
   if (file_end - line < name_start)
      return false;
   for (int k = desig_ra; k < name_start; k++)
      if (k == desig_dec_sign ? line[k] != '+' && line[k] != '-'
                              : !is_digit(line[k]))
         return false;
   return true;
}

/* The lines before the first record, which the catalogue as downloaded
   today may have (a title, column headings, a rule): those that do not
   begin with a designation, at most ten.  Sets cat.header_lines and
   cat.records.  Returns false after reporting a file with more, or with
   nothing after them. */
static bool skip_header_lines(Catalogue &cat, size_t size)
{
   const char *line = cat.block, *const file_end = cat.block + size;

   cat.header_lines = 0;
   while (line < file_end && !begins_with_designation(line, file_end))
   {
      if (cat.header_lines == max_header_lines)
      {
         report_line(cat, 1, "no WDS designation (HHMMm+DDMM) at its start,"
                     " after 10 lines without one: not a WDS summary file");
         return false;
      }
      if (!check_line_length(cat, line, file_end - line, 1))
         return false;
      const char *lf = (const char *)memchr(line, '\n', file_end - line);

      line = lf ? lf + 1 : file_end;
      cat.header_lines++;
   }
   cat.records = (char *)line;
   if (line == file_end)
   {
      fprintf(stderr, "wdsconv: '%s' holds %zu header line%s and no record"
              "\n", cat.name, cat.header_lines, plural(cat.header_lines));
      return false;
   }
   return cat.header_lines == 0
          || check_line_length(cat, line, file_end - line, 1);
}

/* The record length and the bytes before its line end, measured on the
   first record, whose length check_line_length has passed: through its
   line feed, or the whole rest of the file where none comes within 299
   bytes. */
static void measure_first_record(Catalogue &cat, size_t size)
{
   const char *const first = cat.records;
   const char *lf = (const char *)memchr(first, '\n',
                                         std::min(size, (size_t)max_line_length));

   cat.line_feeds = (lf != nullptr);
   cat.length = lf ? (size_t)(lf + 1 - first) : size;
   cat.content = lf ? (size_t)(lf - first) - (lf > first && lf[-1] == '\r')
                    : size;
}

/* The bytes after the last whole record, where the first has a line
   feed: a last line that lacks only (part of) its line end gets the first
   record's line end back, in the room after the file's bytes, so that no
   star is dropped.  Returns false after reporting a fault. */
static bool complete_last_line(Catalogue &cat, size_t size)
{
   char *const first = cat.records;
   const char *const file_end = first + size;
   char *const last = first + cat.count * cat.length;
   const size_t tail = size - cat.count * cat.length;
   const size_t content = cat.content;
   const bool lacks_line_end = !memchr(last, '\n', tail)
         && tail >= content
         && !memcmp(last + content, first + content, tail - content);

   if (!lacks_line_end)
   {
      char what[160];

      describe_wrong_line(cat, last, file_end, what, sizeof(what));
      report_line(cat, cat.count + 1, what);
      return false;
   }
   memcpy(last + tail, first + tail, cat.length - tail);
   cat.count++;
   return check_record(cat, cat.count - 1, file_end);
}

/* Measures the records and checks that the file is whole records, but
   for a last line that complete_last_line can mend.  Returns false after
   reporting a fault. */
static bool measure_records(Catalogue &cat, size_t size)
{
   measure_first_record(cat, size);
   cat.count = size / cat.length;
   if (cat.count >= INT_MAX)     /* room for a completed last line */
   {
      fprintf(stderr, "wdsconv: '%s' has too many records\n", cat.name);
      return false;
   }
   /* In file order, so that the line named is the first that is wrong */
   for (size_t i = 0; i < cat.count; i++)
      if (!check_record(cat, i, cat.records + size))
         return false;
   return size % cat.length == 0 || complete_last_line(cat, size);
}

/* ---- Completing records and finding their 1900.0 positions --------- */

/* A blank units digit of the right ascension seconds marks a record
   without a precise position: it is rebuilt from the designation, with
   blanks where the designation has no digits.  A tenth of a minute is six
   seconds; a designation's tenth that is not a digit counts as 0. */
static void fill_in_position(char *rec)
{
   if (rec[field_ra_seconds + 1] != ' ')
      return;
   const char tenth = rec[desig_ra_tenths];
   const int tenths = is_digit(tenth) ? tenth - '0' : 0;
   const int seconds = seconds_per_ra_tenth * tenths;        /* 0-54 */

   memcpy(rec + field_ra, rec + desig_ra, hours_minutes_length);
   rec[field_ra_seconds] = (char)('0' + seconds / 10);
   rec[field_ra_seconds + 1] = (char)('0' + seconds % 10);
   memset(rec + field_ra_point, ' ', field_dec_sign - field_ra_point);
   rec[field_dec_sign] = rec[desig_dec_sign];
   memcpy(rec + field_dec, rec + desig_dec, hours_minutes_length);
   memset(rec + field_dec_seconds, ' ', field_dec_tenths - field_dec_seconds);
}

/* The sexagesimal field HHMMSS or DDMMSS at `text`, and the fraction of a
   second after a '.' (at most four digits, none past the record's end),
   in hours or degrees.  Bytes that are not digits count as 0. */
static double grab_angle_from_buff(const char *text, const char *record_end)
{
   enum { whole_digits = 6, most_fraction_digits = 4 };
   static const int weights[whole_digits] = { 36000, 3600, 600, 60, 10, 1 };
   const char *const point = text + whole_digits;
   int seconds = 0;               /* 0 ... 399999 */
   double fraction = 0.;

   for (int k = 0; k < whole_digits; k++)
      if (is_digit(text[k]))
         seconds += weights[k] * (text[k] - '0');
   if (point < record_end && *point == '.')
   {
      int digits = 0, scale = 1;  /* digits < scale <= 10000 */

      for (const char *p = point + 1; p <= point + most_fraction_digits
                                      && p < record_end && is_digit(*p); p++)
      {
         digits = digits * 10 + (*p - '0');
         scale *= 10;
      }
      fraction = (double)digits / (double)scale;
   }
   return ((double)seconds + fraction) / seconds_per_hour;
}

/* A 1900.0 position as the name index shows it, rounded half up: the
   right ascension in tenths of a minute of time, 0 ... 14400 (a right
   ascension that rounds to 24h stays 24h, never wrapping to 0h); the
   declination's sign, decided before the rounding, so -0.3' stays
   negative; its whole arcminutes, 0 ... 5400. */
struct Position1900
{
   long ra_tenths;
   bool south;
   long dec_arcmin;
};

static Position1900 position_1900(const char *rec, const char *record_end)
{
   double pos[2];      /* minus the right ascension, declination: radians */

   pos[0] = grab_angle_from_buff(rec + field_ra, record_end)
            * minus_radians_per_hour;
   pos[1] = grab_angle_from_buff(rec + field_dec, record_end)
            * radians_per_degree;
   if (rec[field_dec_sign] == '-')
      pos[1] = -pos[1];
   precess_pt(pos, pos, catalogue_epoch, index_epoch);

   /* h: 24 hours minus the right ascension, as an angle in [0, 2 pi] */
   double h = fmod(pos[0], two_pi);
   while (h < 0.)
      h += two_pi;
   while (h > two_pi)
      h -= two_pi;
   const bool south = (pos[1] < 0.);
   const double dec = south ? -pos[1] : pos[1];

   return { ra_tenths_per_day
                  - (long)(h * hours_per_radian * ra_tenths_per_hour + .5),
            south,
            (long)floor(dec * degrees_per_radian * arcmin_per_degree + .5) };
}

/* ---- Sort keys ----------------------------------------------------- */

/* Sorting works on small keys, in sweeps through one compact array,
   rather than on the scattered records themselves.  The keys are made
   from the bytes that wds_compare and name_compare compare, and sort as
   those functions order (catalogue.h). */

/* A record's key: the first bytes of its precise-coordinate field, the
   right ascension to a tenth of a second "HHMMSS.s", in which most
   records differ; and the record's place in the file.  Records that tie
   on these bytes are ordered by wds_compare afterwards. */
enum { record_key_length = 8 };
static_assert(record_key_length <= (int)field_length, "a prefix of the field");

struct RecordKey
{
   unsigned char bytes[record_key_length];  /* from byte field_start on */
   uint32_t index;
};

static RecordKey record_key(const char *rec, size_t index)
{
   RecordKey key;

   memcpy(key.bytes, rec + field_start, record_key_length);
   key.index = (uint32_t)index;
   return key;
}

/* The position of an entry orders as its text "HHMMm+DDMM" does, right
   ascension, then sign ('+' before '-' in ASCII), then arcminutes, each
   run of fixed-width digits ordering numerically; so as one number with
   these three digits in mixed radix, the declination's radix one more
   than its largest value.  At most (14400 * 2 + 1) * 5401 + 5400 =
   155,559,601, within 32 bits. */
enum
{
   sign_radix = 2,
   dec_arcmin_radix = 90 * arcmin_per_degree + 1,
   packed_position_bytes = 4
};

static uint32_t packed_position(const Position1900 &pos)
{
   return (uint32_t)((pos.ra_tenths * sign_radix + pos.south)
                     * dec_arcmin_radix + pos.dec_arcmin);
}

static Position1900 unpacked_position(uint32_t code)
{
   const uint32_t ra_and_sign = code / dec_arcmin_radix;

   return { (long)(ra_and_sign / sign_radix), ra_and_sign % sign_radix != 0,
            (long)(code % dec_arcmin_radix) };
}

/* A name index entry in twelve bytes instead of nineteen: the name bytes
   as they are, then the packed position, big-endian.  So keys compare
   byte by byte as the entries do under name_compare. */
struct IndexKey
{
   unsigned char bytes[name_length + packed_position_bytes];
};

static IndexKey index_key(const char *rec, const Position1900 &pos)
{
   const uint32_t code = packed_position(pos);
   IndexKey key;

   memcpy(key.bytes, rec + name_start, name_length);
   for (int k = 0; k < packed_position_bytes; k++)
      key.bytes[name_length + k] =
            (unsigned char)(code >> (8 * (packed_position_bytes - 1 - k)));
   return key;
}

/* Writes value, 0 <= value < 10^width, as width digits. */
static void put_digits(char *text, long value, int width)
{
   while (width--)
   {
      text[width] = (char)('0' + value % 10);
      value /= 10;
   }
}

/* The 19-byte entry: name, "HHMMm" (hours; minutes and tenths), sign,
   "DDMM", line feed. */
static void write_index_entry(char *entry, const IndexKey &key)
{
   uint32_t code = 0;

   for (int k = 0; k < packed_position_bytes; k++)
      code = (code << 8) | key.bytes[name_length + k];
   const Position1900 pos = unpacked_position(code);

   memcpy(entry + entry_name, key.bytes, name_length);
   put_digits(entry + entry_ra_hours, pos.ra_tenths / ra_tenths_per_hour, 2);
   put_digits(entry + entry_ra_tenths, pos.ra_tenths % ra_tenths_per_hour, 3);
   entry[entry_dec_sign] = pos.south ? '-' : '+';
   put_digits(entry + entry_dec_degrees, pos.dec_arcmin / arcmin_per_degree, 2);
   put_digits(entry + entry_dec_arcmin, pos.dec_arcmin % arcmin_per_degree, 2);
   entry[entry_line_end] = '\n';
}

/* Least-significant-digit radix sort on the key bytes, last byte first:
   a stable pass per byte, each a count and a sequential scatter into
   `scratch`, so that the time grows linearly with the catalogue; a pass
   on a byte that every key shares is skipped.  Keys with equal bytes keep
   their order. */
template <typename Key>
static void radix_sort(Key *keys, Key *scratch, size_t count)
{
   enum { key_bytes = sizeof(Key::bytes) };
   size_t counts[key_bytes][256];
   Key *from = keys, *to = scratch;

   memset(counts, 0, sizeof(counts));
   for (size_t i = 0; i < count; i++)
      for (int k = 0; k < key_bytes; k++)
         counts[k][keys[i].bytes[k]]++;
   for (int k = key_bytes - 1; k >= 0; k--)
   {
      size_t *place = counts[k], total = 0;

      if (count == 0 || place[from[0].bytes[k]] == count)
         continue;
      for (int v = 0; v < 256; v++)
      {
         const size_t n = place[v];

         place[v] = total;
         total += n;
      }
      for (size_t i = 0; i < count; i++)
         to[place[from[i].bytes[k]]++] = from[i];
      std::swap(from, to);
   }
   if (from != keys)
      memcpy(keys, from, count * sizeof(Key));
}

/* The radix sort leaves records whose key bytes agree (mostly the
   component pairs of one system) together in file order; each such run is
   then ordered by the whole field with wds_compare, and ties on the whole
   field by their place in the file, so that the output depends only on
   the input. */
static void sort_record_keys(RecordKey *keys, RecordKey *scratch,
                             const char *records, size_t length, size_t count)
{
   radix_sort(keys, scratch, count);
   for (size_t start = 0, end; start < count; start = end)
   {
      for (end = start + 1;
           end < count && !memcmp(keys[start].bytes, keys[end].bytes,
                                   record_key_length);
           end++)
         ;
      if (end - start > 1)
         std::sort(keys + start, keys + end,
                   [=](const RecordKey &a, const RecordKey &b)
         {
            const int order = wds_compare(records + a.index * length,
                                          records + b.index * length);
            return order ? order < 0 : a.index < b.index;
         });
   }
}

/* Moves the records into the order of the sorted keys, following each
   cycle of the permutation once; a key whose index is its own place marks
   a record done. */
static void permute(char *records, size_t length, RecordKey *keys,
                    size_t count)
{
   char held[max_line_length];

   for (size_t start = 0; start < count; start++)
   {
      if (keys[start].index == start)
         continue;
      memcpy(held, records + start * length, length);
      size_t to = start;
      for (;;)
      {
         const size_t from = keys[to].index;

         keys[to].index = (uint32_t)to;
         if (from == start)
            break;
         memcpy(records + to * length, records + from * length, length);
         to = from;
      }
      memcpy(records + to * length, held, length);
   }
}

/* ---- The run ------------------------------------------------------- */

/* Shows the progress after record i of n, when the whole percentage has
   changed; so never for i = 0, and never 100%. */
static void show_progress(size_t i, size_t n, int *percent_shown)
{
   const int percent = (int)((uint64_t)100 * i / n);

   if (percent == *percent_shown)
      return;
   *percent_shown = percent;
   const double elapsed = (double)milliseconds_since_start() / 1000.;

   printf("%d%% done; %.0lf seconds elapsed, %.0lf seconds remain\r",
          percent, elapsed, elapsed * (double)(n - i) / (double)i);
}

/* Every block of the run.  Once the records are written, their block
   serves the name index, which needs less; no memory is fresh after the
   first pass, and the peak is the catalogue and three key arrays. */
struct Blocks
{
   Catalogue cat;
   RecordKey *record_keys;
   IndexKey *index_keys;
   RecordKey *scratch;        /* for the radix sorts of both kinds of key */
   char *index;               /* the sorted name index, in cat.records */
};

static void release_blocks(Blocks &b)
{
   release_block(b.cat.block, b.cat.block_size);
   release_block(b.record_keys, b.cat.count * sizeof(RecordKey));
   release_block(b.index_keys, b.cat.count * sizeof(IndexKey));
   release_block(b.scratch, b.cat.count * sizeof(RecordKey));
}

static void report_no_memory(const char *what)
{
   fprintf(stderr, "wdsconv: not enough memory to %s\n", what);
}

/* Reads the opened input: its head first, whose first line is checked
   before the memory for the whole is taken. */
static bool read_catalogue(Catalogue &cat, InputFile &in)
{
   enum { room = 2 };     /* for a line end missing on the last line */
   char head[max_line_length];
   const size_t head_size = std::min(in.size, (size_t)max_line_length);

   if (read_input_head(&in, head, head_size))
      return false;
   if (!check_first_line(cat, head, in.size))
   {
      close_input(&in);
      return false;
   }
   if (read_rest_of_input(&in, head, head_size, room, &cat.block))
      return false;
   cat.block_size = in.size + room;
   return skip_header_lines(cat, in.size)
          && measure_records(cat, cat.block + in.size - cat.records);
}

/* Reads the catalogue under the first of its names that can be opened.
   Returns 0, or the exit status of a run that cannot go on. */
static int load_catalogue(Catalogue &cat)
{
   int open_errno[input_name_count];

   for (int k = 0; k < input_name_count; k++)
   {
      InputFile in;

      cat.name = input_names[k];
      open_errno[k] = open_input(&in, cat.name);
      if (open_errno[k] == 0)
         return read_catalogue(cat, in) ? 0 : CONVERSION_FAILED;
      if (open_errno[k] < 0)
         return CONVERSION_FAILED;
   }
   /* A file that is there but cannot be opened deserves its reason. */
   for (int k = 0; k < input_name_count; k++)
      if (open_errno[k] != ENOENT)
         report_file_error("cannot open", input_names[k], open_errno[k]);
   printf("'wdsweb_summ.txt' wasn't found, nor 'wdsweb_summ2.txt' as it is\n"
          "downloaded.  Check to be sure that it's in the Quorvel directory.\n"
          "If it's not there,  move it there and try running 'wdsconv' again."
          "\n");
   return CONVERSION_NOT_FOUND;
}

/* Fills in every record, finds its 1900.0 position and makes both keys,
   in one pass in file order. */
static bool convert_records(Blocks &b)
{
   const Catalogue &cat = b.cat;
   int percent_shown = 0;

   b.record_keys = (RecordKey *)allocate_block(cat.count * sizeof(RecordKey));
   b.index_keys = (IndexKey *)allocate_block(cat.count * sizeof(IndexKey));
   b.scratch = (RecordKey *)allocate_block(cat.count * sizeof(RecordKey));
   if (!b.record_keys || !b.index_keys || !b.scratch)
   {
      report_no_memory("index the records");
      return false;
   }
   printf("Processing records...\n");
   for (size_t i = 0; i < cat.count; i++)
   {
      char *rec = cat.records + i * cat.length;

      fill_in_position(rec);
      b.record_keys[i] = record_key(rec, i);
      b.index_keys[i] = index_key(rec, position_1900(rec, rec + cat.length));
      show_progress(i, cat.count, &percent_shown);
   }
   return true;
}

/* The records are sorted in place and written first; the index entries
   are then made in sorted order from their keys.  Both outputs are
   complete in temporary files before either replaces its target, so a
   failed run leaves the previous pair as it was. */
static int sort_and_write(Blocks &b)
{
   const Catalogue &cat = b.cat;
   PendingOutput outs[2];

   printf("\nSorting WDS records in RA order...\n");
   sort_record_keys(b.record_keys, b.scratch, cat.records, cat.length,
                    cat.count);
   permute(cat.records, cat.length, b.record_keys, cat.count);
   printf("\nWriting WDS data to 'wds_out.txt'...\n");
   if (write_pending_output(&outs[0], records_name, cat.records,
                            cat.count * cat.length))
      return CONVERSION_FAILED;

   static_assert(sizeof(RecordKey) >= sizeof(IndexKey), "scratch too small");
   radix_sort(b.index_keys, (IndexKey *)b.scratch, cat.count);
   b.index = cat.records;     /* 19 bytes an entry, 130 or more a record */
   for (size_t i = 0; i < cat.count; i++)
      write_index_entry(b.index + i * entry_length, b.index_keys[i]);
   if (write_pending_output(&outs[1], index_name, b.index,
                            cat.count * entry_length))
   {
      discard_output(&outs[0]);
      return CONVERSION_FAILED;
   }
   switch (publish_outputs(outs, 2))
   {
      case PUBLISHED:
         break;
      case SOME_REPLACED:
         return CONVERSION_SPLIT;
      case REPLACED_NOT_DURABLE:
      default:
         return CONVERSION_FAILED;
   }
   printf("\nWDS data file successfully converted\n");
   return CONVERSION_DONE;
}

/* Lists the prefixes.  Returns 0, or the errno value of the first write
   that failed: the listing is all that the console carries of the run's
   results, so unlike a lost progress line its loss counts. */
static int list_name_prefixes(const char *index, size_t count)
{
   for (size_t i = 1; i < count; i++)
   {
      const char *entry = index + i * entry_length;

      if (memcmp(entry, entry - entry_length, prefix_length))
      {
         char line[prefix_length + 1];

         memcpy(line, entry, prefix_length);
         line[prefix_length] = '\n';
         if (fwrite(line, 1, sizeof(line), stdout) != sizeof(line))
            return errno;
      }
   }
   return 0;
}

/* The conversion proper, with the directory to itself. */
static int convert_in_locked_directory(int list_prefixes)
{
   Blocks b = {};
   int status = load_catalogue(b.cat);

   if (status == 0)
   {
      if (b.cat.header_lines)
         printf("Skipped %zu header line%s\n", b.cat.header_lines,
                plural(b.cat.header_lines));
      printf("Reading %d records of %d bytes each\n", (int)b.cat.count,
             (int)b.cat.length);
      status = convert_records(b) ? sort_and_write(b) : CONVERSION_FAILED;
   }
   if (status == CONVERSION_DONE && list_prefixes)
   {
      const int listing_errno = list_name_prefixes(b.index, b.cat.count);

      if (listing_errno)
      {
         fprintf(stderr, "wdsconv: cannot write the prefix listing: %s\n",
                 strerror(listing_errno));
         status = CONVERSION_LISTING_LOST;
      }
   }
   release_blocks(b);
   return status;
}

int convert_catalogue(int list_prefixes)
{
   int lock_fd;

   switch (lock_directory(&lock_fd))
   {
      case DIRECTORY_BUSY:
         fprintf(stderr, "wdsconv: another conversion is running in this"
                 " directory\n");
         return CONVERSION_FAILED;
      case DIRECTORY_LOCKED:
         remove_leftover_temporaries(output_names, 2);
         break;
      case DIRECTORY_UNLOCKED:     /* a leftover may be a live run's */
         break;
   }
   const int status = convert_in_locked_directory(list_prefixes);

   unlock_directory(lock_fd);
   return status;
}
