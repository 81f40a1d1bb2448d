"""astro.ufunc: real numpy ufuncs, with what numpy gives every ufunc, and
the marks they leave where a conversion fails; the functions of astro on
top of them, bit for bit the same numbers."""

import math

import numpy as np
import pytest

import astro
from astro import Calendar

rng = np.random.default_rng(1919)

# Each ufunc, its inputs and outputs, and the function of astro over it.
UFUNCS = [
    ("precess", 4, 2), ("mean_obliquity", 1, 1), ("ra_dec_to_galactic", 2, 2),
    ("galactic_to_ra_dec", 2, 2), ("ra_dec_to_supergalactic", 2, 2),
    ("supergalactic_to_ra_dec", 2, 2), ("green_sidereal_time", 1, 1),
    ("nutation", 1, 2), ("ra_dec_to_alt_az", 5, 2), ("alt_az_to_ra_dec", 5, 2),
    ("dmy_to_day", 4, 1), ("day_to_dmy", 2, 3), ("setup_precession", 2, 1),
    ("setup_ecliptic_precession", 2, 1),
]


def test_every_numeric_function_is_a_ufunc():
    public = {name for name in dir(astro.ufunc) if not name.startswith("_")}
    assert public == {name for name, _, _ in UFUNCS}
    for name, nin, nout in UFUNCS:
        f = getattr(astro.ufunc, name)
        assert isinstance(f, np.ufunc) and (f.nin, f.nout) == (nin, nout)
        assert f.__name__ == name
    assert astro.ufunc.setup_precession.signature == "(),()->(3,3)"


def test_out_where_dtype_and_casting():
    jd = rng.uniform(2.4e6, 2.5e6, 10)
    want = astro.green_sidereal_time(jd)
    out = np.full(10, -1.0)
    mask = np.arange(10) % 2 == 0
    assert astro.ufunc.green_sidereal_time(jd, out=out, where=mask) is out
    assert np.array_equal(out[mask], want[mask]) and np.all(out[~mask] == -1)
    # Two outputs into arrays of one's own, one of them a strided view.
    day, month, year = np.empty(10, np.int64), np.empty(10, np.int64), \
        np.empty((10, 2), np.int64)[:, 1]
    astro.ufunc.day_to_dmy(np.arange(2451545, 2451555), 2,
                           out=(day, month, year))
    assert (day[0], month[0], year[0]) == (23, 4, 5760)
    # float32 in is cast safely; casting="no" refuses it.
    single = jd.astype(np.float32)
    assert astro.ufunc.green_sidereal_time(single).dtype == np.float64
    with pytest.raises(TypeError):
        astro.ufunc.green_sidereal_time(single, casting="no")
    assert astro.ufunc.green_sidereal_time(single, dtype=np.float64).dtype \
        == np.float64


def test_outer_and_strided_views_broadcast_without_copies():
    ra = rng.uniform(0, 2 * math.pi, 7)
    dec = rng.uniform(-1.5, 1.5, 5)
    lon, lat = astro.ufunc.ra_dec_to_galactic.outer(ra, dec)
    want = astro.ra_dec_to_galactic(ra[:, None], dec[None, :])
    assert lon.shape == (7, 5)
    assert np.array_equal(lon, want[0]) and np.array_equal(lat, want[1])
    grid = rng.uniform(0, 1, (6, 8))
    view = grid[::2, 1::3]
    assert np.array_equal(astro.precess(view, view.T[:1].T, 2000.0, 1900.0),
                          astro.precess(view.copy(), view[:, :1].copy(),
                                        2000.0, 1900.0))


def test_failures_marked_as_the_library_marks_them():
    n = np.array([2451545, 1, 2**40, 2451545])
    code = np.array([2, 5, 0, len(astro.Calendar)])
    day, month, year = astro.ufunc.day_to_dmy(n, code)
    assert day.tolist() == [23, -1, -1, -1]
    assert month.tolist() == [4, 0, 0, 0] and year.tolist() == [5760, 0, 0, 0]
    got = astro.ufunc.dmy_to_day([1, 1, 1, 1], 1, [2000, 3000, 2000, -4712],
                                 [0, 5, 2**33, 1])
    assert got.tolist() == [2451545, 0, 0, 0]    # the last is the day 0


def test_the_functions_give_the_ufuncs_numbers():
    ra = rng.uniform(-10, 10, 100)
    dec = rng.uniform(-1.5, 1.5, 100)
    jd = rng.uniform(2.3e6, 2.6e6, 100)
    for f, args in ((astro.precess, (ra, dec, 1900.0, jd / 1000)),
                    (astro.ra_dec_to_alt_az, (ra, dec, 0.3, 0.8, jd)),
                    (astro.nutation, ((jd - 2451545) / 36525,))):
        ours = f(*args)
        theirs = getattr(astro.ufunc, f.__name__)(*args)
        assert all(np.array_equal(a, b) for a, b in zip(ours, theirs))


def test_one_instant_cache_gives_a_fresh_threads_bits():
    """Many stars at one instant, after other instants, as one star at a
    time on threads that start with empty caches."""
    import threading
    ra = rng.uniform(0, 2 * math.pi, 300)
    dec = np.arcsin(rng.uniform(-1, 1, 300))
    jd = 2460000.375
    astro.ra_dec_to_alt_az(ra, dec, 0.1, 0.9, jd + 1.5)
    many = astro.ra_dec_to_alt_az(ra, dec, 0.1, 0.9, jd)
    fresh = []

    def one(k):
        fresh.append((k, astro.ra_dec_to_alt_az(ra[k], dec[k], 0.1, 0.9, jd)))

    for k in range(0, 300, 37):
        thread = threading.Thread(target=one, args=(k,))
        thread.start()
        thread.join()
    for k, (az, alt) in fresh:
        assert (many[0][k], many[1][k]) == (az, alt)


def test_text_over_arrays():
    jd = np.array([[2451545.0], [2451545.25]])
    text = astro.full_ctime(jd, [Calendar.GREGORIAN, Calendar.HEBREW])
    assert text.dtype.kind == "U" and text.shape == (2, 2)
    assert text.tolist() == [[" 1 Jan 2000 12:00:00", "23 Apr 5760 12:00:00"],
                             [" 1 Jan 2000 18:00:00", "23 Apr 5760 18:00:00"]]
    assert astro.make_var_desig(np.arange(9, 13)).tolist() \
        == ["Z", "RR", "RS", "RT"]
    assert astro.decipher_var_desig([["RR Lyr"], ["V1500 Cyg"]]).tolist() \
        == [[10], [1500]]
    matrices = astro.setup_precession([[2000.0, 2100.0]], [[1900.0], [1950.0]])
    assert matrices.shape == (2, 2, 3, 3)
    assert np.array_equal(matrices[1, 0], astro.setup_precession(2000.0,
                                                                 1950.0))
