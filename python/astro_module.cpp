/* astro_module.cpp: the extension module astro.ufunc, the library as numpy
   ufuncs.

   Each function of the library that maps numbers to numbers is a
   numpy.ufunc here (out=, where=, dtype=, casting=, broadcasting over
   strides, .outer, __array_ufunc__ dispatch and the GIL released in its
   loops all come from numpy), in the ordinary conventions of Python
   users: right ascension with its ordinary sign and in [0, 2 pi),
   longitude before latitude, azimuth from the north.  Where the library
   can fail, the ufunc marks the element as the library does and the
   package astro, written in Python over this module, raises.  The text
   functions, which numpy's ufuncs cannot return, and the installed state
   (the Chinese table and the names) are plain functions with an
   underscore, for the package. */

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#define NPY_NO_DEPRECATED_API NPY_1_20_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "astro.h"
#include "calendar_names.h"
#include "chinese_layout.h"
#include "day_zero.h"
#include "equinoxes.h"
#include "text_failure.h"
#include "turns.h"

/* ---------------------------------------------------------------------
   The state the library shares between threads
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

/* Held by a loop that reads the installed state.  A loop may run with the
   GIL held (numpy keeps it for small arrays); an install waits for the
   lock with the GIL released, and never needs the GIL while it holds the
   lock, so the two cannot wait for each other. */
using reader_lock = std::shared_lock<std::shared_mutex>;
using writer_lock = std::unique_lock<std::shared_mutex>;

/* Runs f with the GIL released.  A lock that f takes, f lets go before the
   GIL is taken back: a thread that holds the GIL may be waiting for it. */
template <typename F>
static void without_gil(F f)
{
   PyThreadState *saved = PyEval_SaveThread();

   f();
   PyEval_RestoreThread(saved);
}

/* ---------------------------------------------------------------------
   Loops
   --------------------------------------------------------------------- */

/* Evaluates kernel(in, out) at each element of a ufunc's inner loop: N_IN
   inputs of type In, N_OUT outputs of type Out, each at its own stride.
   A NaN gives a NaN without a word, as numpy's own functions do: the
   library's comparisons with it raise the invalid-operation flag, from
   which numpy would warn, so the loop lowers it. */
template <typename In, int N_IN, typename Out, int N_OUT, typename Kernel>
static void for_each_element(char **args, const npy_intp *dimensions,
                             const npy_intp *steps, Kernel kernel)
{
   const npy_intp n = dimensions[0];

   for (npy_intp i = 0; i < n; i++)
   {
      In in[N_IN];
      Out out[N_OUT];

      for (int k = 0; k < N_IN; k++)
         in[k] = *(const In *)(args[k] + i * steps[k]);
      kernel(in, out);
      for (int k = 0; k < N_OUT; k++)
         *(Out *)(args[N_IN + k] + i * steps[N_IN + k]) = out[k];
   }
   feclearexcept(FE_INVALID);
}

static void precess_loop(char **args, const npy_intp *dimensions,
                         const npy_intp *steps, void *)
{
   const double t1 = *(const double *)args[2];
   const double t2 = *(const double *)args[3];

   /* The same two epochs for every element: one matrix, set up as
      precess_pt sets it up.  Where precess_pt swaps the epochs (from
      2000.0) it applies the transpose of this very matrix, summed in the
      same order: bit for bit the same rotation, without precess_pt's
      look into the cache at every element. */
   if (steps[2] == 0 && steps[3] == 0 && t1 != t2)
   {
      double m[9];

      setup_precession(m, t1, t2);
      for_each_element<double, 4, double, 2>(args, dimensions, steps,
                                             [&m](const double *in,
                                                  double *out) {
         precess_ra_dec(m, out, in, 0);
         out[0] = one_turn(out[0]);
      });
      return;
   }
   for_each_element<double, 4, double, 2>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      /* precess_pt counts the right ascension westward. */
      const double src[2] = { -in[0], in[1] };
      double dst[2];

      precess_pt(dst, src, in[2], in[3]);
      out[0] = one_turn(-dst[0]);
      out[1] = dst[1];
   });
}

/* mean_obliquity and the sidereal time: one real argument, one result. */
static void mean_obliquity_loop(char **args, const npy_intp *dimensions,
                                const npy_intp *steps, void *)
{
   for_each_element<double, 1, double, 1>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      out[0] = mean_obliquity(in[0]);
   });
}

static void green_sidereal_time_loop(char **args, const npy_intp *dimensions,
                                     const npy_intp *steps, void *)
{
   for_each_element<double, 1, double, 1>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      out[0] = one_turn(green_sidereal_time(in[0]));
   });
}

