"""astro date: every form of DATE and every calendar name, against dates
published elsewhere, and each calendar's date read back.

Where the values come from:
- Hebrew: Rosh Hashanah 5787 on 12 September 2026, Purim 5784 (14 Adar II)
  on 24 March 2024, 1 Adar I 5784 on 10 February 2024, Passover 5786 (15
  Nisan) on 2 April 2026, Hanukkah 5787 (25 Kislev) on 5 December 2026, as
  the Jewish calendars print them; 23 Tevet 5760 on 1 January 2000.
- Islamic: 24 Ramadan 1420 on 1 January 2000 by the arithmetic calendar
  of Reingold and Dershowitz, whose era begins on 16 July 622 (Julian).
- French Republican: 1 Vendemiaire I on 22 September 1792, II on 22
  September 1793, 9 Thermidor II on 27 July 1794, 18 Brumaire VIII on 9
  November 1799; year III had a sixth complementary day, 22 September 1795;
  11 Nivose 208 on 1 January 2000.
- Persian: Nowruz 1403 on 20 March 2024, 1404 on 21 March 2025, 1405 on
  21 March 2026, as Iran's calendar has them; 11 Dey 1378 on 1 January
  2000.
- Chinese: the new years of 2000 (5 February), 2025 (29 January) and 2026
  (17 February), the Mid-Autumn Festival of 2025 (6 October), month 6
  of 2025 followed by a leap month 6 (chinese_1900_2100.csv beside the
  project lists the months); J2000 on day 25 of month 11 of 4636.
- Julian: 19 December 1999 on 1 January 2000; Christmas 2026 of the Julian
  calendar on 7 January 2027; 4 October 1582 followed by 15 October.
- Day numbers of Gregorian dates: ERFA's eraCal2jd (pyerfa); J2000.0 is
  JD 2451545.0, MJD 51544.5, a Saturday.
- The expected text of tests/examples/today_j2000.txt names the same
  J2000 dates.
"""

import datetime
import time

import erfa
import pytest

from conftest import document, output

CALENDARS = ["gregorian", "julian", "hebrew", "islamic", "republican",
             "persian", "julian-gregorian", "chinese", "persian-2820"]


def day_number(year, month, day):
    """The Julian Day Number of a Gregorian date, by ERFA."""
    djm0, djm = erfa.cal2jd(year, month, day)
    return int(djm0 + djm + 0.5)


def gregorian(entry):
    return (entry["year"], entry["month"], entry["day"])


@pytest.mark.parametrize("words, gregorian_date, weekday", [
    (["2026-12-17"], (2026, 12, 17), "Thursday"),
    (["26 Kislev 5787"], (2026, 12, 6), "Sunday"),
    (["25", "Kislev", "5787"], (2026, 12, 5), "Saturday"),
    (["1 Tishrei 5787"], (2026, 9, 12), "Saturday"),
    (["14 Adar II 5784"], (2024, 3, 24), "Sunday"),
    (["1 Adar I 5784"], (2024, 2, 10), "Saturday"),
    (["15 Nisan 5786"], (2026, 4, 2), "Thursday"),
    (["23 Tevet 5760"], (2000, 1, 1), "Saturday"),
    (["24 Ramadan 1420"], (2000, 1, 1), "Saturday"),
    (["1 Vendémiaire 1"], (1792, 9, 22), "Saturday"),
    (["1 Vendemiaire 2"], (1793, 9, 22), "Sunday"),
    (["9 Thermidor 2"], (1794, 7, 27), "Sunday"),
    (["18 Brumaire 8"], (1799, 11, 9), "Saturday"),
    (["11 Nivôse 208"], (2000, 1, 1), "Saturday"),
    (["6 jour complémentaire 3"], (1795, 9, 22), "Tuesday"),
    (["1 Farvardin 1403"], (2024, 3, 20), "Wednesday"),
    (["1 Farvardin 1404"], (2025, 3, 21), "Friday"),
    (["1 Farvardin 1405"], (2026, 3, 21), "Saturday"),
    (["11 Dey 1378"], (2000, 1, 1), "Saturday"),
    (["-f", "chinese", "4637-1-1"], (2000, 2, 5), "Saturday"),
    (["-f", "chinese", "4636-11-25"], (2000, 1, 1), "Saturday"),
    (["-f", "chinese", "4662-01-01"], (2025, 1, 29), "Wednesday"),
    (["-f", "chinese", "4662-8-15"], (2025, 10, 6), "Monday"),
    (["-f", "chinese", "4663-1-1"], (2026, 2, 17), "Tuesday"),
    (["-f", "julian", "1999-12-19"], (2000, 1, 1), "Saturday"),
    (["-f", "julian", "2026-12-25"], (2027, 1, 7), "Thursday"),
    (["-f", "julian", "25 December 2026"], (2027, 1, 7), "Thursday"),
    (["-f", "julian-gregorian", "1582-10-04"], (1582, 10, 14), "Thursday"),
    (["-f", "julian-gregorian", "15 October 1582"], (1582, 10, 15),
     "Friday"),
    (["-0043-03-15"], (-43, 3, 15), None),
    (["JD 2451545"], (2000, 1, 1), "Saturday"),
    (["JD2451545.0"], (2000, 1, 1), "Saturday"),
    (["MJD", "51544.5"], (2000, 1, 1), "Saturday"),
    (["JDN 2451545"], (2000, 1, 1), "Saturday"),
    (["jdn2299161"], (1582, 10, 15), "Friday"),
])
def test_published_dates(words, gregorian_date, weekday):
    got = document("date", *words)
    assert gregorian(got["calendars"]["gregorian"]) == gregorian_date
    assert got["jdn"] == day_number(*gregorian_date)
    if weekday:
        assert got["weekday_name"] == weekday
        assert got["weekday"] == ["Sunday", "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"
                                  ].index(weekday)


