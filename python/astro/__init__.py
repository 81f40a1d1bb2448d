"""Positional astronomy and calendars over numpy arrays.

The astro library for Python: IAU 1976 precession, the mean obliquity and
ecliptic precession, galactic and supergalactic coordinates, sidereal
time, nutation, horizon coordinates, variable-star designations, the
calendars of Calendar and date text.  Every number is the C library's, bit for bit;
what this package adds is the Python face: the conventions and ranges
below, results returned rather than written, exceptions rather than
marked failures.  Each function names the C function it wraps; astro.h,
installed with the library, describes the models and their limits.

Conventions
    Angles are radians.  Right ascension has its ordinary sign, counted
    eastward, and is returned in [0, 2 pi), as every longitude and the
    sidereal time are.  Every pair has longitude (or right ascension)
    first, latitude (or declination) second.  Azimuths run from the north
    through east.  Julian Days (jd) are floats, 2451545.0 being J2000.0;
    epochs of precession are years, 2000.0 being J2000.0; t is Julian
    centuries from J2000.0, (jd - 2451545) / 36525.  A site is its east
    longitude and geographic latitude.

Arrays
    Every argument may be a number or an array; arrays broadcast as
    numpy's ufuncs broadcast them, without copies, and the loops run in C
    with the GIL released.  Numbers in give Python numbers out.  A dask
    array in gives lazy dask arrays out, computed block by block; an
    xarray DataArray keeps its dims and coordinates; a masked array keeps
    its mask, and a masked element never raises.  The ufuncs themselves,
    with out=, where=, dtype= and casting=, are in astro.ufunc.

Errors
    TypeError      text, None, complex numbers or other objects where
                   numbers belong; a float, even 2.0, where an integer
                   belongs; a missing or unknown argument.
    OverflowError  an integer outside 32 bits, naming it and, in an
                   array, its index.
    ValueError     what its calendar cannot convert, an unknown calendar
                   code or format word, an unknown designation, a name
                   slot outside its range, a malformed Chinese table,
                   arguments that do not broadcast; in an array call, the
                   index of the first failing element.
    NaN and infinite arguments give NaN in the numeric functions;
    full_ctime refuses them.

Threads and processes
    Conversions run on several threads at once, each with the library's
    caches of its own thread.  Installing a Chinese table or a name waits
    for the conversions that read them and is never seen half done.  The
    functions and the enums pickle by reference, so multiprocessing, dask
    and dask.distributed send them to other processes; a process started
    afresh (spawn, a distributed worker) has the built-in names and no
    Chinese table until it installs one.
"""

import enum

import numpy as np

from . import ufunc
from ._vectorised import (Output, apply, calendar_failure, element,
                          first_failure, integer_argument, overflow,
                          real_argument, text_argument, where)

__version__ = ufunc._version

__all__ = [
    "Calendar", "FullCtime", "dmy_to_day", "day_to_dmy",
    "set_chinese_calendar_data", "get_chinese_intercalary_month",
    "full_ctime", "set_month_name", "set_day_of_week_name",
    "setup_precession", "precess", "mean_obliquity",
    "setup_ecliptic_precession", "ra_dec_to_galactic", "galactic_to_ra_dec",
    "ra_dec_to_supergalactic", "supergalactic_to_ra_dec",
    "green_sidereal_time", "nutation", "ra_dec_to_alt_az", "alt_az_to_ra_dec",
    "make_var_desig", "decipher_var_desig", "ufunc",
]

Calendar = enum.IntEnum("Calendar", ufunc._calendars, module=__name__)
Calendar.__doc__ = """The calendar codes (astro.h: CALENDAR_*).

Dates are (day, month, year): day from 1; month its position in the year,
1 to 13, whatever the calendar calls it (HEBREW month 7 is the second
Adar, absent in common years; REVOLUTIONARY month 13 holds the
complementary days; a CHINESE intercalary month has a position of its
own); years astronomical in every calendar.  A day number is the Julian
Day number of a civil day: a JD t falls on day floor(t + 0.5).  Each
calendar's years are those its days have 32-bit day numbers for (astro.h
lists them); CHINESE has the years of the installed table.
"""

