#!/usr/bin/env bash
# Times astro, the command line, against the tools people use for the same
# jobs, each run a fresh process, from start-up to its output: one date
# (astro date in all nine calendars, and in the Hebrew one alone, beside
# cal showing its month and hebcal giving its Hebrew date), a month (astro
# cal beside cal) and a whole year of each of the nine calendars (astro
# cal -y beside cal -y).  Reports medians, the ratios and the targets: one
# date under 5 ms, a year of any calendar under 20 ms.
#
# Usage: bench/cli_bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR defaults to build/ beside this script's project (astro built
#   if needed); RUNS, the timed runs of each command in each of three
#   rounds, to 100.  Needs hyperfine, cal and hebcal (Debian packages
#   hyperfine, ncal and hebcal) and Debian's /usr/bin/python3.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${2:-100}

for tool in hyperfine cal hebcal /usr/bin/python3; do
  command -v "$tool" >/dev/null || {
    echo "needs $tool (scripts/setup installs it)" >&2; exit 2; }
done
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target astro_cli >/dev/null
astro=$build/astro

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# 17 December 2026, and the year of each calendar that holds it.
date=2026-12-17
years=(gregorian:2026 julian:2026 hebrew:5787 islamic:1448 republican:235
       persian:1405 julian-gregorian:2026 chinese:4663 persian-2820:1405)

# Pairs of a name and a command line, as hyperfine takes them.
commands=(
  "astro date"             "$astro date $date"
  "astro date -c hebrew"   "$astro date -c hebrew $date"
  "cal 12 2026"            "cal 12 2026"
  "hebcal one day"         "hebcal -d -h -x 12 17 2026"
  "astro cal 12 2026"      "$astro cal 12 2026"
  "cal -y 2026"            "cal -y 2026"
)
for entry in "${years[@]}"; do
  calendar=${entry%%:*} year=${entry##*:}
  commands+=("astro cal -y $calendar" "$astro cal -y -c $calendar $year")
done

arguments=()
for ((i = 0; i < ${#commands[@]}; i += 2)); do
  arguments+=(--command-name "${commands[i]}" "${commands[i + 1]}")
done

# hyperfine runs each command as a block; three rounds, each of all the
# commands, spread the machine's slow drift over all of them alike.  No
# shell between hyperfine and the program (-N): its start-up would be
# timed too.  Output goes to /dev/null, as into a pipe: no highlight.
# Its warnings of outliers are the noise the medians are for; kept to be
# shown if it fails.
for round in 1 2 3; do
  LC_ALL=C.UTF-8 hyperfine -N --style none --warmup 10 --runs "$runs" \
    --export-json "$scratch/round$round.json" "${arguments[@]}" \
    >/dev/null 2>"$scratch/hyperfine.log" \
    || { cat "$scratch/hyperfine.log" >&2; exit 1; }
done

/usr/bin/python3 - "$scratch"/round*.json <<'EOF'
import json
import statistics
import sys

times = {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
median = {name: 1000 * statistics.median(runs) for name, runs in times.items()}
runs = len(next(iter(times.values())))


def line(name, target=None, versus=()):
    text = f"  {name:30} {median[name]:6.2f} ms"
    for other in versus:
        text += f"   /{other}: {median[name] / median[other]:5.2f}"
    if target is not None:
        verdict = "ok" if median[name] < target else "MISSED"
        text += f"   (target < {target} ms)  {verdict}"
    print(text)


print(f"medians of {runs} runs each, from start-up to output:")
print("one date, 17 December 2026:")
line("astro date", 5, ["cal 12 2026", "hebcal one day"])
line("astro date -c hebrew", 5, ["hebcal one day"])
line("cal 12 2026")
line("hebcal one day")
print("a month:")
line("astro cal 12 2026", None, ["cal 12 2026"])
print("a whole year:")
line("cal -y 2026")
for name in median:
    if name.startswith("astro cal -y"):
        line(name, 20, ["cal -y 2026"])
EOF