/* The frames: the library's frame side is (latitude, longitude), the
   module's (longitude, latitude), and both longitudes come back in
   [0, 2 pi). */
template <void (*to_frame)(double, double, double *, double *)>
static void to_frame_loop(char **args, const npy_intp *dimensions,
                          const npy_intp *steps, void *)
{
   for_each_element<double, 2, double, 2>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      double lat, lon;

      to_frame(in[0], in[1], &lat, &lon);
      out[0] = one_turn(lon);
      out[1] = lat;
   });
}

template <void (*from_frame)(double, double, double *, double *)>
static void from_frame_loop(char **args, const npy_intp *dimensions,
                            const npy_intp *steps, void *)
{
   for_each_element<double, 2, double, 2>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      double ra, dec;

      from_frame(in[1], in[0], &ra, &dec);
      out[0] = one_turn(ra);
      out[1] = dec;
   });
}

static void nutation_loop(char **args, const npy_intp *dimensions,
                          const npy_intp *steps, void *)
{
   for_each_element<double, 1, double, 2>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      nutation(in[0], &out[0], &out[1]);
   });
}

static void ra_dec_to_alt_az_loop(char **args, const npy_intp *dimensions,
                                  const npy_intp *steps, void *)
{
   for_each_element<double, 5, double, 2>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      const double j2000[2] = { -in[0], in[1] };   /* RA counted westward */
      const double site[2] = { in[2], in[3] };
      double alt_az[2];

      full_ra_dec_to_alt_az(j2000, alt_az, nullptr, site, in[4], nullptr);
      /* The library's azimuth runs from the south point through west. */
      out[0] = one_turn(alt_az[0] + pi);
      out[1] = alt_az[1];
   });
}

/* The reverse of the library reckons with the mean sidereal time, the
   forward one with the apparent: turning the site east by the equation of
   the equinoxes, computed as the forward direction computes it, makes the
   reverse undo the forward. */
static void alt_az_to_ra_dec_loop(char **args, const npy_intp *dimensions,
                                  const npy_intp *steps, void *)
{
   for_each_element<double, 5, double, 2>(args, dimensions, steps,
                                          [](const double *in, double *out) {
      const double alt_az[2] = { in[0], in[1] };
      const double site[2] = { in[2] + equation_of_the_equinoxes(in[4]),
                               in[3] };
      double j2000[2];

      full_alt_az_to_ra_dec(j2000, alt_az, in[4], site);
      out[0] = one_turn(-j2000[0]);
      out[1] = j2000[1];
   });
}

static bool fits_32_bits(int64_t value)
{
   return value >= INT32_MIN && value <= INT32_MAX;
}

/* A loop over dates (day, month, year, calendar): dmy_to_day, or
   is_day_zero where dmy_to_day gave 0.  A value outside 32 bits fails as
   the library's own failures do, with 0. */
template <typename Out, typename Result,
          Result (*convert)(int, int, int32_t, int)>
static void date_loop(char **args, const npy_intp *dimensions,
                      const npy_intp *steps, void *)
{
   reader_lock reader(installed.lock);

   for_each_element<int64_t, 4, Out, 1>(args, dimensions, steps,
                                        [](const int64_t *in, Out *out) {
      const bool fits = fits_32_bits(in[0]) && fits_32_bits(in[1])
                        && fits_32_bits(in[2]) && fits_32_bits(in[3]);

      out[0] = fits ? (Out)convert((int)in[0], (int)in[1], (int32_t)in[2],
                                   (int)in[3])
                    : 0;
   });
}

/* On failure day -1, as the library marks it, and month and year 0, which
   the library leaves unwritten or meaningless. */
static void day_to_dmy_loop(char **args, const npy_intp *dimensions,
                            const npy_intp *steps, void *)
{
   reader_lock reader(installed.lock);

   for_each_element<int64_t, 2, int64_t, 3>(args, dimensions, steps,
                                            [](const int64_t *in,
                                               int64_t *out) {
      int day = -1, month = 0;
      int32_t year = 0;

      if (fits_32_bits(in[0]) && fits_32_bits(in[1]))
         day_to_dmy((int32_t)in[0], &day, &month, &year, (int)in[1]);
      out[0] = day;
      out[1] = (day == -1) ? 0 : month;
      out[2] = (day == -1) ? 0 : year;
   });
}

/* The matrices, a generalized ufunc of signature (),()->(3,3): steps[3]
   and steps[4] are the strides of the matrix's rows and columns. */
