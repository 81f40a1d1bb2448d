"""Times the Python module astro beside pyerfa and convertdate in one run.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [ROUNDS]

Each comparison runs both sides in turn, ROUNDS times (default 7), and
reports the medians, per element, and their ratio against the target:

- day_to_dmy of 1,000,000 Hebrew day numbers against convertdate's
  hebrew.from_jd, timed on a sample of 20,000 of them (it takes tens of
  microseconds a date): at least 100x faster per date;
- precess of 1,000,000 positions between two fixed epochs against pyerfa's
  c2s(rxp(pmat76(...), s2c(...))), one matrix: at most 1.0x pyerfa's time;
- ra_dec_to_galactic of 1,000,000 positions against erfa.icrs2g: at most
  1.0x.

Only the ratios carry from one machine to another.  The exit status is 1
when a ratio misses its target.
"""

import statistics
import sys
import time

import erfa
import numpy as np
from convertdate import hebrew

import astro

COUNT = 1_000_000
SAMPLE = 20_000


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


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    rng = np.random.default_rng(20261216)
    ra = rng.uniform(0.0, 2.0 * np.pi, COUNT)
    dec = np.arcsin(rng.uniform(-1.0, 1.0, COUNT))
    # Hebrew years 4000 to 6500.
    days = rng.integers(1_808_000, 2_721_000, COUNT)
    # convertdate counts JDs from midnight: day number n begins at n - 0.5.
    sample = (days[:SAMPLE] - 0.5).tolist()

    jd_2050 = 2451545.0 + 50 * 365.25     # epoch 2050.0, Julian years

    def erfa_precess():
        return erfa.c2s(erfa.rxp(erfa.pmat76(jd_2050, 0.0),
                                 erfa.s2c(ra, dec)))

    # The same results, before any time is taken.
    ours = astro.precess(ra, dec, 2000.0, 2050.0)
    theirs = erfa_precess()
    assert np.allclose(np.cos(ours[0] - theirs[0]), 1.0, atol=1e-20)
    assert np.allclose(ours[1], theirs[1], rtol=0, atol=1e-12)
    day, month, year = astro.day_to_dmy(days[0], astro.Calendar.HEBREW)
    assert (year, day) == hebrew.from_jd(sample[0])[::2]

    rows = []
    ours, theirs = medians(lambda: astro.day_to_dmy(days, 2),
                           lambda: [hebrew.from_jd(jd) for jd in sample],
                           rounds, their_rounds=3)
    ours, theirs = ours / COUNT, theirs / SAMPLE
    rows.append(("day_to_dmy, Hebrew / convertdate hebrew.from_jd",
                 ours, theirs, theirs / ours, "speed-up at least 100",
                 theirs / ours >= 100))
    ours, theirs = medians(lambda: astro.precess(ra, dec, 2000.0, 2050.0),
                           erfa_precess, rounds)
    rows.append(("precess / erfa c2s(rxp(pmat76, s2c))", ours / COUNT,
                 theirs / COUNT, ours / theirs, "at most 1.0",
                 ours <= theirs))
    ours, theirs = medians(lambda: astro.ra_dec_to_galactic(ra, dec),
                           lambda: erfa.icrs2g(ra, dec), rounds)
    rows.append(("ra_dec_to_galactic / erfa.icrs2g", ours / COUNT,
                 theirs / COUNT, ours / theirs, "at most 1.0",
                 ours <= theirs))

    print(f"medians of {rounds} rounds, ns per element")
    print(f"{'':50} {'astro':>8} {'other':>9} {'ratio':>7}  target")
    for name, ours, theirs, ratio, target, met in rows:
        print(f"{name:50} {ours * 1e9:8.1f} {theirs * 1e9:9.1f} "
              f"{ratio:7.2f}  {target}{'' if met else '  MISSED'}")
    return 0 if all(row[-1] for row in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
