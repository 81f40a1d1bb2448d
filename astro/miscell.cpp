/* miscell.cpp: angle and rotation-matrix primitives; Greenwich mean
   sidereal time; variable-star designations; date and time text. */

#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "astro.h"
#include "constants.h"

/* The clamps absorb rounding that pushes a cosine or sine a hair past +-1;
   they are tested before the call, so a NaN still reaches acos and asin. */
double acose(double x)
{
   if (x >= 1.)
      return 0.;
   if (x <= -1.)
      return pi;
   return acos(x);
}

double asine(double x)
{
   if (x >= 1.)
      return pi / 2.;
   if (x <= -1.)
      return pi / -2.;
   return asin(x);
}

void set_identity_matrix(double m[9])
{
   for (int k = 0; k < 9; k++)
      m[k] = (k % 4 == 0) ? 1. : 0.;
}

void invert_orthonormal_matrix(double m[9])
{
   static const int pairs[3][2] = { { 1, 3 }, { 2, 6 }, { 5, 7 } };

   for (const auto &pair : pairs)
   {
      const double tval = m[pair[0]];

      m[pair[0]] = m[pair[1]];
      m[pair[1]] = tval;
   }
}

void rotate_vector(double v[3], double angle, int axis)
{
   if (axis < 0 || axis > 2)
      return;
   const double sn = sin(angle), cs = cos(angle);
   const int i = (axis + 1) % 3, j = (axis + 2) % 3;
   const double vi = v[i];

   v[i] = vi * cs - v[j] * sn;
   v[j] = v[j] * cs + vi * sn;
}

/* Turns three pairs (a[k * stride], b[k * stride]) by angle.  A stride of
   three walks down two columns of a matrix, a stride of one along two
   rows. */
static void spin_pairs(double *a, double *b, double angle, int stride)
{
   const double sn = sin(angle), cs = cos(angle);

   for (int k = 0; k < 3 * stride; k += stride)
   {
      const double ak = a[k];

      a[k] = ak * cs - b[k] * sn;
      b[k] = b[k] * cs + ak * sn;
   }
}

void pre_spin_matrix(double *a, double *b, double angle)
{
   spin_pairs(a, b, angle, 3);
}

void spin_matrix(double *a, double *b, double angle)
{
   spin_pairs(a, b, angle, 1);
}

void polar3_to_cartesian(double v[3], double lon, double lat)
{
   const double cos_lat = cos(lat);

   v[0] = cos_lat * cos(lon);
   v[1] = cos_lat * sin(lon);
   v[2] = sin(lat);
}

/* IAU 1982 (Aoki et al. 1982), in degrees with d days and T centuries from
   J2000.0:  280.46061837 + 360.98564736629 d + 0.000387933 T^2
   - T^3 / 38710000.  The rate is applied in full to the fraction of the day
   only; each whole day adds just its excess over a turn.  So no term as
   large as 360 degrees times d, whose rounding would swamp the fraction of
   a turn, is ever formed. */
double green_sidereal_time(double jd)
{
   const double d = jd - j2000_jd;
   const double T = d / days_per_julian_century;
   const double whole_days = floor(d);
   const double day_fraction = d - whole_days;    /* [0, 1) */
   const double degrees = ((day_fraction * 360.98564736629 + 280.46061837)
                           + whole_days * 0.98564736629)
                          + T * T * (0.000387933 - T / 38710000.0);

   /* Times pi, then over 180, as the expression is published: times
      degree would differ in the last bit for some values. */
   return degrees * pi / 180.;
}

/* The 25 letters of the two-letter designations: J is never used.  R to Z
   (indexes 16 to 24) come first, for numbers 10 to 54; then A to Q (0 to
   15), for 55 to 334.  The group of a first letter with index k runs from
   that letter doubled to that letter and Z: 25 - k numbers. */
static const char var_letters[] = "ABCDEFGHIKLMNOPQRSTUVWXYZ";

void make_var_desig(char *buff, int var_no)
{
   if (var_no < 1 || var_no > 9999)
      buff[0] = '\0';
   else if (var_no <= 9)
   {
      buff[0] = (char)('Q' + var_no);
      buff[1] = '\0';
   }
   else if (var_no >= 335)
      snprintf(buff, 6, "V%d", var_no);
   else
   {
      int first = (var_no < 55) ? 16 : 0;
      int base = (var_no < 55) ? 10 : 55;    /* number of the first pair */

      while (var_no >= base + 25 - first)
      {
         base += 25 - first;
         first++;
      }
      buff[0] = var_letters[first];
      buff[1] = var_letters[first + var_no - base];
      buff[2] = '\0';
   }
}

/* ASCII letters only: the C library's toupper depends on the locale and
   is undefined for negative chars. */
