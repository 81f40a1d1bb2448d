/* Tests of the angle and rotation-matrix primitives: acose, asine,
   set_identity_matrix, invert_orthonormal_matrix, rotate_vector,
   spin_matrix, pre_spin_matrix, polar3_to_cartesian; of Greenwich mean
   sidereal time, green_sidereal_time; and of the variable-star
   designations: make_var_desig, decipher_var_desig.

   Reference values are exact identities, ERFA's rotation routines and
   eraGmst82, and the worked examples of Meeus, "Astronomical Algorithms",
   2nd ed. (1998); for the designations, the naming convention of the
   General Catalogue of Variable Stars (R to Z, RR to ZZ, AA to QZ without
   J, then V335 on). */

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "astro.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

void expect_matrix_near(const double got[9], const double want[9], double tol)
{
   for (int k = 0; k < 9; k++)
      EXPECT_NEAR(got[k], want[k], tol) << "element (" << k / 3 << ", "
                                        << k % 3 << ")";
}

void expect_matrix_near(const double got[9], const double want[3][3],
                        double tol)
{
   for (int k = 0; k < 9; k++)
      EXPECT_NEAR(got[k], want[k / 3][k % 3], tol)
            << "element (" << k / 3 << ", " << k % 3 << ")";
}

/* ---------------------------------------------------------------------
   acose, asine
   --------------------------------------------------------------------- */

struct ClampCase
{
   const char *name;
   double (*fn)(double);
   double x;
   double want;
   double tol;        /* 0: the clamp values must come back exactly */
   const char *source;
};

/* 1.0000001 stands for a dot product of unit vectors that rounding pushed
   past 1: without the clamp acos and asin would return NaN and raise a
   domain error. */
TEST(MiscellClamp, ClampsAndPassesThrough)
{
   const double pi = ERFA_DPI, half_pi = ERFA_DPI / 2.;
   const ClampCase cases[] = {
      { "acose", acose, 1.0000001, 0., 0., "clamp" },
      { "acose", acose, -1.0000001, pi, 0., "clamp" },
      { "acose", acose, 1., 0., 0., "clamp: acos(1) = 0" },
      { "acose", acose, -1., pi, 0., "clamp: acos(-1) = pi" },
      { "acose", acose, kInf, 0., 0., "clamp" },
      { "acose", acose, -kInf, pi, 0., "clamp" },
      { "acose", acose, 0.5, pi / 3., 1e-15, "cos(pi/3) = 1/2" },
      { "acose", acose, -0.5, 2. * pi / 3., 1e-15, "cos(2pi/3) = -1/2" },
      { "acose", acose, 0., half_pi, 1e-15, "cos(pi/2) = 0" },
      { "asine", asine, 1.0000001, half_pi, 0., "clamp" },
      { "asine", asine, -1.0000001, -half_pi, 0., "clamp" },
      { "asine", asine, 1., half_pi, 0., "clamp: asin(1) = pi/2" },
      { "asine", asine, -1., -half_pi, 0., "clamp: asin(-1) = -pi/2" },
      { "asine", asine, kInf, half_pi, 0., "clamp" },
      { "asine", asine, -kInf, -half_pi, 0., "clamp" },
      { "asine", asine, 0.5, pi / 6., 1e-15, "sin(pi/6) = 1/2" },
      { "asine", asine, -0.5, -pi / 6., 1e-15, "sin(-pi/6) = -1/2" },
   };

   for (const ClampCase &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.name << "(" << c.x << "), "
                                        << c.source);
      const double got = c.fn(c.x);

      if (c.tol == 0.)
         EXPECT_EQ(got, c.want);
      else
         EXPECT_NEAR(got, c.want, c.tol);
   }
}

/* The clamps are written as x >= 1 and x <= -1, which a NaN fails: it must
   come back as a NaN, not as one of the clamp values. */
TEST(MiscellClamp, NaNPassesThrough)
{
   EXPECT_TRUE(std::isnan(acose(kNaN)));
   EXPECT_TRUE(std::isnan(asine(kNaN)));
}

