/* astro_module.cpp: the Python module astro, the library over numpy arrays.

   Every numeric argument may be a number or an array; arrays broadcast as
   numpy's ufuncs broadcast them, and the loop over the elements runs here,
   with the GIL released.  What a function returns is what the library
   computed, bit for bit, in the ordinary conventions of Python users:
   right ascension with its ordinary sign, longitude before latitude,
   results returned rather than written, and an exception where the library
   would return a sentinel value. */

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "astro.h"

namespace py = pybind11;
using namespace pybind11::literals;

static const double pi = 3.141592653589793;
static const double two_pi = 6.283185307179586;

/* A named constant of the header, as a member of a Python enumeration. */
struct named_constant
{
   const char *name;
   int value;
};

/* The members of astro.Calendar; also what error messages call the
   calendars. */
static const named_constant calendars[] = {
   {"GREGORIAN", CALENDAR_GREGORIAN},
   {"JULIAN", CALENDAR_JULIAN},
   {"HEBREW", CALENDAR_HEBREW},
   {"ISLAMIC", CALENDAR_ISLAMIC},
   {"REVOLUTIONARY", CALENDAR_REVOLUTIONARY},
   {"PERSIAN", CALENDAR_PERSIAN},
   {"JULIAN_GREGORIAN", CALENDAR_JULIAN_GREGORIAN},
   {"CHINESE", CALENDAR_CHINESE},
   {"MODERN_PERSIAN", CALENDAR_MODERN_PERSIAN},
};

/* numpy, imported once when the module is; never released. */
static py::handle numpy;

[[noreturn]] static void raise(PyObject *type, const std::string &message)
{
   PyErr_SetString(type, message.c_str());
   throw py::error_already_set();
}

/* ---------------------------------------------------------------------
   The library's state, shared by every thread
   --------------------------------------------------------------------- */

/* What a caller installs for the whole process: the Chinese table and the
   month and weekday names.  The library keeps pointers, not copies, so
   the module keeps the copies it installs.  Never destroyed: a daemon
   thread may still be converting while the interpreter exits. */
struct installed_state
{
   std::shared_mutex lock;      /* shared: readers; alone: installs */
   std::string chinese_table;   /* the installed copy; empty: none */
   std::string month_names[13];
   std::string weekday_names[7];
};

static installed_state &installed = *new installed_state;

/* What a call touches of that state.  The library's caches (precession,
   obliquity, the intercalary month of the last Chinese year read) are its
   own, one set per thread, and need no lock. */
enum state_use
{
   stateless = 0,
   reads_installed = 1
};

/* The lock a call needs, taken only with the GIL released, so that a
   thread waiting for it never holds up the one that has it. */
class state_guard
{
public:
   explicit state_guard(int use)
   {
      if (use & reads_installed)
         installed_reader = std::shared_lock<std::shared_mutex>(installed.lock);
   }

private:
   std::shared_lock<std::shared_mutex> installed_reader;
};

/* ---------------------------------------------------------------------
   Arguments
   --------------------------------------------------------------------- */

static std::string type_name(py::handle value)
{
   std::string name = py::str(py::type::handle_of(value).attr("__name__"));

   if (py::isinstance<py::array>(value))
      name += " of dtype " + std::string(py::str(value.attr("dtype")));
   return name;
}

static bool dtype_kind_in(const py::array &a, const char *kinds)
{
   return strchr(kinds, a.dtype().kind()) != nullptr;
}

/* A real argument as a C-contiguous array of doubles (0-d for a number).
   Text, None, complex numbers and other objects are refused. */
static py::array real_argument(py::handle value, const char *function,
                               const char *name)
{
   if (PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr()))
   {
      const double x = PyFloat_AsDouble(value.ptr());  /* OverflowError for
                                                          an int past 1e308 */
      if (x == -1. && PyErr_Occurred())
         throw py::error_already_set();
      py::array_t<double> a{py::array::ShapeContainer{}};

      *a.mutable_data() = x;
      return std::move(a);
   }
   const py::array a = numpy.attr("asarray")(value);

   if (!dtype_kind_in(a, "biuf"))
      raise(PyExc_TypeError, std::string(function) + "(): " + name
                             + " must be a real number or an array of real"
                               " numbers, not " + type_name(value));
   return numpy.attr("asarray")(a, "dtype"_a = "float64", "order"_a = "C");
}

/* "[i, j]": the index of element flat (in C order) of an array of the
   shape given. */
static std::string index_text(py::ssize_t flat, const py::object &shape)
{
   const py::tuple index = numpy.attr("unravel_index")(flat, shape);
   std::string text = "[";

   for (size_t k = 0; k < index.size(); k++)
      text += (k ? ", " : "") + std::string(py::str(index[k]));
   return text + "]";
}

/* Copies n integers of type S to int32_t; the index of the first that
   does not fit, or -1. */
template <typename S>
static py::ssize_t narrow(const void *from, py::ssize_t n, int32_t *to)
{
   const S *s = static_cast<const S *>(from);

   for (py::ssize_t i = 0; i < n; i++)
   {
      if constexpr (std::is_signed_v<S>)
      {
         if (s[i] < INT32_MIN || s[i] > INT32_MAX)
            return i;
      }
      else if (s[i] > (uint64_t)INT32_MAX)
         return i;
      to[i] = (int32_t)s[i];
   }
   return -1;
}

template <typename Signed, typename Unsigned>
static py::ssize_t narrow_sized(bool is_signed, const void *from,
                                py::ssize_t n, int32_t *to)
{
   return is_signed ? narrow<Signed>(from, n, to)
                    : narrow<Unsigned>(from, n, to);
}

/* An integer argument as a C-contiguous array of int32_t (0-d for a
   number): Python ints and arrays of any integer dtype, each value checked
   against 32 bits (OverflowError).  A float is refused even when integral,
   as Python's range() refuses it: 1.7 is no day, and 2.0 is most often a
   mistake for 2. */
static py::array integer_argument(py::handle value, const char *function,
                                  const char *name)
{
   const std::string what = std::string(function) + "(): " + name;

   if (PyLong_Check(value.ptr()))
   {
      int overflow;
      const long long v = PyLong_AsLongLongAndOverflow(value.ptr(),
                                                       &overflow);
      if (v == -1 && PyErr_Occurred())
         throw py::error_already_set();
      if (overflow != 0 || v < INT32_MIN || v > INT32_MAX)
         raise(PyExc_OverflowError,
               what + " " + std::string(py::str(value))
               + " is outside 32 bits (-2147483648 to 2147483647)");
      py::array_t<int32_t> a{py::array::ShapeContainer{}};

      *a.mutable_data() = (int32_t)v;
      return std::move(a);
   }
   py::array a = numpy.attr("asarray")(value);

   if (!dtype_kind_in(a, "biu"))
      raise(PyExc_TypeError, what + " must be an integer or an array of"
                                    " integers, not " + type_name(value));
   a = numpy.attr("asarray")(a, "dtype"_a = a.dtype().attr("newbyteorder")("="),
                             "order"_a = "C");
   py::array_t<int32_t> to(std::vector<py::ssize_t>(a.shape(),
                                                    a.shape() + a.ndim()));
   const bool is_signed = a.dtype().kind() == 'i';
   const void *from = a.data();
   int32_t *out = to.mutable_data();
   py::ssize_t bad = -1;

   switch (a.itemsize())
   {
      case 1:
         bad = narrow_sized<int8_t, uint8_t>(is_signed, from, a.size(), out);
         break;
      case 2:
         bad = narrow_sized<int16_t, uint16_t>(is_signed, from, a.size(),
                                               out);
         break;
      case 4:
         bad = narrow_sized<int32_t, uint32_t>(is_signed, from, a.size(),
                                               out);
         break;
      default:
         bad = narrow_sized<int64_t, uint64_t>(is_signed, from, a.size(),
                                               out);
         break;
   }
   if (bad >= 0)
      raise(PyExc_OverflowError,
            what + index_text(bad, a.attr("shape")) + " = "
            + std::string(py::str(a.attr("item")(bad)))
            + " is outside 32 bits (-2147483648 to 2147483647)");
   return std::move(to);
}

