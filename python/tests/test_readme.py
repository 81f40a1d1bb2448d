"""The README's Python sessions, run as they stand there: each ```pycon
block in turn, in one namespace, with doctest; and its cluster program on
two worker processes."""

import doctest
import pathlib
import re
import subprocess
import sys

import pytest

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def blocks(language):
    text = README.read_text()
    section = text[text.index("## The Python package"):
                   text.index("## The astro library")]
    return re.findall(rf"```{language}\n(.*?)```", section, re.S)


def test_the_sessions():
    pytest.importorskip("xarray", reason="SKIPPED: xarray is not installed "
                        "(Debian package python3-xarray)")
    sessions = blocks("pycon")
    assert sessions
    test = doctest.DocTestParser().get_doctest(
        "".join(sessions), {}, "README.md", str(README), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    assert runner.failures == 0


def test_the_cluster_program(tmp_path):
    pytest.importorskip("distributed", reason="SKIPPED: dask.distributed is "
                        "not installed (Debian package python3-distributed)")
    program, = blocks("python")
    script = tmp_path / "cluster.py"
    script.write_text(program)
    run = subprocess.run([sys.executable, str(script)], capture_output=True,
                         text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-3000:]
    assert run.stdout.splitlines()[1].split() == ["0", "23", "4", "5760"]
