#!/usr/bin/env bash
# The example programs refuse what is not a number or is out of its
# range: one line on standard error, nothing on standard output, a
# non-zero status.  A day that only some calendars reach is no refusal:
# the others say so on their lines.
#
# Usage: refusals_test.sh TODAY WHERE_IS_IT
set -uo pipefail

today=$1 where_is_it=$2
failures=0
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT

# refused STATUS MESSAGE PROGRAM ARGUMENT...
refused() {
  local want_status=$1 want_err=$2; shift 2
  local out err status
  out=$("$@" 2>"$err_file" </dev/null); status=$?
  err=$(cat "$err_file")
  if [ "$status" != "$want_status" ] || [ "$err" != "$want_err" ] || [ -n "$out" ]; then
    echo "FAILED: $(basename "$1") ${*:2}: status $status, standard error '$err'," \
         "standard output '$out'; expected status $want_status and '$want_err'"
    failures=$((failures + 1))
  fi
}

site=(6.75 -16.7 -0.0015 51.48)
refused 2 "today: 'nan' is not a Julian Day" "$today" nan
refused 2 "today: 'inf' is not a Julian Day" "$today" inf
refused 2 "today: '-inf' is not a Julian Day" "$today" -inf
refused 2 "today: 'x' is not a Julian Day" "$today" x
refused 2 "today: JD 1e30 is outside the days the library counts: JD -2147483648.5 to 2147483647.5" \
  "$today" 1e30
refused 2 "today: JD -2147483648.6 is outside the days the library counts: JD -2147483648.5 to 2147483647.5" \
  "$today" -2147483648.6
refused 2 "today: JD 2147483647.5 is outside the days the library counts: JD -2147483648.5 to 2147483647.5" \
  "$today" 2147483647.5
refused 2 "where_is_it: RA 'nan' is not a finite number" "$where_is_it" nan -16.7 0 51 2460000
refused 2 "where_is_it: RA 24.5 is outside 0.0 to 24.0 hours" "$where_is_it" 24.5 -16.7 0 51 2460000
refused 2 "where_is_it: DEC -90.1 is outside -90.0 to 90.0 degrees" "$where_is_it" 6.75 -90.1 0 51 2460000
refused 2 "where_is_it: LONGITUDE 361 is outside -360.0 to 360.0 degrees" "$where_is_it" 6.75 -16.7 361 51 2460000
refused 2 "where_is_it: LATITUDE 91 is outside -90.0 to 90.0 degrees" "$where_is_it" 6.75 -16.7 0 91 2460000
refused 2 "where_is_it: LATITUDE 'inf' is not a finite number" "$where_is_it" 6.75 -16.7 0 inf 2460000
refused 2 "where_is_it: JD 'nan' is not a finite number" "$where_is_it" "${site[@]}" nan
refused 2 "where_is_it: JD 1e30 is outside the years of the Gregorian calendar" "$where_is_it" "${site[@]}" 1e30
refused 2 "where_is_it: JD 2147483647.4 is outside the years of the Gregorian calendar" \
  "$where_is_it" "${site[@]}" 2147483647.4

# JD 1000000 is in 1975 BC, before the years of the Persian rule of code 5.
persian=$("$today" 1000000 | grep '^Persian  ')
if [ "$persian" != "Persian               ???? ?? ?? 12:00:00  (outside the years of this calendar)" ]; then
  echo "FAILED: today 1000000: the Persian line reads '$persian'"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "every refusal as expected"
exit $((failures > 0))
