"""Conversions on several Python threads at once, through every cache of
the library and the Chinese table, while another thread keeps installing
fresh copies of the same table and names: each thread gets exactly what the
same calls give on one thread."""

import itertools
import math
import threading

import numpy as np

import astro
from astro import Calendar
from astro import FullCtime as F
from conftest import one_year_table

NEW_YEAR_4637 = 2_451_580


def conversions(seed, steps=10):
    """Calls through every cache and the table.  The epochs and dates come
    from a few values, the same on every thread in each thread's own
    order: the threads keep asking the caches for what another one has
    just put there."""
    rng = np.random.default_rng(seed)
    ra = rng.uniform(0.0, 2 * math.pi, 2000)
    dec = np.arcsin(rng.uniform(-1.0, 1.0, 2000))
    epochs = rng.choice([1900.0, 1950.0, 2050.0, 2100.0], 2000)
    jd = rng.choice([2415020.5, 2433282.5, 2469807.5, 2488070.5], 2000)
    days = rng.integers(NEW_YEAR_4637, NEW_YEAR_4637 + 354, 2000)
    results = []
    for step in range(steps):
        az_alt = astro.ra_dec_to_alt_az(ra, dec, 0.1 * step, 0.7, jd)
        results += [
            astro.precess(ra, dec, epochs, np.roll(epochs, step)),
            astro.precess(ra, dec, epochs[step], 2000.0),
            astro.setup_precession(epochs[step], 2000.0),
            astro.setup_ecliptic_precession(epochs[step], epochs[-step]),
            astro.mean_obliquity((epochs - 2000.0) / 100.0),
            az_alt,
            astro.alt_az_to_ra_dec(*az_alt, 0.1 * step, 0.7, jd),
            astro.day_to_dmy(days, Calendar.CHINESE),
            astro.dmy_to_day(1, np.arange(1, 13), 4637, Calendar.CHINESE),
            astro.get_chinese_intercalary_month(),
            astro.full_ctime(float(days[step]), Calendar.CHINESE
                             | F.WEEKDAY_LEADS | F.KIND_DATE),
            astro.full_ctime(jd[step], Calendar.HEBREW | F.WEEKDAY_TRAILS),
        ]
    return results


def test_threads_get_what_one_thread_gets():
    table = one_year_table()
    astro.set_chinese_calendar_data(table)
    seeds = range(1, 5)
    alone = {seed: conversions(seed) for seed in seeds}
    together = {}
    done = threading.Event()

    def convert(seed):
        together[seed] = conversions(seed)

    def install():
        # The same table and names again and again.  The table comes in
        # changing lengths (a table may be longer than its years), so that
        # the memory of each copy the module frees is soon reused.
        for length in itertools.cycle(range(16, 400, 7)):
            if done.is_set():
                break
            astro.set_chinese_calendar_data(table + bytes(length))
            astro.set_month_name(1, "Jan")
            astro.set_day_of_week_name(6, "Sat")

    workers = [threading.Thread(target=convert, args=(seed,))
               for seed in seeds]
    installer = threading.Thread(target=install)
    installer.start()
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    done.set()
    installer.join()
    astro.set_chinese_calendar_data(None)
    for seed in seeds:
        assert len(together[seed]) == len(alone[seed])
        for got, want in zip(together[seed], alone[seed]):
            assert np.array_equal(got, want)
