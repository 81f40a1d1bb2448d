"""Arrays that wrap numpy's: dask arrays stay lazy until computed, and a
failure raises when computed, naming its element in the whole array;
xarray objects keep their dims and coordinates; masked arrays keep their
masks, and a masked element never raises."""

import math

import numpy as np
import pytest

import astro
from astro import Calendar

da = pytest.importorskip("dask.array", reason="SKIPPED: dask is not "
                         "installed (Debian package python3-dask)")
import dask  # noqa: E402

rng = np.random.default_rng(77)


def refuse_to_compute(graph, keys, **kwargs):
    raise AssertionError("something was computed before .compute()")


@pytest.fixture
def lazy():
    """Within it, any computation fails the test."""
    with dask.config.set(scheduler=refuse_to_compute):
        yield


def test_dask_arrays_in_give_lazy_dask_arrays_out(lazy):
    ra = rng.uniform(0, 2 * math.pi, 1000)
    dec = np.arcsin(rng.uniform(-1, 1, 1000))
    days = np.arange(2451545, 2452545)
    lazy_ra, lazy_days = da.from_array(ra, chunks=300), \
        da.from_array(days, chunks=256)
    calls = [
        (astro.ra_dec_to_galactic, (lazy_ra, dec), (ra, dec)),
        (astro.precess, (lazy_ra, dec[:1], 2000.0, 1900.0),
         (ra, dec[:1], 2000.0, 1900.0)),
        (astro.green_sidereal_time, (lazy_days + 0.5,), (days + 0.5,)),
        (astro.day_to_dmy, (lazy_days, Calendar.HEBREW),
         (days, Calendar.HEBREW)),
        (astro.full_ctime, (lazy_days + 0.25, Calendar.JULIAN),
         (days + 0.25, Calendar.JULIAN)),
        (astro.setup_precession, (lazy_ra[:10] * 100 + 1800, 2000.0),
         (ra[:10] * 100 + 1800, 2000.0)),
        # A column of dask against a row of numpy.
        (astro.dmy_to_day, (1, lazy_days[:12, None] % 12 + 1, [2000, 2001],
                            Calendar.ISLAMIC),
         (1, days[:12, None] % 12 + 1, [2000, 2001], Calendar.ISLAMIC)),
    ]
    results = []
    for function, lazy_args, args in calls:
        got = function(*lazy_args)
        got = got if isinstance(got, tuple) else (got,)
        assert all(isinstance(g, da.Array) for g in got), function
        results.append((function, got, args))
    with dask.config.set(scheduler="threads"):
        for function, got, args in results:
            want = function(*args)
            want = want if isinstance(want, tuple) else (want,)
            for g, w in zip(dask.compute(*got), want):
                assert g.dtype == w.dtype and np.array_equal(g, w), function


def test_a_failure_raises_when_computed_and_names_its_element(lazy):
    days = np.arange(2451545, 2451545 + 100)
    days[77] = 10                     # before the Persian table rule
    got = astro.day_to_dmy(da.from_array(days, chunks=20), Calendar.PERSIAN)
    with dask.config.set(scheduler="sync"):
        with pytest.raises(ValueError, match=r"^day_to_dmy\(\): day number "
                           r"10 cannot be converted in calendar PERSIAN \(5\) "
                           r"\(element \[77\] of the broadcast arguments\)$"):
            got[0].compute()


def test_xarray_keeps_dims_and_coordinates():
    xr = pytest.importorskip("xarray", reason="SKIPPED: xarray is not "
                             "installed (Debian package python3-xarray)")
    time = np.arange(4) * 10
    jd = xr.DataArray(2451545.0 + np.arange(4.0), dims=["time"],
                      coords={"time": time}, name="jd")
    gst = astro.green_sidereal_time(jd)
    assert isinstance(gst, xr.DataArray) and gst.dims == ("time",)
    assert np.array_equal(gst.time, time)
    assert np.array_equal(gst, astro.green_sidereal_time(jd.values))
    day, month, year = astro.day_to_dmy(jd.astype(np.int64), Calendar.HEBREW)
    assert day.dims == ("time",) and np.array_equal(year.time, time)
    matrices = astro.setup_precession(jd.time + 1900.0, 2000.0)
    assert matrices.dims == ("time", "row", "column")
    # Dask within xarray stays lazy.
    with dask.config.set(scheduler=refuse_to_compute):
        lon, lat = astro.ra_dec_to_galactic(jd.chunk(2) * 0.0 + 1.0, 0.5)
        assert isinstance(lon.data, da.Array) and lon.dims == ("time",)


def test_masked_arrays_keep_their_masks():
    days = np.ma.masked_array([2451545, 10, 2451546], mask=[0, 1, 0])
    day, month, year = astro.day_to_dmy(days, Calendar.PERSIAN)
    assert day.mask.tolist() == [False, True, False]
    assert day.compressed().tolist() == [11, 12]
    jd = np.ma.masked_array([[2451545.0, np.nan]], mask=[[0, 1]])
    text = astro.full_ctime(jd, [[0], [Calendar.HEBREW]])
    assert text.mask.tolist() == [[False, True], [False, True]]
    with pytest.raises(ValueError, match=r"element \[0\]"):
        astro.day_to_dmy(np.ma.masked_array([10, 10], mask=[0, 1]),
                         Calendar.PERSIAN)
