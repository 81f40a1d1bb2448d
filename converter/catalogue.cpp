/* catalogue.cpp: conversion of the WDS summary file.

   The catalogue is a file of fixed-length records whose length is that of
   the first line, line end included.  Every record is kept whole; the
   converter reads and writes only these bytes of it (0-based):
      0-9     WDS designation: RA hours, minutes, tenths of a minute,
              declination sign, degrees, arcminutes (J2000)
      10-17   discoverer designation, copied to the name index
      112-129 precise J2000 position "HHMMSS.ss+DDMMSS.s": the sort key,
              filled in from the designation when blank
   A name index entry is 19 bytes: the discoverer designation, the 1900.0
   position as "HHMMm+DDMM" (m: tenths of a minute of time), a line feed. */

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

static const char *const input_names[2] = { "wdsweb_summ.txt",
                                            "wdsweb~2.txt" };
static const char records_name[] = "wds_out.txt";
static const char index_name[] = "namesort.dat";
static const char *const output_names[2] = { records_name, index_name };

enum
{
   max_line_length = 299,
   min_record_content = 130,    /* bytes before the line end */
   field_start = 112,           /* precise-coordinate field */
   field_length = 18,
   entry_length = 19
};

static const double two_pi = 6.283185307179586;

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
   char *records;       /* count records of length bytes each */
   size_t block_size;   /* of the block that holds them */
   size_t length, count;
   size_t content;      /* bytes before the first line's line end */
   bool line_feeds;     /* whether records end in a line feed */
};

static void report_line(const Catalogue &cat, size_t line, const char *what)
{
   fprintf(stderr, "wdsconv: '%s', line %zu: %s\n", cat.name, line, what);
}

/* "s" after a count other than one. */
static const char *plural(size_t count)
{
   return (count == 1) ? "" : "s";
}

/* What is wrong with a line that does not have the first line's length;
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

/* A record is good when it ends in a line feed, if the first line does,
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
   if (content == 0)
      snprintf(what, sizeof(what), "a blank line, but a record needs at"
               " least %d bytes before its line end", (int)min_record_content);
   else if (content < min_record_content)
      snprintf(what, sizeof(what), "only %zu byte%s before the line end,"
               " but a record needs at least %d", content, plural(content),
               (int)min_record_content);
   else
      return true;
   report_line(cat, index + 1, what);
   return false;
}

/* The first line, from the head of the file (its first bytes, at most
   299): a file without a line end there and longer than that cannot be a
   catalogue, and is refused before the rest of it is read.  Returns false
   after reporting a fault. */
static bool check_first_line(const Catalogue &cat, const char *head,
                             size_t head_size, size_t size)
{
   char what[160];

   if (!size)
   {
      fprintf(stderr, "wdsconv: '%s' is empty: there are no records to"
              " convert\n", cat.name);
      return false;
   }
   if (!memchr(head, '\n', head_size) && size > max_line_length)
   {
      snprintf(what, sizeof(what), "longer than %d bytes, the most a record"
               " may have", (int)max_line_length);
      report_line(cat, 1, what);
      return false;
   }
   return true;
}

/* Measures the record length on the first line, which check_first_line
   has passed, and checks that the file is whole records.  A last line
   that lacks only (part of) its line end gets the first line's line end
   back, in the room after the file's bytes, so that no star is dropped.
   Returns false after reporting a fault. */
static bool measure_records(Catalogue &cat, size_t size)
{
   char *const first = cat.records;
   const char *const file_end = first + size;
   const char *lf = (const char *)memchr(first, '\n',
                                         std::min(size, (size_t)max_line_length));
   char what[160];

   cat.line_feeds = (lf != nullptr);
   cat.length = lf ? (size_t)(lf + 1 - first) : size;
   cat.content = lf ? (size_t)(lf - first) - (lf > first && lf[-1] == '\r')
                    : size;
   cat.count = size / cat.length;
   if (cat.count >= INT_MAX)     /* room for a completed last line */
   {
      fprintf(stderr, "wdsconv: '%s' has too many records\n", cat.name);
      return false;
   }
   /* In file order, so that the line named is the first that is wrong */
   for (size_t i = 0; i < cat.count; i++)
      if (!check_record(cat, i, file_end))
         return false;
   const size_t tail = size - cat.count * cat.length;
   if (tail)     /* so the first line has a line feed */
   {
      char *const last = first + cat.count * cat.length;
      const size_t content = cat.content;
      const bool lacks_line_end = !memchr(last, '\n', tail)
            && tail >= content
            && !memcmp(last + content, first + content, tail - content);

      if (!lacks_line_end)
      {
         describe_wrong_line(cat, last, file_end, what, sizeof(what));
         report_line(cat, cat.count + 1, what);
         return false;
      }
      memcpy(last + tail, first + tail, cat.length - tail);
      cat.count++;
      return check_record(cat, cat.count - 1, file_end);
   }
   return true;
}

/* ---- Completing records and finding their 1900.0 positions --------- */

/* A blank units digit of the right ascension seconds marks a record
   without a precise position: it is rebuilt from the designation, with
   blanks where the designation has no digits.  A tenth of a minute is six
   seconds; a byte 4 that is not a digit counts as 0. */
static void fill_in_position(char *rec)
{
   if (rec[117] != ' ')
      return;
   const int seconds = 6 * (is_digit(rec[4]) ? rec[4] - '0' : 0);   /* 0-54 */

   memcpy(rec + 112, rec, 4);
   rec[116] = (char)('0' + seconds / 10);
   rec[117] = (char)('0' + seconds % 10);
   memset(rec + 118, ' ', 3);
   rec[121] = rec[5];
   memcpy(rec + 122, rec + 6, 4);
   memset(rec + 126, ' ', 3);
}

