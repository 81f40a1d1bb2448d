#!/usr/bin/env bash
# The manual page renders without a warning: through man -l where man-db
# is installed, otherwise through groff; skipped when neither is.
# Usage: manpage_test.sh PAGE
set -euo pipefail

page=$1
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat \
             man --warnings=w -l "$page" 2>&1 >/dev/null)
elif command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$page" 2>&1)
else
  echo "SKIPPED: neither man (man-db) nor groff (groff-base) is installed"
  exit 0
fi
if [ -n "$warnings" ]; then
  printf 'FAILED: %s does not render cleanly:\n%s\n' "$page" "$warnings" >&2
  exit 1
fi
echo "$page renders without warnings"