template <int (*setup)(double *, double, double)>
static void matrix_loop(char **args, const npy_intp *dimensions,
                        const npy_intp *steps, void *)
{
   for (npy_intp i = 0; i < dimensions[0]; i++)
   {
      const double t1 = *(const double *)(args[0] + i * steps[0]);
      const double t2 = *(const double *)(args[1] + i * steps[1]);
      char *matrix = args[2] + i * steps[2];
      double m[9];

      setup(m, t1, t2);
      for (int row = 0; row < 3; row++)
         for (int column = 0; column < 3; column++)
            *(double *)(matrix + row * steps[3] + column * steps[4])
               = m[3 * row + column];
   }
   feclearexcept(FE_INVALID);      /* as for_each_element does */
}

/* ---------------------------------------------------------------------
   The ufuncs
   --------------------------------------------------------------------- */

/* The type numbers of a ufunc's inputs and outputs: all float64, or all
   int64 (the calendars; numpy casts any integer type safely to it). */
static const char all_double[] = { NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE,
                                   NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE,
                                   NPY_DOUBLE };
static const char all_int64[] = { NPY_INT64, NPY_INT64, NPY_INT64,
                                  NPY_INT64, NPY_INT64 };
static const char int64_to_bool[] = { NPY_INT64, NPY_INT64, NPY_INT64,
                                      NPY_INT64, NPY_BOOL };

struct ufunc_definition
{
   const char *name;
   int nin, nout;
   PyUFuncGenericFunction loop;
   const char *types;            /* nin + nout numpy type numbers */
   const char *signature;        /* of a generalized ufunc, else null */
   const char *doc;
};

/* What the friendly function of the package says is not repeated: each
   ufunc says what it computes, which function of astro wraps it, and how
   it marks a failure. */
static const ufunc_definition ufuncs[] = {
   { "precess", 4, 2, precess_loop, all_double, nullptr,
     "precess(ra, dec, t1, t2) -> (ra, dec), ra in [0, 2 pi).\n\n"
     "The ufunc of astro.precess." },
   { "mean_obliquity", 1, 1, mean_obliquity_loop, all_double, nullptr,
     "mean_obliquity(t) -> radians.\n\nThe ufunc of astro.mean_obliquity." },
   { "ra_dec_to_galactic", 2, 2, to_frame_loop<ra_dec_to_galactic>,
     all_double, nullptr,
     "ra_dec_to_galactic(ra, dec) -> (lon, lat), lon in [0, 2 pi).\n\n"
     "The ufunc of astro.ra_dec_to_galactic." },
   { "galactic_to_ra_dec", 2, 2, from_frame_loop<galactic_to_ra_dec>,
     all_double, nullptr,
     "galactic_to_ra_dec(lon, lat) -> (ra, dec), ra in [0, 2 pi).\n\n"
     "The ufunc of astro.galactic_to_ra_dec." },
   { "ra_dec_to_supergalactic", 2, 2, to_frame_loop<ra_dec_to_supergalactic>,
     all_double, nullptr,
     "ra_dec_to_supergalactic(ra, dec) -> (lon, lat), lon in [0, 2 pi).\n\n"
     "The ufunc of astro.ra_dec_to_supergalactic." },
   { "supergalactic_to_ra_dec", 2, 2,
     from_frame_loop<supergalactic_to_ra_dec>, all_double, nullptr,
     "supergalactic_to_ra_dec(lon, lat) -> (ra, dec), ra in [0, 2 pi).\n\n"
     "The ufunc of astro.supergalactic_to_ra_dec." },
   { "green_sidereal_time", 1, 1, green_sidereal_time_loop, all_double,
     nullptr, "green_sidereal_time(jd) -> radians in [0, 2 pi).\n\n"
     "The ufunc of astro.green_sidereal_time." },
   { "nutation", 1, 2, nutation_loop, all_double, nullptr,
     "nutation(t) -> (dpsi, deps), arc-seconds.\n\n"
     "The ufunc of astro.nutation." },
   { "ra_dec_to_alt_az", 5, 2, ra_dec_to_alt_az_loop, all_double,
     nullptr, "ra_dec_to_alt_az(ra, dec, lon, lat, jd) -> (az, alt), az "
     "from the north in [0, 2 pi).\n\nThe ufunc of astro.ra_dec_to_alt_az." },
   { "alt_az_to_ra_dec", 5, 2, alt_az_to_ra_dec_loop, all_double,
     nullptr, "alt_az_to_ra_dec(az, alt, lon, lat, jd) -> (ra, dec), ra in "
     "[0, 2 pi).\n\nThe ufunc of astro.alt_az_to_ra_dec." },
   { "dmy_to_day", 4, 1, date_loop<int64_t, int32_t, dmy_to_day>, all_int64,
     nullptr,
     "dmy_to_day(day, month, year, calendar) -> day number.\n\n"
     "The ufunc of astro.dmy_to_day.  A date that cannot be converted, or\n"
     "an argument outside 32 bits, gives 0, as the library marks it; 0 is\n"
     "also a day (1 January -4712, Julian): astro.dmy_to_day tells them "
     "apart." },
   { "_is_day_zero", 4, 1, date_loop<npy_bool, bool, is_day_zero>,
     int64_to_bool, nullptr,
     "_is_day_zero(day, month, year, calendar) -> bool.\n\n"
     "The package's own: whether the date converts to the day 0, where\n"
     "the ufunc dmy_to_day gives 0 for it and for a failure alike." },
   { "day_to_dmy", 2, 3, day_to_dmy_loop, all_int64, nullptr,
     "day_to_dmy(n, calendar) -> (day, month, year).\n\n"
     "The ufunc of astro.day_to_dmy.  A day number that cannot be\n"
     "converted, or an argument outside 32 bits, gives day -1, as the\n"
     "library marks it, and month and year 0." },
   { "setup_precession", 2, 1, matrix_loop<setup_precession>,
     all_double, "(),()->(3,3)",
     "setup_precession(t1, t2) -> matrix (..., 3, 3).\n\n"
     "The generalized ufunc of astro.setup_precession." },
   { "setup_ecliptic_precession", 2, 1, matrix_loop<setup_ecliptic_precession>,
     all_double, "(),()->(3,3)",
     "setup_ecliptic_precession(t1, t2) -> matrix (..., 3, 3).\n\n"
     "The generalized ufunc of astro.setup_ecliptic_precession." },
};

