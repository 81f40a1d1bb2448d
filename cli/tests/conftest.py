"""What the tests of astro, the command line, share.

The program is named by the environment variable ASTRO_PROGRAM (ctest
sets it to the one just built); the schema and the Chinese table are the
source tree's.  Each run gets a fixed time zone, so that local times do
not depend on the machine.
"""

import json
import os
import subprocess
from pathlib import Path

import pytest

CLI_DIR = Path(__file__).resolve().parent.parent
SCHEMA = CLI_DIR / "astro.schema.json"
TABLE = CLI_DIR / "chinese_1900_2100.bin"
PROGRAM = os.environ.get("ASTRO_PROGRAM", "")


def run(*args, tz="UTC", env=None, program=None):
    """Runs astro with args; the CompletedProcess, text decoded."""
    environment = dict(os.environ, TZ=tz, **(env or {}))
    return subprocess.run([program or PROGRAM, *args], capture_output=True,
                          text=True, env=environment, check=False)


def output(*args, **kwargs):
    """Standard output of a run that must succeed, and say nothing else."""
    done = run(*args, **kwargs)
    assert (done.returncode, done.stderr) == (0, ""), (args, done)
    return done.stdout


def document(*args, **kwargs):
    """The JSON document of a run with --json."""
    return json.loads(output("--json", *args, **kwargs))


@pytest.fixture(scope="session", autouse=True)
def program_exists():
    assert PROGRAM and Path(PROGRAM).is_file(), (
        "set ASTRO_PROGRAM to the astro program (ctest does)")