/* The sexagesimal field HHMMSS or DDMMSS at `text`, and the fraction of a
   second after a '.' (at most four digits, none past the record's end),
   in hours or degrees.  Bytes that are not digits count as 0. */
static double grab_angle_from_buff(const char *text, const char *record_end)
{
   static const int weights[6] = { 36000, 3600, 600, 60, 10, 1 };
   int seconds = 0;               /* 0 ... 399999 */
   double fraction = 0.;

   for (int k = 0; k < 6; k++)
      if (is_digit(text[k]))
         seconds += weights[k] * (text[k] - '0');
   if (text + 6 < record_end && text[6] == '.')
   {
      int digits = 0, scale = 1;  /* digits < scale <= 10000 */

      for (const char *p = text + 7; p < text + 11 && p < record_end
                                     && is_digit(*p); p++)
      {
         digits = digits * 10 + (*p - '0');
         scale *= 10;
      }
      fraction = (double)digits / (double)scale;
   }
   return ((double)seconds + fraction) / 3600.;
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

   pos[0] = grab_angle_from_buff(rec + 112, record_end) * -0.2617993877991494;
   pos[1] = grab_angle_from_buff(rec + 122, record_end) * 0.017453292519943295;
   if (rec[121] == '-')
      pos[1] = -pos[1];
   precess_pt(pos, pos, 2000., 1900.);

   /* h: 24 hours minus the right ascension, as an angle in [0, 2 pi] */
   double h = fmod(pos[0], two_pi);
   while (h < 0.)
      h += two_pi;
   while (h > two_pi)
      h -= two_pi;
   const bool south = (pos[1] < 0.);
   const double dec = south ? -pos[1] : pos[1];

   return { 14400 - (long)(h * 3.819718634205488 * 600. + .5), south,
            (long)floor(dec * 57.29577951308232 * 60. + .5) };
}

/* ---- Sort keys ----------------------------------------------------- */

/* Sorting works on small keys, in sweeps through one compact array,
   rather than on the scattered records themselves. */

static uint64_t big_endian_bytes(const char *p, int count)
{
   uint64_t rval = 0;

   for (int k = 0; k < count; k++)
      rval = (rval << 8) | (unsigned char)p[k];
   return rval;
}

/* A record's key: the first eight bytes of its precise-coordinate field,
   and the record's place in the file. */
struct RecordKey
{
   unsigned char bytes[8];           /* bytes 112-119 of the record */
   uint32_t index;
};

static RecordKey record_key(const char *rec, size_t index)
{
   RecordKey key;

   memcpy(key.bytes, rec + field_start, 8);
   key.index = (uint32_t)index;
   return key;
}

/* A name index entry in twelve bytes instead of nineteen: the eight name
   bytes as they are, then the position as a big-endian number that orders
   as the entry's text "HHMMm+DDMM" does (fixed-width digits numerically,
   '+' before '-').  So keys compare byte by byte as the entries do under
   name_compare. */
struct IndexKey
{
   unsigned char bytes[12];
};

static IndexKey index_key(const char *rec, const Position1900 &pos)
{
   const uint32_t code = (uint32_t)((pos.ra_tenths * 2 + pos.south) * 5401
                                    + pos.dec_arcmin);    /* < 155,560,201 */
   IndexKey key;

   memcpy(key.bytes, rec + 10, 8);
   for (int k = 11; k >= 8; k--)
      key.bytes[k] = (unsigned char)(code >> (8 * (11 - k)));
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
   const long code = (long)big_endian_bytes((const char *)key.bytes + 8, 4);
   const long ra_tenths = code / 5401 / 2, dec_arcmin = code % 5401;

   memcpy(entry, key.bytes, 8);
   put_digits(entry + 8, ra_tenths / 600, 2);
   put_digits(entry + 10, ra_tenths % 600, 3);
   entry[13] = (code / 5401 % 2) ? '-' : '+';
   put_digits(entry + 14, dec_arcmin / 60, 2);
   put_digits(entry + 16, dec_arcmin % 60, 2);
   entry[18] = '\n';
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

/* The radix sort leaves records whose first eight field bytes agree
   (mostly the component pairs of one system) together in file order; each
   such run is then ordered by the whole field with wds_compare, and ties
   on the whole field by their place in the file, so that the output
   depends only on the input. */
static void sort_record_keys(RecordKey *keys, RecordKey *scratch,
                             const char *records, size_t length, size_t count)
{
   radix_sort(keys, scratch, count);
   for (size_t start = 0, end; start < count; start = end)
   {
      for (end = start + 1;
           end < count && !memcmp(keys[start].bytes, keys[end].bytes, 8);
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
   release_block(b.cat.records, b.cat.block_size);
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
   if (!check_first_line(cat, head, head_size, in.size))
   {
      close_input(&in);
      return false;
   }
   if (read_rest_of_input(&in, head, head_size, room, &cat.records))
      return false;
   cat.block_size = in.size + room;
   return measure_records(cat, in.size);
}

/* Reads the catalogue under its first or its second name.  Returns 0, or
   the exit status of a run that cannot go on. */
static int load_catalogue(Catalogue &cat)
{
   int open_errno[2];

   for (int k = 0; k < 2; k++)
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
   for (int k = 0; k < 2; k++)
      if (open_errno[k] != ENOENT)
         report_file_error("cannot open", input_names[k], open_errno[k]);
   printf("'wdsweb_summ.txt' wasn't found.  Check to be sure that it's in the\n"
          "Quorvel directory.  If it's not there,  move it there and try\n"
          "running 'wdsconv' again.\n");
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

      if (memcmp(entry, entry - entry_length, 3))
      {
         const char line[4] = { entry[0], entry[1], entry[2], '\n' };

         if (fwrite(line, 1, 4, stdout) != 4)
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