/* numpy keeps pointers to a ufunc's loops and data; these live as long as
   the process. */
static PyUFuncGenericFunction loops[sizeof(ufuncs) / sizeof(ufuncs[0])][1];
static void *no_data[1] = { nullptr };

static int add_ufuncs(PyObject *module)
{
   for (size_t k = 0; k < sizeof(ufuncs) / sizeof(ufuncs[0]); k++)
   {
      const ufunc_definition &u = ufuncs[k];

      loops[k][0] = u.loop;
      PyObject *f = PyUFunc_FromFuncAndDataAndSignature(
            loops[k], no_data, (char *)u.types, 1, u.nin, u.nout,
            PyUFunc_None, u.name, u.doc, 0, u.signature);

      if (f == nullptr || PyModule_AddObject(module, u.name, f) < 0)
      {
         Py_XDECREF(f);
         return -1;
      }
   }
   return 0;
}

/* ---------------------------------------------------------------------
   Text over arrays
   --------------------------------------------------------------------- */

/* The arrays of one broadcast: inputs given, outputs allocated in C
   order with the broadcast shape. */
class broadcast
{
public:
   /* Inputs of exactly the types given (the package converts them);
      output k of descr out_descr[k], whose reference is stolen. */
   broadcast(std::initializer_list<PyArrayObject *> inputs,
             std::initializer_list<PyArray_Descr *> out_descr)
   {
      enum { most = 4 };            /* operands of any function here */
      PyArrayObject *op[most];
      npy_uint32 flags[most];
      PyArray_Descr *dtypes[most];
      int n = 0;

      for (PyArrayObject *in : inputs)
      {
         op[n] = in;
         flags[n] = NPY_ITER_READONLY;
         dtypes[n++] = nullptr;
      }
      for (PyArray_Descr *d : out_descr)
      {
         op[n] = nullptr;
         flags[n] = NPY_ITER_WRITEONLY | NPY_ITER_ALLOCATE;
         dtypes[n++] = d;
      }
      iter = NpyIter_MultiNew(n, op, NPY_ITER_EXTERNAL_LOOP
                              | NPY_ITER_ZEROSIZE_OK, NPY_CORDER,
                              NPY_NO_CASTING, flags, dtypes);
      for (PyArray_Descr *d : out_descr)
         Py_DECREF(d);
   }
   ~broadcast()
   {
      if (iter)
         NpyIter_Deallocate(iter);
   }
   broadcast(const broadcast &) = delete;
   broadcast &operator=(const broadcast &) = delete;

   bool ok() const { return iter != nullptr; }