FullCtime = enum.IntFlag("FullCtime", ufunc._full_ctime_flags,
                         module=__name__)
FullCtime.__doc__ = """The format word of full_ctime (astro.h: FULL_CTIME_*).

format = calendar code + 16 * p + kind + flags: p (0 to 15) the decimals
of the last field, the kind what is written (KIND_HMS, KIND_HM, KIND_H,
KIND_DATE, KIND_DECIMAL_YEAR, KIND_JD, KIND_MJD), the flags how (ZERO_PAD,
YEAR_LEADS, MONTH_NUMBER, WEEKDAY_LEADS ...).
"""

_REAL = Output(np.float64)
_INTEGER = Output(np.int64)
_MATRIX = Output(np.float64, (3, 3), ("row", "column"))
# full_ctime's width comes from the weekday names installed when it runs.
_TEXT = Output(lambda: f"U{ufunc._text_room()}")
_DESIGNATION = Output("U5")                   # V9999


def _numeric(ufunc_, function, names, args, outputs):
    """A function that cannot fail: its real arguments, checked here, to
    one ufunc."""
    arrays = tuple(real_argument(a, function, n) for a, n in zip(args, names))

    def kernel(*values, valid=None, origin=None):
        results = ufunc_(*values)
        return results if isinstance(results, tuple) else (results,)

    return apply(kernel, arrays, outputs)


# ---------------------------------------------------------------------------
# Calendars

def dmy_to_day(day, month, year, calendar):
    """Day number of the date day, month, year in a calendar.

    day, month, year: integers; month the month's position in its year,
        year astronomical (see Calendar).
    calendar: a code of Calendar.
    Returns the day number, an int64 (0 is 1 January -4712, Julian).

    Neither day nor month is checked against the year: day 32 of month 1
    is day 1 of month 2, day 0 the last of the month before.

    Raises ValueError where the calendar cannot convert the date (a year
    outside its range, CHINESE without a table or outside it, a month
    above 13, a day number outside 32 bits) or the code is unknown;
    OverflowError for an argument outside 32 bits.
    Wraps dmy_to_day (astro.h), which returns 0 on failure; this tells a
    failure from the day 0 by the day after it.
    """
    function = "dmy_to_day"
    names = ("day", "month", "year", "calendar")
    arrays = tuple(integer_argument(a, function, n)
                   for a, n in zip((day, month, year, calendar), names))

    def kernel(*values, valid=None, origin=None):
        n = ufunc.dmy_to_day(*values)
        if first_failure(n == 0, valid, origin) is None:
            return (n,)
        zero = n == 0
        day_zero = ufunc._is_day_zero(*values, where=zero,
                                      out=np.zeros(np.shape(n), bool))
        failure = first_failure(zero & ~day_zero, valid, origin)
        if failure is not None:
            local, index = failure
            overflow(function, zip(names, values), origin)
            d, m, y, c = element(values, np.shape(n), local)
            raise ValueError(where(calendar_failure(
                function, f"day {d}, month {m}, year {y}", c), index))
        return (n,)

    return apply(kernel, arrays, (_INTEGER,))