/* One argument of a vectorised call once broadcast: a C-contiguous array
   of the broadcast shape (step 1), or one value (step 0). */
template <typename T>
struct operand
{
   py::array values;      /* as converted; owns what data points at */
   T single = T();
   const T *data = nullptr;
   py::ssize_t step = 0;

   T operator[](py::ssize_t i) const { return data[i * step]; }
};

struct named_argument
{
   py::handle value;
   const char *name;
};

/* A real argument for T double, an integer one for T int32_t. */
template <typename T>
static py::array argument(py::handle value, const char *function,
                          const char *name)
{
   return std::is_same_v<T, double> ? real_argument(value, function, name)
                                    : integer_argument(value, function, name);
}

template <typename T, size_t N>
static std::array<operand<T>, N>
arguments(const char *function, const named_argument (&given)[N])
{
   std::array<operand<T>, N> ops;

   for (size_t k = 0; k < N; k++)
      ops[k].values = argument<T>(given[k].value, function, given[k].name);
   return ops;
}

/* An argument of the functions that take one number. */
template <typename T>
static T scalar(py::handle value, const char *function, const char *name)
{
   const py::array a = argument<T>(value, function, name);

   if (a.ndim() != 0)
      raise(PyExc_TypeError, std::string(function) + "(): " + name
                             + " must be one number, not an array");
   return *static_cast<const T *>(a.data());
}

/* Broadcasts the arguments as numpy does (ValueError where they do not
   broadcast) and points each operand at its values; returns the shape.
   The operands must stay where they are from here on: a single value is
   read in place. */
template <typename T, size_t N>
static py::tuple broadcast(std::array<operand<T>, N> &ops)
{
   py::tuple shapes(N);

   for (size_t k = 0; k < N; k++)
      shapes[k] = ops[k].values.attr("shape");
   const py::tuple shape = numpy.attr("broadcast_shapes")(*shapes);
   std::vector<py::ssize_t> dims;

   for (py::handle d : shape)
      dims.push_back(d.cast<py::ssize_t>());
   for (operand<T> &op : ops)
   {
      if (op.values.size() == 1)
      {
         op.single = *static_cast<const T *>(op.values.data());
         op.data = &op.single;
         op.step = 0;
         continue;
      }
      const bool same_shape =
         std::vector<py::ssize_t>(op.values.shape(),
                                  op.values.shape() + op.values.ndim())
         == dims;

      if (!same_shape)
         op.values = numpy.attr("asarray")(
            numpy.attr("broadcast_to")(op.values, shape), "order"_a = "C");
      op.data = static_cast<const T *>(op.values.data());
      op.step = 1;
   }
   return shape;
}


/* ---------------------------------------------------------------------
   The vectorised call
   --------------------------------------------------------------------- */

/* A complaint about the element that a kernel rejected: the exception's
   type and its message. */
struct complaint
{
   PyObject *type;
   std::string message;
};

/* Evaluates kernel(in, out) at every element of the broadcast operands,
   with the GIL released and the library's state locked as use says, and
   returns the flat index of the first element the kernel rejects, or -1.
   The loop calls no Python. */
template <typename In, size_t N_IN, typename Out, size_t N_OUT,
          typename Kernel>
static py::ssize_t for_each_element(const std::array<operand<In>, N_IN> &ops,
                                    py::ssize_t size,
                                    const std::array<Out *, N_OUT> &results,
                                    int use, Kernel kernel)
{
   py::gil_scoped_release unlocked;
   state_guard guard(use);

   for (py::ssize_t i = 0; i < size; i++)
   {
      In in[N_IN];
      Out out[N_OUT];

      for (size_t k = 0; k < N_IN; k++)
         in[k] = ops[k][i];
      if (!kernel(in, out))
         return i;
      for (size_t k = 0; k < N_OUT; k++)
         results[k][i] = out[k];
   }
   return -1;
}

/* The function over the broadcast operands: Python numbers when the
   broadcast shape is that of scalars, else arrays of that shape; one
   result, or a tuple of N_OUT.  A rejected element raises what
   complain(in) says of it, with its index. */
template <typename Out, size_t N_OUT, typename In, size_t N_IN,
          typename Kernel, typename Complain>
static py::object vectorised(std::array<operand<In>, N_IN> &ops, int use,
                             Kernel kernel, Complain complain)
{
   const py::tuple shape = broadcast(ops);
   std::vector<py::ssize_t> dims;
   std::array<py::array_t<Out>, N_OUT> arrays;
   std::array<Out *, N_OUT> results;

   for (py::handle d : shape)
      dims.push_back(d.cast<py::ssize_t>());
   for (size_t k = 0; k < N_OUT; k++)
   {
      arrays[k] = py::array_t<Out>(dims);
      results[k] = arrays[k].mutable_data();
   }
   const py::ssize_t size = arrays[0].size();
   const py::ssize_t bad = for_each_element(ops, size, results, use, kernel);

   if (bad >= 0)
   {
      In in[N_IN];

      for (size_t k = 0; k < N_IN; k++)
         in[k] = ops[k][bad];
      const complaint c = complain(in);

      raise(c.type, c.message + (dims.empty() ? ""
                                 : " (element " + index_text(bad, shape)
                                   + " of the broadcast arguments)"));
   }
   py::tuple out(N_OUT);

   for (size_t k = 0; k < N_OUT; k++)
      out[k] = dims.empty() ? py::cast(*results[k]) : py::object(arrays[k]);
   return (N_OUT == 1) ? py::object(out[0]) : py::object(out);
}

/* For kernels that accept every element. */
template <typename Out, size_t N_OUT, typename In, size_t N_IN,
          typename Kernel>
static py::object vectorised(std::array<operand<In>, N_IN> &ops, int use,
                             Kernel kernel)
{
   return vectorised<Out, N_OUT>(ops, use, kernel, [](const In *) {
      return complaint{PyExc_SystemError, "rejected a valid element"};
   });
}

/* ---------------------------------------------------------------------
   Precession, frames, sidereal time, nutation, horizon
   --------------------------------------------------------------------- */

static py::array matrix_array(const double m[9])
{
   py::array_t<double> a({3, 3});

   memcpy(a.mutable_data(), m, 9 * sizeof(double));
   return std::move(a);
}