   /* Calls element(pointers) at each element, with the GIL released.
      Where use_installed says so, holds the lock of the installed state
      meanwhile, taken and let go with the GIL released (a thread that
      holds the GIL may be waiting for the lock), and first asks
      still_fits(), under the lock, whether what was read of that state
      before still holds; returns false, having done nothing, if not. */
   template <typename Element, typename Check>
   bool for_each(Element element, bool use_installed, Check still_fits)
   {
      if (NpyIter_GetIterSize(iter) == 0)
         return true;
      NpyIter_IterNextFunc *next = NpyIter_GetIterNext(iter, nullptr);
      char **data = NpyIter_GetDataPtrArray(iter);
      const npy_intp *strides = NpyIter_GetInnerStrideArray(iter);
      const npy_intp *size = NpyIter_GetInnerLoopSizePtr(iter);
      const int n = NpyIter_GetNOp(iter);
      bool fits = true;

      without_gil([&] {
         reader_lock reader;

         if (use_installed)
         {
            reader = reader_lock(installed.lock);
            fits = still_fits();
         }
         if (fits)
            do
            {
               std::vector<char *> at(data, data + n);

               for (npy_intp i = 0; i < *size; i++)
               {
                  element(at.data());
                  for (int k = 0; k < n; k++)
                     at[k] += strides[k];
               }
            } while (next(iter));
      });
      return fits;
   }

   template <typename Element>
   void for_each(Element element)
   {
      for_each(element, false, [] { return true; });
   }

   /* Output k, a new reference. */
   PyObject *output(int k)
   {
      PyArrayObject *a = NpyIter_GetOperandArray(iter)[k];

      Py_INCREF(a);
      return (PyObject *)a;
   }

private:
   NpyIter *iter = nullptr;
};

static PyArray_Descr *unicode_descr(int characters)
{
   PyArray_Descr *d = PyArray_DescrNewFromType(NPY_UNICODE);

   if (d)
      d->elsize = 4 * characters;
   return d;
}

/* Writes UTF-8 text into a numpy str element of `characters` UCS4 code
   points, the rest zero.  The text is valid UTF-8: it is made of the
   library's ASCII and the names installed from Python str. */
static void put_text(char *element, int characters, const char *text)
{
   uint32_t *out = (uint32_t *)element;
   const unsigned char *s = (const unsigned char *)text;
   int k = 0;

   while (*s && k < characters)
   {
      uint32_t c = *s++;
      const int more = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;

      if (more)
         c &= 0x3Fu >> more;
      for (int i = 0; i < more && *s; i++)
         c = (c << 6) | (*s++ & 0x3Fu);
      out[k++] = c;
   }
   while (k < characters)
      out[k++] = 0;
}

/* Why full_ctime could not write an element (text_failure.h); the
   package says it. */
static text_failure format_text(char *buffer, double t, int64_t format64)
{
   if (!fits_32_bits(format64))
      return TEXT_FORMAT_TOO_WIDE;
   return full_ctime_checked(buffer, t, (int32_t)format64);
}

/* _text_room() -> the width of the texts _full_ctime writes now. */
static PyObject *py_text_room(PyObject *, PyObject *)
{
   int room;

   without_gil([&] {
      reader_lock reader(installed.lock);

      room = full_ctime_room();
   });
   return PyLong_FromLong(room);
}

/* An argument the package has checked, as an array of numpy type
   `type`: a new reference, or null with an exception set. */
static PyArrayObject *as_array(PyObject *value, int type)
{
   return (PyArrayObject *)PyArray_FROM_OTF(value, type, NPY_ARRAY_ALIGNED);
}

/* The arrays of a call's arguments, released when the call returns. */
struct owned_arrays
{
   PyArrayObject *a[2] = { nullptr, nullptr };

   ~owned_arrays()
   {
      Py_XDECREF(a[0]);
      Py_XDECREF(a[1]);
   }
};

/* The text of one Python float and int, and its text_failure, without
   numpy: a date formatted in a Python loop costs what the library's call
   costs. */
static PyObject *full_ctime_of_numbers(PyObject *jd_value,
                                       PyObject *format_value)
{
   const double t = PyFloat_AsDouble(jd_value);
   int overflow;
   const long long format = PyLong_AsLongLongAndOverflow(format_value,
                                                         &overflow);

   if ((t == -1. || format == -1) && PyErr_Occurred())
      return nullptr;
   std::vector<char> buffer;
   text_failure failure;

   without_gil([&] {
      reader_lock reader(installed.lock);

      buffer.resize(full_ctime_room());
      failure = overflow ? TEXT_FORMAT_TOO_WIDE
                         : format_text(buffer.data(), t, format);
   });
   return Py_BuildValue("(si)", failure == TEXT_WRITTEN ? buffer.data() : "",
                        (int)failure);
}

