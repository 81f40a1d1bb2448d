#!/usr/bin/env bash
# The binaries are hardened as a Debian package is: hardening-check finds in
# each a stack protector, fortified functions, read-only relocations and
# immediate binding, and in a program position independence.
#
# Usage: hardening_test.sh FORTIFIED BINARY...
#   FORTIFIED is 0 for a build that does not optimise, and so is not
#   fortified.
set -euo pipefail

fortified=$1
shift
command -v hardening-check >/dev/null || {
  echo "SKIPPED: hardening-check not found (Debian package devscripts)"
  exit 0
}

# CFI cannot pass: bookworm has no -fcf-protection, glibc's crt*.o no IBT/SHSTK
options=(--nocfprotection)
[ "$fortified" = 1 ] || options+=(--nofortify)
hardening-check "${options[@]}" "$@"
