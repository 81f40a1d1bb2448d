"""The type stubs: they say what the package does at run time
(mypy.stubtest), and mypy, reading them, accepts a correct program and
names each mistake in a wrong one."""

import os
import pathlib
import subprocess
import sys

import pytest

import astro

pytest.importorskip("mypy", reason="SKIPPED: mypy is not installed (Debian "
                    "package mypy)")

PACKAGE_PARENT = str(pathlib.Path(astro.__file__).parents[1])

PROGRAM = """
import numpy as np
import astro
from astro import Calendar, FullCtime

day, month, year = astro.day_to_dmy(2451545, Calendar.HEBREW)
next_day: int = day + 1
text: str = astro.full_ctime(2451545.0, Calendar.HEBREW | FullCtime.KIND_DATE)
az, alt = astro.ra_dec_to_alt_az(np.zeros(3), 0.1, 0.2, 0.3, 2451545.0)
n = astro.dmy_to_day([1, 2], 1, 2000, Calendar.GREGORIAN)
lon: float = astro.ra_dec_to_galactic(1.0, 0.5)[0]
astro.ufunc.precess(1.0, 0.5, 2000.0, 1900.0, out=(np.empty(()), np.empty(())))
"""

MISTAKES = {
    "astro.day_to_dmy('2451545', 0)":
        'Argument 1 to "day_to_dmy" has incompatible type "str"',
    "astro.precess(1.0, 0.5, 2000.0)":
        'No overload variant of "precess" matches',
    "astro.full_ctime(2451545.0, fmt=0)":
        'No overload variant of "full_ctime" matches',
    "name: int = astro.make_var_desig(10)":
        'Incompatible types in assignment (expression has type "str"',
}


@pytest.fixture(scope="module")
def mypy_cache(tmp_path_factory):
    """One cache for the module's runs: mypy reads numpy's stubs once."""
    return tmp_path_factory.mktemp("mypy-cache")


def run(*args, cwd, cache):
    environment = dict(os.environ, PYTHONPATH=PACKAGE_PARENT,
                       MYPY_CACHE_DIR=str(cache))
    return subprocess.run([sys.executable, "-m", *args], capture_output=True,
                          text=True, cwd=cwd, env=environment, timeout=300)


def test_the_stubs_say_what_the_package_does(tmp_path, mypy_cache):
    result = run("mypy.stubtest", "astro", cwd=tmp_path, cache=mypy_cache)
    assert result.returncode == 0, result.stdout + result.stderr


def test_mypy_knows_the_signatures(tmp_path, mypy_cache):
    good = tmp_path / "good.py"
    good.write_text(PROGRAM)
    result = run("mypy", str(good), cwd=tmp_path, cache=mypy_cache)
    assert result.returncode == 0, result.stdout
    bad = tmp_path / "bad.py"
    bad.write_text("import astro\n" + "\n".join(MISTAKES) + "\n")
    result = run("mypy", str(bad), cwd=tmp_path, cache=mypy_cache)
    for line, (mistake, message) in enumerate(MISTAKES.items(), 2):
        assert f"bad.py:{line}: error: {message}" in result.stdout, mistake
