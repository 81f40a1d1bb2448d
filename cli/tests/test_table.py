"""The Chinese table: the one installed with the program, found from the
program's own directory (<bindir>/../share/astro/), the source copy when
the program runs from its build directory, or the one named with
--chinese-table; a table missing or malformed."""

import shutil
import struct

import pytest

from conftest import PROGRAM, TABLE, document, output, run

NOT_A_TABLE = ("is not a Chinese calendar table: a table has 4 bytes, then 3"
               " for each year that its first two count")


@pytest.fixture
def installed(tmp_path):
    """The program alone in a prefix of its own, bin/astro, without the
    table; the table's place is share/astro/chinese_1900_2100.bin."""
    (tmp_path / "bin").mkdir()
    program = tmp_path / "bin" / "astro"
    shutil.copy(PROGRAM, program)
    return program, tmp_path / "share" / "astro" / "chinese_1900_2100.bin"


def test_the_build_tree_reads_the_source_copy():
    assert document("date", "-c", "chinese", "2026-12-17")["calendars"][
        "chinese"]["day"] == 9


def test_the_installed_table_is_found_beside_the_program(installed):
    program, table = installed
    table.parent.mkdir(parents=True)
    shutil.copy(TABLE, table)
    assert document("date", "-c", "chinese", "2026-12-17",
                    program=program)["calendars"]["chinese"]["day"] == 9


def test_without_a_table(installed):
    program, table = installed
    why = (f"cannot read the Chinese calendar table '{table}': No such file or"
           " directory: name a table with --chinese-table FILE")
    text = output("date", "2026-12-17", program=program)
    assert f"Chinese               (no table: {why})\n" in text
    assert "Gregorian             17 December 2026\n" in text
    got = document("date", "2026-12-17", program=program)
    assert got["calendars"]["chinese"] is None
    assert got["notes"] == [f"chinese: no table: {why}"]
    for args in (["date", "-c", "chinese", "2026-12-17"],
                 ["date", "-f", "chinese", "4663-1-1"],
                 ["cal", "-c", "chinese"]):
        done = run(*args, program=program)
        assert (done.returncode, done.stdout, done.stderr) == (
            3, "", f"astro: the Chinese calendar needs its table: {why}\n")


def test_a_malformed_installed_table_is_no_table(installed):
    program, table = installed
    table.parent.mkdir(parents=True)
    table.write_bytes(TABLE.read_bytes()[:100])
    got = document("date", "2026-12-17", program=program)
    assert got["notes"] == [f"chinese: no table: '{table}' {NOT_A_TABLE}:"
                            " name a table with --chinese-table FILE"]


def test_a_table_named(tmp_path):
    named = tmp_path / "years.bin"
    shutil.copy(TABLE, named)
    assert document("--chinese-table", str(named), "date", "-c", "chinese",
                    "2026-12-17")["calendars"]["chinese"]["day"] == 9
    # A table of one year, 4663 (from 17 February 2026), cut from the
    # whole: its header says one year from 4663, then that year's record.
    whole = TABLE.read_bytes()
    count, first = struct.unpack("<hh", whole[:4])
    index = 4663 - first
    one_year = tmp_path / "one.bin"
    one_year.write_bytes(struct.pack("<hh", 1, 4663)
                         + whole[4 + 3 * index:7 + 3 * index])
    got = document("date", "--chinese-table", str(one_year), "2026-12-17")
    assert got["calendars"]["chinese"]["year"] == 4663
    got = document("date", "--chinese-table", str(one_year), "2026-01-17")
    assert got["notes"] == [
        "chinese: the day is outside the years of its table, 4663 to 4663"]
    done = run("date", "--chinese-table", str(one_year), "-f", "chinese",
               "4662-1-1")
    assert (done.returncode, done.stderr) == (
        1, "astro: 4662-1-1 is no date: the Chinese table holds the years"
        " 4663 to 4663\n")


@pytest.mark.parametrize("content", [
    b"", b"\xc9\x00", b"\xc9\x00\xb9\x11", b"\x00\x00\xb9\x11",
    b"\xff\xff\xb9\x11\x01\x02\x03",
    "cut", "one byte more", "not a table at all"])
def test_a_malformed_table_named(tmp_path, content):
    whole = TABLE.read_bytes()
    content = {"cut": whole[:-3], "one byte more": whole + b"\0",
               "not a table at all": b"year,new_year\n4663,2461089\n"
               }.get(content, content)
    named = tmp_path / "table.bin"
    named.write_bytes(content)
    done = run("date", "--chinese-table", str(named), "2026-12-17")
    assert (done.returncode, done.stdout, done.stderr) == (
        3, "", f"astro: '{named}' {NOT_A_TABLE}\n")


def test_a_table_is_read_only_when_a_chinese_date_is_needed():
    for args in (["var", "10"], ["date", "-c", "gregorian", "2026-12-17"],
                 ["cal", "12", "2026"], ["sidereal"]):
        done = run("--chinese-table", "/nonexistent/table.bin", *args)
        assert (done.returncode, done.stderr) == (0, ""), args