/* _full_ctime(jd, format) -> (text, failure): jd and format, numbers or
   arrays, broadcast; failure an int8 array of text_failure, or for a
   Python float and int a str and an int. */
static PyObject *py_full_ctime(PyObject *, PyObject *args)
{
   PyObject *jd_value, *format_value;
   owned_arrays arrays;

   if (!PyArg_ParseTuple(args, "OO", &jd_value, &format_value))
      return nullptr;
   if (PyFloat_Check(jd_value) && PyLong_Check(format_value))
      return full_ctime_of_numbers(jd_value, format_value);
   if (!(arrays.a[0] = as_array(jd_value, NPY_DOUBLE))
       || !(arrays.a[1] = as_array(format_value, NPY_INT64)))
      return nullptr;
   PyArrayObject *jd = arrays.a[0], *format = arrays.a[1];
   /* The text array's width comes from the names; should a longer weekday
      name be installed before the loop holds the lock, start again. */
   for (;;)
   {
      int room;

      without_gil([&] {
         reader_lock reader(installed.lock);

         room = full_ctime_room();
      });
      broadcast b({ jd, format }, { unicode_descr(room),
                                    PyArray_DescrFromType(NPY_INT8) });
      std::vector<char> buffer(room);

      if (!b.ok())
         return nullptr;
      const bool written = b.for_each([room, &buffer](char **at) {
         const text_failure failure = format_text(buffer.data(),
                                                  *(const double *)at[0],
                                                  *(const int64_t *)at[1]);

         put_text(at[2], room, failure == TEXT_WRITTEN ? buffer.data() : "");
         *(int8_t *)at[3] = (int8_t)failure;
      }, true, [room] { return full_ctime_room() <= room; });

      if (written)
         return Py_BuildValue("(NN)", b.output(2), b.output(3));
   }
}

/* _make_var_desig(n) -> text: n an integer or an array of them; "" where
   n is outside 1 to 9999. */
static PyObject *py_make_var_desig(PyObject *, PyObject *args)
{
   PyObject *value;
   owned_arrays arrays;

   if (!PyArg_ParseTuple(args, "O", &value))
      return nullptr;
   enum { longest = 5 };        /* V9999 */
   if (PyLong_Check(value))      /* one number, without numpy */
   {
      int overflow;
      const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
      char desig[longest + 1] = "";

      if (number == -1 && PyErr_Occurred())
         return nullptr;
      if (!overflow && number >= 1 && number <= 9999)
         make_var_desig(desig, (int)number);
      return PyUnicode_FromString(desig);
   }
   if (!(arrays.a[0] = as_array(value, NPY_INT64)))
      return nullptr;
   PyArrayObject *n = arrays.a[0];
   broadcast b({ n }, { unicode_descr(longest) });

   if (!b.ok())
      return nullptr;
   b.for_each([](char **at) {
      const int64_t number = *(const int64_t *)at[0];
      char desig[longest + 1] = "";

      if (number >= 1 && number <= 9999)
         make_var_desig(desig, (int)number);
      put_text(at[1], longest, desig);
   });
   return b.output(1);
}

/* _decipher_var_desig(text) -> n: text a str or an array of str; -1
   where the library reads no designation, or the text holds a NUL, up to
   which the library would read. */
