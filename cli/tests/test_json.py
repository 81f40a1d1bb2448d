"""--json: every command's document follows cli/astro.schema.json, and
carries what the text shows."""

import json

import jsonschema
import pytest

from conftest import SCHEMA, document, output, run

with open(SCHEMA, encoding="utf-8") as schema_file:
    VALIDATOR = jsonschema.Draft202012Validator(json.load(schema_file))

SITE = ["--lat", "51.4769", "--lon", "-0.0015"]

COMMANDS = [
    ["date"], ["date", "now"], ["date", "today"], ["date", "2026-12-17"],
    ["date", "2026-12-17T21:30:05.5"], ["date", "JD", "2451545"],
    ["date", "-0043-03-15"], ["date", "26 Kislev 5787", "-c", "hebrew"],
    ["date", "-f", "chinese", "4662-6L-15"], ["date", "JD 0"],
    ["date", "-c", "persian,chinese", "1 Farvardin 2400", "-f",
     "persian-2820"],
    ["cal"], ["cal", "-y"], ["cal", "2", "2024"], ["cal", "-c", "hebrew",
                                                   "5784"],
    ["cal", "-c", "chinese", "4662"], ["cal", "-c", "republican", "3"],
    ["cal", "-c", "julian-gregorian", "10", "1582"],
    ["sidereal"], ["sidereal", "--lon", "13.4", "2026-12-17T22:00"],
    ["altaz", "06h45m08.9s", "-16:42:58", *SITE],
    ["altaz", "06h45m08.9s", "-16:42:58", *SITE, "--at", "JD 2460000.375"],
    ["radec", "188.158452", "21.430077", *SITE, "--at", "2023-02-24 21:00"],
    ["precess", "1", "2", "--to", "2050"],
    ["precess", "1", "2", "--from", "1950", "--to", "J2000"],
    ["galactic", "1", "2"], ["galactic", "--reverse", "1", "2"],
    ["supergalactic", "1", "2"], ["supergalactic", "-r", "1", "2"],
    ["var", "10"], ["var", "10", "RR Lyr", "V1500 Cyg", "QZ", "9999"],
]


@pytest.mark.parametrize("args", COMMANDS)
def test_every_document_follows_the_schema(args):
    got = document(*args, tz="Europe/Paris")
    errors = [error.message for error in VALIDATOR.iter_errors(got)]
    assert errors == []
    assert got["command"] == args[0]


def test_the_schema_refuses_what_is_not_a_document():
    """The schema holds: a changed document does not pass."""
    got = document("date", "2026-12-17")
    for change in (lambda d: d.update(extra=1),
                   lambda d: d.update(command="cal"),
                   lambda d: d.update(mjd=61391.5),
                   lambda d: d["calendars"]["chinese"].pop("leap_month"),
                   lambda d: d["calendars"]["hebrew"].update(month=14),
                   lambda d: d["calendars"].update(mayan=None)):
        changed = json.loads(json.dumps(got))
        change(changed)
        assert not VALIDATOR.is_valid(changed)


def test_options_before_or_after_the_command():
    want = output("--json", "date", "2026-12-17")
    assert output("date", "--json", "2026-12-17") == want
    assert output("date", "2026-12-17", "--json") == want
    assert output("--json", "--", "date", "2026-12-17") == want


def test_a_day_outside_a_calendar_is_null_with_a_note():
    got = document("date", "1 Farvardin 2400", "-f", "persian-2820", "-c",
                   "persian,chinese,gregorian")
    assert got["calendars"]["persian"] is None
    assert got["calendars"]["chinese"] is None
    assert got["notes"] == [
        "persian: the day is outside its years, -1096 to 2327",
        "chinese: the day is outside the years of its table, 4537 to 4737"]
    text = output("date", "1 Farvardin 2400", "-f", "persian-2820", "-c",
                  "persian,chinese")
    assert text.splitlines()[3:] == [
        "Persian               (the day is outside its years, -1096 to 2327)",
        "Chinese               (the day is outside the years of its table,"
        " 4537 to 4737)"]


def test_variable_stars():
    """GCVS naming: R to Z are 1 to 9, RR to ZZ 10 to 54, AA to QZ
    without J 55 to 334, then V335; RR Lyr, SS Cyg, BL Lac, AI Vel, V1500
    Cyg as catalogued (the numbers of tests/examples/variable_stars.txt)."""
    got = document("var", "1", "9", "10", "54", "55", "334", "335", "9999",
                   "RR Lyr", "ss cyg", "BL Lac", "AI Vel", "V1500 Cyg")
    assert [(star["number"], star["designation"]) for star in got["stars"]
            ] == [(1, "R"), (9, "Z"), (10, "RR"), (54, "ZZ"), (55, "AA"),
                  (334, "QZ"), (335, "V335"), (9999, "V9999"), (10, "RR"),
                  (19, "SS"), (89, "BL"), (63, "AI"), (1500, "V1500")]
    assert got["stars"][9]["input"] == "ss cyg"
    assert output("var", "RR Lyr", "335") == (
        "RR Lyr          10  RR\n"
        "335            335  V335\n")


def test_nothing_on_standard_output_when_one_argument_fails():
    done = run("--json", "var", "10", "JJ")
    assert (done.returncode, done.stdout) == (2, "")
