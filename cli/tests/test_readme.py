"""The README's commands of astro, run as they stand there: each line
"$ build/astro ..." of its quick start, with the output below it."""

import shlex
from pathlib import Path

from conftest import output

README = Path(__file__).resolve().parents[2] / "README.md"


def sessions():
    """(arguments, expected output) of each command shown."""
    text = README.read_text(encoding="utf-8")
    block = text.split("The same build makes `astro`")[1].split(
        "```console\n")[1].split("```\n")[0]
    shown = []
    for line in block.splitlines(keepends=True):
        if line.startswith("$ build/astro "):
            shown.append((shlex.split(line[len("$ build/astro "):]), ""))
        else:
            shown[-1] = (shown[-1][0], shown[-1][1] + line)
    return shown


def test_the_quick_start_shows_what_astro_writes():
    shown = sessions()
    assert len(shown) == 3
    for arguments, expected in shown:
        assert output(*arguments) == expected, arguments