template <int (*setup)(double *, double, double)>
static py::array py_setup_matrix(const char *function, py::handle t1,
                                 py::handle t2)
{
   const double from = scalar<double>(t1, function, "t1");
   const double to = scalar<double>(t2, function, "t2");
   double m[9];

   {
      py::gil_scoped_release unlocked;

      setup(m, from, to);
   }
   return matrix_array(m);
}

static py::object py_precess(py::handle ra, py::handle dec, py::handle t1,
                             py::handle t2)
{
   auto ops = arguments<double>("precess", {{ra, "ra"}, {dec, "dec"},
                                            {t1, "t1"}, {t2, "t2"}});
   const double *from = static_cast<const double *>(ops[2].values.data());
   const double *to = static_cast<const double *>(ops[3].values.data());

   if (ops[2].values.size() == 1 && ops[3].values.size() == 1
       && *from != *to)
   {
      /* The same two epochs for every element: one matrix, set up as
         precess_pt sets it up.  Where precess_pt swaps the epochs (from
         2000.0) it applies the transpose of this very matrix, summed in
         the same order: bit for bit the same rotation. */
      std::array<double, 9> m;
      {
         py::gil_scoped_release unlocked;

         setup_precession(m.data(), *from, *to);
      }
      return vectorised<double, 2>(ops, stateless,
                                   [m](const double *in, double *out) {
         precess_ra_dec(m.data(), out, in, 0);
         return true;
      });
   }
   return vectorised<double, 2>(ops, stateless,
                                [](const double *in, double *out) {
      /* precess_pt counts the right ascension westward. */
      const double src[2] = { -in[0], in[1] };
      double dst[2];

      precess_pt(dst, src, in[2], in[3]);
      out[0] = -dst[0];
      out[1] = dst[1];
      return true;
   });
}

/* mean_obliquity and green_sidereal_time: one real argument, one result. */
template <double (*f)(double)>
static py::object py_real_function(const char *function, const char *name,
                                   int use, py::handle x)
{
   auto ops = arguments<double>(function, {{x, name}});

   return vectorised<double, 1>(ops, use, [](const double *in, double *out) {
      out[0] = f(in[0]);
      return true;
   });
}

/* ra_dec_to_galactic and ra_dec_to_supergalactic, whose frame side is
   (latitude, longitude) in the library and (longitude, latitude) here. */
template <void (*to_frame)(double, double, double *, double *)>
static py::object py_to_frame(const char *function, py::handle ra,
                              py::handle dec)
{
   auto ops = arguments<double>(function, {{ra, "ra"}, {dec, "dec"}});

   return vectorised<double, 2>(ops, stateless,
                                [](const double *in, double *out) {
      to_frame(in[0], in[1], &out[1], &out[0]);
      return true;
   });
}

template <void (*from_frame)(double, double, double *, double *)>
static py::object py_from_frame(const char *function, py::handle lon,
                                py::handle lat)
{
   auto ops = arguments<double>(function, {{lon, "lon"}, {lat, "lat"}});

   return vectorised<double, 2>(ops, stateless,
                                [](const double *in, double *out) {
      from_frame(in[1], in[0], &out[0], &out[1]);
      return true;
   });
}

static py::object py_nutation(py::handle t)
{
   auto ops = arguments<double>("nutation", {{t, "t"}});

   return vectorised<double, 2>(ops, stateless,
                                [](const double *in, double *out) {
      nutation(in[0], &out[0], &out[1]);
      return true;
   });
}

/* An angle brought into [0, 2 pi); a NaN stays NaN. */
static double one_turn(double angle)
{
   double r = fmod(angle, two_pi);

   if (r < 0.)
      r += two_pi;
   if (r == two_pi)       /* a tiny negative r, rounded up by the sum */
      r = 0.;
   return r;
}

static py::object py_ra_dec_to_alt_az(py::handle ra, py::handle dec,
                                      py::handle lon, py::handle lat,
                                      py::handle jd)
{
   auto ops = arguments<double>("ra_dec_to_alt_az",
                                {{ra, "ra"}, {dec, "dec"}, {lon, "lon"},
                                 {lat, "lat"}, {jd, "jd"}});

   return vectorised<double, 2>(ops, stateless,
                                [](const double *in, double *out) {
      const double j2000[2] = { -in[0], in[1] };   /* RA counted westward */
      const double site[2] = { in[2], in[3] };
      double alt_az[2];

      full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site, in[4], nullptr);
      /* The library's azimuth runs from the south point through west. */
      out[0] = one_turn(alt_az[0] + pi);
      out[1] = alt_az[1];
      return true;
   });
}

/* The reverse of the library reckons with the mean sidereal time, the
   forward one with the apparent: turning the site east by the equation of
   the equinoxes, computed as the forward direction computes it, makes the
   reverse undo the forward. */
static double equation_of_the_equinoxes(double jd)
{
   double d_lon;       /* arc-seconds */

   nutation((jd - 2451545.0) / 36525.0, &d_lon, nullptr);
   return ((d_lon * 0.917482) * 0.017453292519943295) / 3600.;
}

static py::object py_alt_az_to_ra_dec(py::handle az, py::handle alt,
                                      py::handle lon, py::handle lat,
                                      py::handle jd)
{
   auto ops = arguments<double>("alt_az_to_ra_dec",
                                {{az, "az"}, {alt, "alt"}, {lon, "lon"},
                                 {lat, "lat"}, {jd, "jd"}});

   return vectorised<double, 2>(ops, stateless,
                                [](const double *in, double *out) {
      const double alt_az[2] = { in[0], in[1] };
      const double site[2] = { in[2] + equation_of_the_equinoxes(in[4]),
                               in[3] };
      double j2000[2];

      full_alt_az_to_ra_dec(j2000, alt_az, in[4], site);
      out[0] = one_turn(-j2000[0]);
      out[1] = j2000[1];
      return true;
   });
}

/* ---------------------------------------------------------------------
   Calendars
   --------------------------------------------------------------------- */

/* The name of a calendar code, or null for an unknown one. */
static const char *calendar_name(int32_t code)
{
   for (const named_constant &calendar : calendars)
      if (calendar.value == code)
         return calendar.name;
   return nullptr;
}

/* What conversions under the calendar codes given read: code 7 the
   installed table. */
static int calendar_use(const operand<int32_t> &codes)
{
   const int32_t *code = static_cast<const int32_t *>(codes.values.data());

   for (py::ssize_t i = 0; i < codes.values.size(); i++)
      if (code[i] == CALENDAR_CHINESE)
         return reads_installed;
   return stateless;
}

static bool chinese_table_installed()
{
   py::gil_scoped_release unlocked;
   std::shared_lock<std::shared_mutex> reader(installed.lock);

   return !installed.chinese_table.empty();
}

/* Why code cannot convert what function was given. */
static complaint calendar_failure(const char *function,
                                  const std::string &what, int32_t code)
{
   const char *name = calendar_name(code);
   const std::string prefix = std::string(function) + "(): ";

   if (name == nullptr)
      return {PyExc_ValueError, prefix + "unknown calendar code "
                                + std::to_string(code)
                                + " (astro.Calendar has 0 to 8)"};
   std::string message = prefix + what + " cannot be converted in calendar "
                         + name + " (" + std::to_string(code) + ")";
   if (code == CALENDAR_CHINESE && !chinese_table_installed())
      message += ": no Chinese table is installed";
   return {PyExc_ValueError, message};
}

