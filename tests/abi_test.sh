#!/usr/bin/env bash
# The shared library's binary interface against its baseline in the
# repository, abidw's record of the released library: a program built
# against the baseline must run with the library built now.  A function
# removed, or one whose types changed, fails unless the SONAME moved with
# it; an added function passes, and says that the baseline wants updating.
# With --update, writes the built library's record to the baseline instead.
#
# Usage: abi_test.sh [--update] LIBRARY HEADER BASELINE
set -euo pipefail

update=no
if [ "$1" = --update ]; then
  update=yes
  shift
fi
library=$1 header=$2 baseline=$3
update_command="cmake --build BUILD_DIR --target update_abi_baseline"

for tool in abidw abidiff; do
  command -v "$tool" >/dev/null && continue
  [ "$update" = no ] \
    || { echo "$tool not found (Debian package abigail-tools)" >&2; exit 1; }
  echo "SKIPPED: $tool not found (Debian package abigail-tools)"
  exit 0
done

# The functions the library exports and the types they reach, as the header
# declares them; no path of the machine, no line numbers, which move with
# every comment.
record() {
  abidw --header-file "$header" --drop-private-types \
        --exported-interfaces-only --no-corpus-path --no-show-locs "$library"
}

if [ "$update" = yes ]; then
  record > "$baseline"
  echo "wrote $baseline from $library"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
record > "$scratch/built.abi"
soname() { grep -o -m 1 "soname='[^']*'" "$1" | cut -d"'" -f2; }
old_soname=$(soname "$baseline") new_soname=$(soname "$scratch/built.abi")

# abidiff's exit status is a bit field: 1 error, 2 usage error, 4 an ABI
# change, 8 one known to be incompatible (a symbol removed).  It sets 4
# alone for changed types, which break callers just as well.
status=0
abidiff --no-default-suppression "$baseline" "$scratch/built.abi" \
  > "$scratch/report" || status=$?
cat "$scratch/report"
if [ $((status & 3)) -ne 0 ]; then
  echo "FAILED: abidiff could not compare (exit status $status)"
  exit 1
elif [ "$status" -eq 0 ]; then
  echo "$new_soname: the ABI of the baseline"
elif [ "$new_soname" != "$old_soname" ]; then
  echo "The SONAME moved from $old_soname to $new_soname: update the" \
       "baseline ($update_command)"
elif [ $((status & 8)) -eq 0 ] \
     && ! grep -qE '[1-9][0-9]* (Removed|Changed)' "$scratch/report"; then
  echo "Only additions, compatible: update the baseline ($update_command)"
else
  echo "FAILED: an incompatible change of $old_soname.  Move the SONAME" \
       "(the project's major version) with it, or undo it; a change" \
       "reviewed and found harmless: update the baseline ($update_command)"
  exit 1
fi