def day_to_dmy(n, calendar):
    """Date of day number n in a calendar.

    n: a day number (see dmy_to_day); calendar: a code of Calendar.
    Returns (day, month, year), int64: day from 1, month 1 to 13, its
    position in the year (see Calendar), year astronomical.
    JULIAN_GREGORIAN gives Julian dates up to 2299160 (4 October 1582),
    Gregorian ones from 2299161 (15 October 1582).

    Raises ValueError where n is outside the calendar's range, CHINESE has
    no table or n is outside its years or in a gap between two, or the
    code is unknown; OverflowError for an argument outside 32 bits.
    Wraps day_to_dmy (astro.h).
    """
    function = "day_to_dmy"
    names = ("n", "calendar")
    arrays = (integer_argument(n, function, "n"),
              integer_argument(calendar, function, "calendar"))

    def kernel(*values, valid=None, origin=None):
        results = ufunc.day_to_dmy(*values)
        failure = first_failure(results[0] == -1, valid, origin)
        if failure is not None:
            local, index = failure
            overflow(function, zip(names, values), origin)
            number, code = element(values, np.shape(results[0]), local)
            raise ValueError(where(calendar_failure(
                function, f"day number {number}", code), index))
        return results

    return apply(kernel, arrays, (_INTEGER,) * 3)


def set_chinese_calendar_data(table):
    """Installs the table of the CHINESE calendar, or with None removes it.

    table: a bytes-like object (bytes, bytearray, memoryview ...) of
        4 + 3 * count bytes, count (0 to 32767) the 16-bit little-endian
        signed number at its start; the layout is set_chinese_calendar_data's
        in astro.h.  The package keeps its own copy: the caller may drop
        or change the object.  Each process installs its own.

    Raises ValueError for a table shorter than 4 bytes, a negative count,
    or fewer bytes than the count needs; TypeError for anything else
    than a bytes-like object or None.
    Wraps set_chinese_calendar_data (astro.h).
    """
    function = "set_chinese_calendar_data"
    if table is None:
        ufunc._set_chinese_calendar_data(None)
        return
    try:
        data = bytes(memoryview(table))
    except TypeError:
        raise TypeError(f"{function}(): table must be a bytes-like object "
                        f"or None, not {type(table).__name__}") from None
    header = ufunc._chinese_table_header_bytes
    per_year = ufunc._chinese_table_year_bytes
    if len(data) < header:
        raise ValueError(f"{function}(): a table of {len(data)} bytes has no "
                         f"{header}-byte header")
    count = ufunc._chinese_table_years(data)
    if count < 0:
        raise ValueError(f"{function}(): the header counts {count} years; a "
                         "table holds 0 to 32767")
    if len(data) < header + per_year * count:
        raise ValueError(f"{function}(): the header counts {count} years, "
                         f"which take {header} + {per_year} x {count} = "
                         f"{header + per_year * count} bytes, but the table "
                         f"has {len(data)}")
    ufunc._set_chinese_calendar_data(data)


def get_chinese_intercalary_month():
    """The position (1 to 13) of the intercalary month of the last CHINESE
    year this thread read from the table, or 0 if it has none (or none
    was read yet).

    After day_to_dmy with CHINESE that is the year of the last date found;
    after dmy_to_day the last year given.  A failed conversion may have
    read other years.
    Wraps get_chinese_intercalary_month (astro.h).
    """
    return ufunc._get_chinese_intercalary_month()


# ---------------------------------------------------------------------------
# Date and time text, designations

_TEXT_FAILURES = {
    1: lambda jd, f: f"JD {jd!r} is not a finite number",
    2: lambda jd, f: (f"format {f} names the unknown calendar code "
                      f"{f & FullCtime.CALENDAR_MASK} in its bits 0 to 3 "
                      f"(astro.Calendar has 0 to {max(Calendar)})"),
    3: lambda jd, f: f"format {f} has the undefined kind 0x700",
    5: lambda jd, f: (f"JD {jd!r} has no 32-bit day number"
                      if f & FullCtime.KIND_MASK <= FullCtime.KIND_DATE
                      else f"JD {jd!r} would take more than 39 characters"),
}
_NO_DATE = 4                    # the calendar has no date for the JD
_FORMAT_OUTSIDE_32_BITS = 6