/* dmy_to_day returns 0 on failure, but 0 is also a day, 1 January -4712
   (Julian).  The next day (the day before, at the end of int) then
   converts too, to 1 (or -1), which no failed date does: both fail, or
   the next one is outside 32 bits as well. */
static bool converts_to_day_zero(int day, int month, int32_t year, int code)
{
   return (day < INT_MAX) ? dmy_to_day(day + 1, month, year, code) == 1
                          : dmy_to_day(day - 1, month, year, code) == -1;
}

static py::object py_dmy_to_day(py::handle day, py::handle month,
                                py::handle year, py::handle calendar)
{
   auto ops = arguments<int32_t>("dmy_to_day",
                                 {{day, "day"}, {month, "month"},
                                  {year, "year"}, {calendar, "calendar"}});

   return vectorised<int64_t, 1>(ops, calendar_use(ops[3]),
                                 [](const int32_t *in, int64_t *out) {
      const int32_t n = dmy_to_day(in[0], in[1], in[2], in[3]);

      out[0] = n;
      return n != 0 || converts_to_day_zero(in[0], in[1], in[2], in[3]);
   }, [](const int32_t *in) {
      return calendar_failure("dmy_to_day",
                              "day " + std::to_string(in[0]) + ", month "
                              + std::to_string(in[1]) + ", year "
                              + std::to_string(in[2]), in[3]);
   });
}

static py::object py_day_to_dmy(py::handle n, py::handle calendar)
{
   auto ops = arguments<int32_t>("day_to_dmy",
                                 {{n, "n"}, {calendar, "calendar"}});

   return vectorised<int64_t, 3>(ops, calendar_use(ops[1]),
                                 [](const int32_t *in, int64_t *out) {
      int day, month = 0;
      int32_t year = 0;

      day_to_dmy(in[0], &day, &month, &year, in[1]);
      out[0] = day;
      out[1] = month;
      out[2] = year;
      return day != -1;
   }, [](const int32_t *in) {
      return calendar_failure("day_to_dmy",
                              "day number " + std::to_string(in[0]), in[1]);
   });
}

/* Installs a copy of a bytes-like table, or uninstalls with None.  The
   copy stays in place while the library points at it; a bytearray the
   caller changes later changes nothing here. */
static void py_set_chinese_calendar_data(py::handle table)
{
   const bool install = !table.is_none();
   std::string copy;

   if (install)
   {
      if (!PyObject_CheckBuffer(table.ptr()))
         raise(PyExc_TypeError, "set_chinese_calendar_data(): table must be"
                                " a bytes-like object or None, not "
                                + type_name(table));
      const py::buffer_info view = py::reinterpret_borrow<py::buffer>(table)
                                      .request();

      copy.assign(static_cast<const char *>(view.ptr),
                  (size_t)(view.size * view.itemsize));
      if (copy.size() < 4)
         raise(PyExc_ValueError, "set_chinese_calendar_data(): a table of "
                                 + std::to_string(copy.size())
                                 + " bytes has no 4-byte header");
      /* The header's count, 16-bit signed little-endian. */
      const int count = (int16_t)(uint16_t)((uint8_t)copy[0]
                                            + 256 * (uint8_t)copy[1]);
      const size_t needed = 4 + 3 * (size_t)(count > 0 ? count : 0);

      if (copy.size() < needed)
         raise(PyExc_ValueError, "set_chinese_calendar_data(): the header"
                                 " counts " + std::to_string(count)
                                 + " years, which take 4 + 3 x "
                                 + std::to_string(count) + " = "
                                 + std::to_string(needed)
                                 + " bytes, but the table has "
                                 + std::to_string(copy.size()));
   }
   py::gil_scoped_release unlocked;
   std::unique_lock<std::shared_mutex> writer(installed.lock);

   installed.chinese_table.swap(copy);
   set_chinese_calendar_data(install ? installed.chinese_table.data()
                                     : nullptr);
}

static int py_get_chinese_intercalary_month()
{
   return get_chinese_intercalary_month();
}

/* ---------------------------------------------------------------------
   Date and time text, variable-star designations
   --------------------------------------------------------------------- */

/* Reads the name in a slot, after installing a copy of name there unless
   it is None; returns the name now in the slot, None for an empty one.
   slot(text) is the library's function for that slot. */
template <typename Slot>
static py::object name_slot(const char *function, std::string &copy,
                            py::handle name, bool ascii_only, Slot slot)
{
   const bool install = !name.is_none();
   std::string text;

   if (install)
   {
      if (!PyUnicode_Check(name.ptr()))
         raise(PyExc_TypeError, std::string(function) + "(): name must be"
                                " str or None, not " + type_name(name));
      text = name.cast<std::string>();     /* UTF-8 */
      if (text.find('\0') != std::string::npos)
         raise(PyExc_ValueError, std::string(function)
                                 + "(): name holds a NUL character");
      for (unsigned char c : text)
         if (ascii_only && c >= 0x80)
            raise(PyExc_ValueError,
                  std::string(function) + "(): " + std::string(py::repr(name))
                  + " is not ASCII: full_ctime shows the first three bytes"
                    " of a month name, which could cut a character");
   }
   bool empty;
   std::string now;
   {
      py::gil_scoped_release unlocked;
      std::unique_lock<std::shared_mutex> writer(installed.lock);

      if (install)
      {
         copy.swap(text);
         slot(copy.c_str());
      }
      const char *in_slot = slot(nullptr);

      empty = (in_slot == nullptr);
      if (!empty)
         now = in_slot;
   }
   return empty ? py::none() : py::object(py::str(now));
}

static py::object py_set_month_name(py::handle month, py::handle name)
{
   const int32_t m = scalar<int32_t>(month, "set_month_name", "month");

   if (m < 1 || m > 13)
      raise(PyExc_ValueError, "set_month_name(): month " + std::to_string(m)
                              + " is not 1 to 13");
   return name_slot("set_month_name", installed.month_names[m - 1], name,
                    true, [m](const char *text) {
      return set_month_name(m, text);
   });
}

static py::object py_set_day_of_week_name(py::handle day_of_week,
                                          py::handle name)
{
   const int32_t w = scalar<int32_t>(day_of_week, "set_day_of_week_name",
                                    "day_of_week");

   if (w < 0 || w > 6)
      raise(PyExc_ValueError, "set_day_of_week_name(): day_of_week "
                              + std::to_string(w) + " is not 0 to 6");
   return name_slot("set_day_of_week_name", installed.weekday_names[w],
                    name, false, [w](const char *text) {
      return set_day_of_week_name(w, text);
   });
}

