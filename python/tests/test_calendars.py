"""dmy_to_day, day_to_dmy and the Chinese table: against convertdate, round
trips over each calendar's whole range, the range ends, the real table
against its own listing, the table's lifetime, and every failure."""

import csv
import gc

import numpy as np
import pytest
from convertdate import gregorian, hebrew, islamic, julian

import astro
from astro import Calendar
from conftest import chinese_data_file, one_year_table

rng = np.random.default_rng(14)


def same_month(month):
    return month


def from_nisan(month):
    """convertdate numbers Hebrew months from Nisan (1) to Elul (6), Tishri
    (7) to Adar or Adar I (12), Adar II (13); astro by position in the year
    from Tishri, Adar II at 7."""
    return month - 6 if 7 <= month <= 12 else 7 if month == 13 else month + 7


# convertdate's JD n - 0.5 begins day number n.
@pytest.mark.parametrize("calendar, module, month, first, last", [
    (Calendar.GREGORIAN, gregorian, same_month, 0, 2_900_000),
    (Calendar.JULIAN, julian, same_month, 0, 2_900_000),
    (Calendar.HEBREW, hebrew, from_nisan, 347_998, 2_900_000),
    (Calendar.ISLAMIC, islamic, same_month, 1_948_440, 2_900_000),
])
def test_dates_agree_with_convertdate(calendar, module, month, first, last):
    n = rng.integers(first, last, 4000)
    day, mon, year = astro.day_to_dmy(n, calendar)
    expected = [module.from_jd(x - 0.5) for x in n.tolist()]
    assert list(zip(year.tolist(), mon.tolist(), day.tolist())) \
        == [(y, month(m), d) for y, m, d in expected]
    assert np.array_equal(astro.dmy_to_day(day, mon, year, calendar), n)


# The day numbers of the first and last days of each calendar's range, as
# the header gives them; code 6 spans the Julian start and Gregorian end.
RANGES = {
    Calendar.GREGORIAN: (-2_147_483_417, 2_147_483_493),
    Calendar.JULIAN: (-2_147_483_357, 2_147_483_357),
    Calendar.HEBREW: (-2_147_483_400, 2_147_483_566),
    Calendar.ISLAMIC: (-2_147_483_484, 2_147_483_393),
    Calendar.REVOLUTIONARY: (-2_147_483_570, 2_147_483_448),
    Calendar.PERSIAN: (1_547_650, 2_798_238),
    Calendar.JULIAN_GREGORIAN: (-2_147_483_357, 2_147_483_493),
    Calendar.MODERN_PERSIAN: (-2_147_483_391, 2_147_483_627),
}


@pytest.mark.parametrize("calendar", RANGES)
def test_every_day_of_the_range_round_trips_and_no_other(calendar):
    first, last = RANGES[calendar]
    n = np.concatenate(([first, first + 1, last - 1, last, 0, 2_451_545],
                        rng.integers(first, last, 100_000, endpoint=True)))
    n = n[(n >= first) & (n <= last)]
    day, month, year = astro.day_to_dmy(n, calendar)
    assert np.array_equal(astro.dmy_to_day(day, month, year, calendar), n)
    for outside in (first - 1, last + 1):
        with pytest.raises(ValueError, match=f"day number {outside} cannot "
                           f"be converted in calendar {calendar.name}"):
            astro.day_to_dmy(outside, calendar)


@pytest.mark.parametrize("date, calendar, expected", [
    ((1, 1, 2000), Calendar.GREGORIAN, 2_451_545),
    ((1, 1, 2000), Calendar.JULIAN, 2_451_558),
    # Day number 0 is a day, not a failure: also where a day offset lands.
    ((1, 1, -4712), Calendar.JULIAN, 0),
    ((-2_451_544, 1, 2000), Calendar.GREGORIAN, 0),
    ((0, 1, -4712), Calendar.JULIAN, -1),
    # The 1582 switch.
    ((4, 10, 1582), Calendar.JULIAN_GREGORIAN, 2_299_160),
    ((5, 10, 1582), Calendar.JULIAN_GREGORIAN, 2_299_161),
    ((15, 10, 1582), Calendar.JULIAN_GREGORIAN, 2_299_161),
    # Days and months run on; the greatest day still in range.
    ((31, 2, 2001), Calendar.GREGORIAN, 2_451_972),
    ((1, 13, 2001), Calendar.GREGORIAN, 2_452_276),
    ((2**31 - 1, 1, -5_884_322), Calendar.GREGORIAN, 229),
    ((1, 1, 1403), Calendar.PERSIAN, 2_460_390),
])
def test_day_numbers(date, calendar, expected):
    got = astro.dmy_to_day(*date, calendar)
    assert type(got) is int and got == expected