def full_ctime(jd, format=0):
    """The text of Julian Day jd as the format word says (see FullCtime),
    a str, or an array of str for arrays in.

    For JD 2451545.0: format 0 gives " 1 Jan 2000 12:00:00",
    Calendar.HEBREW | FullCtime.KIND_DATE "23 Apr 5760" (the month names
    are the installed ones, by position), FullCtime.KIND_MJD + 5 * 16
    "MJD 51544.50000".  The rounding and every field: full_ctime in
    astro.h.

    Raises ValueError for a JD that is NaN or infinite; a format whose
    calendar code is unknown, or whose kind is 0x700; a date its calendar
    cannot give, where the date is shown; a date kind whose day number is
    outside 32 bits; a JD, MJD or decimal-year text longer than 39
    characters; OverflowError for a format outside 32 bits.
    Wraps full_ctime (astro.h), which writes question marks or nothing
    where this raises.
    """
    function = "full_ctime"
    arrays = (real_argument(jd, function, "jd"),
              integer_argument(format, function, "format"))

    def kernel(jd, format, valid=None, origin=None):
        texts, failures = ufunc._full_ctime(jd, format)
        failure = first_failure(failures != 0, valid, origin)
        if failure is not None:
            local, index = failure
            code = int(np.asarray(failures)[local])
            t, f = element((jd, format), np.shape(failures), local)
            t, f = float(t), int(f)
            if code == _FORMAT_OUTSIDE_32_BITS:
                overflow(function, (("format", format),), origin)
            if code == _NO_DATE:
                message = calendar_failure(function, f"the date of JD {t!r}",
                                           f & FullCtime.CALENDAR_MASK)
            else:
                message = f"{function}(): " + _TEXT_FAILURES[code](t, f)
            raise ValueError(where(message, index))
        return (texts,)

    return apply(kernel, arrays, (_TEXT,))


def set_month_name(month, name=None):
    """Reads or replaces the name of month 1 to 13 that full_ctime shows.

    Installs a copy of name unless it is None; returns the name now in the
    slot, or None for an empty slot.  Slots 1 to 12 start as "Jan" ...
    "Dec"; slot 13 is empty until a name is installed.  full_ctime shows
    three bytes of a month name, so it must be ASCII.  No call restores a
    built-in name: keep the one returned before replacing it.

    Raises ValueError for a month outside 1 to 13, a name that is not
    ASCII or holds a NUL; TypeError for a name that is not str or None.
    Wraps set_month_name (astro.h).
    """
    function = "set_month_name"
    month = _slot(month, 1, 13, function, "month")
    if name is not None:
        _check_name(name, function)
        if not name.isascii():
            raise ValueError(f"{function}(): {name!r} is not ASCII: "
                             "full_ctime shows the first three bytes of a "
                             "month name, which could cut a character")
    return ufunc._set_month_name(month, name)


def set_day_of_week_name(day_of_week, name=None):
    """Reads or replaces the name of weekday 0 (Sunday) to 6 that
    full_ctime shows.

    Installs a copy of name unless it is None; returns the name now in the
    slot.  The slots start as "Sun" ... "Sat".  full_ctime shows a
    weekday name whole, so it may be any text without a NUL.

    Raises ValueError for a day_of_week outside 0 to 6, a name that holds
    a NUL; TypeError for a name that is not str or None.
    Wraps set_day_of_week_name (astro.h).
    """
    function = "set_day_of_week_name"
    day_of_week = _slot(day_of_week, 0, 6, function, "day_of_week")
    if name is not None:
        _check_name(name, function)
    return ufunc._set_day_of_week_name(day_of_week, name)


def _slot(value, low, high, function, name):
    number = integer_argument(value, function, name)
    if np.ndim(number) != 0:
        raise TypeError(f"{function}(): {name} must be one integer, not an "
                        "array")
    number = int(number)
    if not low <= number <= high:
        raise ValueError(f"{function}(): {name} {number} is not {low} to "
                         f"{high}")
    return number


def _check_name(name, function):
    if not isinstance(name, str):
        raise TypeError(f"{function}(): name must be str or None, not "
                        f"{type(name).__name__}")
    if "\0" in name:
        raise ValueError(f"{function}(): name holds a NUL character")


