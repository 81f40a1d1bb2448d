"""astro cal against cal and ncal (Debian ncal): the Gregorian and Julian
calendars, their month and year layouts, and the Italian switch of 1582.

What cal shows and what astro shows differ by one rule, stated here and
tested below: cal (and ncal in the C locale) switches from the Julian to
the Gregorian calendar where Great Britain did, 2 September 1752 followed
by 14 September, while astro's gregorian is the proleptic Gregorian
calendar and its julian-gregorian switches where Italy did, 4 October 1582
followed by 15 October.  So `cal -y YEAR` and `cal MONTH YEAR` equal
astro's gregorian byte for byte from 1753 on, and astro's julian up to
1751; in 1752 cal's September is neither, and the years before 1582 of
astro's gregorian are in no layout of ncal.

ncal's own layout (a weekday to a row) follows -J (Julian throughout) and
-s (a country's switch); cal's layout (ncal -b) ignores both and keeps the
British switch.  So the Julian calendar after 1752 and the Italian switch
are compared through ncal's layout: which days each month shows and their
weekdays.

The years, every day of each: Gregorian 1753-1852, 1900-2099, 3000-3049
and 9950-9999 (400 years, cal's range ending at 9999); Julian 1-100,
700-749, 1500-1599 and 1700-1751 through cal, 1800-1899, 2000-2099 and
9900-9999 through ncal -J (602 years); the Italian switch in 1500-1700.
Day numbers are checked against counts of days made here; and a random
sample of dates goes through astro date."""

import datetime
import difflib
import random

from conftest import (astro, astro_json, cal_month_days, cal_year_days,
                      day_number, gregorian_date, in_parallel, ncal_days,
                      require_tools, run, weekday_of, years)

require_tools("ncal", "cal", "ncal")

GREGORIAN_YEARS = years((1753, 1852), (1900, 2099), (3000, 3049),
                        (9950, 9999))
JULIAN_YEARS_OF_CAL = years((1, 100), (700, 749), (1500, 1599), (1700, 1751))
JULIAN_YEARS_OF_NCAL = years((1800, 1899), (2000, 2099), (9900, 9999))
ITALIAN_SWITCH_YEARS = years((1500, 1700))

MONTH_NAMES = ["January", "February", "March", "April", "May", "June",
               "July", "August", "September", "October", "November",
               "December"]

# The day number of 1 January of year 1 of the Julian calendar, and the
# Julian calendar's count of days before each month of a common year.
JULIAN_EPOCH = 1_721_424
DAYS_BEFORE_MONTH = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]


def julian_day_number(year, month, day):
    """Counted here from the Julian rule, a leap year every fourth."""
    leap_day = 1 if year % 4 == 0 and month > 2 else 0
    return (JULIAN_EPOCH + 365 * (year - 1) + (year - 1) // 4
            + DAYS_BEFORE_MONTH[month - 1] + leap_day + day - 1)


def gregorian_day_number(year, month, day):
    return day_number(datetime.date(year, month, day))


def first_differences(pairs):
    """A readable account of the first few (what, astro's, the tool's)
    that differ, or an empty string."""
    shown = []
    for what, ours, theirs in pairs:
        if ours != theirs and len(shown) < 3:
            diff = difflib.unified_diff(theirs.split("\n"), ours.split("\n"),
                                        "the tool", "astro", lineterm="")
            shown.append(f"{what}:\n" + "\n".join(diff))
    return "\n".join(shown)


def compare_texts(astro_args, tool_args, items):
    def both(item):
        return (f"{tool_args(item)}", astro(*astro_args(item)),
                run(tool_args(item)))
    return first_differences(in_parallel(both, items))


# ---- Text: byte for byte where both show the same calendar ------------------

def test_gregorian_years_are_cal_byte_for_byte():
    assert not compare_texts(lambda y: ["cal", "-y", str(y)],
                             lambda y: ["cal", "-y", str(y)],
                             GREGORIAN_YEARS)