/* ---------------------------------------------------------------------
   set_identity_matrix, invert_orthonormal_matrix
   --------------------------------------------------------------------- */

TEST(MiscellMatrix, IdentityOverwritesEveryElement)
{
   double m[9];

   for (double &x : m)
      x = kNaN;
   set_identity_matrix(m);
   const double want[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
   for (int k = 0; k < 9; k++)
      EXPECT_EQ(m[k], want[k]) << "element " << k;
}

/* Nine distinct values, not a rotation: the function only swaps, so any
   matrix shows whether the right pairs moved and the diagonal stayed. */
TEST(MiscellMatrix, InvertTransposesAndTwiceRestores)
{
   const double orig[9] = { 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5 };
   const double transposed[9] = { 1.5, 4.5, 7.5, 2.5, 5.5, 8.5,
                                  3.5, 6.5, 9.5 };
   double m[9];

   memcpy(m, orig, sizeof(m));
   invert_orthonormal_matrix(m);
   for (int k = 0; k < 9; k++)
      EXPECT_EQ(m[k], transposed[k]) << "after one call, element " << k;
   invert_orthonormal_matrix(m);
   EXPECT_EQ(memcmp(m, orig, sizeof(m)), 0) << "two calls must restore m";
}

/* ---------------------------------------------------------------------
   rotate_vector
   --------------------------------------------------------------------- */

struct RotateCase
{
   int axis;
   double angle;
   double in[3];
   double want[3];
   double tol;
   const char *source;
};

TEST(MiscellRotateVector, QuarterTurnsAndZeroAngle)
{
   const double q = ERFA_DPI / 2.;
   /* cos(pi/2) in doubles is 6.1e-17, not 0, hence the tolerance on the
      quarter turns. */
   const RotateCase cases[] = {
      { 0, 0., { 0.3, -0.5, 0.8 }, { 0.3, -0.5, 0.8 }, 0., "angle 0" },
      { 1, 0., { 0.3, -0.5, 0.8 }, { 0.3, -0.5, 0.8 }, 0., "angle 0" },
      { 2, 0., { 0.3, -0.5, 0.8 }, { 0.3, -0.5, 0.8 }, 0., "angle 0" },
      { 2, q, { 1, 0, 0 }, { 0, 1, 0 }, 1e-16, "right-hand rule: x to y" },
      { 0, q, { 0, 1, 0 }, { 0, 0, 1 }, 1e-16, "right-hand rule: y to z" },
      { 1, q, { 0, 0, 1 }, { 1, 0, 0 }, 1e-16, "right-hand rule: z to x" },
      { 2, -q, { 1, 0, 0 }, { 0, -1, 0 }, 1e-16, "right-hand rule: x to -y" },
      /* The turning pair must be read before either is written; a vector
         in the plane of the turn shows a stale read at once. */
      { 2, q, { 1, 1, 5 }, { -1, 1, 5 }, 1e-15, "right-hand rule" },
   };

   for (const RotateCase &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "axis " << c.axis << ", angle "
                                        << c.angle << ", " << c.source);
      double v[3] = { c.in[0], c.in[1], c.in[2] };

      rotate_vector(v, c.angle, c.axis);
      for (int k = 0; k < 3; k++)
      {
         if (c.tol == 0.)
            EXPECT_EQ(v[k], c.want[k]) << "component " << k;
         else
            EXPECT_NEAR(v[k], c.want[k], c.tol) << "component " << k;
      }
   }
}

/* ERFA's eraRx, eraRy and eraRz rotate the frame, not the vector: their
   positive angle turns the axes anticlockwise, which turns a fixed vector
   clockwise in the new frame.  So rotating a vector by +angle is applying
   ERFA's matrix for -angle. */