@pytest.mark.parametrize("date, calendar, reason", [
    ((1, 1, 2328), Calendar.PERSIAN, "day 1, month 1, year 2328"),
    ((1, 1, -1097), Calendar.PERSIAN, "day 1, month 1, year -1097"),
    ((1, 1, 5_874_898), Calendar.GREGORIAN, "year 5874898"),
    ((1, 14, 2000), Calendar.GREGORIAN, "month 14"),
    ((2**31 - 1, 1, 5_874_897), Calendar.GREGORIAN, "day 2147483647"),
    ((1, 1, 2000), Calendar.CHINESE, "no Chinese table is installed"),
    ((1, 1, 2000), len(Calendar), f"unknown calendar code {len(Calendar)}"),
    ((1, 1, 2000), -1, "unknown calendar code -1"),
])
def test_dates_that_do_not_convert(no_chinese_table, date, calendar, reason):
    with pytest.raises(ValueError, match=reason):
        astro.dmy_to_day(*date, calendar)


def test_the_first_failing_element_is_named_with_its_index():
    years = np.array([[2000, 2001, 2002], [2003, 3000, 4000]])
    with pytest.raises(ValueError, match=r"dmy_to_day\(\): day 1, month 1, "
                       r"year 3000 cannot be converted in calendar PERSIAN "
                       r"\(5\) \(element \[1, 1\] of the broadcast"):
        astro.dmy_to_day(1, 1, years, Calendar.PERSIAN)
    with pytest.raises(ValueError, match=r"unknown calendar code 12 "
                       r".*element \[2\]"):
        astro.day_to_dmy(2_451_545, [0, 8, 12, 13])


def test_chinese_table_against_its_listing(chinese_table):
    with open(chinese_data_file("chinese_1900_2100.csv")) as listing:
        rows = list(csv.DictReader(listing))
    for row in rows:
        year, new_year = int(row["year"]), int(row["new_year_day_number"])
        lengths = [int(x) for x in row["month_lengths"].split()]
        months = np.arange(1, len(lengths) + 1)
        firsts = new_year + np.cumsum([0] + lengths[:-1])
        assert np.array_equal(
            astro.dmy_to_day(1, months, year, Calendar.CHINESE), firsts)
        assert astro.get_chinese_intercalary_month() \
            == int(row["intercalary_position"]), year
    first = int(rows[0]["new_year_day_number"])
    end = int(rows[-1]["new_year_day_number"]) \
        + sum(int(x) for x in rows[-1]["month_lengths"].split())
    n = np.arange(first, end)
    day, month, year = astro.day_to_dmy(n, Calendar.CHINESE)
    assert np.array_equal(astro.dmy_to_day(day, month, year, Calendar.CHINESE),
                          n)
    for outside in (first - 1, end):
        with pytest.raises(ValueError, match="calendar CHINESE"):
            astro.day_to_dmy(outside, Calendar.CHINESE)


def install_and_forget():
    """Installs a table that nothing but the module refers to afterwards."""
    table = bytearray(one_year_table())
    astro.set_chinese_calendar_data(table)
    return table


def test_the_module_keeps_its_own_copy_of_the_table(no_chinese_table):
    kept = install_and_forget()
    kept[:] = bytes(len(kept))      # the caller's bytearray changes
    del kept
    install_and_forget()            # a table replaced, then dropped
    gc.collect()
    # 5 February 2000 (convertdate: Gregorian JD 2451579.5).
    new_year = int(gregorian.to_jd(2000, 2, 5) + 0.5)
    assert astro.dmy_to_day(1, 1, 4637, Calendar.CHINESE) == new_year
    n = np.arange(new_year, new_year + 354)
    day, month, year = astro.day_to_dmy(n, Calendar.CHINESE)
    assert np.all(year == 4637) and month[-1] == 12 and day[-1] == 30
    astro.set_chinese_calendar_data(None)
    with pytest.raises(ValueError, match="no Chinese table is installed"):
        astro.day_to_dmy(new_year, Calendar.CHINESE)


@pytest.mark.parametrize("table, error, message", [
    (b"\x01\x00", ValueError, "has no 4-byte header"),
    (one_year_table()[:-1], ValueError, r"4 \+ 3 x 1 = 7 bytes, but the "
                                        r"table has 6"),
    (b"\x10\x00\x1d\x12" + bytes(47), ValueError, "= 52 bytes"),
    (b"\xff\xff\x00\x00", ValueError, "counts -1 years; a table holds 0"),
    ("\x01\x00\x1d\x12abc", TypeError, "bytes-like object or None, not str"),
    (7, TypeError, "not int"),
])
def test_malformed_tables(no_chinese_table, table, error, message):
    with pytest.raises(error, match=message):
        astro.set_chinese_calendar_data(table)
    with pytest.raises(ValueError, match="no Chinese table is installed"):
        astro.dmy_to_day(1, 1, 4637, Calendar.CHINESE)


def test_tables_without_years_and_longer_ones(no_chinese_table):
    astro.set_chinese_calendar_data(memoryview(b"\x00\x00\x1d\x12"))
    with pytest.raises(ValueError, match="calendar CHINESE"):
        astro.dmy_to_day(1, 1, 4637, Calendar.CHINESE)
    astro.set_chinese_calendar_data(one_year_table() + b"trailing")
    assert astro.dmy_to_day(1, 1, 4637, Calendar.CHINESE) == 2_451_580