def test_julian_years_are_cal_byte_for_byte_before_1752():
    assert not compare_texts(lambda y: ["cal", "-c", "julian", "-y", str(y)],
                             lambda y: ["cal", "-y", str(y)],
                             JULIAN_YEARS_OF_CAL)


def some_months(year_list, count, seed):
    """Every month of the first and last year of the list and of a few
    between, and count months at random."""
    chosen = random.Random(seed)
    whole = {year_list[0], year_list[-1], *chosen.sample(year_list, 4)}
    return sorted({(m, y) for y in whole for m in range(1, 13)}
                  | {(chosen.randint(1, 12), chosen.choice(year_list))
                     for _ in range(count)})


def test_months_are_cal_byte_for_byte():
    months = [("gregorian", m, y)
              for m, y in some_months(GREGORIAN_YEARS, 150, 1)]
    months += [("julian", m, y)
               for m, y in some_months(JULIAN_YEARS_OF_CAL, 150, 2)]
    assert not compare_texts(lambda c: ["cal", "-c", c[0], str(c[1]),
                                        str(c[2])],
                             lambda c: ["cal", str(c[1]), str(c[2])], months)


def test_the_current_month_and_year_are_cals():
    """Both take today from the local time zone, so astro cal and cal with
    no date show the same; a second try covers a run across midnight."""
    for attempt in range(2):
        texts = [(astro("cal"), run(["cal"])),
                 (astro("cal", "-y"), run(["cal", "-y"]))]
        if all(ours == theirs for ours, theirs in texts) or attempt:
            break
    assert not first_differences(
        (what, ours, theirs)
        for what, (ours, theirs) in zip(["cal", "cal -y"], texts))


def test_september_1752_differs_by_the_rule_of_the_switch():
    """cal's September 1752 is British: Julian 1 and 2, then Gregorian 14
    to 30.  Each part is astro's in its own calendar; astro's gregorian
    shows all thirty days of the proleptic calendar."""
    cal = cal_month_days(run(["cal", "9", "1752"]))
    gregorian = cal_month_days(astro("cal", "9", "1752"))
    julian = cal_month_days(astro("cal", "-c", "julian", "9", "1752"))
    assert sorted(cal) == [1, 2] + list(range(14, 31))
    assert sorted(gregorian) == list(range(1, 31))
    assert cal == {day: (julian if day <= 2 else gregorian)[day]
                   for day in cal}


# ---- Every day: which days, their weekdays and their day numbers ------------

def check_year(calendar, year, tool_days, day_number_of):
    """What is wrong with astro's year against the days a tool shows, the
    month names and the day numbers counted here; empty when nothing."""
    ours = astro_json("cal", "-y", "-c", calendar, str(year))
    faults = []
    days = {}
    for month in ours["months"]:
        if (month["year"], month["month_name"]) != \
                (year, MONTH_NAMES[month["month"] - 1]):
            faults.append(f"month {month['month']} of {year} is "
                          f"{month['month_name']} {month['year']}")
        for day in month["days"]:
            days[(month["month"], day["day"])] = day["weekday"]
            expected = day_number_of(year, month["month"], day["day"])
            if day["jdn"] != expected:
                faults.append(f"{year}-{month['month']}-{day['day']}: day "
                              f"number {day['jdn']}, not {expected}")
    if days != tool_days:
        differ = sorted(set(days.items()) ^ set(tool_days.items()))
        faults.append(f"{year}: days and weekdays (month, day), weekday "
                      f"unlike the tool's: {differ[:6]}")
    return faults


def check_years(calendar, year_list, tool, day_number_of):
    def one(year):
        return check_year(calendar, year, tool(year), day_number_of)
    return [fault for faults in in_parallel(one, year_list)
            for fault in faults]


def test_gregorian_days_against_cal():
    assert check_years("gregorian", GREGORIAN_YEARS,
                       lambda y: cal_year_days(run(["cal", "-y", str(y)])),
                       gregorian_day_number) == []