def make_var_desig(n):
    """The variable-star designation of sequence number n, 1 to 9999,
    within its constellation: R to Z, RR to ZZ, AA to QZ without J, then
    V335 to V9999.  A str, or an array of str for arrays in.

    Raises ValueError for n outside 1 to 9999; OverflowError for n
    outside 32 bits.
    Wraps make_var_desig (astro.h).
    """
    function = "make_var_desig"
    number = integer_argument(n, function, "n")

    def kernel(n, valid=None, origin=None):
        desig = ufunc._make_var_desig(n)
        failure = first_failure(desig == "", valid, origin)
        if failure is not None:
            local, index = failure
            overflow(function, (("n", n),), origin)
            value, = element((n,), np.shape(desig), local)
            raise ValueError(where(f"{function}(): {value} has no "
                                   "designation (1 to 9999 have)", index))
        return (desig,)

    return apply(kernel, (number,), (_DESIGNATION,))


def decipher_var_desig(text):
    """The sequence number of a variable-star designation (see
    make_var_desig), an int, or an int64 array for arrays in.

    Letters in either case; anything after a space is ignored ("RR Lyr"
    gives 10); the other forms the library reads: decipher_var_desig in
    astro.h.

    Raises ValueError for text that is not a designation or reads as a
    number below 1; TypeError for text that is not str.
    Wraps decipher_var_desig (astro.h).
    """
    function = "decipher_var_desig"
    desig = text_argument(text, function, "text")

    def kernel(desig, valid=None, origin=None):
        n = ufunc._decipher_var_desig(desig)
        failure = first_failure(n < 1, valid, origin)
        if failure is not None:
            local, index = failure
            value, = element((desig,), np.shape(n), local)
            raise ValueError(where(f"{function}(): {str(value)!r} is not a "
                                   "variable-star designation", index))
        return (n,)

    return apply(kernel, (desig,), (_INTEGER,))


# ---------------------------------------------------------------------------
# Precession and frames

def setup_precession(t1, t2):
    """The 3x3 matrix m that takes a direction referred to the mean equator
    and equinox of epoch t1 to epoch t2 (years): v2 = m @ v1, x toward the
    equinox, z toward the pole.  Arrays of epochs give (..., 3, 3).

    Wraps setup_precession (astro.h): IAU 1976.
    """
    return _numeric(ufunc.setup_precession, "setup_precession",
                          ("t1", "t2"), (t1, t2), (_MATRIX,))


def setup_ecliptic_precession(t1, t2):
    """The 3x3 matrix m that takes rectangular ecliptic coordinates of the
    mean ecliptic and equinox of epoch t1 to those of epoch t2 (years):
    v2 = m @ v1, z toward the ecliptic pole.  Arrays of epochs give
    (..., 3, 3).

    Wraps setup_ecliptic_precession (astro.h).
    """
    return _numeric(ufunc.setup_ecliptic_precession,
                          "setup_ecliptic_precession", ("t1", "t2"),
                          (t1, t2), (_MATRIX,))


def precess(ra, dec, t1, t2):
    """(ra, dec) of a position precessed from epoch t1 to epoch t2 (years);
    ra in [0, 2 pi).

    Wraps precess_pt (astro.h), whose right ascension is negated:
    IAU 1976 precession.
    """
    return _numeric(ufunc.precess, "precess", ("ra", "dec", "t1", "t2"),
                          (ra, dec, t1, t2), (_REAL, _REAL))


def mean_obliquity(t):
    """Mean obliquity of the ecliptic, radians, at t Julian centuries from
    J2000.0.

    Wraps mean_obliquity (astro.h): Laskar's series, for |t| <= 100.
    """
    return _numeric(ufunc.mean_obliquity, "mean_obliquity", ("t",),
                          (t,), (_REAL,))


