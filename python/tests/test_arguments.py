"""What the module accepts where numbers belong, what it refuses and how,
what it returns for numbers and for arrays, and its documentation."""

import inspect
import pydoc

import numpy as np
import pytest

import astro
from astro import Calendar

INTEGERS = [np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32,
            np.int64, np.uint64, np.dtype(">i4"), bool]


@pytest.mark.parametrize("dtype", INTEGERS)
def test_integer_arrays_of_every_dtype(dtype):
    days = np.array([1, 0, 1], dtype=dtype)
    assert astro.dmy_to_day(days, 1, 2000, 0).tolist() \
        == [2451545, 2451544, 2451545]


def test_numbers_in_give_python_numbers_out():
    for n in (2451545, np.int64(2451545), np.array(2451545)):
        day, month, year = astro.day_to_dmy(n, Calendar.HEBREW)
        assert (day, month, year) == (23, 4, 5760)
        assert type(day) is int and type(year) is int
    for jd in (2451545, 2451545.0, np.float32(2451545), np.array(2451545.0)):
        assert type(astro.green_sidereal_time(jd)) is float
    assert type(astro.dmy_to_day(True, 1, 2000, Calendar.JULIAN)) is int


def test_arrays_in_give_arrays_out():
    n = astro.dmy_to_day([[1], [2]], [1, 2, 3], 2000, Calendar.GREGORIAN)
    assert n.shape == (2, 3) and n.dtype == np.int64
    day, month, year = astro.day_to_dmy(np.zeros((0, 4), int), 0)
    assert day.shape == (0, 4) and year.dtype == np.int64
    ra, dec = astro.precess([1.0], 0.5, 2000.0, 1900.0)
    assert ra.shape == (1,) and dec.shape == (1,)
    # A view with steps, broadcast against a column.
    grid = np.arange(12.0).reshape(3, 4)[:, ::2]
    gst = astro.green_sidereal_time(grid + 2451545.0)
    assert np.array_equal(gst, [[astro.green_sidereal_time(x + 2451545.0)
                                 for x in row] for row in grid])


@pytest.mark.parametrize("call, error, message", [
    # Text, None, complex numbers and objects where numbers belong.
    (lambda: astro.precess("1.5", 0.0, 2000, 1900), TypeError,
     r"precess\(\): ra must be a real number .* not str"),
    (lambda: astro.precess(1.5, None, 2000, 1900), TypeError, "NoneType"),
    (lambda: astro.nutation(1j), TypeError, "complex"),
    (lambda: astro.nutation([0.1, "x"]), TypeError, "not list"),
    (lambda: astro.nutation(object()), TypeError, "object"),
    (lambda: astro.dmy_to_day("1", 1, 2000, 0), TypeError,
     r"dmy_to_day\(\): day must be an integer .* not str"),
    # Floats where integers belong, integral or not.
    (lambda: astro.dmy_to_day(1.7, 1, 2000, 0), TypeError, "not float"),
    (lambda: astro.dmy_to_day(1, 2.0, 2000, 0), TypeError, "month"),
    (lambda: astro.day_to_dmy(np.array([2451545.0]), 0), TypeError,
     "ndarray of dtype float64"),
    (lambda: astro.day_to_dmy(2451545, 0.0), TypeError, "calendar"),
    # Out of 32 bits.
    (lambda: astro.dmy_to_day(1, 1, 2**40, 0), OverflowError,
     r"year 1099511627776 is outside 32 bits"),
    (lambda: astro.dmy_to_day(1, 1, -2**31 - 1, 0), OverflowError, "year"),
    (lambda: astro.day_to_dmy(2**200, 0), OverflowError, "n "),
    (lambda: astro.day_to_dmy(np.array([[0, 0], [0, 2**32]]), 0),
     OverflowError, r"n\[1, 1\] = 4294967296 is outside 32 bits"),
    (lambda: astro.day_to_dmy(np.array([2**64 - 1], np.uint64), 0),
     OverflowError, r"n\[0\] = 18446744073709551615"),
    (lambda: astro.green_sidereal_time(10**400), OverflowError, ""),
    (lambda: astro.day_to_dmy([2451545, 2**64], 0), OverflowError,
     r"n\[1\] = 18446744073709551616 is outside 32 bits"),
    (lambda: astro.full_ctime(2451545.0, 2**40), OverflowError,
     r"format 1099511627776 is outside 32 bits"),
    # Arguments missing, too many or unknown, named as Python names them.
    (lambda: astro.day_to_dmy(2451545), TypeError,
     r"day_to_dmy\(\) missing 1 required positional argument: 'calendar'"),
    (lambda: astro.precess(1.0, 0.5, 2000, 1900, 1800), TypeError,
     r"precess\(\) takes 4 positional arguments but 5 were given"),
    (lambda: astro.full_ctime(2451545.0, fmt=0), TypeError,
     r"unexpected keyword argument 'fmt'"),
    # One number where one belongs, and shapes that do not broadcast.
    (lambda: astro.set_month_name([1], "x"), TypeError,
     "month must be one integer"),
    (lambda: astro.precess([1.0, 2.0], [1.0, 2.0, 3.0], 2000, 1900),
     ValueError, "broadcast"),
])
def test_refused_arguments(call, error, message):
    with pytest.raises(error, match=message):
        call()


def test_calendar_and_format_constants():
    assert [(c.name, int(c)) for c in Calendar] == [
        ("GREGORIAN", 0), ("JULIAN", 1), ("HEBREW", 2), ("ISLAMIC", 3),
        ("REVOLUTIONARY", 4), ("PERSIAN", 5), ("JULIAN_GREGORIAN", 6),
        ("CHINESE", 7), ("MODERN_PERSIAN", 8)]
    assert astro.FullCtime.KIND_MJD == 0x600
    assert astro.FullCtime.WEEKDAY_TRAILS == 0x80000


def public_functions():
    """The package's functions, found by walking it: a new one is checked
    without being listed here."""
    return [function for name, function
            in inspect.getmembers(astro, inspect.isfunction)
            if not name.startswith("_") and function.__module__ == "astro"]


def test_every_function_has_its_signature_and_a_docstring():
    """help() shows each function's own parameters and docstring, which
    names the C function it wraps; each is exported; the ufuncs say which
    function wraps them, the package's own helpers that they are."""
    functions = public_functions()
    assert functions
    for function in functions:
        assert function.__name__ in astro.__all__, function
        assert inspect.isfunction(function), function
        parameters = inspect.signature(function).parameters.values()
        assert all(p.kind == p.POSITIONAL_OR_KEYWORD for p in parameters)
        page = pydoc.render_doc(function, renderer=pydoc.plaintext)
        first = f"{function.__name__}({', '.join(map(str, parameters))})"
        assert first in page and "PyCapsule" not in page
        assert "Wraps " in function.__doc__ and "(astro.h)" in function.__doc__
    for name, f in inspect.getmembers(astro.ufunc,
                                      lambda f: isinstance(f, np.ufunc)):
        if name.startswith("_"):
            assert "The package's own" in f.__doc__, name
        else:
            assert f"The ufunc of astro.{name}" in f.__doc__ \
                or f"ufunc of astro.{name}." in f.__doc__
    assert str(inspect.signature(astro.full_ctime)) == "(jd, format=0)"
    assert "Conventions" in astro.__doc__ and "Errors" in astro.__doc__