def test_j2000_in_every_calendar_as_the_example_expects():
    """The dates of tests/examples/today_j2000.txt, by name."""
    calendars = document("date", "JD", "2451545.0")["calendars"]
    named = {name: (entry["day"], entry["month_name"], entry["year"])
             for name, entry in calendars.items()}
    assert named == {
        "gregorian": (1, "January", 2000),
        "julian": (19, "December", 1999),
        "hebrew": (23, "Tevet", 5760),
        "islamic": (24, "Ramadan", 1420),
        "republican": (11, "Nivôse", 208),
        "persian": (11, "Dey", 1378),
        "julian-gregorian": (1, "January", 2000),
        "chinese": (25, "month 11", 4636),
        "persian-2820": (11, "Dey", 1378)}
    assert calendars["chinese"]["leap_month"] is False
    assert calendars["chinese"]["month_number"] == 11


def test_text_of_one_date():
    """The layout: the date as given, JDN and MJD, one line a calendar."""
    assert output("date", "-c", "gregorian,julian", "-c", "hebrew",
                  "23 Tevet 5760") == (
        "Saturday 23 Tevet 5760 in the Hebrew calendar\n"
        "JDN  2451545\n"
        "MJD  51544\n"
        "Gregorian              1 January 2000\n"
        "Julian                19 December 1999\n"
        "Hebrew                23 Tevet 5760\n")
    assert output("date", "JD", "2451545", "-c", "chinese") == (
        "Saturday 1 January 2000 12:00:00 UT\n"
        "JD   2451545.0000000\n"
        "MJD  51544.5000000\n"
        "Chinese               25 month 11 4636\n")


def test_a_leap_month_is_named_so():
    """2025 (4662) has a leap month after its sixth: 9 July 2025 is the
    15th of month 6, 8 August the 15th of the leap month 6."""
    for words, name, leap in [("4662-6-15", "month 6", False),
                              ("4662-6L-15", "leap month 6", True),
                              ("4662-7-15", "month 7", False)]:
        entry = document("date", "-c", "chinese", "-f", "chinese",
                         words)["calendars"]["chinese"]
        assert (entry["month_name"], entry["month_number"],
                entry["leap_month"]) == (name, int(words[5]), leap)
    assert document("date", "-f", "chinese", "4662-6L-15")["calendars"][
        "gregorian"]["day"] == 8


@pytest.mark.parametrize("spellings", [
    ["26 Kislev 5787", "26 kislev 5787", "26 KISLEV 5787", "26 Kislew 5787"],
    ["1 Vendémiaire 2", "1 Vendemiaire 2", "1 VENDÉMIAIRE 2",
     "1 vendemiaire 2"],
    ["14 Adar II 5784", "14 Adar 2 5784", "14 adar ii 5784",
     "14 Adar Sheni 5784", "14 Adar Bet 5784"],
    ["1 Adar I 5784", "1 Adar 1 5784", "1 Adar Aleph 5784"],
    ["3 jour complémentaire 235", "3 jour complementaire 235",
     "3 jours complémentaires 235", "3 sansculottides 235"],
    ["5 Rabi' al-awwal 1448", "5 Rabi al-awwal 1448", "5 rabi al awwal 1448",
     "5 Rabīʿ al-awwal 1448", "5 Rabi I 1448"],
    ["1 Sh'vat 5787", "1 Shevat 5787", "1 Shvat 5787", "1 Sh’vat 5787"],
    ["17 Dec 2026", "17 December 2026", "17 december 2026", "2026-12-17"],
    ["1 Farvardin 1405", "1 farvardin 1405", "1 FARVARDIN 1405"],
    ["9 Dhu al-Hijjah 1447", "9 Dhul-Hijjah 1447", "9 dhu al hijjah 1447"],
])
def test_spellings_of_one_date(spellings):
    """Case, accents, apostrophes, hyphens and the usual ASCII spellings,
    as one argument or as several words."""
    first = document("date", spellings[0])
    for words in spellings:
        for arguments in ([words], words.split()):
            got = document("date", *arguments)
            assert (got["jdn"], got["input_calendar"]) == (
                first["jdn"], first["input_calendar"]), arguments