static PyObject *py_decipher_var_desig(PyObject *, PyObject *args)
{
   PyObject *value;
   owned_arrays arrays;

   if (!PyArg_ParseTuple(args, "O", &value))
      return nullptr;
   if (PyUnicode_Check(value))       /* one str, without numpy */
   {
      Py_ssize_t size;
      const char *utf8 = PyUnicode_AsUTF8AndSize(value, &size);

      if (utf8 == nullptr)
         return nullptr;
      const bool nul = strlen(utf8) != (size_t)size;

      return PyLong_FromLong(nul ? -1 : decipher_var_desig(utf8));
   }
   if (!(arrays.a[0] = (PyArrayObject *)PyArray_FROM_OF(value,
                                                        NPY_ARRAY_ALIGNED)))
      return nullptr;
   PyArrayObject *text = arrays.a[0];

   if (PyArray_TYPE(text) != NPY_UNICODE)
   {
      PyErr_SetString(PyExc_TypeError, "_decipher_var_desig(): text must be"
                                       " an array of str");
      return nullptr;
   }
   const int characters = PyArray_ITEMSIZE(text) / 4;
   broadcast b({ text }, { PyArray_DescrFromType(NPY_INT64) });

   if (!b.ok())
      return nullptr;
   b.for_each([characters](char **at) {
      const uint32_t *c = (const uint32_t *)at[0];
      int length = characters;
      std::string utf8;
      bool nul = false;

      while (length > 0 && c[length - 1] == 0)   /* numpy's padding */
         length--;
      for (int k = 0; k < length; k++)
      {
         const uint32_t u = c[k];

         nul |= (u == 0);
         if (u < 0x80)
            utf8 += (char)u;
         else if (u < 0x800)
            utf8 += { (char)(0xC0 | u >> 6), (char)(0x80 | (u & 0x3F)) };
         else if (u < 0x10000)
            utf8 += { (char)(0xE0 | u >> 12), (char)(0x80 | (u >> 6 & 0x3F)),
                      (char)(0x80 | (u & 0x3F)) };
         else
            utf8 += { (char)(0xF0 | u >> 18), (char)(0x80 | (u >> 12 & 0x3F)),
                      (char)(0x80 | (u >> 6 & 0x3F)),
                      (char)(0x80 | (u & 0x3F)) };
      }
      *(int64_t *)at[1] = nul ? -1 : decipher_var_desig(utf8.c_str());
   });
   return b.output(1);
}

/* ---------------------------------------------------------------------
   The installed state
   --------------------------------------------------------------------- */

/* _set_chinese_calendar_data(table): installs a copy of a bytes object
   the package has checked, or with None removes the table. */
static PyObject *py_set_chinese_calendar_data(PyObject *, PyObject *args)
{
   PyObject *table;

   if (!PyArg_ParseTuple(args, "O", &table))
      return nullptr;
   const bool install = table != Py_None;

   if (install && !PyBytes_Check(table))
   {
      PyErr_SetString(PyExc_TypeError, "_set_chinese_calendar_data(): table"
                                       " must be bytes or None");
      return nullptr;
   }
   std::string copy;

   if (install)
      copy.assign(PyBytes_AS_STRING(table), (size_t)PyBytes_GET_SIZE(table));
   without_gil([&] {
      writer_lock writer(installed.lock);

      installed.chinese_table.swap(copy);
      set_chinese_calendar_data(install ? installed.chinese_table.data()
                                        : nullptr);
   });
   Py_RETURN_NONE;
}

/* _chinese_table_years(header): the count of years in a table's header,
   which the package has checked is long enough. */
static PyObject *py_chinese_table_years(PyObject *, PyObject *args)
{
   Py_buffer header;

   if (!PyArg_ParseTuple(args, "y*", &header))
      return nullptr;
   PyObject *years = header.len >= chinese_table_header_bytes
                     ? PyLong_FromLong(chinese_table_years(header.buf))
                     : nullptr;

   if (years == nullptr && !PyErr_Occurred())
      PyErr_SetString(PyExc_ValueError, "_chinese_table_years(): no header");
   PyBuffer_Release(&header);
   return years;
}

static PyObject *py_chinese_table_installed(PyObject *, PyObject *)
{
   bool installed_now;

   without_gil([&] {
      reader_lock reader(installed.lock);

      installed_now = !installed.chinese_table.empty();
   });
   return PyBool_FromLong(installed_now);
}

static PyObject *py_get_chinese_intercalary_month(PyObject *, PyObject *)
{
   return PyLong_FromLong(get_chinese_intercalary_month());
}

/* Reads the name in a slot, after installing a copy of name there unless
   it is None (the package has checked it); returns the name now in the
   slot, None for an empty one.  slot(text) is the library's function. */
template <typename Slot>
static PyObject *name_slot(std::string &copy, PyObject *name, Slot slot)
{
   const bool install = name != Py_None;
   std::string text;

   if (install)
   {
      Py_ssize_t size;
      const char *utf8 = PyUnicode_AsUTF8AndSize(name, &size);

      if (utf8 == nullptr)
         return nullptr;
      text.assign(utf8, (size_t)size);
   }
   bool empty;
   std::string now;

   without_gil([&] {
      writer_lock writer(installed.lock);

      if (install)
      {
         copy.swap(text);
         slot(copy.c_str());
      }
      const char *in_slot = slot(nullptr);

      empty = (in_slot == nullptr);
      if (!empty)
         now = in_slot;
   });
   if (empty)
      Py_RETURN_NONE;
   return PyUnicode_DecodeUTF8(now.data(), (Py_ssize_t)now.size(), "strict");
}

