"""--help on every command, --version, and the manual page: every command,
option and exit status of the program is in it."""

import re

import pytest

from conftest import CLI_DIR, output, run

COMMANDS = {
    "date": ["--calendar", "--from"],
    "cal": ["--calendar", "--year"],
    "sidereal": ["--lon"],
    "altaz": ["--lat", "--lon", "--at"],
    "radec": ["--lat", "--lon", "--at"],
    "precess": ["--from", "--to"],
    "galactic": ["--reverse"],
    "supergalactic": ["--reverse"],
    "var": [],
}
GLOBAL_OPTIONS = ["--json", "--utc", "--chinese-table", "--help",
                  "--version"]
PAGE = (CLI_DIR / "astro.1").read_text(encoding="utf-8")
# The page's text, with roff's escaped hyphens as the program writes them.
PAGE_TEXT = PAGE.replace("\\-", "-")


@pytest.mark.parametrize("command", COMMANDS)
def test_help_of_each_command(command):
    text = output(command, "--help")
    assert text.startswith(f"usage: astro {command} ")
    assert output(command, "-h") == text
    assert output("--help", command) == text
    # Help wins over anything else on the line, even what is wrong.
    assert output(command, "--help", "not", "an", "argument") == text
    for option in COMMANDS[command]:
        assert option in text, option


def test_help_of_the_program():
    text = output("--help")
    assert text.startswith("usage: astro [OPTION]... [COMMAND]")
    assert output("-h") == text
    for name in [*COMMANDS, *GLOBAL_OPTIONS]:
        assert re.search(rf"(^|\s){name}\b", text), name


def test_version():
    assert output("--version") == "astro 2.0.0\n"
    assert output("cal", "--version") == "astro 2.0.0\n"


def test_the_manual_page_names_every_command_and_option():
    for command, options in COMMANDS.items():
        assert f".SS \"astro {command}" in PAGE or \
            f".SS \"astro [{command}]" in PAGE, command
        for option in options:
            assert option in PAGE_TEXT, (command, option)
    for option in GLOBAL_OPTIONS:
        assert option in PAGE_TEXT, option


def test_the_manual_page_lists_the_exit_statuses():
    """The statuses the program ends with, each in EXIT STATUS."""
    section = PAGE.split('.SH "EXIT STATUS"')[1].split(".SH")[0]
    assert re.findall(r"^\.TP\n\.B (\d)$", section, re.M) == [
        "0", "1", "2", "3"]
    statuses = {run(*args).returncode for args in (
        ["var", "10"], ["var", "0"], ["var", "JJ"],
        ["date", "--chinese-table", "/nonexistent", "-f", "chinese",
         "4663-1-1"])}
    assert statuses == {0, 1, 2, 3}


def test_the_manual_page_names_the_default_table():
    assert "share/astro/chinese_1900_2100.bin" in PAGE
    assert "../share/astro/" in PAGE
