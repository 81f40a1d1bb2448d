"""Times the Python package astro beside pyerfa and convertdate in one run.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [ROUNDS]

Each comparison runs both sides in turn, ROUNDS times (default 7), and
reports the medians, per element, and their ratio against the target:

- day_to_dmy of 1,000,000 Hebrew day numbers against convertdate's
  hebrew.from_jd, timed on a sample of 20,000 of them (it takes tens of
  microseconds a date): at least 1000x faster per date;
- precess of 1,000,000 positions between two fixed epochs against pyerfa's
  c2s(rxp(pmat76(...), s2c(...))), one matrix: at most 1.0x pyerfa's time;
- ra_dec_to_galactic of 1,000,000 positions against erfa.icrs2g: at most
  1.0x;
- ra_dec_to_alt_az of 10,000,000 stars at one instant against pyerfa's
  chain, with what depends on the instant alone (pmat76, nut80, obl80,
  gmst82) computed once and rxp, c2s and hd2ae over the array: at most
  0.6x;
- precess of a 3000 x 3000 broadcast of a column of right ascensions
  against a row of declinations: its peak memory (numpy's allocations, as
  tracemalloc counts them) at most its two outputs and 16 MB;
- ra_dec_to_galactic of a dask array of 10,000,000 positions in chunks of
  1,000,000, on two threads against one: at least 1.6x faster (the loops
  run without the GIL).

Only the ratios carry from one machine to another.  The exit status is 1
when a ratio misses its target.
"""

import math
import statistics
import sys
import time
import tracemalloc

import dask
import dask.array as da
import erfa
import numpy as np
from convertdate import hebrew

import astro

COUNT = 1_000_000
STARS = 10_000_000
SAMPLE = 20_000
SIDE = 3000


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def medians(ours, theirs, rounds, their_rounds=None):
    """Median seconds of each side, the two run in turn, each first in
    every other round."""
    our_times, their_times = [], []
    for k in range(rounds):
        sides = [(ours, our_times)]
        if their_rounds is None or k < their_rounds:
            sides.append((theirs, their_times))
        for call, times in sides[::-1] if k % 2 else sides:
            times.append(seconds(call))
    return statistics.median(our_times), statistics.median(their_times)


def peak_bytes(call):
    """The most memory numpy held at once during call, beyond what it held
    before."""
    tracemalloc.start()
    before = tracemalloc.get_traced_memory()[0]
    tracemalloc.reset_peak()
    result = call()
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    del result
    return peak - before


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    rng = np.random.default_rng(20261216)
    ra = rng.uniform(0.0, 2.0 * np.pi, STARS)
    dec = np.arcsin(rng.uniform(-1.0, 1.0, STARS))
    ra1, dec1 = ra[:COUNT], dec[:COUNT]
    # Hebrew years 4000 to 6500.
    days = rng.integers(1_808_000, 2_721_000, COUNT)
    # convertdate counts JDs from midnight: day number n begins at n - 0.5.
    sample = (days[:SAMPLE] - 0.5).tolist()

    jd_2050 = 2451545.0 + 50 * 365.25     # epoch 2050.0, Julian years
    jd, lon, lat = 2460000.375, -0.0015 * math.pi / 180, 0.8984

    def erfa_precess():
        return erfa.c2s(erfa.rxp(erfa.pmat76(jd_2050, 0.0),
                                 erfa.s2c(ra1, dec1)))

    def erfa_horizon(ra, dec):
        d_psi, _ = erfa.nut80(jd, 0.0)
        last = erfa.gmst82(jd, 0.0) + lon + d_psi * np.cos(erfa.obl80(jd, 0))
        ra_date, dec_date = erfa.c2s(erfa.rxp(erfa.pmat76(jd, 0.0),
                                              erfa.s2c(ra, dec)))
        return erfa.hd2ae(last - ra_date, dec_date, lat)

    # The same results, before any time is taken.
    ours = astro.precess(ra1, dec1, 2000.0, 2050.0)
    theirs = erfa_precess()
    assert np.max(erfa.seps(*ours, *theirs)) < 1e-12
    day, month, year = astro.day_to_dmy(days[0], astro.Calendar.HEBREW)
    assert (year, day) == hebrew.from_jd(sample[0])[::2]
    ours = astro.ra_dec_to_alt_az(ra1, dec1, lon, lat, jd)
    assert np.max(erfa.seps(*ours, *erfa_horizon(ra1, dec1))) < 1e-7

    rows = []
    ours, theirs = medians(lambda: astro.day_to_dmy(days, 2),
                           lambda: [hebrew.from_jd(jd) for jd in sample],
                           rounds, their_rounds=3)
    ours, theirs = ours / COUNT, theirs / SAMPLE
    rows.append(("day_to_dmy, Hebrew / convertdate hebrew.from_jd", ours,
                 theirs, theirs / ours, "speed-up at least 1000",
                 theirs / ours >= 1000))
    ours, theirs = medians(lambda: astro.precess(ra1, dec1, 2000.0, 2050.0),
                           erfa_precess, rounds)
    rows.append(("precess / erfa c2s(rxp(pmat76, s2c))", ours / COUNT,
                 theirs / COUNT, ours / theirs, "at most 1.0",
                 ours <= theirs))
    ours, theirs = medians(lambda: astro.ra_dec_to_galactic(ra1, dec1),
                           lambda: erfa.icrs2g(ra1, dec1), rounds)
    rows.append(("ra_dec_to_galactic / erfa.icrs2g", ours / COUNT,
                 theirs / COUNT, ours / theirs, "at most 1.0",
                 ours <= theirs))
    ours, theirs = medians(
        lambda: astro.ra_dec_to_alt_az(ra, dec, lon, lat, jd),
        lambda: erfa_horizon(ra, dec), max(3, rounds // 2))
    rows.append(("ra_dec_to_alt_az, one instant / erfa chain", ours / STARS,
                 theirs / STARS, ours / theirs, "at most 0.6",
                 ours <= 0.6 * theirs))

    column = ra[:SIDE, None].copy()
    row = dec[None, SIDE:2 * SIDE].copy()
    outputs = 2 * SIDE * SIDE * 8
    peak = peak_bytes(lambda: astro.precess(column, row, 2000.0, 2050.0))
    rows.append((f"precess {SIDE}x{SIDE} broadcast: peak MB / outputs MB",
                 peak / 2**20, outputs / 2**20, (peak - outputs) / 2**20,
                 "at most 16 MB beyond the outputs",
                 peak <= outputs + 16 * 2**20))

    lazy = astro.ra_dec_to_galactic(da.from_array(ra, chunks=COUNT),
                                    da.from_array(dec, chunks=COUNT))
    one, two = medians(
        lambda: dask.compute(*lazy, scheduler="threads", num_workers=1),
        lambda: dask.compute(*lazy, scheduler="threads", num_workers=2),
        max(3, rounds // 2))
    rows.append(("dask ra_dec_to_galactic, 1 thread / 2 threads",
                 one / STARS, two / STARS, one / two, "at least 1.6",
                 one >= 1.6 * two))

    print(f"medians of {rounds} rounds, ns per element (memory in MB)")
    print(f"{'':52} {'astro':>8} {'other':>9} {'ratio':>7}  target")
    for name, ours, theirs, ratio, target, met in rows:
        scale = 1 if "MB" in name else 1e9
        print(f"{name:52} {ours * scale:8.1f} {theirs * scale:9.1f} "
              f"{ratio:7.2f}  {target}{'' if met else '  MISSED'}")
    return 0 if all(row[-1] for row in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