TEST(MiscellRotateVector, AgreesWithErfaForAnyAngle)
{
   void (*const erfa_rot[3])(double, double[3][3]) = { eraRx, eraRy, eraRz };
   const double angles[] = { 0.7, -2.3, 4.0 };

   for (int axis = 0; axis < 3; axis++)
      for (double angle : angles)
      {
         SCOPED_TRACE(::testing::Message() << "axis " << axis << ", angle "
                                           << angle);
         double v[3] = { 0.3, -0.5, 0.8 }, p[3] = { 0.3, -0.5, 0.8 };
         double r[3][3], want[3];

         rotate_vector(v, angle, axis);
         eraIr(r);
         erfa_rot[axis](-angle, r);
         eraRxp(r, p, want);
         for (int k = 0; k < 3; k++)
            EXPECT_NEAR(v[k], want[k], 1e-15) << "component " << k;
      }
}

/* An axis outside 0..2 must neither change the vector nor touch the
   doubles on either side of it. */
TEST(MiscellRotateVector, AxisOutOfRangeLeavesVectorAlone)
{
   const int axes[] = { -1, 3, 100 };

   for (int axis : axes)
   {
      SCOPED_TRACE(::testing::Message() << "axis " << axis);
      const double orig[5] = { 111., 0.3, -0.5, 0.8, 222. };
      double buf[5];

      memcpy(buf, orig, sizeof(buf));
      rotate_vector(buf + 1, 1.0, axis);
      EXPECT_EQ(memcmp(buf, orig, sizeof(buf)), 0);
   }
}

/* ---------------------------------------------------------------------
   spin_matrix, pre_spin_matrix
   --------------------------------------------------------------------- */

/* R(1, 2, theta) in the library's sense: (1,1) = cos, (1,2) = -sin,
   (2,1) = sin, (2,2) = cos, the rest identity. */
TEST(MiscellSpin, SpinAndPreSpinOfIdentity)
{
   const double angles[] = { 0.3, -1.2, 2.9 };

   for (double theta : angles)
   {
      SCOPED_TRACE(::testing::Message() << "theta " << theta);
      const double c = cos(theta), s = sin(theta);
      const double r_pos[9] = { 1, 0, 0, 0, c, -s, 0, s, c };  /* R(1,2,theta) */
      const double r_neg[9] = { 1, 0, 0, 0, c, s, 0, -s, c };  /* R(1,2,-theta) */
      double m[9];

      set_identity_matrix(m);
      spin_matrix(m + 3, m + 6, theta);       /* rows 1 and 2 */
      expect_matrix_near(m, r_pos, 1e-16);

      set_identity_matrix(m);
      pre_spin_matrix(m + 1, m + 2, theta);   /* columns 1 and 2 */
      expect_matrix_near(m, r_neg, 1e-16);
   }
}

/* ERFA's eraRx(phi, r) replaces r by Rx(phi) r, where Rx(phi) has
   (1,2) = +sin phi and (2,1) = -sin phi: a frame rotation, so
   Rx(phi) = R(1, 2, -phi).  Hence
     spin_matrix on rows 1, 2 by theta:  R(1,2,theta) M  = eraRx(-theta, M)
     pre_spin_matrix on cols 1, 2:       M R(1,2,-theta) = M Rx(theta).
   eraRy and eraRz follow the same rule with the cyclic pairs (2, 0) and
   (0, 1).  M is a general rotation so that every element takes part. */
TEST(MiscellSpin, AgreesWithErfaAxisRotations)
{
   struct AxisCase
   {
      const char *name;
      int i, j;                              /* the turning rows / columns */
      void (*erfa_rot)(double, double[3][3]);
   };
   const AxisCase cases[] = {
      { "x: eraRx", 1, 2, eraRx },
      { "y: eraRy", 2, 0, eraRy },
      { "z: eraRz", 0, 1, eraRz },
   };
   const double theta = 0.7;
   double base[3][3];

   eraIr(base);
   eraRz(0.4, base);
   eraRy(-0.9, base);
   eraRx(2.1, base);
   for (const AxisCase &c : cases)
   {
      SCOPED_TRACE(c.name);
      double m[9], want[3][3], rot[3][3];

      memcpy(m, base, sizeof(m));
      spin_matrix(m + 3 * c.i, m + 3 * c.j, theta);
      eraCr(base, want);
      c.erfa_rot(-theta, want);
      {
         SCOPED_TRACE("spin_matrix");
         expect_matrix_near(m, want, 1e-15);
      }

      memcpy(m, base, sizeof(m));
      pre_spin_matrix(m + c.i, m + c.j, theta);
      eraIr(rot);
      c.erfa_rot(theta, rot);
      eraRxr(base, rot, want);
      {
         SCOPED_TRACE("pre_spin_matrix");
         expect_matrix_near(m, want, 1e-15);
      }
   }
}

