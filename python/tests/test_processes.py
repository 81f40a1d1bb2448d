"""The functions in other processes: they and the enums pickle by
reference, multiprocessing runs them with fork and with spawn, and a real
dask.distributed cluster of two worker processes computes what one
process does."""

import math
import multiprocessing
import pickle
import subprocess
import sys

import numpy as np
import pytest

import astro
from astro import Calendar
from conftest import one_year_table


def test_functions_ufuncs_and_enums_pickle_by_reference():
    things = [getattr(astro, name) for name in astro.__all__
              if name != "ufunc"]
    things += [getattr(astro.ufunc, name) for name in dir(astro.ufunc)
               if isinstance(getattr(astro.ufunc, name), np.ufunc)]
    things += [Calendar.CHINESE, astro.FullCtime.KIND_MJD | 3,
               astro.FullCtime]
    for thing in things:
        for protocol in range(2, pickle.HIGHEST_PROTOCOL + 1):
            assert pickle.loads(pickle.dumps(thing, protocol)) is thing \
                or pickle.loads(pickle.dumps(thing, protocol)) == thing


def chinese_new_year_4637(_):
    """In a worker: the date of a day of Chinese year 4637, or what went
    wrong."""
    try:
        return astro.day_to_dmy(2_451_580, Calendar.CHINESE)
    except ValueError as error:
        return str(error)


@pytest.mark.parametrize("method", ["fork", "spawn"])
def test_multiprocessing_pool(no_chinese_table, method):
    context = multiprocessing.get_context(method)
    chunks = np.array_split(np.linspace(2.4e6, 2.5e6, 10_000), 8)
    astro.set_chinese_calendar_data(one_year_table())
    with context.Pool(2) as pool:
        got = pool.map(astro.green_sidereal_time, chunks)
        tables = pool.map(chinese_new_year_4637, range(2))
    assert all(np.array_equal(g, astro.green_sidereal_time(c))
               for g, c in zip(got, chunks))
    # A forked worker inherits the parent's table; a spawned one starts
    # without, as the package's documentation says.
    if method == "fork":
        assert tables == [(1, 1, 4637)] * 2
    else:
        assert all("no Chinese table is installed" in t for t in tables)


# The cluster's run, in a process of its own that the test can end: two
# worker processes on loopback, no dashboard, every wait bounded.
CLUSTER_RUN = """
import logging, math, sys
import numpy as np, pandas as pd
import dask.array as da, dask.dataframe as dd, distributed
import astro
from astro import Calendar

def hebrew(frame):
    day, month, year = astro.day_to_dmy(frame["day"].to_numpy(),
                                        Calendar.HEBREW)
    return pd.DataFrame({"day": day, "month": month, "year": year},
                        index=frame.index)

if __name__ == "__main__":
    rng = np.random.default_rng(5)
    ra = rng.uniform(0, 2 * math.pi, 1_000_000)
    dec = np.arcsin(rng.uniform(-1, 1, 1_000_000))
    days = pd.DataFrame({"day": rng.integers(1_808_000, 2_721_000, 40_000)})
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1,
                                  processes=True, host="127.0.0.1",
                                  dashboard_address=None,
                                  silence_logs=logging.ERROR) as cluster, \\
            distributed.Client(cluster, timeout=60) as client:
        assert len(client.scheduler_info()["workers"]) == 2
        lon, lat = astro.ra_dec_to_galactic(da.from_array(ra, chunks=125_000),
                                            da.from_array(dec,
                                                          chunks=125_000))
        dates = dd.from_pandas(days, npartitions=4).map_partitions(
            hebrew, meta={"day": "i8", "month": "i8", "year": "i8"})
        futures = client.compute([lon, lat, dates])
        got_lon, got_lat, got_dates = (f.result(timeout=120) for f in futures)
    want_lon, want_lat = astro.ra_dec_to_galactic(ra, dec)
    assert np.array_equal(got_lon, want_lon)
    assert np.array_equal(got_lat, want_lat)
    want = astro.day_to_dmy(days["day"].to_numpy(), Calendar.HEBREW)
    assert all(np.array_equal(got_dates[c].to_numpy(), w)
               for c, w in zip(("day", "month", "year"), want))
    print("equal")
"""


def test_a_distributed_cluster_of_two_worker_processes(tmp_path):
    pytest.importorskip("distributed", reason="SKIPPED: dask.distributed is "
                        "not installed (Debian package python3-distributed)")
    script = tmp_path / "cluster_run.py"
    script.write_text(CLUSTER_RUN)
    run = subprocess.run([sys.executable, str(script)], capture_output=True,
                         text=True, timeout=300)
    assert run.returncode == 0 and run.stdout == "equal\n", run.stderr[-3000:]
