"""What astro refuses: one line on standard error, "astro: " and what is
wrong and what is allowed, nothing on standard output, and the status of
the manual page (1 cannot be, 2 not understood, 3 no Chinese table)."""

import pytest

from conftest import run

REFUSALS = [
    # Dates that do not exist.  Adar I has 30 days; month 2 of the Chinese
    # year 4663 has 29 (chinese_1900_2100.csv).
    (["date", "1", "Adar", "I", "5785"], 1,
     "1 Adar I 5785 is no date: 5785 is a common year, with Adar and no"
     " Adar I or II"),
    (["date", "30 Adar I 5785"], 1,
     "30 Adar I 5785 is no date: 5785 is a common year, with Adar and no"
     " Adar I or II"),
    (["date", "14 Adar II 5785"], 1,
     "14 Adar II 5785 is no date: 5785 is a common year, with Adar and no"
     " Adar I or II"),
    (["date", "1 Adar 5784"], 1,
     "1 Adar 5784 is no date: 5784 is a leap year, with Adar I and Adar II"
     " and no Adar: say which"),
    (["date", "31 Adar I 5784"], 1,
     "31 Adar I 5784 is no date: Adar I 5784 has 30 days"),
    (["date", "-f", "hebrew", "5785-07-01"], 1,
     "5785-07-01 is no date: 5785 is a common year, with Adar and no Adar I"
     " or II"),
    (["date", "31 April 2026"], 1,
     "31 April 2026 is no date: April 2026 has 30 days"),
    (["date", "0 April 2026"], 1,
     "0 April 2026 is no date: April 2026 has 30 days"),
    (["date", "2026-02-29"], 1,
     "2026-02-29 is no date: February 2026 has 28 days"),
    (["date", "2026-13-01"], 1,
     "2026-13-01 is no date: the Gregorian year 2026 has months 1 to 12"),
    (["date", "-f", "hebrew", "5787-14-01"], 1,
     "5787-14-01 is no date: the Hebrew year 5787 has months 1 to 13"),
    # Tevet has 29 days in every year.
    (["date", "30 Tevet 5787"], 1,
     "30 Tevet 5787 is no date: Tevet 5787 has 29 days"),
    (["date", "6 jour complémentaire 235"], 1,
     "6 jour complémentaire 235 is no date: the year 235 has 5"
     " complementary days"),
    (["date", "-f", "julian-gregorian", "10 October 1582"], 1,
     "10 October 1582 is no date: the days 5 to 14 October 1582 were left"
     " out at the change to the Gregorian calendar"),
    (["date", "-f", "chinese", "4663-6L-1"], 1,
     "4663-6L-1 is no date: the Chinese year 4663 has no leap month"),
    (["date", "-f", "chinese", "4662-5L-1"], 1,
     "4662-5L-1 is no date: the leap month of the Chinese year 4662 is"
     " month 6L"),
    (["date", "-f", "chinese", "4662-13-1"], 1,
     "4662-13-1 is no date: Chinese months are numbered 1 to 12, a leap"
     " month with an L after its number (6L)"),
    (["date", "-f", "chinese", "4663-2-30"], 1,
     "4663-2-30 is no date: month 2 of 4663 has 29 days"),
    # Years outside their calendar.
    (["date", "1 Farvardin 3000"], 1,
     "1 Farvardin 3000 is no date: the years of the Persian calendar run"
     " from -1096 to 2327 (its table rule; persian-2820 has every year)"),
    (["date", "-f", "chinese", "4000-1-1"], 1,
     "4000-1-1 is no date: the Chinese table holds the years 4537 to 4737"),
    (["date", "1 Kislev 99999999999"], 1,
     "1 Kislev 99999999999 is no date: the years of the Hebrew calendar run"
     " from -5880492 to 5878588"),
    (["date", "JD 1e30"], 1,
     "JD 1e30 is outside the days astro counts: those of the Gregorian years"
     " -5884322 to 5874897"),
    # The last Hebrew day is past the last Gregorian one: a time there has
    # no zone and no instant.
    (["date", "-f", "hebrew", "5878588-13-29T12:00"], 1,
     "5878588-13-29T12:00 is outside the days astro counts: those of the"
     " Gregorian years -5884322 to 5874897"),
    # Times of day.
    (["date", "2026-12-17", "24:00"], 1,
     "'24:00' is no time of day: hours run from 0 to 23, minutes and seconds"
     " from 0 to 59"),
    (["date", "2026-12-17T12:60"], 1,
     "'12:60' is no time of day: hours run from 0 to 23, minutes and seconds"
     " from 0 to 59"),
    # What cannot be read as a date.
    (["date", "1 Frobnary 2026"], 2,
     "unknown month name 'Frobnary' in '1 Frobnary 2026': months are named as"
     " in 17 December 2026, 26 Kislev 5787, 9 Ramadan 1447, 1 Vendémiaire 2,"
     " 1 Farvardin 1405"),
    (["date", "December 17, 2026"], 2,
     "'December 17, 2026' is not a date: write 2026-12-17, 2026-12-17T21:30,"
     " 26 Kislev 5787, JD 2461391.5, MJD 61391, now or today"),
    (["date", "tomorrow"], 2,
     "'tomorrow' is not a date: write 2026-12-17, 2026-12-17T21:30, 26"
     " Kislev 5787, JD 2461391.5, MJD 61391, now or today"),
    (["date", "2026-12-17", "noon"], 2,
     "'noon' is not a time of day: write HH:MM, HH:MM:SS or"
     " HH:MM:SS.fraction"),
    (["date", "JD", "x"], 2,
     "'JD x' is not a Julian Day: write JD 2461391.5, JD2461391.5, MJD"
     " 61391 or JDN 2461392"),
    (["date", "JD", "nan"], 2,
     "'JD nan' is not a Julian Day: write JD 2461391.5, JD2461391.5, MJD"
     " 61391 or JDN 2461392"),
    (["date", "JDN", "2461392.5"], 2,
     "'JDN 2461392.5' is not a Julian Day: write JD 2461391.5, JD2461391.5,"
     " MJD 61391 or JDN 2461392"),
    (["date", "-f", "hebrew", "1 December 2026"], 2,
     "'December' is not a month of the Hebrew calendar"),
    (["date", "-f", "chinese", "1 Kislev 4662"], 2,
     "'1 Kislev 4662' is not a Chinese date: Chinese dates are written"
     " YEAR-MONTH-DAY, a leap month with an L (4662-6L-15)"),
    (["date", "2026-6L-15"], 2,
     "'2026-6L-15' is not a date: only Chinese months are leap months (give"
     " -f chinese)"),
    (["date", "-c", "mayan"], 2,
     "unknown calendar 'mayan': the calendars are gregorian, julian, hebrew,"
     " islamic, republican (or french), persian, julian-gregorian, chinese"
     " and persian-2820"),
    # Months of cal.
    (["cal", "13", "2026"], 1,
     "13 2026 is no month: the Gregorian year 2026 has months 1 to 12"),
    (["cal", "-c", "hebrew", "Adar", "I", "5785"], 1,
     "Adar I 5785 is no month: 5785 is a common year, with Adar and no Adar"
     " I or II"),
    (["cal", "-c", "hebrew", "7", "5785"], 1,
     "7 5785 is no month: 5785 is a common year, with Adar and no Adar I or"
     " II"),
    (["cal", "-c", "chinese", "6L", "4663"], 1,
     "6L 4663 is no month: the Chinese year 4663 has no leap month"),
    (["cal", "-c", "persian", "3000"], 1,
     "there is no Persian year 3000: the years of the Persian calendar run"
     " from -1096 to 2327 (its table rule; persian-2820 has every year)"),
    (["cal", "Kislev", "5787"], 2,
     "'Kislev' is not a month of the Gregorian calendar (it is one of the"
     " Hebrew: give -c hebrew)"),
    (["cal", "Smarch", "2026"], 2,
     "'Smarch' is not a month: give its number or its name"),
    (["cal", "twenty"], 2,
     "'twenty' is not a year: write it as a whole number (2026, -43)"),
    (["cal", "-y", "12", "2026"], 2,
     "astro cal -y takes a year alone, not a month: see astro cal --help"),
    # Angles.
    (["altaz", "1", "2", "--lat", "95", "--lon", "0"], 1,
     "latitude 95° is outside -90° to 90°"),
    (["altaz", "1", "2", "--lat", "-90:00:01", "--lon", "0"], 1,
     "latitude -90.00027778° is outside -90° to 90°"),
    (["altaz", "25h", "2", "--lat", "0", "--lon", "0"], 1,
     "right ascension 25h is outside 0h to 24h"),
    (["altaz", "1", "91", "--lat", "0", "--lon", "0"], 1,
     "declination 91° is outside -90° to 90°"),
    (["altaz", "1", "2", "--lat", "0", "--lon", "400"], 1,
     "longitude 400° is outside -360° to 360°"),
    (["radec", "361", "2", "--lat", "0", "--lon", "0"], 1,
     "azimuth 361° is outside 0° to 360°"),
    (["radec", "1", "-91", "--lat", "0", "--lon", "0"], 1,
     "altitude -91° is outside -90° to 90°"),
    (["galactic", "--reverse", "0", "91"], 1,
     "latitude 91° is outside -90° to 90°"),
    (["altaz", "5h75m", "2", "--lat", "0", "--lon", "0"], 2,
     "right ascension '5h75m' is not an angle: its minutes and seconds must"
     " be below 60"),
    (["altaz", "abc", "2", "--lat", "0", "--lon", "0"], 2,
     "right ascension 'abc' is not an angle: write 05h34m31.9s, 05:34:31.9"
     " (hours), 83.633 or 83°37′59″ (degrees)"),
    (["altaz", "1", "+22°x", "--lat", "0", "--lon", "0"], 2,
     "declination '+22°x' is not an angle: write +22°00′52″, 22d00m52s,"
     " +22:00:52 or 22.0144 (degrees)"),
    (["altaz", "1", "2h", "--lat", "0", "--lon", "0"], 2,
     "declination '2h' is not an angle: write +22°00′52″, 22d00m52s,"
     " +22:00:52 or 22.0144 (degrees)"),
    (["altaz", "1", "22.5°30′", "--lat", "0", "--lon", "0"], 2,
     "declination '22.5°30′' is not an angle: write +22°00′52″, 22d00m52s,"
     " +22:00:52 or 22.0144 (degrees)"),
    (["altaz", "1", "2", "--lon", "0"], 2,
     "astro altaz needs --lat, the site's latitude: see astro altaz --help"),
    (["radec", "1", "2", "--lat", "0"], 2,
     "astro radec needs --lon, the site's longitude: see astro radec"
     " --help"),
    (["altaz", "1", "--lat", "0", "--lon", "0"], 2,
     "astro altaz needs RA and DEC, a J2000 position: see astro altaz"
     " --help"),
    (["galactic", "1", "2", "3"], 2,
     "astro galactic takes RA and DEC, a J2000 position, not '3': see astro"
     " galactic --help"),
    # Epochs.
    (["precess", "1", "2"], 2,
     "astro precess needs --to EPOCH: see astro precess --help"),
    (["precess", "1", "2", "--to", "next year"], 2,
     "'next year' is not an epoch: write a year, 2050, 1950.0 or J2050"),
    # Variable stars.
    (["var", "0"], 1, "variable-star number 0 is outside 1 to 9999"),
    (["var", "10000"], 1, "variable-star number 10000 is outside 1 to 9999"),
    (["var", "JJ Cyg"], 2,
     "'JJ Cyg' is not a variable-star designation: R to Z, RR to ZZ, AA to"
     " QZ without J, V335 to V9999, a constellation after a space if you"
     " like"),
    (["var", "V10"], 2,
     "'V10' is not a variable-star designation: R to Z, RR to ZZ, AA to QZ"
     " without J, V335 to V9999, a constellation after a space if you"
     " like"),
    (["var", "12x"], 2,
     "'12x' is not a variable-star number or designation"),
    (["var"], 2, "astro var needs a number or a designation: see astro var"
     " --help"),
    # The command line.
    (["frobnicate"], 2,
     "unknown command 'frobnicate': the commands are date, cal, sidereal,"
     " altaz, radec, precess, galactic, supergalactic and var"),
    (["2026-12-17"], 2,
     "unknown command '2026-12-17': the commands are date, cal, sidereal,"
     " altaz, radec, precess, galactic, supergalactic and var"),
    (["date", "--bogus"], 2,
     "unknown option '--bogus' for date: see astro date --help"),
    (["cal", "--lat", "3"], 2,
     "unknown option '--lat' for cal: see astro cal --help"),
    (["date", "-c"], 2, "option -c needs a value"),
    (["--json=yes", "date"], 2, "option --json=yes takes no value"),
    # The Chinese table.
    (["date", "--chinese-table", "/nonexistent/table.bin", "2026-12-17"], 3,
     "cannot read the Chinese calendar table '/nonexistent/table.bin': No"
     " such file or directory"),
    (["date", "--chinese-table", "/dev/null", "-f", "chinese",
      "4662-1-1"], 3,
     "'/dev/null' is not a Chinese calendar table: a table has 4 bytes, then"
     " 3 for each year that its first two count"),
    (["cal", "--chinese-table", "/", "-c", "chinese"], 3,
     "cannot read the Chinese calendar table '/': Is a directory"),
]


@pytest.mark.parametrize("args, status, message", REFUSALS)
def test_refusal(args, status, message):
    done = run(*args)
    assert (done.returncode, done.stderr, done.stdout) == (
        status, f"astro: {message}\n", "")


def test_a_local_time_the_clocks_skip():
    """At 02:00 on 29 March 2026 the clocks of Paris went to 03:00."""
    done = run("date", "2026-03-29", "02:30", tz="Europe/Paris")
    assert (done.returncode, done.stderr, done.stdout) == (
        1, "astro: 2026-03-29 02:30 is no time in the local time zone: its"
        " clocks skip it (use --utc for UT)\n", "")
    assert run("--utc", "date", "2026-03-29", "02:30",
               tz="Europe/Paris").returncode == 0


def test_refusals_in_json_are_the_same():
    """--json changes the output, not the failures."""
    for args, status, message in REFUSALS[:5]:
        done = run("--json", *args)
        assert (done.returncode, done.stderr, done.stdout) == (
            status, f"astro: {message}\n", "")
