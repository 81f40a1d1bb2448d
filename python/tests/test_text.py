"""full_ctime with its flags, names and failures; the names' lifetime; the
variable-star designations."""

import gc

import pytest

import astro
from astro import Calendar
from astro import FullCtime as F

J2000 = 2451545.0


@pytest.fixture
def names():
    """Puts back the names a test replaces (slot 13 stays as left)."""
    months = [astro.set_month_name(m) for m in range(1, 13)]
    weekdays = [astro.set_day_of_week_name(w) for w in range(7)]
    yield
    for m, name in enumerate(months, 1):
        astro.set_month_name(m, name)
    for w, name in enumerate(weekdays):
        astro.set_day_of_week_name(w, name)


# J2000.0 is Saturday 1 January 2000 at noon (Gregorian), 19 December 1999
# (Julian), 23 Tevet 5760 (Hebrew), MJD 51544.5.
@pytest.mark.parametrize("format, text", [
    (0, " 1 Jan 2000 12:00:00"),
    (F.ZERO_PAD, "01 Jan 2000 12:00:00"),
    (F.YEAR_LEADS | F.MONTH_LEADS, "2000 Jan  1 12:00:00"),
    (F.WEEKDAY_LEADS | F.OMIT_DATE, "Sat 12:00:00"),
    (F.WEEKDAY_TRAILS | F.SHORT_YEAR, " 1 Jan 00 12:00:00 Sat"),
    (F.KIND_DATE + 2 * 16, " 1.50 Jan 2000"),
    (F.KIND_HMS + 3 * 16, " 1 Jan 2000 12:00:00.000"),
    (F.KIND_DECIMAL_YEAR + 3 * 16, "2000.000"),
    (F.KIND_JD, "JD 2451545"),
    (F.KIND_MJD + 5 * 16, "MJD 51544.50000"),
    (Calendar.JULIAN | F.MONTH_NUMBER, "19 12 1999 12:00:00"),
    (Calendar.HEBREW | F.KIND_DATE | F.MONTH_NUMBER, "23  4 5760"),
    (F.KIND_DATE | F.OMIT_DATE, ""),
    # The date is not shown, so a calendar without it is no failure.
    (Calendar.PERSIAN | F.OMIT_DATE, "12:00:00"),
])
def test_texts_of_j2000(format, text):
    assert astro.full_ctime(J2000, format) == text


def test_full_ctime_default_and_keywords():
    assert astro.full_ctime(J2000) == astro.full_ctime(jd=J2000, format=0)


@pytest.mark.parametrize("jd, format, message", [
    (float("nan"), 0, "JD nan is not a finite number"),
    (float("inf"), F.KIND_JD, "JD inf is not a finite number"),
    (J2000, len(Calendar), f"unknown calendar code {len(Calendar)}"),
    (J2000, -1, "format -1 names the unknown calendar code 15 in its bits 0 to 3"),
    (J2000, 0x700, "undefined kind 0x700"),
    (J2000, Calendar.CHINESE, "the date of JD 2451545.0 cannot be converted "
                              "in calendar CHINESE .7.: no Chinese table"),
    (2.8e6, Calendar.PERSIAN, "calendar PERSIAN"),
    (1e12, F.KIND_DATE, "JD 1000000000000.0 has no 32-bit day number"),
    (1e12, F.OMIT_DATE, "has no 32-bit day number"),
    (1e30, F.KIND_JD + 15 * 16, "would take more than 39 characters"),
])
def test_texts_that_cannot_be_written(no_chinese_table, jd, format, message):
    with pytest.raises(ValueError, match=message):
        astro.full_ctime(jd, format)