static std::string py_full_ctime(py::handle jd, py::handle format)
{
   const double t = scalar<double>(jd, "full_ctime", "jd");
   const int32_t f = scalar<int32_t>(format, "full_ctime", "format");
   const int32_t code = f & FULL_CTIME_CALENDAR_MASK;
   const int kind = f & FULL_CTIME_KIND_MASK;
   const auto jd_text = [t] { return std::string(py::repr(py::float_(t))); };

   if (!std::isfinite(t))
      raise(PyExc_ValueError, "full_ctime(): JD " + jd_text()
                              + " is not a finite number");
   if (calendar_name(code) == nullptr)
      raise(PyExc_ValueError,
            calendar_failure("full_ctime", "", code).message);
   if (kind == FULL_CTIME_KIND_MASK)
      raise(PyExc_ValueError, "full_ctime(): format " + std::to_string(f)
                              + " has the undefined kind 0x700");
   const bool date_kind = kind <= FULL_CTIME_KIND_DATE;
   const bool date_shown = date_kind && !(f & FULL_CTIME_OMIT_DATE);
   const int weekday_flags = FULL_CTIME_WEEKDAY_LEADS
                             | FULL_CTIME_WEEKDAY_TRAILS;
   const bool may_be_empty = kind == FULL_CTIME_KIND_DATE
                             && (f & FULL_CTIME_OMIT_DATE)
                             && !(f & weekday_flags);
   bool date_known = true;
   std::string text;
   {
      py::gil_scoped_release unlocked;
      state_guard guard(reads_installed);
      /* 43 bytes hold every text with three-letter names; each weekday
         flag adds what the longest installed weekday name has beyond. */
      size_t longest = 3;

      for (int w = 0; w < 7; w++)
         longest = std::max(longest, strlen(set_day_of_week_name(w, nullptr)));
      std::vector<char> buffer(48 + 2 * longest);

      if (date_shown)
      {
         /* The library shows question marks where the calendar has no
            date: the bare date, day first, tells whether this JD has one,
            under the rounding of the text asked for. */
         full_ctime(buffer.data(), t,
                    (f & (FULL_CTIME_CALENDAR_MASK | FULL_CTIME_PRECISION_MASK))
                    | FULL_CTIME_KIND_DATE | FULL_CTIME_MONTH_NUMBER);
         date_known = buffer[0] != '?';
      }
      if (date_known)
      {
         full_ctime(buffer.data(), t, f);
         text = buffer.data();
      }
   }
   if (!date_known)
      raise(PyExc_ValueError,
            calendar_failure("full_ctime", "the date of JD " + jd_text(),
                             code).message);
   if (text.empty() && !may_be_empty)
      raise(PyExc_ValueError,
            "full_ctime(): JD " + jd_text()
            + (date_kind ? " has no 32-bit day number"
                         : " would take more than 39 characters"));
   return text;
}

static std::string py_make_var_desig(py::handle n)
{
   const int32_t number = scalar<int32_t>(n, "make_var_desig", "n");
   char desig[6];

   if (number < 1 || number > 9999)
      raise(PyExc_ValueError, "make_var_desig(): " + std::to_string(number)
                              + " has no designation (1 to 9999 have)");
   make_var_desig(desig, number);
   return desig;
}

static int py_decipher_var_desig(py::handle text)
{
   if (!PyUnicode_Check(text.ptr()))
      raise(PyExc_TypeError, "decipher_var_desig(): text must be str, not "
                             + type_name(text));
   const std::string desig = text.cast<std::string>();
   /* The library reads up to a NUL; below 1 it has read no designation:
      -1, or a V followed by no digit or by a sign. */
   const int number = (desig.find('\0') == std::string::npos)
                      ? decipher_var_desig(desig.c_str()) : -1;

   if (number < 1)
      raise(PyExc_ValueError, "decipher_var_desig(): "
                              + std::string(py::repr(text))
                              + " is not a variable-star designation");
   return number;
}

/* ---------------------------------------------------------------------
   The module
   --------------------------------------------------------------------- */

static const named_constant full_ctime_flags[] = {
   {"CALENDAR_MASK", FULL_CTIME_CALENDAR_MASK},
   {"PRECISION_MASK", FULL_CTIME_PRECISION_MASK},
   {"KIND_MASK", FULL_CTIME_KIND_MASK},
   {"KIND_HMS", FULL_CTIME_KIND_HMS},
   {"KIND_HM", FULL_CTIME_KIND_HM},
   {"KIND_H", FULL_CTIME_KIND_H},
   {"KIND_DATE", FULL_CTIME_KIND_DATE},
   {"KIND_DECIMAL_YEAR", FULL_CTIME_KIND_DECIMAL_YEAR},
   {"KIND_JD", FULL_CTIME_KIND_JD},
   {"KIND_MJD", FULL_CTIME_KIND_MJD},
   {"YEAR_LEADS", FULL_CTIME_YEAR_LEADS},
   {"MONTH_LEADS", FULL_CTIME_MONTH_LEADS},
   {"MONTH_NUMBER", FULL_CTIME_MONTH_NUMBER},
   {"OMIT_DATE", FULL_CTIME_OMIT_DATE},
   {"ZERO_PAD", FULL_CTIME_ZERO_PAD},
   {"SHORT_YEAR", FULL_CTIME_SHORT_YEAR},
   {"OMIT_YEAR", FULL_CTIME_OMIT_YEAR},
   {"WEEKDAY_LEADS", FULL_CTIME_WEEKDAY_LEADS},
   {"WEEKDAY_TRAILS", FULL_CTIME_WEEKDAY_TRAILS},
};

template <size_t N>
static py::object enumeration(const char *kind, const char *name,
                              const named_constant (&members)[N],
                              const char *doc)
{
   py::list pairs;

   for (const named_constant &member : members)
      pairs.append(py::make_tuple(member.name, member.value));
   py::object type = py::module_::import("enum").attr(kind)(
      name, pairs, "module"_a = "astro");

   type.attr("__doc__") = doc;
   return type;
}

static const char module_doc[] = R"(Positional astronomy and calendars over numpy arrays.

The astro library for Python: IAU 1976 precession, the mean obliquity and
ecliptic precession, galactic and supergalactic coordinates, sidereal
time, nutation, horizon coordinates, variable-star designations, nine
calendars and date text.  Every result is what the C++ library computes,
bit for bit, in the conventions below; alt_az_to_ra_dec adds what makes it
the inverse of ra_dec_to_alt_az (see there).

Conventions
    Angles are radians.  Right ascension has its ordinary sign, counted
    eastward.  Every pair has longitude (or right ascension) first,
    latitude (or declination) second.  Julian Days (jd) are floats,
    2451545.0 being J2000.0 (2000 January 1.5); epochs of precession are
    years, 2000.0 being J2000.0; t is Julian centuries from J2000.0,
    (jd - 2451545) / 36525.  One JD serves as universal and terrestrial
    time alike.  A site is its east longitude and geographic latitude.

Arrays
    Every argument of the numeric functions may be a number or an array
    (anything numpy.asarray accepts).  Arrays broadcast against each other
    as numpy's ufuncs do and the results have the broadcast shape; numbers
    in give Python int and float out.  Functions of two or three results
    return a tuple.  Real results are float64 arrays, integer results
    int64 arrays.  The loops run in C++ with the GIL released.
    full_ctime, the designations, the matrix functions and the functions
    that install or read names and tables take scalars.