def ra_dec_to_galactic(ra, dec):
    """(lon, lat): galactic longitude in [0, 2 pi) and latitude of a J2000
    position.

    Wraps ra_dec_to_galactic (astro.h), which returns latitude first.
    """
    return _numeric(ufunc.ra_dec_to_galactic, "ra_dec_to_galactic",
                          ("ra", "dec"), (ra, dec), (_REAL, _REAL))


def galactic_to_ra_dec(lon, lat):
    """(ra, dec): J2000 right ascension in [0, 2 pi) and declination of a
    galactic longitude and latitude.

    Wraps galactic_to_ra_dec (astro.h), which takes latitude first.
    """
    return _numeric(ufunc.galactic_to_ra_dec, "galactic_to_ra_dec",
                          ("lon", "lat"), (lon, lat), (_REAL, _REAL))


def ra_dec_to_supergalactic(ra, dec):
    """(lon, lat): supergalactic longitude in [0, 2 pi) and latitude of a
    J2000 position.

    Wraps ra_dec_to_supergalactic (astro.h), which returns latitude first.
    """
    return _numeric(ufunc.ra_dec_to_supergalactic,
                          "ra_dec_to_supergalactic", ("ra", "dec"), (ra, dec),
                          (_REAL, _REAL))


def supergalactic_to_ra_dec(lon, lat):
    """(ra, dec): J2000 right ascension in [0, 2 pi) and declination of a
    supergalactic longitude and latitude.

    Wraps supergalactic_to_ra_dec (astro.h), which takes latitude first.
    """
    return _numeric(ufunc.supergalactic_to_ra_dec,
                          "supergalactic_to_ra_dec", ("lon", "lat"),
                          (lon, lat), (_REAL, _REAL))


# ---------------------------------------------------------------------------
# The Earth's rotation and the horizon

def green_sidereal_time(jd):
    """Greenwich mean sidereal time, radians in [0, 2 pi), at Julian Day
    jd.

    Wraps green_sidereal_time (astro.h), which does not reduce it to one
    turn: IAU 1982.
    """
    return _numeric(ufunc.green_sidereal_time, "green_sidereal_time",
                          ("jd",), (jd,), (_REAL,))


def nutation(t):
    """(dpsi, deps): nutation in longitude and in obliquity, ARC-SECONDS,
    at t Julian centuries from J2000.0.

    Wraps nutation (astro.h): IAU 1980, its 63 largest terms.
    """
    return _numeric(ufunc.nutation, "nutation", ("t",), (t,),
                          (_REAL, _REAL))


def ra_dec_to_alt_az(ra, dec, lon, lat, jd):
    """(az, alt): azimuth and altitude of a J2000 position (ra, dec) at
    Julian Day jd for a site at east longitude lon and latitude lat.

    az runs from the north point through east, in [0, 2 pi); alt is in
    [-pi/2, pi/2].  Many positions at one jd cost little more each than
    precess: the library keeps what depends on the instant alone.
    Wraps full_ra_dec_to_alt_az (astro.h), whose azimuth runs from the
    south through west.
    """
    return _numeric(ufunc.ra_dec_to_alt_az, "ra_dec_to_alt_az",
                          ("ra", "dec", "lon", "lat", "jd"),
                          (ra, dec, lon, lat, jd), (_REAL, _REAL))


def alt_az_to_ra_dec(az, alt, lon, lat, jd):
    """(ra, dec): the J2000 position, ra in [0, 2 pi), of the point at
    azimuth az (from the north through east) and altitude alt at Julian
    Day jd for a site at east longitude lon and latitude lat: the inverse
    of ra_dec_to_alt_az, a round trip returning the position to 1e-7 rad.

    Wraps full_alt_az_to_ra_dec (astro.h), which reckons with the mean
    sidereal time only; this turns the site by the equation of the
    equinoxes that ra_dec_to_alt_az applies, so that it undoes it.
    """
    return _numeric(ufunc.alt_az_to_ra_dec, "alt_az_to_ra_dec",
                          ("az", "alt", "lon", "lat", "jd"),
                          (az, alt, lon, lat, jd), (_REAL, _REAL))