/* ---------------------------------------------------------------------
   polar3_to_cartesian
   --------------------------------------------------------------------- */

TEST(MiscellPolar, PoleForAnyLongitude)
{
   const double lons[] = { 0., 1., -2.5, 100. };

   for (double lon : lons)
   {
      SCOPED_TRACE(::testing::Message() << "lon " << lon);
      double v[3];

      polar3_to_cartesian(v, lon, ERFA_DPI / 2.);
      EXPECT_NEAR(v[0], 0., 1e-16);
      EXPECT_NEAR(v[1], 0., 1e-16);
      EXPECT_EQ(v[2], 1.);
   }
}

TEST(MiscellPolar, AgreesWithErfaS2c)
{
   const double lon_lat[][2] = {
      { 0., 0. }, { 1.2, 0.4 }, { 4.0, -1.1 }, { -0.7, 1.5 },
      { 7.5, -0.2 }, { 3.0, -ERFA_DPI / 2. },
   };

   for (const auto &ll : lon_lat)
   {
      SCOPED_TRACE(::testing::Message() << "lon " << ll[0] << ", lat "
                                        << ll[1]);
      double v[3], want[3];

      polar3_to_cartesian(v, ll[0], ll[1]);
      eraS2c(ll[0], ll[1], want);
      for (int k = 0; k < 3; k++)
         EXPECT_NEAR(v[k], want[k], 2e-16) << "component " << k;
   }
}

/* ---------------------------------------------------------------------
   make_var_desig, decipher_var_desig
   --------------------------------------------------------------------- */

/* The group boundaries of the naming scheme, both ways. */
TEST(VarDesig, NumbersAndDesignations)
{
   struct Case
   {
      int number;
      const char *desig;
   };
   const Case cases[] = {
      { 1, "R" }, { 9, "Z" }, { 10, "RR" }, { 18, "RZ" }, { 19, "SS" },
      { 54, "ZZ" }, { 55, "AA" }, { 79, "AZ" }, { 80, "BB" }, { 243, "IZ" },
      { 244, "KK" }, { 325, "QQ" }, { 334, "QZ" }, { 335, "V335" },
      { 999, "V999" }, { 1000, "V1000" }, { 9999, "V9999" },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << c.number << " is " << c.desig);
      char buff[6];

      make_var_desig(buff, c.number);
      EXPECT_STREQ(buff, c.desig);
      EXPECT_EQ(decipher_var_desig(c.desig), c.number);
   }
}

/* What decipher_var_desig accepts beyond what make_var_desig writes, and
   what it refuses.  The single letters that are not variable-star letters
   have numbers of their own: capitals A to Q 9136 + code, lower case a to
   q and u 9004 + code. */