Errors
    TypeError      text, None, complex numbers or other objects where
                   numbers belong; a float, even 2.0, where an integer
                   belongs; an array where one number belongs.
    OverflowError  an integer outside 32 bits.
    ValueError     a date or day number that its calendar cannot convert,
                   naming the calendar, the value and, in an array call,
                   the index of the first failing element; an unknown
                   calendar code; a name slot outside its range; an
                   unknown designation; a malformed Chinese table;
                   arguments that do not broadcast.
    NaN and infinite arguments give NaN results in the numeric functions;
    full_ctime raises ValueError for them.

Threads
    Conversions run on several threads at once, each with the library's
    caches of its own thread (precession, obliquity, the intercalary
    month of the Chinese calendar).  Installing a Chinese table
    or a name waits for the conversions that read them and is never seen
    half done; the module keeps its own copy of what it installs.

Functions
    Calendars    Calendar, dmy_to_day, day_to_dmy,
                 set_chinese_calendar_data, get_chinese_intercalary_month
    Date text    full_ctime, FullCtime, set_month_name,
                 set_day_of_week_name
    Precession   precess, setup_precession, mean_obliquity,
                 setup_ecliptic_precession
    Frames       ra_dec_to_galactic, galactic_to_ra_dec,
                 ra_dec_to_supergalactic, supergalactic_to_ra_dec
    Earth        green_sidereal_time, nutation, ra_dec_to_alt_az,
                 alt_az_to_ra_dec
    Variables    make_var_desig, decipher_var_desig
)";

static const char calendar_doc[] = R"(The calendar codes, an IntEnum.

Dates are (day, month, year): day from 1; month its position in the year,
1 to 13, whatever the calendar calls it; years astronomical in every
calendar (year 0 precedes year 1).  A day number is the Julian Day number
of a civil day, midnight to midnight: 2451545 is 1 January 2000
(Gregorian), 0 is 1 January -4712 (Julian), and a JD t falls on day
floor(t + 0.5).

    GREGORIAN         0  proleptic; years -5,884,322 to 5,874,897
    JULIAN            1  proleptic; years -5,884,201 to 5,874,776
    HEBREW            2  the fixed arithmetic calendar; month 1 is Tishri,
                         month 7 the second Adar of leap years (absent in
                         common years); years -5,880,492 to 5,878,588
    ISLAMIC           3  arithmetic 30-year cycle; year 1 begins on
                         16 July 622 (Julian); years -6,065,558 to 6,054,562
    REVOLUTIONARY     4  French Republican; month 13 holds the
                         complementary days; years -5,886,119 to 5,873,110
    PERSIAN           5  the table rule, years -1,096 to 2,327 only
    JULIAN_GREGORIAN  6  Julian up to 4 October 1582, Gregorian from
                         15 October 1582
    CHINESE           7  from the table installed with
                         set_chinese_calendar_data: its years only
    MODERN_PERSIAN    8  the 2820-year cycle (Birashk); years -5,884,948
                         to 5,874,281

These are the years whose days all have 32-bit day numbers; outside them
a calendar raises ValueError.
)";

static const char full_ctime_flags_doc[] = R"(The format word of full_ctime, an IntFlag.

format = calendar code + 16 * p + kind + flags, where p (0 to 15) is the
number of decimals of the last field.  Bits 20 to 31 are ignored.

Kinds, and what p counts:
    KIND_HMS           date hh:mm:ss; decimals of the seconds, 1 to 9 shown
    KIND_HM            date hh:mm; decimals of the minutes, 1 to 9 shown
    KIND_H             date hh; decimals of the hours, 1 to 9 shown
    KIND_DATE          date alone; decimals of the day, at most 9 shown
    KIND_DECIMAL_YEAR  2000 + Julian years from J2000.0; at most 12 shown
    KIND_JD            "JD " and the JD
    KIND_MJD           "MJD " and JD - 2400000.5
Flags, for the date kinds (ZERO_PAD also for the decimal year):
    YEAR_LEADS      year before day and month
    MONTH_LEADS     month before the day
    MONTH_NUMBER    month as a number, not a name
    OMIT_DATE       time of day only
    ZERO_PAD        leading zeroes, not spaces
    SHORT_YEAR      last two digits of |year|
    OMIT_YEAR       no year
    WEEKDAY_LEADS   weekday name first
    WEEKDAY_TRAILS  weekday name last
Masks: CALENDAR_MASK (bits 0-3), PRECISION_MASK (bits 4-7), KIND_MASK
(bits 8-10).
)";

static const char dmy_to_day_doc[] = R"(dmy_to_day(day, month, year, calendar)
--

Day number of the date day, month, year in a calendar.

day, month, year: integers; month is the month's position in its year,
    year is astronomical (see Calendar).
calendar: a code, 0 to 8 (Calendar).
Returns the day number, the Julian Day number of the civil day (0 is
1 January -4712, Julian; a JD t falls on day floor(t + 0.5)).

Neither day nor month is checked against the year: a day past the end of
its month runs on into the next months (31 February 2001 is 3 March
2001), day 0 is the last day of the month before, a month of 1 or less
counts from the start of the year, and month 13 of a twelve-month year is
the first month of the next year.  JULIAN_GREGORIAN takes 1 to 5 October
1582 and earlier dates as Julian, 6 October 1582 and later ones as
Gregorian (so 5 and 15 October are both 2299161).

ValueError: the calendar cannot convert the date (a year outside its
range, CHINESE without a table or outside it, a month above 13, a day
number outside 32 bits), or the code is unknown.
)";

static const char day_to_dmy_doc[] = R"(day_to_dmy(n, calendar)
--

Date of day number n in a calendar.

n: a day number (see dmy_to_day).
calendar: a code, 0 to 8 (Calendar).
Returns (day, month, year): day from 1, month 1 to 13 (its position in
the year: HEBREW month 7 is the second Adar, absent in common years;
REVOLUTIONARY month 13 the complementary days; a CHINESE intercalary
month has a position of its own, which get_chinese_intercalary_month
gives), year astronomical.  JULIAN_GREGORIAN gives Julian dates up to
2299160 (4 October 1582) and Gregorian ones from 2299161 (15 October
1582).

ValueError: n is outside the calendar's range, or CHINESE has no table,
or n is outside its years or in a gap between two of them; or the code
is unknown.
)";

static const char set_chinese_calendar_data_doc[] = R"(set_chinese_calendar_data(table)
--

Installs the table of the CHINESE calendar, or with None removes it.

table: a bytes-like object (bytes, bytearray, memoryview ...), of which
    the module keeps its own copy: the caller may drop or change it.
    4 + 3 * count bytes, multi-byte fields little-endian:
        bytes 0-1  count, 16-bit signed: the number of years
        bytes 2-3  first year, 16-bit signed
        then one 3-byte record per year; V = b0 + 256 b1 + 65536 b2:
        bits 0-12   bit m-1 set: month m has 30 days, else 29
        bits 13-23  W = 14 * delay + k; k = 0: twelve months; k = 1 to
                    12: thirteen, the intercalary month following month k
                    is month k + 1.
    Year y begins delay days after 757862 + 365 y + y / 4 (the division
    truncated towards zero).  Each year must end where the next begins;
    contents are not checked.

