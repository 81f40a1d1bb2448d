"""astro cal: months and years as cal lays them out, in every calendar.

The Gregorian layouts are compared with Debian's cal (ncal package) byte
for byte where it is installed; cal shows the Julian calendar before
September 1752, which astro shows with -c julian.  The Chinese months are
compared with chinese_1900_2100.csv, the table's listing beside the
project (skipped without it).
"""

import csv
import datetime
import os
import pty
import shutil
import subprocess
from pathlib import Path

import pytest

from conftest import PROGRAM, document, output, run

CAL = shutil.which("ncal") and shutil.which("cal")
needs_cal = pytest.mark.skipif(not CAL, reason="cal (package ncal) absent")


def cal(*args):
    return subprocess.run([CAL, *args], capture_output=True, text=True,
                          check=True, env=dict(os.environ, TZ="UTC")).stdout


@needs_cal
@pytest.mark.parametrize("args", [
    ["12", "2026"], ["2", "2024"], ["2", "2100"], ["10", "1752"],
    ["1", "1753"], ["5", "9999"], ["-y", "2026"], ["2026"], ["-y", "1753"],
    ["-y", "2000"], ["-y", "2024"], ["-y", "9999"],
    *[[str(month), "2027"] for month in range(1, 13)],
])
def test_gregorian_as_cal_lays_it_out(args):
    assert output("cal", *args) == cal(*args)


@needs_cal
@pytest.mark.parametrize("args", [["1", "1"], ["-y", "1000"], ["2", "1700"],
                                  ["-y", "1582"]])
def test_julian_before_1752_as_cal_lays_it_out(args):
    assert output("cal", "-c", "julian", *args) == cal(*args)


def test_the_change_of_1582():
    """Thursday 4 October (Julian) was followed by Friday 15 October
    (Gregorian), as ncal -s IT 10 1582 shows."""
    assert output("cal", "-c", "julian-gregorian", "10", "1582") == (
        "    October 1582      \n"
        "Su Mo Tu We Th Fr Sa  \n"
        "    1  2  3  4 15 16  \n"
        "17 18 19 20 21 22 23  \n"
        "24 25 26 27 28 29 30  \n"
        "31                    \n"
        "                      \n"
        "                      \n")
    days = document("cal", "-c", "julian-gregorian", "10", "1582")[
        "months"][0]["days"]
    assert [d["day"] for d in days] == [*range(1, 5), *range(15, 32)]
    assert [d["jdn"] for d in days] == list(range(2299157, 2299178))


def names_of(calendar, year):
    return [m["month_name"] for m in document(
        "cal", "-c", calendar, str(year))["months"]]


def test_hebrew_years_have_adar_or_adar_i_and_ii():
    """5784 is a leap year, 5785 a common one (as the Jewish calendar
    has it: 7 leap years in 19, 5784 the 8th of its cycle)."""
    assert names_of("hebrew", 5784) == [
        "Tishrei", "Cheshvan", "Kislev", "Tevet", "Sh'vat", "Adar I",
        "Adar II", "Nisan", "Iyyar", "Sivan", "Tamuz", "Av", "Elul"]
    assert names_of("hebrew", 5785) == [
        "Tishrei", "Cheshvan", "Kislev", "Tevet", "Sh'vat", "Adar", "Nisan",
        "Iyyar", "Sivan", "Tamuz", "Av", "Elul"]
    text = output("cal", "-c", "hebrew", "5785")
    assert "Adar I" not in text and " Adar " in text
    months = document("cal", "-c", "hebrew", "5785")["months"]
    assert [m["month"] for m in months] == [1, 2, 3, 4, 5, 6, *range(8, 14)]


def test_the_complementary_days():
    """Year III of the Republic had six, year 235 has five."""
    for year, count in ((3, 6), (235, 5)):
        months = document("cal", "-c", "republican", str(year))["months"]
        assert len(months) == 13
        assert months[12]["month_name"] == "jour complémentaire"
        assert len(months[12]["days"]) == count
        assert all(len(m["days"]) == 30 for m in months[:12])
    assert output("cal", "-c", "french", "13", "235").splitlines()[0] == (
        "Jours complémentaires 235")
    assert names_of("republican", 2)[:4] == [
        "Vendémiaire", "Brumaire", "Frimaire", "Nivôse"]


def test_persian_and_islamic_months():
    assert names_of("persian", 1405) == [
        "Farvardin", "Ordibehesht", "Khordad", "Tir", "Mordad", "Shahrivar",
        "Mehr", "Aban", "Azar", "Dey", "Bahman", "Esfand"]
    assert names_of("islamic", 1448)[2:4] == ["Rabi' al-awwal",
                                              "Rabi' al-thani"]
    farvardin = document("cal", "-c", "persian", "1", "1405")["months"][0]
    assert farvardin["days"][0]["jdn"] == 2461121   # 21 March 2026
    assert len(farvardin["days"]) == 31


