/* miscell.cpp: angle and rotation-matrix primitives; variable-star
   designations. */

#include <limits.h>
#include <math.h>
#include <stdio.h>

#include "astro.h"

static const double pi = 3.141592653589793;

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
