"""What the comparisons of the astro program with the calendar tools people
use share: the program named by ASTRO_PROGRAM, run with its --json output
or its text, the tools, day numbers of Gregorian dates counted
independently of the library (Python's datetime), and the layouts of cal.
"""

import concurrent.futures
import datetime
import json
import os
import shutil
import subprocess

import pytest

# datetime's ordinal 1 is 1 January of year 1 (Gregorian), day number
# 1721426.
ORDINAL_TO_DAY_NUMBER = 1_721_425

# The tools print English names and the C order of weekdays only in the C
# locale; the program is run the same way, so that texts compare.
C_LOCALE = {"LC_ALL": "C.UTF-8"}

WEEKDAYS = ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"]


def day_number(date):
    return date.toordinal() + ORDINAL_TO_DAY_NUMBER


def gregorian_date(day_number):
    return datetime.date.fromordinal(day_number - ORDINAL_TO_DAY_NUMBER)


def weekday_of(day_number):
    """0 for Sunday, as the program's JSON counts: day number 0 was a
    Monday."""
    return (day_number + 1) % 7


def iso_date(year, month, day):
    """YYYY-MM-DD, the year of four digits or more after its sign."""
    sign = "-" if year < 0 else ""
    return f"{sign}{abs(year):04}-{month:02}-{day:02}"


def program():
    path = os.environ.get("ASTRO_PROGRAM")
    if not path:
        pytest.fail("ASTRO_PROGRAM must name the astro program to test")
    return path


def run(command, env=None):
    """Standard output of a command that must succeed, in the C locale."""
    result = subprocess.run(command, capture_output=True, text=True,
                            env={**os.environ, **C_LOCALE, **(env or {})},
                            check=False)
    assert result.returncode == 0, \
        f"{command} exited {result.returncode}: {result.stderr}"
    return result.stdout


def astro(*args, env=None):
    return run([program(), *args], env)


def astro_json(*args, env=None):
    return json.loads(astro("--json", *args, env=env))


def year_days(calendar, year):
    """Every day of a year of the program's calendar: (month position,
    month name, day, day number, weekday), in order."""
    document = astro_json("cal", "-y", "-c", calendar, str(year))
    return [(month["month"], month["month_name"], day["day"], day["jdn"],
             day["weekday"])
            for month in document["months"] for day in month["days"]]


def in_parallel(function, items):
    """function over items on every core: each call waits on programs."""
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        return list(pool.map(function, items))


def require_tools(package, *names):
    """Skips the whole module when a tool is not installed."""
    absent = [name for name in names if shutil.which(name) is None]
    if absent:
        pytest.skip(f"SKIPPED: {', '.join(absent)} absent (Debian package "
                    f"{package}; scripts/setup installs it)",
                    allow_module_level=True)


def years(*blocks):
    """The years of blocks given as (first, last), both included."""
    return [y for first, last in blocks for y in range(first, last + 1)]


def cal_month_days(text):
    """{day: weekday} read from a month laid out as cal (ncal -b) lays it
    out: a title, the weekdays Sunday first, six weeks, two characters a
    day and one space between."""
    return {day: weekday
            for (_, day), weekday in _cal_weeks(text.split("\n")[2:8], 1,
                                                1).items()}


def cal_year_days(text):
    """{(month, day): weekday} read from a year of twelve months laid out
    as cal -y lays it out: the year's title, then four rows of three
    months, each row a line of names, one of weekdays and six weeks, the
    rows a blank line apart, each month 22 characters wide."""
    body = text.split("\n")[1:]
    days = {}
    for row in range(4):
        days.update(_cal_weeks(body[9 * row + 2:9 * row + 8], 3 * row + 1, 3))
    return days


def _cal_weeks(week_lines, first_month, count):
    days = {}
    for k in range(count):
        for line in week_lines:
            for weekday in range(7):
                start = 22 * k + 3 * weekday
                cell = line[start:start + 2]
                if cell.strip():
                    days[(first_month + k, int(cell))] = weekday
    return days


def ncal_days(text):
    """{(month, day): weekday} read from ncal's own layout (a weekday to a
    row, a week to a column), a month or a year of four months to a row:
    each row begins with its weekday's name, then each month takes 18
    characters, three to a week.  Months are numbered from 1 in the order
    shown."""
    days = {}
    month_row = -1
    in_weeks = False
    for line in text.split("\n"):
        name = line[:2]
        if name not in WEEKDAYS:
            in_weeks = False
            continue
        if not in_weeks:
            month_row += 1
            in_weeks = True
        for k in range((len(line) - 2 + 17) // 18):
            for week in range(6):
                start = 2 + 18 * k + 3 * week
                cell = line[start:start + 3]
                if cell.strip():
                    days[(4 * month_row + k + 1, int(cell))] = \
                        WEEKDAYS.index(name)
    return days
