"""Fixtures of the Python module's tests: the real Chinese calendar table,
read from the shared data beside the project, and a small table made here."""

import os
import pathlib

import pytest

import astro

PROJECT = pathlib.Path(__file__).resolve().parents[2]


def shared_data_dir():
    return pathlib.Path(os.environ.get("ASTRO_SHARED_DATA_DIR",
                                       PROJECT.parent / "shared" / "data"))


def chinese_data_file(name):
    path = shared_data_dir() / "chinese" / name
    if not path.exists():
        pytest.skip(f"SKIPPED: {path} is absent (the real Chinese table "
                    "lives in ../shared/data beside the project)")
    return path


def one_year_table(first_year=4637, delay=54, thirty_day_months=0x0AAA):
    """A table of one twelve-month year: 4 + 3 bytes.  Year 4637 with
    delay 54 begins on day number 2451580, 5 February 2000."""
    record = thirty_day_months | (14 * delay) << 13
    return (b"\x01\x00" + first_year.to_bytes(2, "little", signed=True)
            + record.to_bytes(3, "little"))


@pytest.fixture
def chinese_table():
    """The real table, years 4537 to 4737 (new years 1900 to 2100),
    installed for the test and removed after it."""
    table = chinese_data_file("chinese_1900_2100.bin").read_bytes()
    astro.set_chinese_calendar_data(table)
    yield table
    astro.set_chinese_calendar_data(None)


@pytest.fixture
def no_chinese_table():
    astro.set_chinese_calendar_data(None)
    yield
    astro.set_chinese_calendar_data(None)
