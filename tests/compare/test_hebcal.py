"""astro's Hebrew calendar against hebcal (Debian hebcal), which prints the
Hebrew date of every day of a range of Gregorian years:
`hebcal -d -h -x -g --years N FIRST` (-d the Hebrew date of each day, -h
and -x no holidays and no Rosh Chodesh, -g ISO Gregorian dates).  hebcal's
Gregorian dates are proleptic, as astro's are, and it takes the years 1 to
9999 and more; its own day counts are not used here: the Gregorian dates
become day numbers through Python's datetime.

Every day of the Gregorian years 1-100, 1550-1649, 1900-2099, 5000-5049 and
9950-9999 (500 years) against the days of the Hebrew years that cover them
in astro cal -y --json; then 300 random days of the years 1 to 9999 through
astro date, both ways: the Hebrew date of a Gregorian date, and the day of
a Hebrew date.  Months are compared by their position in the year (Tishri
first, Adar II seventh and absent in a common year) and by name: Adar in a
common year, Adar I and Adar II in a leap year, and the other names in any
of their usual spellings."""

import datetime
import random
import re

from conftest import (astro_json, day_number, gregorian_date, in_parallel,
                      iso_date, require_tools, run, year_days, years)

require_tools("hebcal", "hebcal")

GREGORIAN_BLOCKS = [(1, 100), (1550, 1649), (1900, 2099), (5000, 5049),
                    (9950, 9999)]

# hebcal's names, and the position of each in the year.
HEBCAL_MONTHS = {"Tishrei": 1, "Cheshvan": 2, "Kislev": 3, "Tevet": 4,
                 "Sh'vat": 5, "Adar": 6, "Adar I": 6, "Adar II": 7,
                 "Nisan": 8, "Iyyar": 9, "Sivan": 10, "Tamuz": 11, "Av": 12,
                 "Elul": 13}

# The spellings a month's name may have, lower case and without
# apostrophes; the Adars must be exactly hebcal's.
SPELLINGS = {"tishrei": {"tishrei", "tishri"},
             "cheshvan": {"cheshvan", "heshvan", "marcheshvan",
                          "marheshvan"},
             "kislev": {"kislev"}, "tevet": {"tevet", "teves", "tebeth"},
             "shvat": {"shevat", "shvat", "shebat"},
             "adar": {"adar"}, "adar i": {"adar i"}, "adar ii": {"adar ii"},
             "nisan": {"nisan"}, "iyyar": {"iyyar", "iyar"},
             "sivan": {"sivan"}, "tamuz": {"tamuz", "tammuz"},
             "av": {"av", "ab"}, "elul": {"elul"}}

LINE = re.compile(r"(\d+)-(\d\d)-(\d\d) (\d+)(?:st|nd|rd|th) of (.+), (\d+)$")


def plain(name):
    return name.lower().replace("'", "")


def hebcal_days(*args):
    """{day number: (day, month position, month name, year)} of the days
    hebcal -d shows for its arguments."""
    days = {}
    for line in run(["hebcal", "-d", "-h", "-x", "-g", *map(str, args)]
                    ).splitlines():
        match = LINE.fullmatch(line)
        assert match, f"hebcal printed {line!r}"
        year, month, day, hday, hmonth, hyear = match.groups()
        date = datetime.date(int(year), int(month), int(day))
        days[day_number(date)] = (int(hday), HEBCAL_MONTHS[hmonth], hmonth,
                                  int(hyear))
    return days


def disagreement(n, ours, theirs):
    """What is wrong with astro's (day, position, name, year) of day n
    against hebcal's, or None."""
    if ours is None:
        return f"{gregorian_date(n)}: astro has no Hebrew date, hebcal " \
               f"{theirs}"
    if ours[:2] + ours[3:] != theirs[:2] + theirs[3:] or \
            plain(ours[2]) not in SPELLINGS[plain(theirs[2])]:
        return f"{gregorian_date(n)}: astro {ours}, hebcal {theirs}"
    return None


def test_every_day_of_500_years_against_hebcal():
    blocks = in_parallel(lambda block: hebcal_days(
        "--years", block[1] - block[0] + 1, block[0]), GREGORIAN_BLOCKS)
    hebrew_years = years(*[(first + 3760, last + 3761)
                           for first, last in GREGORIAN_BLOCKS])
    ours = {}
    for year, days in zip(hebrew_years,
                          in_parallel(lambda y: year_days("hebrew", y),
                                      hebrew_years)):
        for month, name, day, n, _ in days:
            ours[n] = (day, month, name, year)
    faults = [disagreement(n, ours.get(n), theirs)
              for block in blocks for n, theirs in block.items()]
    faults = [fault for fault in faults if fault]
    assert faults[:10] == [], f"{len(faults)} days differ"
    assert sum(len(block) for block in blocks) == \
        sum(day_number(datetime.date(last, 12, 31))
            - day_number(datetime.date(first, 1, 1)) + 1
            for first, last in GREGORIAN_BLOCKS)


def test_random_days_both_ways_against_hebcal():
    chosen = random.Random(5787)
    first = day_number(datetime.date(1, 1, 1))
    last = day_number(datetime.date(9999, 12, 31))

    def check(n):
        date = gregorian_date(n)
        (theirs,) = hebcal_days(date.month, date.day, date.year).values()
        day, month, _, year = theirs
        entry = astro_json("date", "-c", "hebrew",
                           date.isoformat())["calendars"]["hebrew"]
        faults = [disagreement(n, (entry["day"], entry["month"],
                                   entry["month_name"], entry["year"]),
                               theirs)]
        back = astro_json("date", "-f", "hebrew", "-c", "gregorian",
                          iso_date(year, month, day))
        if back["jdn"] != n:
            faults.append(f"{year}-{month}-{day} (Hebrew) is {date}, day "
                          f"{n}; astro says day {back['jdn']}")
        return [fault for fault in faults if fault]

    faults = in_parallel(check, [chosen.randint(first, last)
                                 for _ in range(300)])
    assert [fault for found in faults for fault in found] == []
