"""The Python sessions of the README and docs/python.md, run as they stand
there: each ```pycon block of a document in turn, in one namespace, with
doctest; and the cluster program of docs/python.md on two worker
processes."""

import doctest
import pathlib
import re
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
GUIDE = ROOT / "docs" / "python.md"


def blocks(document, language):
    return re.findall(rf"```{language}\n(.*?)```", document.read_text(),
                      re.S)


@pytest.mark.parametrize("document", [ROOT / "README.md", GUIDE],
                         ids=lambda document: document.name)
def test_the_sessions(document):
    pytest.importorskip("xarray", reason="SKIPPED: xarray is not installed "
                        "(Debian package python3-xarray)")
    sessions = blocks(document, "pycon")
    assert sessions
    test = doctest.DocTestParser().get_doctest(
        "".join(sessions), {}, document.name, str(document), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    assert runner.failures == 0


def test_the_cluster_program(tmp_path):
    pytest.importorskip("distributed", reason="SKIPPED: dask.distributed is "
                        "not installed (Debian package python3-distributed)")
    program, = blocks(GUIDE, "python")
    script = tmp_path / "cluster.py"
    script.write_text(program)
    run = subprocess.run([sys.executable, str(script)], capture_output=True,
                         text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-3000:]
    assert run.stdout.splitlines()[1].split() == ["0", "23", "4", "5760"]
