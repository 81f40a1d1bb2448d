#!/usr/bin/env bash
# The shared library exports exactly the functions that astro.h declares,
# nothing more and nothing less.  The declared names come from the header
# itself: its comments and preprocessor lines dropped, each declaration up
# to its semicolon, the identifier before its opening parenthesis.
#
# Usage: exports_test.sh LIBRARY HEADER CC NM
set -euo pipefail

library=$1 header=$2 cc=$3 nm=$4

# -fpreprocessed: comments go, nothing is expanded or included.
declared=$("$cc" -fpreprocessed -dD -E -P -x c "$header" \
  | grep -v '^[[:space:]]*#' | tr '\n' ' ' | tr ';' '\n' | grep '(' \
  | sed -E 's/^([^(]*[^[:alnum:]_])?([[:alpha:]_][[:alnum:]_]*)[[:space:]]*\(.*/\2/' \
  | sort)
exported=$("$nm" -D --defined-only --format=posix "$library" \
  | awk '{ print $1 }' | sort)

[ -n "$declared" ] || { echo "FAILED: no declaration read from $header"; exit 1; }
extra=$(comm -13 <(echo "$declared") <(echo "$exported"))
missing=$(comm -23 <(echo "$declared") <(echo "$exported"))
[ -z "$extra" ] || echo "FAILED: exported but not declared:" $extra
[ -z "$missing" ] || echo "FAILED: declared but not exported:" $missing
[ -z "$extra$missing" ] || exit 1
echo "$(echo "$exported" | wc -l) functions exported, all declared in astro.h"
