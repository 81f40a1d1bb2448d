#!/usr/bin/env bash
# Times wdsconv on synthetic catalogues the size of the real one (155,000
# records) and ten times that, side by side with cp and sort of the same
# file, in one run; reports medians, ratios, peak memory and the targets.
# wdsconv syncs its outputs to the disk before it reports success, so it is
# also set beside cp followed by a sync of the copy (sync FILE), the
# physical floor of a copy that survives a power failure.
#
# Usage: bench/wdsconv_bench.sh [BUILD_DIR] [REPETITIONS]
#   BUILD_DIR defaults to build/ beside this script's project (built if
#   needed); REPETITIONS to 9.  Needs GNU time (Debian package "time").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
reps=${2:-9}
sizes=(155000 1550000)

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target wdsconv wdsgen >/dev/null
wdsconv=$build/wdsconv
wdsgen=$build/bench/wdsgen
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package 'time')" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Wall-clock microseconds of one run of the command, read from the shell's
# own clock: starting a clock program would time its start-up too.
time_once() {
  local start=${EPOCHREALTIME/[.,]/}
  "$@" </dev/null >/dev/null
  echo $(( ${EPOCHREALTIME/[.,]/} - start ))
}

cp_and_sync() { cp wdsweb_summ.txt copy.txt && sync copy.txt; }

# Median over the repetitions, in milliseconds with three decimals.
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] / 1000 }'; }

# Each command runs as a block: one untimed run to settle its page cache
# and memory, then timed runs back to back, as hyperfine does.  The blocks
# take turns over three rounds, so that slow drift of the machine reaches
# all three commands alike.
run_block() {
  local out=$1 count=$2; shift 2
  "$@" </dev/null >/dev/null
  for ((r = 0; r < count; r++)); do time_once "$@" >> "$out"; done
}

declare -A result
for n in "${sizes[@]}"; do
  "$wdsgen" "$n" > wdsweb_summ.txt
  bytes=$(stat -c %s wdsweb_summ.txt)
  : > t_cp; : > t_cp_sync; : > t_sort; : > t_wdsconv
  for round in 1 2 3; do
    per_round=$(( (reps + 2) / 3 ))
    run_block t_cp "$per_round" cp wdsweb_summ.txt copy.txt
    run_block t_cp_sync "$per_round" cp_and_sync
    run_block t_sort "$per_round" env LC_ALL=C sort -k1.113,1.130 -o sorted.txt wdsweb_summ.txt
    run_block t_wdsconv "$per_round" "$wdsconv"
  done
  peak_kb=$(/usr/bin/time -f %M "$wdsconv" </dev/null 2>&1 >/dev/null | tail -1)
  cp_ms=$(median < t_cp); cp_sync_ms=$(median < t_cp_sync)
  sort_ms=$(median < t_sort); conv_ms=$(median < t_wdsconv)
  result[$n]=$conv_ms
  awk -v n="$n" -v b="$bytes" -v c="$cp_ms" -v cs="$cp_sync_ms" -v s="$sort_ms" \
      -v w="$conv_ms" -v kb="$peak_kb" 'BEGIN {
    limit = 1.3 * b / 1048576 + 16
    printf "%9d records, %6.1f MB: wdsconv %8.1f ms  cp %7.1f ms  cp+sync %7.1f ms  sort %8.1f ms\n",
           n, b / 1048576, w, c, cs, s
    printf "    wdsconv/cp   %5.2f (target <= 5)     %s\n", w / c, (w <= 5 * c) ? "ok" : "MISSED"
    printf "    wdsconv/(cp+sync) %5.2f\n", w / cs
    printf "    wdsconv/sort %5.2f (target <= 0.3)   %s\n", w / s, (w <= 0.3 * s) ? "ok" : "MISSED"
    printf "    peak memory  %6.1f MB (target <= %.1f MB)   %s\n", kb / 1024, limit,
           (kb / 1024 <= limit) ? "ok" : "MISSED"
  }'
done
awk -v a="${result[155000]}" -v b="${result[1550000]}" 'BEGIN {
  printf "growth 155,000 -> 1,550,000 records: %.2fx (target <= 12)   %s\n",
         b / a, (b <= 12 * a) ? "ok" : "MISSED" }'