def test_names_are_kept_and_shown(names):
    assert astro.set_month_name(4) == "Apr"
    assert astro.set_day_of_week_name(6) == "Sat"
    assert astro.full_ctime(J2000, Calendar.HEBREW | F.KIND_DATE) \
        == "23 Apr 5760"
    assert astro.set_month_name(4, "".join(["Te", "vet"])) == "Tevet"
    long_name = "Shabbat" + "-" * 200 + "Ω"       # whole, however long
    astro.set_day_of_week_name(6, long_name)
    gc.collect()
    assert astro.full_ctime(J2000, Calendar.HEBREW | F.KIND_DATE
                            | F.WEEKDAY_LEADS | F.WEEKDAY_TRAILS) \
        == f"{long_name} 23 Tev 5760 {long_name}"
    astro.set_month_name(4, "T")
    assert astro.full_ctime(J2000, Calendar.HEBREW | F.KIND_DATE) \
        == "23 T   5760"


def test_month_13(names):
    """Hebrew 5760 is a leap year: its month 13 is Elul."""
    jd = astro.dmy_to_day(1, 13, 5760, Calendar.HEBREW)
    format = Calendar.HEBREW | F.KIND_DATE
    if astro.set_month_name(13) is None:
        assert astro.full_ctime(jd, format) == " 1 13  5760"
    assert astro.set_month_name(13, "Elul") == "Elul"
    assert astro.full_ctime(jd, format) == " 1 Elu 5760"


@pytest.mark.parametrize("call, error, message", [
    (lambda: astro.set_month_name(0, "X"), ValueError, "month 0 is not 1 to"),
    (lambda: astro.set_month_name(14), ValueError, "month 14 is not 1 to 13"),
    (lambda: astro.set_day_of_week_name(7), ValueError, "7 is not 0 to 6"),
    (lambda: astro.set_day_of_week_name(-1), ValueError, "-1 is not 0 to 6"),
    (lambda: astro.set_month_name(3, "März"), ValueError, "is not ASCII"),
    (lambda: astro.set_month_name(3, "M\0r"), ValueError, "NUL"),
    (lambda: astro.set_day_of_week_name(3, "M\0r"), ValueError, "NUL"),
    (lambda: astro.set_month_name(3, b"Mar"), TypeError, "str or None"),
    (lambda: astro.set_month_name(3.0, "Mar"), TypeError, "integer"),
])
def test_bad_names(names, call, error, message):
    with pytest.raises(error, match=message):
        call()
    assert astro.set_month_name(3) == "Mar"


@pytest.mark.parametrize("number, designation", [
    (1, "R"), (9, "Z"), (10, "RR"), (54, "ZZ"), (55, "AA"), (79, "AZ"),
    (80, "BB"), (243, "IZ"), (244, "KK"), (334, "QZ"), (335, "V335"),
    (9999, "V9999"),
])
def test_designations(number, designation):
    assert astro.make_var_desig(number) == designation
    assert astro.decipher_var_desig(designation) == number


def test_designations_round_trip_and_read_loosely():
    assert all(astro.decipher_var_desig(astro.make_var_desig(n)) == n
               for n in range(1, 10000))
    for text, number in (("RR Lyr", 10), ("rr", 10), ("V1500 Cyg", 1500),
                         ("V10", 10), ("a", 9101), ("Q", 9217), ("u", 9121),
                         ("V", 5)):
        assert astro.decipher_var_desig(text) == number


@pytest.mark.parametrize("call, error", [
    (lambda: astro.make_var_desig(0), ValueError),
    (lambda: astro.make_var_desig(10000), ValueError),
    (lambda: astro.make_var_desig(2**40), OverflowError),
    (lambda: astro.make_var_desig(1.0), TypeError),
    (lambda: astro.decipher_var_desig("JJ"), ValueError),
    (lambda: astro.decipher_var_desig("SR"), ValueError),
    (lambda: astro.decipher_var_desig(""), ValueError),
    (lambda: astro.decipher_var_desig(" RR"), ValueError),
    (lambda: astro.decipher_var_desig("VX12"), ValueError),
    (lambda: astro.decipher_var_desig("V-3"), ValueError),
    (lambda: astro.decipher_var_desig("RR\0Lyr"), ValueError),
    (lambda: astro.decipher_var_desig(b"RR"), TypeError),
    (lambda: astro.decipher_var_desig(None), TypeError),
])
def test_bad_designations(call, error):
    with pytest.raises(error):
        call()