TEST(VarDesig, DecipherTexts)
{
   struct Case
   {
      const char *text;
      int want;
      const char *why;
   };
   const Case cases[] = {
      { "RR And", 10, "text after a space ignored" },
      { "rr", 10, "lower case" },
      { "Rr", 10, "mixed case" },
      { "QZ", 334, "last pair" },
      { "qz", 334, "lower case" },
      { "V335 Cyg", 335, "text after a space ignored" },
      { "v335", 335, "lower case" },
      { "V", 5, "single letter" },
      { "V ", 5, "single letter before a space" },
      { "SR", -1, "pair out of order" },
      { "ZY", -1, "pair out of order" },
      { "AJ", -1, "J never used" },
      { "JK", -1, "J never used" },
      { "V1", -1, "two characters are a pair, 1 before V" },
      { "", -1, "empty" },
      { " RR", -1, "starts with a space" },
      { "V10", 10, "a V-number of three characters is read as a number" },
      { "VX12", 0, "no digit after the V: atoi gives 0" },
      { "V-3", -3, "a sign is read as atoi reads it" },
      { "A", 9201, "capital A: 9136 + 65" },
      { "J", 9210, "capital J: 9136 + 74" },
      { "Q", 9217, "capital Q: 9136 + 81" },
      { "a", 9101, "a: 9004 + 97" },
      { "j", 9110, "j: 9004 + 106" },
      { "q", 9117, "q: 9004 + 113" },
      { "u", 9121, "u: 9004 + 117, not 4" },
      { "U", 4, "capital U" },
      { "r", 1, "lower-case variable-star letter" },
      { "1", -1, "a digit alone" },
      { "R1", -1, "second character before the first" },
      { "R[", -1, "second character after Z" },
      { "@Z", -1, "first character before A" },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\": " << c.why);
      EXPECT_EQ(decipher_var_desig(c.text), c.want);
   }
}

/* atoi is undefined where the number does not fit in an int; the library
   reads -1 there, not a wrapped or saturated number. */
TEST(VarDesig, DecipherNumbersBeyondAnInt)
{
   struct Case
   {
      const char *text;
      int want;
   };
   const Case cases[] = {
      { "V2147483647", INT_MAX },
      { "V2147483648", -1 },
      { "V-2147483648", INT_MIN },
      { "V-2147483649", -1 },
      { "V99999999999999999999999999", -1 },
      { "V0000000000000000000000000012", 12 },
      { "V\t\n +7", 7 },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(decipher_var_desig(c.text), c.want);
   }
}

TEST(VarDesig, RoundTripOneTo9999)
{
   for (int n = 1; n <= 9999; n++)
   {
      char buff[6];

      make_var_desig(buff, n);
      ASSERT_EQ(decipher_var_desig(buff), n) << "number " << n << ", \""
                                             << buff << "\"";
   }
}

/* The 676 pairs of capitals, against the numbering of the convention
   written out in its own order: RR to RZ, SS to SZ, ..., ZZ, then AA to
   AZ, BB to BZ, ..., QQ to QZ, J left out.  So exactly 325 pairs are
   accepted, giving 10 to 334 once each, and every other pair gives -1. */
TEST(VarDesig, EveryPairOfCapitals)
{
   const std::string letters = "ABCDEFGHIKLMNOPQRSTUVWXYZ";
   int want[26][26];
   int number = 10;

   for (auto &row : want)
      for (int &x : row)
         x = -1;
   for (const std::string &firsts : { letters.substr(16), letters.substr(0, 16) })
      for (char first : firsts)
         for (char second : letters.substr(letters.find(first)))
            want[first - 'A'][second - 'A'] = number++;
   ASSERT_EQ(number, 335);

   int accepted = 0;
   for (char first = 'A'; first <= 'Z'; first++)
      for (char second = 'A'; second <= 'Z'; second++)
      {
         const char text[3] = { first, second, '\0' };
         const int got = decipher_var_desig(text);

         EXPECT_EQ(got, want[first - 'A'][second - 'A']) << text;
         accepted += (got != -1);
      }
   EXPECT_EQ(accepted, 325);
}

/* Numbers outside 1 to 9999 have no designation.  Whatever the number,
   make_var_desig writes at most 6 bytes, letters and digits only before
   the NUL, and what it writes reads back as the number or as -1. */
