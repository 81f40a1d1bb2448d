#!/usr/bin/env bash
# The shared library exports exactly the functions that astro.h declares,
# nothing more and nothing less, each with a symbol version of the library's
# own (NAME@@ASTRO_x.y), and its version script names those functions and
# no others.  The declared names come from the header itself: its comments
# and preprocessor lines dropped, each declaration up to its semicolon, the
# identifier before its opening parenthesis.
#
# Usage: exports_test.sh LIBRARY HEADER VERSION_SCRIPT CC NM
set -euo pipefail

library=$1 header=$2 version_script=$3 cc=$4 nm=$5

# -fpreprocessed: comments go, nothing is expanded or included.
uncommented() { "$cc" -fpreprocessed -dD -E -P -x c "$1"; }
declared=$(uncommented "$header" \
  | grep -v '^[[:space:]]*#' | tr '\n' ' ' | tr ';' '\n' | grep '(' \
  | sed -E 's/^([^(]*[^[:alnum:]_])?([[:alpha:]_][[:alnum:]_]*)[[:space:]]*\(.*/\2/' \
  | sort)
# The script's names are the identifiers alone before a semicolon.
versioned=$(uncommented "$version_script" \
  | sed -nE 's/^[[:space:]]*([[:alpha:]_][[:alnum:]_]*);[[:space:]]*$/\1/p' \
  | sort)
# nm shows an export as NAME@@NODE, and each version node as an absolute
# symbol (type A) of that name, unversioned.
exports=$("$nm" -D --defined-only --format=posix "$library" \
  | awk '!($2 == "A" && $1 !~ /@/) { print $1 }' | sort)
exported=$(sed 's/@.*//' <<<"$exports" | sort)

[ -n "$declared" ] || { echo "FAILED: no declaration read from $header"; exit 1; }
extra=$(comm -13 <(echo "$declared") <(echo "$exported"))
missing=$(comm -23 <(echo "$declared") <(echo "$exported"))
unversioned=$(grep -v '@@ASTRO_[0-9]*\.[0-9]*$' <<<"$exports" || true)
stale=$(comm -13 <(echo "$declared") <(echo "$versioned"))
[ -z "$extra" ] || echo "FAILED: exported but not declared:" $extra
[ -z "$missing" ] || echo "FAILED: declared but not exported:" $missing
[ -z "$unversioned" ] || echo "FAILED: exported without a version node:" \
  $unversioned
[ -z "$stale" ] || echo "FAILED: in $(basename "$version_script") but not" \
  "declared:" $stale
[ -z "$extra$missing$unversioned$stale" ] || exit 1
echo "$(echo "$exported" | wc -l) functions exported, all declared in" \
  "astro.h, each with its version node"