def test_julian_days_against_cal_before_1752():
    assert check_years("julian", JULIAN_YEARS_OF_CAL,
                       lambda y: cal_year_days(run(["cal", "-y", str(y)])),
                       julian_day_number) == []


def test_julian_days_against_ncal_julian():
    assert check_years("julian", JULIAN_YEARS_OF_NCAL,
                       lambda y: ncal_days(run(["ncal", "-J", "-y",
                                                str(y)])),
                       julian_day_number) == []


# ---- The Italian switch of 1582 ---------------------------------------------

def julian_gregorian_day_number(year, month, day):
    if (year, month, day) <= (1582, 10, 4):
        return julian_day_number(year, month, day)
    return gregorian_day_number(year, month, day)


def test_october_1582_shows_what_ncal_shows_with_the_italian_switch():
    """1 to 4 October Julian, Monday to Thursday, then 15 to 31 Gregorian
    from Friday: the same days on the same weekdays in the text and the
    JSON of astro as in ncal -s IT 10 1582."""
    ncal = {day: weekday for (_, day), weekday in
            ncal_days(run(["ncal", "-s", "IT", "10", "1582"])).items()}
    assert sorted(ncal) == [1, 2, 3, 4] + list(range(15, 32))
    text = astro("cal", "-c", "julian-gregorian", "10", "1582")
    assert text.split("\n")[0].strip() == "October 1582"
    assert cal_month_days(text) == ncal
    month, = astro_json("cal", "-c", "julian-gregorian", "10",
                        "1582")["months"]
    assert {day["day"]: day["weekday"] for day in month["days"]} == ncal
    assert [day["jdn"] for day in month["days"]] == \
        [julian_gregorian_day_number(1582, 10, day) for day in sorted(ncal)]


def test_years_around_the_italian_switch_against_ncal():
    assert check_years("julian-gregorian", ITALIAN_SWITCH_YEARS,
                       lambda y: ncal_days(run(["ncal", "-s", "IT", "-y",
                                                str(y)])),
                       julian_gregorian_day_number) == []


# ---- A random sample of dates through astro date ----------------------------

def test_random_dates_in_both_calendars():
    """Random days of the years 1 to 9999: astro date gives the day's
    Gregorian and Julian dates and its day number; each date is on the
    weekday its month shows in ncal (Gregorian in ncal's layout with the
    switch of Italy from 1583 on, Julian in ncal -J)."""
    chosen = random.Random(1582)
    first = day_number(datetime.date(1, 3, 1))
    last = day_number(datetime.date(9999, 12, 31))
    numbers = [chosen.randint(first, last) for _ in range(300)]

    def check(n):
        date = gregorian_date(n)
        document = astro_json("date", "-c", "gregorian", "-c", "julian",
                              date.isoformat())
        g, j = (document["calendars"][name]
                for name in ("gregorian", "julian"))
        faults = []
        if (g["year"], g["month"], g["day"]) != (date.year, date.month,
                                                 date.day):
            faults.append(f"{date}: Gregorian {g}")
        if document["jdn"] != n or \
                julian_day_number(j["year"], j["month"], j["day"]) != n:
            faults.append(f"{date} (day {n}): day number "
                          f"{document['jdn']}, Julian {j}")
        julian_month = ncal_days(run(["ncal", "-J", str(j["month"]),
                                      str(j["year"])]))
        if julian_month.get((1, j["day"])) != weekday_of(n):
            faults.append(f"{date}: Julian {j} not on ncal's weekday")
        if date.year > 1582:
            month = ncal_days(run(["ncal", "-s", "IT", str(date.month),
                                   str(date.year)]))
            if month.get((1, date.day)) != weekday_of(n):
                faults.append(f"{date}: not on ncal's weekday")
        return faults

    assert [f for faults in in_parallel(check, numbers) for f in faults] == []
