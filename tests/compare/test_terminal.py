"""Today's highlight, through a real terminal: astro runs in a detached
tmux session of its own server, and the pane is read back with its
attributes (tmux capture-pane -e, which writes reverse video as ESC[7m and
its end as ESC[27m or ESC[0m whatever the program wrote).  On the terminal
today's day, and nothing else, is in reverse video; into a pipe or a file
from the same terminal, and as JSON, there is no escape byte at all.

Today is taken in a time zone set for the run, fourteen hours ahead of UT
or eleven behind (whatever the machine's zone): the two are always on
different dates, so a program that took UT, or the machine's zone, would
show its highlight on the wrong day in at least one.  A run that spans a
midnight is tried again."""

import datetime
import itertools
import json
import os
import re
import shlex
import subprocess

import pytest

from conftest import astro_json, day_number, program, require_tools

require_tools("tmux", "tmux")

# POSIX TZ strings (no time zone database needed) and their offsets.
AHEAD = ("<+14>-14", 14)
BEHIND = ("<-11>+11", -11)

SGR = re.compile(r"\x1b\[([0-9;]*)m")

_servers = itertools.count()


def on_terminal(shell_command):
    """Everything shell_command wrote on a terminal of 100 x 60, what
    scrolled off included: a detached tmux session on a server of its own,
    which ends after the screen is read."""
    name = f"astro-test-{os.getpid()}-{next(_servers)}"
    tmux = ["tmux", "-L", name, "-f", "/dev/null"]
    # The session stays after the command, until its screen is read.
    script = (f"{shell_command}; tmux -L {name} wait-for -S finished; "
              "sleep 60")
    subprocess.run(tmux + ["start-server", ";",
                           "set-option", "-g", "history-limit", "100000", ";",
                           "new-session", "-d", "-x", "100", "-y", "60",
                           script], check=True)
    try:
        subprocess.run(tmux + ["wait-for", "finished"], check=True,
                       timeout=60)
        return subprocess.run(tmux + ["capture-pane", "-p", "-e", "-J",
                                      "-S", "-"],
                              check=True, capture_output=True,
                              text=True).stdout
    finally:
        subprocess.run(tmux + ["kill-server"], check=False)


def astro_line(args, zone):
    """A shell command line running astro with args in a time zone."""
    return shlex.join(["env", f"TZ={zone}", "LC_ALL=C.UTF-8", program(),
                       *args])


def reversed_texts(screen):
    """The texts shown in reverse video, and the SGR codes other than
    reverse video and the resets tmux writes."""
    texts = []
    other_codes = set()
    reverse = False
    position = 0
    for match in SGR.finditer(screen + "\x1b[0m"):
        if reverse:
            texts[-1] += screen[position:match.start()]
        position = match.end()
        for code in (match[1] or "0").split(";"):
            if code == "7" and not reverse:
                texts.append("")
                reverse = True
            elif code in ("0", "27"):
                reverse = False
            elif code not in ("39", "49"):
                other_codes.add(code)
    assert "\x1b" not in SGR.sub("", screen), \
        f"an escape other than SGR: {screen!r}"
    return texts, other_codes


def today(offset_hours):
    zone = datetime.timezone(datetime.timedelta(hours=offset_hours))
    return datetime.datetime.now(zone).date()


def today_in_calendar(args, zone, offset_hours):
    """Today in the zone, and its day of the month in the calendar that
    astro cal with args shows (read from its JSON, whose days are compared
    with the tools elsewhere)."""
    date = today(offset_hours)
    document = astro_json(*args, env={"TZ": zone})
    days = [day["day"] for month in document["months"]
            for day in month["days"] if day["jdn"] == day_number(date)]
    return date, days


@pytest.mark.parametrize("args, zone", [
    (["cal"], AHEAD),
    (["cal"], BEHIND),
    (["cal", "-y"], AHEAD),
    (["cal", "-y"], BEHIND),
    (["cal", "-c", "hebrew"], BEHIND),
    (["cal", "-c", "persian", "-y"], AHEAD),
    (["cal", "-c", "julian"], AHEAD),
    (["cal", "-c", "islamic"], BEHIND),
    (["cal", "-c", "republican", "-y"], BEHIND),
    (["cal", "--utc"], AHEAD),
    (["cal", "--utc"], BEHIND),
])
def test_today_alone_is_in_reverse_video_on_a_terminal(args, zone):
    tz, hours = zone
    if "--utc" in args:
        hours = 0
    for attempt in range(2):
        date, days = today_in_calendar(args, tz, hours)
        screen = on_terminal(astro_line(args, tz))
        if today(hours) == date:
            break
    assert len(days) == 1, f"{date} is {len(days)} times in the JSON"
    texts, other_codes = reversed_texts(screen)
    assert [text.strip() for text in texts] == [str(days[0])], screen
    assert other_codes == set()


@pytest.mark.parametrize("args", [["cal", "1", "2000"],
                                  ["cal", "-y", "1999"],
                                  ["--json", "cal"],
                                  ["--json", "cal", "-y"]])
def test_no_highlight_without_today_or_in_json(args):
    screen = on_terminal(astro_line(args, AHEAD[0]))
    assert "\x1b" not in screen
    if "--json" in args:
        json.loads(screen)


def test_no_escape_into_a_pipe_or_a_file(tmp_path):
    """From the terminal (standard input and error on it), standard output
    into a file or a pipe holds no escape byte, whatever the command."""
    commands = [["cal"], ["cal", "-y"], ["cal", "-c", "hebrew", "-y"],
                ["date"], ["--json", "cal"], ["--json", "date"]]
    lines = []
    for index, args in enumerate(commands):
        line = astro_line(args, AHEAD[0])
        lines.append(f"{line} > {tmp_path}/file{index}")
        lines.append(f"{line} | cat > {tmp_path}/pipe{index}")
    on_terminal(" && ".join(lines))
    for index in range(len(commands)):
        for kind in ("file", "pipe"):
            output = (tmp_path / f"{kind}{index}").read_bytes()
            assert output and b"\x1b" not in output, (commands[index], kind)