@pytest.mark.parametrize("words, calendar", [
    ("17 December 2026", "gregorian"),
    ("26 Kislev 5787", "hebrew"),
    ("9 Ramadan 1447", "islamic"),
    ("1 Vendémiaire 2", "republican"),
    ("1 Farvardin 1405", "persian"),
    ("2026-12-17", "gregorian"),
    ("JD 2461391.5", "gregorian"),
])
def test_a_month_name_tells_the_calendar(words, calendar):
    """Latin month names are Gregorian, Persian ones follow the table rule,
    unless -f says otherwise."""
    assert document("date", words)["input_calendar"] == calendar


@pytest.mark.parametrize("from_name, words, calendar", [
    ("julian", "4 December 2026", "julian"),
    ("julian-gregorian", "4 December 2026", "julian-gregorian"),
    ("persian-2820", "1 Farvardin 1404", "persian-2820"),
    ("Persian-2820", "1 Farvardin 1404", "persian-2820"),
    ("french", "1 Vendémiaire 2", "republican"),
    ("HEBREW", "5787-03-26", "hebrew"),
])
def test_from_names_the_calendar(from_name, words, calendar):
    got = document("date", "-f", from_name, words)
    assert got["input_calendar"] == calendar
    assert got["calendars"][calendar]["year"] == int(words.split("-")[0]
                                                    .split()[-1])


def test_the_two_persian_rules_differ_in_1404():
    """The table rule starts 1404 on 21 March 2025, as Iran did; the
    2820-year cycle on another day."""
    table = document("date", "-f", "persian", "1 Farvardin 1404")["jdn"]
    cycle = document("date", "-f", "persian-2820", "1 Farvardin 1404")["jdn"]
    assert table == day_number(2025, 3, 21)
    assert cycle != table


@pytest.mark.parametrize("names, shown", [
    (["gregorian"], ["gregorian"]),
    (["Hebrew"], ["hebrew"]),
    (["french"], ["republican"]),
    (["islamic,persian", "julian"], ["islamic", "persian", "julian"]),
    (["chinese", "chinese", "gregorian"], ["chinese", "gregorian"]),
    ([], CALENDARS),
])
def test_calendars_shown(names, shown):
    options = [word for name in names for word in ("-c", name)]
    calendars = document("date", *options, "2026-12-17")["calendars"]
    assert list(calendars) == shown
    for name, entry in calendars.items():
        assert (entry["calendar"], entry["code"]) == (
            name, CALENDARS.index(name))


def test_every_calendar_name_with_c_and_f():
    for code, name in enumerate(CALENDARS):
        got = document("date", "-c", name, "-f", name, "4662-03-01"
                       if name == "chinese" else "2000-03-01")
        assert list(got["calendars"]) == [name]
        assert got["calendars"][name]["code"] == code
        assert got["input_calendar"] == name


@pytest.mark.parametrize("tz, words, jd, zone, offset", [
    ("UTC", ["2026-12-17T21:30"], 2461392.395833333, "UTC", 0),
    ("Europe/Paris", ["2026-12-17T21:30"], 2461392.354166667, "CET", 3600),
    ("Europe/Paris", ["2026-12-17", "21:30"], 2461392.354166667, "CET",
     3600),
    ("Europe/Paris", ["2026-12-17 21:30:00"], 2461392.354166667, "CET",
     3600),
    ("America/New_York", ["2026-07-01T12:00"], 2461223.166666667, "EDT",
     -14400),
    # The clocks go back at 03:00 summer time: 02:30 comes twice, and the
    # first is taken.
    ("Europe/Paris", ["2026-10-25T02:30"], 2461338.520833333, "CEST", 7200),
    # Before time zones, local mean time, as date shows it.
    ("Europe/Paris", ["1800-06-01T12:00"], 2378647.993506944, "LMT", 561),
    ("Asia/Kolkata", ["26 Kislev 5787 05:30"], 2461380.5, "IST", 19800),
])
def test_local_times(tz, words, jd, zone, offset):
    got = document("date", *words, tz=tz)
    assert got["jd"] == pytest.approx(jd, abs=1e-8)
    assert got["mjd"] == pytest.approx(jd - 2400000.5, abs=1e-8)
    assert (got["zone"], got["utc_offset_seconds"]) == (zone, offset)