CSV = Path(os.environ.get("ASTRO_SHARED_DATA_DIR", "")) / "chinese" / \
    "chinese_1900_2100.csv"


@pytest.mark.skipif(not CSV.is_file(), reason="chinese_1900_2100.csv absent")
def test_chinese_months_as_the_table_lists_them():
    with open(CSV, newline="") as listing:
        years = list(csv.DictReader(listing))
    for row in years[::7] + years[-1:]:
        months = document("cal", "-c", "chinese", row["year"])["months"]
        lengths = [int(n) for n in row["month_lengths"].split()]
        leap = int(row["intercalary_position"])
        assert [len(m["days"]) for m in months] == lengths, row["year"]
        assert months[0]["days"][0]["jdn"] == int(row["new_year_day_number"])
        assert [m["leap_month"] for m in months] == [
            position == leap for position in range(1, len(lengths) + 1)]
        assert [m["month_number"] for m in months] == [
            position - (leap and position >= leap)
            for position in range(1, len(lengths) + 1)]


def test_a_chinese_leap_month_is_marked():
    """2025 (4662) has a leap month after its sixth."""
    text = output("cal", "-c", "chinese", "4662")
    assert "    Leap month 6      " in text
    assert output("cal", "-c", "chinese", "6L", "4662").splitlines()[0] == (
        " Leap month 6 4662    ")
    assert names_of("chinese", 4662)[5:8] == ["month 6", "leap month 6",
                                              "month 7"]
    assert len(names_of("chinese", 4663)) == 12


@pytest.mark.parametrize("named, numbered", [
    (["-c", "hebrew", "Adar", "II", "5784"], ["-c", "hebrew", "7", "5784"]),
    (["-c", "hebrew", "Adar II 5784"], ["-c", "hebrew", "7", "5784"]),
    (["December", "2026"], ["12", "2026"]),
    (["dec", "2026"], ["12", "2026"]),
    (["-c", "republican", "Vendemiaire", "2"], ["-c", "french", "1", "2"]),
    (["-c", "islamic", "Rabi", "al-awwal", "1448"],
     ["-c", "islamic", "3", "1448"]),
    (["-c", "chinese", "6l", "4662"], ["-c", "chinese", "6L", "4662"]),
    (["-y", "2026"], ["2026"]),
])
def test_month_names_and_numbers(named, numbered):
    assert output("cal", *named) == output("cal", *numbered)


def test_every_day_and_weekday_in_json():
    """Weekdays from Sunday (0), as Python's calendar counts them."""
    for month in document("cal", "-y", "2026")["months"]:
        for day in month["days"]:
            date = datetime.date(2026, month["month"], day["day"])
            assert day["weekday"] == (date.weekday() + 1) % 7
            assert day["jdn"] == date.toordinal() + 1721425


def today():
    return datetime.datetime.now(datetime.timezone.utc).date()


def test_the_current_month_and_year_by_default():
    now = today()
    if now != today():   # midnight passed between the runs
        pytest.skip("the day changed")
    assert output("cal") == output("cal", str(now.month), str(now.year))
    assert output("cal", "-y") == output("cal", str(now.year))
    hebrew = document("date", "today", "-c", "hebrew")["calendars"]["hebrew"]
    assert output("cal", "-c", "hebrew") == output(
        "cal", "-c", "hebrew", str(hebrew["month"]), str(hebrew["year"]))


def on_a_terminal(*args):
    """What astro writes when its standard output is a terminal."""
    leader, follower = pty.openpty()
    process = subprocess.Popen([PROGRAM, *args], stdout=follower,
                               stderr=subprocess.PIPE,
                               env=dict(os.environ, TZ="UTC"))
    os.close(follower)
    written = b""
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:   # the terminal is closed once the program ends
            break
        if not chunk:
            break
        written += chunk
    os.close(leader)
    assert process.wait() == 0
    return written.decode().replace("\r\n", "\n")


def test_today_is_highlighted_on_a_terminal_only():
    now = today()
    shown = on_a_terminal("cal")
    if now != today():
        pytest.skip("the day changed")
    mark = f"\x1b[7m{now.day:2d}\x1b[27m"
    assert shown.count(mark) == 1
    assert shown.replace(mark, f"{now.day:2d}") == output("cal")
    assert "\x1b" not in output("cal")
    assert "\x1b" not in on_a_terminal("cal", "--json")
    assert "\x1b" not in on_a_terminal("cal", "1", "1900")