ValueError: the table is shorter than its header's 4 + 3 * count bytes.
TypeError: table is neither bytes-like nor None.
)";

static const char get_chinese_intercalary_month_doc[] = R"(get_chinese_intercalary_month()
--

The position (1 to 13) of the intercalary month of the last CHINESE year
read from the table, or 0 if it has none (or none was read yet).

After day_to_dmy with CHINESE that is the year of the (last) date found;
after dmy_to_day the (last) year given.  A failed conversion may have
read other years.  Each thread has its own: conversions on other threads
do not change it.
)";

static const char full_ctime_doc[] = R"(full_ctime(jd, format=0)
--

The text of Julian Day jd as the format word says (see FullCtime).

jd: a float; format: an int, e.g. Calendar.HEBREW | FullCtime.KIND_DATE.
For JD 2451545.0:
    0                                      " 1 Jan 2000 12:00:00"
    FullCtime.ZERO_PAD                     "01 Jan 2000 12:00:00"
    FullCtime.YEAR_LEADS | MONTH_LEADS     "2000 Jan  1 12:00:00"
    FullCtime.WEEKDAY_LEADS | OMIT_DATE    "Sat 12:00:00"
    FullCtime.KIND_DATE + 2 * 16           " 1.50 Jan 2000"
    FullCtime.KIND_DECIMAL_YEAR + 3 * 16   "2000.000"
    FullCtime.KIND_MJD + 5 * 16            "MJD 51544.50000"
Fields: day "%2d", month name cut or filled to three characters (or
"%2d" with MONTH_NUMBER), year "%4d", hours "%2d"; with ZERO_PAD "%02d",
"%04d" and hours "%02d".  Names come from set_month_name and
set_day_of_week_name, by position whatever the calendar; month 13 without
a name shows its number.  Rounding: 0.05 s divided by ten p times is added
to jd, then every field is truncated at its last digit (12:00:00.96 reads
12:00:01, 12:00:00.94 reads 12:00:00); the time never reads 24.  The
decimal year is truncated; JD and MJD are rounded to p decimals.

ValueError: jd is NaN or infinite; the calendar code is unknown; the kind
is 0x700; the date is shown and its calendar cannot give it (a day number
outside the calendar's range, CHINESE without a table or outside it);
a date kind whose day number floor(jd + bias + 0.5) is outside 32 bits;
a JD, MJD or decimal-year text longer than 39 characters.
)";

static const char set_month_name_doc[] = R"(set_month_name(month, name=None)
--

Reads or replaces the name of month 1 to 13 that full_ctime shows.

Installs a copy of name unless it is None; returns the name now in the
slot, or None for an empty slot.  Slots 1 to 12 start as "Jan" ... "Dec";
slot 13 is empty until a name is installed.  full_ctime shows the first
three characters of a name, filled with spaces to three, so a month name
must be ASCII (ValueError otherwise).  No call restores a built-in name:
keep the one returned before replacing it.

ValueError: month outside 1 to 13; a name that is not ASCII or holds a
NUL character.
)";

static const char set_day_of_week_name_doc[] = R"(set_day_of_week_name(day_of_week, name=None)
--

Reads or replaces the name of weekday 0 (Sunday) to 6 that full_ctime
shows.

Installs a copy of name unless it is None; returns the name now in the
slot.  The slots start as "Sun", "Mon", "Tue", "Wed", "Thu", "Fri",
"Sat".  full_ctime shows a weekday name whole, so it may be any text
without a NUL character.

ValueError: day_of_week outside 0 to 6; a name that holds a NUL.
)";

static const char setup_precession_doc[] = R"(setup_precession(t1, t2)
--

The 3x3 matrix that takes a direction referred to the mean equator and
equinox of epoch t1 to epoch t2 (years): v2 = m @ v1, x toward the
equinox, z toward the north celestial pole.

IAU 1976 precession (Lieske et al. 1977).  Epochs less than 1e-5 years
apart give the identity; the reverse direction is the exact transpose.
)";

static const char precess_doc[] = R"(precess(ra, dec, t1, t2)
--

(ra, dec) of a position precessed from epoch t1 to epoch t2 (years).

IAU 1976 precession (Lieske et al. 1977).  ra is not reduced to
[0, 2 pi): it lies within pi of the ra given.  Equal epochs return the
position unchanged.
)";

static const char mean_obliquity_doc[] = R"(mean_obliquity(t)
--

Mean obliquity of the ecliptic, radians, at t Julian centuries from
J2000.0 (no nutation).

Laskar's series (Laskar 1986, Astron. Astrophys. 157, 59), made for
|t| <= 100; far outside, the polynomial means nothing.
)";

static const char setup_ecliptic_precession_doc[] = R"(setup_ecliptic_precession(t1, t2)
--

The 3x3 matrix that takes rectangular ecliptic coordinates referred to
the mean ecliptic and equinox of epoch t1 to those of epoch t2 (years):
v2 = m @ v1, x toward the equinox, z toward the north ecliptic pole,
longitude counted eastward.

IAU 1976 precession turned at each end by that epoch's mean_obliquity.
)";

static const char ra_dec_to_galactic_doc[] = R"(ra_dec_to_galactic(ra, dec)
--

(lon, lat): galactic longitude and latitude of a J2000 position.

The Hipparcos matrix (ESA 1997), ten decimals.  lon is not reduced to
[0, 2 pi): it lies within pi of ra.  Within about 1e-4 rad of a galactic
pole the latitude falls short of the pole by up to 5e-6 rad.
)";

static const char galactic_to_ra_dec_doc[] = R"(galactic_to_ra_dec(lon, lat)
--

(ra, dec): J2000 right ascension and declination of a galactic
longitude and latitude.

ra is not reduced to [0, 2 pi): it lies within pi of lon.  A latitude
beyond +-pi/2 is not rejected.
)";

static const char ra_dec_to_supergalactic_doc[] = R"(ra_dec_to_supergalactic(ra, dec)
--

(lon, lat): supergalactic longitude and latitude of a J2000 position.

De Vaucouleurs' frame: pole at galactic l = 47.37 deg, b = +6.32 deg,
origin at l = 137.37 deg, b = 0; the matrix has eight decimals and is
orthonormal only to about 5e-9.  lon lies within pi of ra.  Near a
supergalactic pole the latitude falls short by up to 9e-5 rad.
)";

static const char supergalactic_to_ra_dec_doc[] = R"(supergalactic_to_ra_dec(lon, lat)
--

(ra, dec): J2000 right ascension and declination of a supergalactic
longitude and latitude; ra lies within pi of lon.
)";

static const char green_sidereal_time_doc[] = R"(green_sidereal_time(jd)
--

Greenwich mean sidereal time, radians, at Julian Day jd.

The IAU 1982 expression (Aoki et al. 1982; Meeus, Astronomical
Algorithms, 2nd ed., ch. 12).  NOT reduced to one turn: 4.894961212735792
at J2000.0, growing by about 0.0172 rad a day, negative from some 285
days before J2000.0; reduce it with numpy.mod(x, 2 * numpy.pi).  The
daily rate, as Meeus publishes it, is rounded to 11 decimals of a degree:
the result drifts from IAU 1982 (ERFA's gmst82) by 2.3e-9 rad a century.
)";