TEST(VarDesig, MakeStaysInSixBytesForAnyNumber)
{
   std::vector<int> numbers = { INT_MIN, INT_MIN + 1, -10000, -100, -9, -1,
                                0, 1, 9999, 10000, 10001, 99999, 100000,
                                1000000, INT_MAX - 1, INT_MAX };
   std::mt19937 rng(20240605);
   std::uniform_int_distribution<int> any_int(INT_MIN, INT_MAX);

   for (int k = 0; k < 10000; k++)
      numbers.push_back(any_int(rng));
   for (int n : numbers)
   {
      SCOPED_TRACE(::testing::Message() << "number " << n);
      char buff[16];

      memset(buff, '#', sizeof(buff));
      make_var_desig(buff, n);
      for (size_t k = 6; k < sizeof(buff); k++)
         ASSERT_EQ(buff[k], '#') << "byte " << k << " written";
      const char *nul = static_cast<const char *>(memchr(buff, '\0', 6));
      ASSERT_NE(nul, nullptr) << "no NUL within 6 bytes";
      for (const char *p = buff; p < nul; p++)
         EXPECT_TRUE((*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z') ||
                     (*p >= 'a' && *p <= 'z'))
               << "byte " << (p - buff) << " is " << int(*p);
      const int back = decipher_var_desig(buff);
      EXPECT_TRUE(back == n || back == -1) << "reads back as " << back;
      if (n < 1 || n > 9999)
      {
         EXPECT_STREQ(buff, "");
      }
   }
}

/* Texts placed so that their NUL is the last byte before a page that
   cannot be read: reading one byte past the NUL faults at once. */
class GuardedText
{
public:
   explicit GuardedText(size_t max_len)
   {
      const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));

      room_ = (max_len + 1 + page - 1) / page * page;
      void *p = mmap(nullptr, room_ + page, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED)
         return;
      base_ = static_cast<char *>(p);
      if (mprotect(base_ + room_, page, PROT_NONE) != 0)
      {
         munmap(base_, room_ + page);
         base_ = nullptr;
      }
      total_ = room_ + page;
   }
   ~GuardedText()
   {
      if (base_)
         munmap(base_, total_);
   }
   GuardedText(const GuardedText &) = delete;
   GuardedText &operator=(const GuardedText &) = delete;

   bool ok() const { return base_ != nullptr; }

   /* Copies text (which must hold no NUL) to the end of the readable
      room, with its NUL as the very last byte. */
   const char *place(const std::string &text)
   {
      char *start = base_ + room_ - text.size() - 1;

      memcpy(start, text.data(), text.size());
      start[text.size()] = '\0';
      return start;
   }

private:
   char *base_ = nullptr;
   size_t room_ = 0, total_ = 0;
};

/* Random byte strings: short ones from an alphabet rich in what the
   decoder looks at (letters, V, digits, signs, white space, bytes above
   127), and from all 255 non-NUL bytes; then very long ones.  None may be
   read past its NUL, crash, or give a number that no rule gives. */
TEST(VarDesig, DecipherReadsNoFurtherThanTheNul)
{
   const size_t long_len = 200000;
   GuardedText guard(long_len);
   ASSERT_TRUE(guard.ok()) << "could not map a guarded page";

   std::mt19937 rng(8675309);
   const std::string rich = "RSTUVWXYZAJQrvuaqzj0123456789+- \t\n\xc3\xa9\xff";
   std::uniform_int_distribution<int> pick_rich(0, (int)rich.size() - 1);
   std::uniform_int_distribution<int> any_byte(1, 255);
   std::uniform_int_distribution<int> short_len(0, 12);
   std::vector<std::string> texts = { "", " ", "V", "\xff", "\x80\x80",
                                      "V\xff", "R\xd2", "\xd2R" };

   for (int k = 0; k < 100000; k++)
   {
      std::string text(static_cast<size_t>(short_len(rng)), ' ');

      for (char &ch : text)
         ch = static_cast<char>((k % 2) ? any_byte(rng)
                                        : rich[pick_rich(rng)]);
      texts.push_back(text);
   }
   texts.push_back(std::string(long_len, 'V'));
   texts.push_back("V" + std::string(long_len - 1, '9'));
   texts.push_back("V" + std::string(long_len - 1, ' '));
   texts.push_back("V" + std::string(long_len - 1, '0'));
   texts.push_back(std::string(long_len, '\xff'));

   for (const std::string &text : texts)
   {
      const int got = decipher_var_desig(guard.place(text));
      const bool v_number = text.size() >= 3 && (text[0] == 'V' ||
                                                 text[0] == 'v');

      if (!v_number)
      {
         EXPECT_TRUE(got == -1 || (got >= 1 && got <= 334) ||
                     (got >= 9101 && got <= 9217))
               << "text of " << text.size() << " bytes gives " << got;
      }
   }
}