def test_utc_reads_the_time_as_ut():
    got = document("--utc", "date", "2026-12-17T21:30:05.25",
                   tz="Europe/Paris")
    assert got["jd"] == pytest.approx(2461392.395894097, abs=1e-9)
    assert (got["time"], got["zone"], got["utc_offset_seconds"]) == (
        "21:30:05.25", "UT", 0)
    text = output("date", "--utc", "-c", "gregorian", "2026-12-17T21:30")
    assert text.splitlines()[0] == "Thursday 17 December 2026 21:30:00 UT"


def test_a_local_time_and_its_zone_in_text():
    text = output("date", "-c", "gregorian", "2026-12-17T21:30",
                  tz="Europe/Paris")
    assert text.splitlines()[:3] == [
        "Thursday 17 December 2026 21:30:00 CET (UT+01:00)",
        "JD   2461392.3541667",
        "MJD  61391.8541667"]


def test_a_day_number_is_a_date_alone():
    """JDN, as astro date shows it for a date without a time, reads
    back."""
    shown = output("date", "-c", "gregorian", "2026-12-17").splitlines()[1]
    assert shown == "JDN  2461392"
    got = document("date", *shown.split())
    assert (got["jdn"], got["mjd"]) == (2461392, 61391)
    assert "jd" not in got and "time" not in got


def test_a_julian_day_is_ut_whatever_the_zone():
    got = document("date", "JD", "2451545.25", tz="Asia/Tokyo")
    assert (got["date"], got["time"], got["zone"]) == (
        "2000-01-01", "18:00:00", "UT")


def test_now_and_today():
    before = time.time()
    now = document("date", tz="Pacific/Auckland")
    after = time.time()
    assert 2440587.5 + before / 86400 - 1e-6 <= now["jd"]
    assert now["jd"] <= 2440587.5 + after / 86400 + 1e-6
    assert now["zone"] in ("NZDT", "NZST")
    assert document("date", "now")["input"] == "now"

    today = document("date", "today", tz="Pacific/Auckland")
    local = datetime.datetime.now(datetime.timezone(datetime.timedelta(
        seconds=now["utc_offset_seconds"])))
    assert "jd" not in today and "time" not in today
    assert today["jdn"] in (day_number(local.year, local.month, local.day),
                            day_number(local.year, local.month, local.day)
                            + 1)
    assert today["mjd"] == today["jdn"] - 2400001
    assert document("--utc", "date", "today")["jdn"] == day_number(
        *time.gmtime()[:3]) or time.gmtime().tm_hour == 0


def iso_words(name, entry):
    """A date of the JSON written back as an ISO date of its calendar."""
    month = (f"{entry['month_number']}{'L' if entry['leap_month'] else ''}"
             if name == "chinese" else str(entry["month"]))
    return f"{entry['year']:04d}-{month}-{entry['day']}"


ROUND_TRIP_DAYS = [
    2451545, 2461392, 2299160, 2299161, 2375840, 1705428, 2488434,
    2415021, 2460866, 2460895, 2460955, 2463629, 2463988, 2464000,
    2347900, 2378647, 1948440, 2460705, 2121079, 0, -1000000, 3000000,
    # Days of every other month of the Hebrew leap year 5784, and the
    # first and sixth complementary days of the French year 3.
    *range(2460204, 2460588, 59), 2376930, 2376935]


@pytest.mark.parametrize("day", ROUND_TRIP_DAYS)
def test_each_calendar_reads_its_own_date_back(day):
    """A day in each calendar, from the JSON, read back as an ISO date and,
    with its month's name, as a day, month and year: the same day."""
    got = document("date", f"JD {day}")
    assert got["jdn"] == day
    for name, entry in got["calendars"].items():
        if entry is None:
            continue
        back = document("date", "-c", "gregorian", "-f", name,
                        iso_words(name, entry))
        assert back["jdn"] == day, (name, entry)
        if name != "chinese":
            words = f"{entry['day']} {entry['month_name']} {entry['year']}"
            back = document("date", "-c", name, "-f", name, words)
            assert back["jdn"] == day, (name, words)
            assert back["calendars"][name] == entry
