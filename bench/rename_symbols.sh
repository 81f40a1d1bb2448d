#!/bin/sh
# Copies the archive IN to OUT with every symbol that its objects define
# for others renamed PREFIX<name>, references included, so that a second
# build of the library links into one program beside the first.
#
# Usage: rename_symbols.sh NM OBJCOPY PREFIX IN OUT
set -eu

nm=$1 objcopy=$2 prefix=$3 in=$4 out=$5

"$nm" --defined-only --extern-only --format=posix "$in" \
  | awk -v prefix="$prefix" \
        'NF >= 2 && $2 ~ /^[TDRBVW]$/ { print $1, prefix $1 }' \
  > "$out.symbols"
"$objcopy" --redefine-syms="$out.symbols" "$in" "$out"