static int ascii_upper(int c)
{
   return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

/* The number that atoi reads (leading white space, a sign, digits), or -1
   when it does not fit in an int, where atoi is undefined.  Stops at the
   first character that is not part of the number, so never passes the
   NUL. */
static int read_var_number(const char *text)
{
   while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
      text++;
   const bool negative = (*text == '-');
   if (*text == '-' || *text == '+')
      text++;
   long long value = 0;     /* [0, INT_MAX + 1]: stops as soon as beyond */

   for (; *text >= '0' && *text <= '9'; text++)
   {
      value = value * 10 + (*text - '0');
      if (value > (long long)INT_MAX + 1)
         return -1;
   }
   if (negative)
      return (int)-value;
   return (value > INT_MAX) ? -1 : (int)value;
}

/* Letters are compared as unsigned bytes, so that bytes above 127 are
   simply not letters.  The length is counted only as far as it decides:
   0, 1, 2 or more, so no text is read past its NUL or walked to its
   end. */
int decipher_var_desig(const char *desig)
{
   const unsigned char *text = (const unsigned char *)desig;
   int len = 0;

   while (len < 3 && text[len] != '\0' && text[len] != ' ')
      len++;
   const int c1 = ascii_upper(text[0]);

   if (len == 1)
   {
      int rval = -1;

      if (c1 >= 'R' && c1 <= 'Z')
         rval = c1 - 'Q';
      if (text[0] >= 'A' && text[0] <= 'Q')
         rval = text[0] + 9136;
      if ((text[0] >= 'a' && text[0] <= 'q') || text[0] == 'u')
         rval = text[0] + 9004;
      return rval;
   }
   if (len == 2)
   {
      const int c2 = ascii_upper(text[1]);

      if (c2 < c1 || c2 > 'Z')
         return -1;
      if (c1 > 'Q')
      {
         const int a = c1 - 'R', b = c2 - 'R';       /* [0, 8] */

         return 8 * a - a * (a - 1) / 2 + b + 10;
      }
      if (c1 == 'J' || c2 == 'J' || c1 < 'A')
         return -1;
      const int a = c1 - 'A' - (c1 > 'I');           /* [0, 15], J skipped */
      const int b = c2 - 'A' - (c2 > 'I');           /* [a, 24] */

      return 24 * a - a * (a - 1) / 2 + b + 55;
   }
   if (c1 == 'V')
      return read_var_number(desig + 1);
   return -1;
}

/* ---------------------------------------------------------------------
   Date and time text
   --------------------------------------------------------------------- */

/* The rounding bias of full_ctime for p = 0 to 15 decimals: 0.05 s
   (5.787037037037037e-7 day, the double nearest 1/1728000) divided by 10.0
   p times in turn.  The compiler does the divisions, in the same double
   arithmetic as a loop at run time would. */
struct bias_table
{
   double days[16];
};

static constexpr bias_table make_bias_table()
{
   bias_table table = {};
   double bias = 5.787037037037037e-7;

   for (double &entry : table.days)
   {
      entry = bias;
      bias /= 10.;
   }
   return table;
}

static constexpr bias_table rounding_bias = make_bias_table();

/* Writes value as printf's "%<width>d" does with pad ' ', or "%0<width>d"
   with pad '0' (the zeroes after the sign).  Formatting the few short
   fields by hand, not through printf, is what keeps full_ctime cheap. */
static char *put_int(char *out, int32_t value, int width, char pad)
{
   char digits[10];
   uint32_t u = (value < 0) ? 0u - (uint32_t)value : (uint32_t)value;
   int count = 0;

   do
   {
      digits[count++] = (char)('0' + u % 10);
      u /= 10;
   } while (u != 0);
   const int fill = width - count - (value < 0 ? 1 : 0);

   for (int k = 0; pad == ' ' && k < fill; k++)
      *out++ = ' ';
   if (value < 0)
      *out++ = '-';
   for (int k = 0; pad == '0' && k < fill; k++)
      *out++ = '0';
   while (count > 0)
      *out++ = digits[--count];
   return out;
}

/* A point and the first `shown` (0 to 9) of the nine digits of nine_digits
   (0 to 999999999): ".%09d" cut after `shown` digits. */
static char *put_fraction(char *out, int32_t nine_digits, int shown)
{
   char digits[9];

   for (int k = 8; k >= 0; k--)
   {
      digits[k] = (char)('0' + nine_digits % 10);
      nine_digits /= 10;
   }
   *out++ = '.';
   memcpy(out, digits, shown);
   return out + shown;
}

static char *put_text(char *out, const char *text)
{
   while (*text)
      *out++ = *text++;
   return out;
}

/* Stands for a date field that day_to_dmy could not give. */
static char *put_unknown(char *out, int width)
{
   memset(out, '?', width);
   return out + width;
}

/* The name in the month's slot, cut or filled with spaces to three
   characters; an empty slot shows the month's number instead. */
static char *put_month_name(char *out, int month)
{
   const char *name = set_month_name(month, nullptr);

   if (name == nullptr)
   {
      out = put_int(out, month, 2, ' ');
      *out++ = ' ';
      return out;
   }
   int k = 0;

   for (; k < 3 && name[k] != '\0'; k++)
      *out++ = name[k];
   for (; k < 3; k++)
      *out++ = ' ';
   return out;
}

/* "JD " or "MJD " and days rounded to p decimals; the empty text where it
   would not fit in 40 bytes. */
static void put_day_count(char *buffer, const char *letters, double days,
                          int p)
{
   const int length = snprintf(buffer, 40, "%s %.*f", letters, p, days);

   if (length < 0 || length > 39)
      buffer[0] = '\0';
}

/* The decimal year of JD t, truncated to p decimals (at most twelve). */
static void put_decimal_year(char *buffer, double t, int p, bool zero_pad)
{
   const double year = (t - j2000_jd) / days_per_julian_year + 2000.;
   char text[48];
   const int length = snprintf(text, sizeof(text),
                               zero_pad ? "%017.12f" : "%17.12f", year);

   if (length < 0 || length >= (int)sizeof(text))
   {
      buffer[0] = '\0';
      return;
   }
   /* Cut behind the p-th decimal wherever the point stands, so that years
      of five digits and more lose no digit of their integer part.  A NaN
      or an infinity has no point and stays whole. */
   const char *point = strchr(text, '.');
   const int decimals = (p < 12) ? p : 12;
   const int kept = (point == nullptr) ? length
                    : (int)(point - text) + (p == 0 ? 0 : 1 + decimals);

   if (kept > 39)
   {
      buffer[0] = '\0';
      return;
   }
   memcpy(buffer, text, kept);
   buffer[kept] = '\0';
}

/* The date from day_to_dmy (day = -1 where it failed; f is the fraction
   of the day since midnight), with its fields in the order the flags give.
   A date that day_to_dmy could not give shows question marks in place of
   day, month and year. */
static char *put_date(char *out, int day, int month, int32_t year, double f,
                      int format, int p, int kind)
{
   const char pad = (format & FULL_CTIME_ZERO_PAD) ? '0' : ' ';
   const bool known = (day >= 1);
   char day_text[16], month_text[4], year_text[12];
   char *end;

   end = known ? put_int(day_text, day, 2, pad) : put_unknown(day_text, 2);
   if (kind == FULL_CTIME_KIND_DATE && p > 0)
   {
      /* Nearest ninth digit, then truncated at the p-th. */
      const double nine_digits = f * 1e9 + .5;   /* [0.5, 1e9 + 0.5) */
      const int32_t v = (nine_digits >= 999999999.) ? 999999999
                        : (int32_t)nine_digits;

      end = put_fraction(end, v, p < 9 ? p : 9);
   }
   *end = '\0';

   if (format & FULL_CTIME_MONTH_NUMBER)
      end = known ? put_int(month_text, month, 2, pad)
                  : put_unknown(month_text, 2);
   else
      end = known ? put_month_name(month_text, month)
                  : put_unknown(month_text, 3);
   *end = '\0';

   if (format & FULL_CTIME_SHORT_YEAR)
   {
      const int last_two = (year % 100 < 0) ? -(year % 100) : year % 100;

      end = known ? put_int(year_text, last_two, 2, '0')
                  : put_unknown(year_text, 2);
   }
   else
      end = known ? put_int(year_text, year, 4, pad)
                  : put_unknown(year_text, 4);
   *end = '\0';

   const bool month_leads = (format & FULL_CTIME_MONTH_LEADS) != 0;
   const bool year_leads = (format & FULL_CTIME_YEAR_LEADS) != 0;
   const bool year_shown = !(format & FULL_CTIME_OMIT_YEAR);

   if (year_leads && year_shown)
   {
      out = put_text(out, year_text);
      *out++ = ' ';
   }
   out = put_text(out, month_leads ? month_text : day_text);
   *out++ = ' ';
   out = put_text(out, month_leads ? day_text : month_text);
   if (!year_leads && year_shown)
   {
      *out++ = ' ';
      out = put_text(out, year_text);
   }
   return out;
}

/* The time of day f (a fraction of a day, [0, 1)) in hours, minutes and
   seconds, in hours and minutes, or in hours, truncated at the last unit
   and followed by p (1 to 9) decimals of it. */
static char *put_time_of_day(char *out, double f, int kind, int p, char pad)
{
   const int32_t units = (kind == FULL_CTIME_KIND_HMS) ? 86400  /* per day */
                         : (kind == FULL_CTIME_KIND_HM) ? 1440 : 24;
   const double t = f * units;
   int32_t k = (int32_t)t;

   if (k == units)     /* f within rounding of 1: never 24:00 */
      k = units - 1;
   if (kind == FULL_CTIME_KIND_HMS)
   {
      out = put_int(out, k / 3600, 2, pad);
      *out++ = ':';
      out = put_int(out, k / 60 % 60, 2, '0');
      *out++ = ':';
      out = put_int(out, k % 60, 2, '0');
   }
   else if (kind == FULL_CTIME_KIND_HM)
   {
      out = put_int(out, k / 60, 2, pad);
      *out++ = ':';
      out = put_int(out, k % 60, 2, '0');
   }
   else
      out = put_int(out, k, 2, pad);
   if (p >= 1 && p <= 9)
   {
      const double nine_digits = (t - k) * 1e9;  /* [0, 1e9], 1e9 after the
                                                    correction above */
      const int32_t s = (nine_digits >= 999999999.) ? 999999999
                        : (int32_t)nine_digits;

      out = put_fraction(out, s, p);
   }
   return out;
}

/* The day number n of the day (midnight to midnight) in which JD jd
   falls, and the fraction f of that day since its midnight, [0, 1);
   false where n would not be a 32-bit integer (a NaN fails too). */
static bool civil_day(double jd, int32_t *n, double *f)
{
   const double t = jd + .5;      /* days from midnight */

   if (!(t >= -2147483648. && t < 2147483648.))
      return false;
   int32_t day = (int32_t)t;      /* truncated towards zero ... */

   if (day > t)
      day--;                      /* ... so floored for negative t */
   *n = day;
   *f = t - day;
   return true;
}

/* 0 for Sunday to 6 for Saturday; day number 0 was a Monday. */
static int weekday_of(int32_t n)
{
   const int weekday = (int)(((int64_t)n + 1) % 7);     /* (-7, 7) */

   return (weekday < 0) ? weekday + 7 : weekday;
}

/* The text of the four date kinds for the biased JD t: the weekday, the
   date and the time of day, each as the format asks. */
static void put_date_time_text(char *buffer, double t, int format, int p,
                               int kind)
{
   int32_t n;
   double f;

   if (!civil_day(t, &n, &f))
   {
      buffer[0] = '\0';
      return;
   }
   const char *weekday_name = set_day_of_week_name(weekday_of(n), nullptr);
   char *out = buffer;

   if (format & FULL_CTIME_WEEKDAY_LEADS)
   {
      out = put_text(out, weekday_name);
      *out++ = ' ';
   }
   /* Called also without a date to show: under the Chinese calendar it
      records the intercalary month of the year it reads. */
   int day, month = 0;
   int32_t year = 0;

   day_to_dmy(n, &day, &month, &year, format & FULL_CTIME_CALENDAR_MASK);
   if (!(format & FULL_CTIME_OMIT_DATE))
   {
      out = put_date(out, day, month, year, f, format, p, kind);
      if (kind != FULL_CTIME_KIND_DATE)
         *out++ = ' ';
   }
   if (kind != FULL_CTIME_KIND_DATE)
      out = put_time_of_day(out, f, kind, p,
                            (format & FULL_CTIME_ZERO_PAD) ? '0' : ' ');
   if (format & FULL_CTIME_WEEKDAY_TRAILS)
   {
      *out++ = ' ';
      out = put_text(out, weekday_name);
   }
   *out = '\0';
}

void full_ctime(char *buffer, double jd, int format)
{
   const int p = (format & FULL_CTIME_PRECISION_MASK) >> 4;
   const int kind = format & FULL_CTIME_KIND_MASK;
   const double t = jd + rounding_bias.days[p];

   switch (kind)
   {
      case FULL_CTIME_KIND_DECIMAL_YEAR:
         put_decimal_year(buffer, t, p, (format & FULL_CTIME_ZERO_PAD) != 0);
         break;
      case FULL_CTIME_KIND_JD:
         put_day_count(buffer, "JD", t, p);
         break;
      case FULL_CTIME_KIND_MJD:
         put_day_count(buffer, "MJD", t - 2400000.5, p);
         break;
      case FULL_CTIME_KIND_HMS:
      case FULL_CTIME_KIND_HM:
      case FULL_CTIME_KIND_H:
      case FULL_CTIME_KIND_DATE:
         put_date_time_text(buffer, t, format, p, kind);
         break;
      default:             /* 0x700, undefined */
         buffer[0] = '\0';
         break;
   }
}