/* ---------------------------------------------------------------------
   green_sidereal_time
   --------------------------------------------------------------------- */

/* The IAU 1982 expression evaluated in exact rational arithmetic (Python
   fractions) with d split into whole days w and a fraction f in [0, 1):
   (f 360.98564736629 + 280.46061837) + w 0.98564736629 + T^2 (...).  The
   whole days add only their excess over a turn, so before J2000.0 the
   result is negative and half a day before it lies above 360 degrees:
   nothing is reduced to one turn.  Tolerances are a few units in the last
   place of the result. */
TEST(MiscellSiderealTime, NotReducedToOneTurn)
{
   struct Case
   {
      const char *name;
      double jd;
      double want;      /* radians */
      double tol;
   };
   const Case cases[] = {
      { "J2000.0: 280.46061837 deg", 2451545.0, 4.894961212735792, 1e-15 },
      { "half a day before: w = -1, f = 0.5, 459.9677946868551 deg",
        2451544.5, 8.027952470422901, 2e-15 },
      { "1987 April 10, 0h: -4122.306804909093 deg", 2446895.5,
        -71.94782652303122, 1e-13 },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.name);
      EXPECT_NEAR(green_sidereal_time(c.jd), c.want, c.tol);
   }
}

/* Meeus, Examples 12.a and 12.b, given to 0.0001 s of time. */
TEST(MiscellSiderealTime, MeeusExamples)
{
   struct Case
   {
      const char *name;
      double jd;
      double want_seconds;   /* sidereal time reduced to one turn, s */
   };
   const Case cases[] = {
      { "Example 12.a, 1987 April 10, 0h UT: 13h 10m 46.3668s", 2446895.5,
        13. * 3600. + 10. * 60. + 46.3668 },
      { "Example 12.b, 1987 April 10, 19h 21m UT: 8h 34m 57.0896s",
        2446896.30625, 8. * 3600. + 34. * 60. + 57.0896 },
   };

   for (const Case &c : cases)
   {
      SCOPED_TRACE(c.name);
      double turn = std::fmod(green_sidereal_time(c.jd), ERFA_D2PI);

      if (turn < 0.)
         turn += ERFA_D2PI;
      EXPECT_NEAR(turn / ERFA_D2PI * 86400., c.want_seconds, 0.0001);
   }
}

/* ERFA's eraGmst82 is the same IAU 1982 expression, arranged differently
   (seconds of time, the fraction of the day of the date itself) and
   reduced to [0, 2 pi); UT1 is taken as the given Julian Day.  One thing
   parts them beyond rounding: the daily rate 360.98564736629 degrees, as
   Meeus publishes it, is IAU 1982's 8640184.812866 s per century rounded
   to eleven decimals, 3.67e-12 degree a day too large.  That drift,
   2.3e-9 rad a century, reaches 9.4e-9 rad in 1600 and is allowed for;
   what is left must be within 1e-9 rad (measured: 1.8e-10), which still
   catches the constant term off by 1e-7 degree or the daily rate off by a
   unit in its last published digit.  The dates step 0.731 days at a time,
   so every fraction of a day is met. */
TEST(MiscellSiderealTime, AgreesWithErfaGmst82From1600To2400)
{
   const double jd_1600 = 2305447.5, jd_2400 = 2597641.5;

   for (double jd = jd_1600; jd <= jd_2400; jd += 0.731)
   {
      const double diff = std::remainder(green_sidereal_time(jd)
                                         - eraGmst82(jd, 0.), ERFA_D2PI);
      const double drift = 3.67e-12 * ERFA_DD2R * std::fabs(jd - ERFA_DJ00);

      if (std::fabs(diff) > 1e-9 + drift)
      {
         ADD_FAILURE() << "JD " << std::setprecision(15) << jd
                       << ": differs from eraGmst82 by " << diff << " rad";
         break;
      }
   }
}

}  // namespace