/* _set_month_name(month, name), month 1 to 13 (the package checks). */
static PyObject *py_set_month_name(PyObject *, PyObject *args)
{
   int month;
   PyObject *name;

   if (!PyArg_ParseTuple(args, "iO", &month, &name))
      return nullptr;
   return name_slot(installed.month_names[month - 1], name,
                    [month](const char *text) {
      return set_month_name(month, text);
   });
}

/* _set_day_of_week_name(day_of_week, name), 0 to 6 (the package checks). */
static PyObject *py_set_day_of_week_name(PyObject *, PyObject *args)
{
   int day_of_week;
   PyObject *name;

   if (!PyArg_ParseTuple(args, "iO", &day_of_week, &name))
      return nullptr;
   return name_slot(installed.weekday_names[day_of_week], name,
                    [day_of_week](const char *text) {
      return set_day_of_week_name(day_of_week, text);
   });
}

/* ---------------------------------------------------------------------
   The module
   --------------------------------------------------------------------- */

/* A named constant of the header. */
struct named_constant
{
   const char *name;
   int value;
};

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

/* A tuple of (name, value) pairs, from which the package makes an enum. */
template <size_t N>
static PyObject *pairs(const named_constant (&members)[N])
{
   PyObject *t = PyTuple_New(N);

   for (size_t k = 0; t && k < N; k++)
      PyTuple_SET_ITEM(t, k, Py_BuildValue("(si)", members[k].name,
                                           members[k].value));
   return t;
}

/* The members of astro.Calendar, (identifier, code) pairs from the one
   table of calendar names; also what error messages call the calendars. */
static PyObject *calendar_pairs(void)
{
   PyObject *t = PyTuple_New(CALENDAR_COUNT);

   for (int code = 0; t && code < CALENDAR_COUNT; code++)
      PyTuple_SET_ITEM(t, code, Py_BuildValue("(si)",
                                              calendars[code].identifier,
                                              code));
   return t;
}

static PyMethodDef functions[] = {
   { "_full_ctime", py_full_ctime, METH_VARARGS, nullptr },
   { "_text_room", py_text_room, METH_NOARGS, nullptr },
   { "_make_var_desig", py_make_var_desig, METH_VARARGS, nullptr },
   { "_decipher_var_desig", py_decipher_var_desig, METH_VARARGS, nullptr },
   { "_set_chinese_calendar_data", py_set_chinese_calendar_data,
     METH_VARARGS, nullptr },
   { "_chinese_table_years", py_chinese_table_years, METH_VARARGS, nullptr },
   { "_chinese_table_installed", py_chinese_table_installed, METH_NOARGS,
     nullptr },
   { "_get_chinese_intercalary_month", py_get_chinese_intercalary_month,
     METH_NOARGS, nullptr },
   { "_set_month_name", py_set_month_name, METH_VARARGS, nullptr },
   { "_set_day_of_week_name", py_set_day_of_week_name, METH_VARARGS,
     nullptr },
   { nullptr, nullptr, 0, nullptr }
};

static struct PyModuleDef module_definition = {
   PyModuleDef_HEAD_INIT, "astro.ufunc",
   "The functions of astro as numpy ufuncs.\n\n"
   "Each takes numbers or arrays, broadcasts them, and takes out=, where=,\n"
   "dtype= and casting= as numpy's own ufuncs do.  Where a conversion\n"
   "fails, the ufunc marks the element as its docstring says instead of\n"
   "raising; the functions of astro that wrap them raise, and document\n"
   "each one.",
   -1, functions, nullptr, nullptr, nullptr, nullptr
};

PyMODINIT_FUNC PyInit_ufunc(void)
{
   import_array();
   import_umath();
   PyObject *m = PyModule_Create(&module_definition);

   if (m == nullptr)
      return nullptr;
   if (add_ufuncs(m) < 0
       || PyModule_AddObject(m, "_calendars", calendar_pairs()) < 0
       || PyModule_AddObject(m, "_full_ctime_flags", pairs(full_ctime_flags))
          < 0
       || PyModule_AddIntConstant(m, "_chinese_table_header_bytes",
                                  chinese_table_header_bytes) < 0
       || PyModule_AddIntConstant(m, "_chinese_table_year_bytes",
                                  chinese_table_year_bytes) < 0
       || PyModule_AddStringConstant(m, "_version", ASTRO_VERSION) < 0)
   {
      Py_DECREF(m);
      return nullptr;
   }
   return m;
}
