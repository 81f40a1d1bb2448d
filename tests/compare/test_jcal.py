"""astro's Persian calendar against jdate and jcal (Debian jcal, over
libjalali).

Which rule jcal follows: the 2820-year arithmetic cycle (Birashk), astro's
persian-2820 (code 8), not the table rule of astro's persian (code 5).
Found by comparing the first day of each year: jdate -j puts it where
persian-2820 does in every year, and where persian does only in the years
where the two rules agree.  In 1404, for one, jdate -j 2025/03/20 gives
1404/01/01 as the cycle does, while the table rule (and Iran's calendar)
begins 1404 on 21 March 2025; the two rules differ in 219 of the years 1 to
2327, 1404 and 1437 among the years 1347 to 1446.
test_jdate_follows_the_2820_year_cycle shows it.

libjalali is wrong before 1970 in one direction: converting a Jalali date
to a time.  jcal -y, which lays a year out that way, shows 326 of the
years 3 to 1345 (Gregorian 624 to 1966) a day early, each date on the
weekday before its own; jdate -g puts the first day of 652 of the years 3
to 1346 a day early or two days late.  jcal -y 3 shows 1 Farvardin 3 on a
Saturday and jdate -g 3/01/01 gives 624-03-20, while jdate -j 624/03/21
gives 3/01/01 (the cycle's day, a Sunday); jdate -g 4/01/01 gives
625-03-23, for 625-03-21.  jdate -j, from a Gregorian date to a Jalali
one, puts the first day of every year 1 to 9378 (Gregorian up to 9999, its
end) where the cycle does.  So the layouts of jcal are compared from
1347 on, and the earlier years through jdate -j.

Every day of the years 1347-1446, 2300-2399, 5000-5099 and 9278-9377 (400
years): which days each month has and their weekdays as jcal -y shows
them, each month's name (jcal spells Khordaad, Mordaad, Aabaan, Aazar: a
doubled vowel is read as one), and the day numbers of the first and last
day of each year through jdate -j; then 300 random days of the Gregorian
years 1 to 9999 through astro date, both ways."""

import datetime
import random
import re

from conftest import (astro_json, day_number, gregorian_date, in_parallel,
                      iso_date, require_tools, run, weekday_of, year_days,
                      years)

require_tools("jcal", "jcal", "jdate")

LAYOUT_YEARS = years((1347, 1446), (2300, 2399), (5000, 5099), (9278, 9377))
# The table rule's years where jcal's layouts are right.
TABLE_RULE_YEARS = years((1347, 2327))

ESCAPE = re.compile(r"\x1b\[[0-9;]*m")
# jcal's weeks begin on Saturday.
JCAL_TO_WEEKDAY = [6, 0, 1, 2, 3, 4, 5]


def plain(name):
    """A month's name lower case, a doubled vowel read as one."""
    return re.sub(r"([aeiou])\1", r"\1", name.lower())


def jcal_year(year):
    """({(month, day): weekday}, [month names]) of a year as jcal -y lays
    it out (in colour even into a pipe): the year's title and a blank
    line, then four rows of three months, each row a line of names, one of
    weekdays and six weeks; each month 23 characters wide, a day two and a
    space."""
    lines = ESCAPE.sub("", run(["jcal", "-y", str(year)])).split("\n")[2:]
    days = {}
    names = []
    for row in range(4):
        names += lines[8 * row].split()
        for k in range(3):
            for line in lines[8 * row + 2:8 * row + 8]:
                for column in range(7):
                    cell = line[23 * k + 3 * column:23 * k + 3 * column + 2]
                    if cell.strip():
                        days[(3 * row + k + 1, int(cell))] = \
                            JCAL_TO_WEEKDAY[column]
    return days, names


def jdate(n):
    """(year, month, day, month name) of day n by jdate -j."""
    date = gregorian_date(n)
    text = run(["jdate", "-j", f"{date.year}/{date.month:02}/{date.day:02}",
                "+%Y %m %d %B"])
    year, month, day, name = text.split()
    return int(year), int(month), int(day), name


def check_year(year):
    days = year_days("persian-2820", year)
    faults = []
    theirs, names = jcal_year(year)
    ours = {(month, day): weekday for month, _, day, _, weekday in days}
    if ours != theirs:
        differ = sorted(set(ours.items()) ^ set(theirs.items()))
        faults.append(f"{year}: (month, day), weekday unlike jcal's: "
                      f"{differ[:6]}")
    ours_names = [plain(name) for name in dict.fromkeys(
        name for _, name, _, _, _ in days)]
    if ours_names != [plain(name) for name in names]:
        faults.append(f"{year}: months {ours_names}, jcal's {names}")
    numbers = [n for _, _, _, n, _ in days]
    if numbers != list(range(numbers[0], numbers[0] + len(numbers))) or \
            any(weekday_of(n) != weekday for *_, n, weekday in days):
        faults.append(f"{year}: day numbers not consecutive or not on "
                      "their weekdays")
    last_month, _, last_day, _, _ = days[-1]
    for n, expected in ((numbers[0], (year, 1, 1)),
                        (numbers[-1], (year, last_month, last_day))):
        theirs = jdate(n)
        if theirs[:3] != expected:
            faults.append(f"{year}: day {n} ({gregorian_date(n)}) is "
                          f"{expected} in astro, {theirs} in jdate")
    return faults


def test_every_day_of_400_years_against_jcal_and_jdate():
    faults = in_parallel(check_year, LAYOUT_YEARS)
    assert [fault for found in faults for fault in found] == []


def first_day(calendar, year):
    return astro_json("date", "-f", calendar, "-c", calendar,
                      iso_date(year, 1, 1))["jdn"]


def test_jdate_follows_the_2820_year_cycle():
    def starts(year):
        cycle = first_day("persian-2820", year)
        table = first_day("persian", year)
        return year, cycle, table, jdate(cycle)[:3], jdate(table)[:3]

    found = in_parallel(starts, TABLE_RULE_YEARS)
    assert [(year, cycle, on_cycle) for year, cycle, _, on_cycle, _ in found
            if on_cycle != (year, 1, 1)] == []
    differ = [year for year, cycle, table, _, _ in found if cycle != table]
    assert [year for year, _, _, _, on_table in found
            if on_table != (year, 1, 1)] == differ
    assert 1404 in differ and 1437 in differ


def test_random_days_both_ways_against_jdate():
    chosen = random.Random(1404)
    first = day_number(datetime.date(1, 1, 1))
    last = day_number(datetime.date(9999, 12, 31))

    def check(n):
        year, month, day, name = jdate(n)
        entry = astro_json("date", "-c", "persian-2820",
                           gregorian_date(n).isoformat()
                           )["calendars"]["persian-2820"]
        faults = []
        if (entry["year"], entry["month"], entry["day"],
                plain(entry["month_name"])) != (year, month, day,
                                                plain(name)):
            faults.append(f"{gregorian_date(n)}: astro {entry}, jdate "
                          f"{(year, month, day, name)}")
        back = astro_json("date", "-f", "persian-2820", "-c", "gregorian",
                          iso_date(year, month, day))["jdn"]
        if back != n:
            faults.append(f"{year}-{month}-{day} (Persian) is "
                          f"{gregorian_date(n)}, day {n}; astro says {back}")
        return faults

    faults = in_parallel(check, [chosen.randint(first, last)
                                 for _ in range(300)])
    assert [fault for found in faults for fault in found] == []