static const char nutation_doc[] = R"(nutation(t)
--

(dpsi, deps): nutation in longitude and in obliquity, ARC-SECONDS, at t
Julian centuries from J2000.0.

IAU 1980 theory (Seidelmann 1982) cut to its 63 largest terms (Meeus,
Table 22.A): within 0.01 arc-second of the full series between 1600 and
2400.
)";

static const char ra_dec_to_alt_az_doc[] = R"(ra_dec_to_alt_az(ra, dec, lon, lat, jd)
--

(az, alt): azimuth and altitude of a J2000 position (ra, dec) at Julian
Day jd for a site at east longitude lon and geographic latitude lat.

az runs from the north point through east (north 0, east pi/2), in
[0, 2 pi); alt is in [-pi/2, pi/2].  The mean place is precessed to the
date (IAU 1976) and the hour angle reckoned from the apparent sidereal
time: the mean one (IAU 1982) plus the equation of the equinoxes,
dpsi cos(eps) with cos(eps) fixed at 0.917482.  No nutation of the
position, aberration, refraction or parallax.  Within about 2
arc-seconds of a pole the site is taken to be at the pole.
)";

static const char alt_az_to_ra_dec_doc[] = R"(alt_az_to_ra_dec(az, alt, lon, lat, jd)
--

(ra, dec): the J2000 position of the point at azimuth az and altitude
alt at Julian Day jd for a site at east longitude lon and geographic
latitude lat; the inverse of ra_dec_to_alt_az.

az runs from the north point through east, as ra_dec_to_alt_az gives it;
an altitude past the zenith or the nadir is folded back, the azimuth
turned half a turn.  ra is in [0, 2 pi).  The library's own reverse
function reckons with the mean sidereal time only, so a forward result
would come back off by the equation of the equinoxes; this one applies
the same equation that ra_dec_to_alt_az does, so that a round trip
returns the position to 1e-7 rad.
)";

static const char make_var_desig_doc[] = R"(make_var_desig(n)
--

The variable-star designation of sequence number n, 1 to 9999, within its
constellation: 1 to 9 are R to Z; 10 to 54 the pairs RR to ZZ; 55 to 334
the pairs AA to QZ without J; 335 to 9999 V335 to V9999.

ValueError: n outside 1 to 9999.
)";

static const char decipher_var_desig_doc[] = R"(decipher_var_desig(text)
--

The sequence number of a variable-star designation (see make_var_desig).

Letters in either case; anything after a space is ignored ("RR Lyr" gives
10).  A V followed by two or more characters is read as a number ("V10"
gives 10).  A single letter that is not R to Z also has a number: A to Q
give 9201 to 9217, a to q 9101 to 9117, u 9121.

ValueError: text is not a designation, or reads as a number below 1 (a V
followed by no digit, or by a sign).
)";

PYBIND11_MODULE(astro, m)
{
   numpy = py::module_::import("numpy").release();
   py::options options;

   options.disable_function_signatures();
   m.doc() = module_doc;
   m.attr("__version__") = ASTRO_VERSION;
   m.attr("Calendar") = enumeration("IntEnum", "Calendar", calendars,
                                    calendar_doc);
   m.attr("FullCtime") = enumeration("IntFlag", "FullCtime",
                                     full_ctime_flags, full_ctime_flags_doc);

   m.def("dmy_to_day", &py_dmy_to_day, "day"_a, "month"_a, "year"_a,
         "calendar"_a, dmy_to_day_doc);
   m.def("day_to_dmy", &py_day_to_dmy, "n"_a, "calendar"_a, day_to_dmy_doc);
   m.def("set_chinese_calendar_data", &py_set_chinese_calendar_data,
         "table"_a, set_chinese_calendar_data_doc);
   m.def("get_chinese_intercalary_month", &py_get_chinese_intercalary_month,
         get_chinese_intercalary_month_doc);

   m.def("full_ctime", &py_full_ctime, "jd"_a, "format"_a = 0,
         full_ctime_doc);
   m.def("set_month_name", &py_set_month_name, "month"_a,
         "name"_a = py::none(), set_month_name_doc);
   m.def("set_day_of_week_name", &py_set_day_of_week_name, "day_of_week"_a,
         "name"_a = py::none(), set_day_of_week_name_doc);

   m.def("setup_precession", [](py::handle t1, py::handle t2) {
      return py_setup_matrix<setup_precession>("setup_precession", t1, t2);
   }, "t1"_a, "t2"_a, setup_precession_doc);
   m.def("precess", &py_precess, "ra"_a, "dec"_a, "t1"_a, "t2"_a,
         precess_doc);
   m.def("mean_obliquity", [](py::handle t) {
      return py_real_function<mean_obliquity>("mean_obliquity", "t",
                                              stateless, t);
   }, "t"_a, mean_obliquity_doc);
   m.def("setup_ecliptic_precession", [](py::handle t1, py::handle t2) {
      return py_setup_matrix<setup_ecliptic_precession>(
         "setup_ecliptic_precession", t1, t2);
   }, "t1"_a, "t2"_a, setup_ecliptic_precession_doc);

   m.def("ra_dec_to_galactic", [](py::handle ra, py::handle dec) {
      return py_to_frame<ra_dec_to_galactic>("ra_dec_to_galactic", ra, dec);
   }, "ra"_a, "dec"_a, ra_dec_to_galactic_doc);
   m.def("galactic_to_ra_dec", [](py::handle lon, py::handle lat) {
      return py_from_frame<galactic_to_ra_dec>("galactic_to_ra_dec", lon,
                                               lat);
   }, "lon"_a, "lat"_a, galactic_to_ra_dec_doc);
   m.def("ra_dec_to_supergalactic", [](py::handle ra, py::handle dec) {
      return py_to_frame<ra_dec_to_supergalactic>("ra_dec_to_supergalactic",
                                                  ra, dec);
   }, "ra"_a, "dec"_a, ra_dec_to_supergalactic_doc);
   m.def("supergalactic_to_ra_dec", [](py::handle lon, py::handle lat) {
      return py_from_frame<supergalactic_to_ra_dec>(
         "supergalactic_to_ra_dec", lon, lat);
   }, "lon"_a, "lat"_a, supergalactic_to_ra_dec_doc);

   m.def("green_sidereal_time", [](py::handle jd) {
      return py_real_function<green_sidereal_time>("green_sidereal_time",
                                                   "jd", stateless, jd);
   }, "jd"_a, green_sidereal_time_doc);
   m.def("nutation", &py_nutation, "t"_a, nutation_doc);
   m.def("ra_dec_to_alt_az", &py_ra_dec_to_alt_az, "ra"_a, "dec"_a, "lon"_a,
         "lat"_a, "jd"_a, ra_dec_to_alt_az_doc);
   m.def("alt_az_to_ra_dec", &py_alt_az_to_ra_dec, "az"_a, "alt"_a, "lon"_a,
         "lat"_a, "jd"_a, alt_az_to_ra_dec_doc);

   m.def("make_var_desig", &py_make_var_desig, "n"_a, make_var_desig_doc);
   m.def("decipher_var_desig", &py_decipher_var_desig, "text"_a,
         decipher_var_desig_doc);
}
