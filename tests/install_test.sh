#!/usr/bin/env bash
# Installs the build into a scratch prefix, as `cmake --install` does for a
# user, and builds a small program of another project against it twice:
# with CMake's find_package(astro) and with pkg-config.  Both must print
# what the library says of J2000.0 and of variable star number 10.
#
# Usage: install_test.sh BUILD_DIR CMAKE CXX PKG_CONFIG LIBDIR [CXXFLAGS]
#   CXXFLAGS, for a consumer of a library built under the sanitizers.
set -euo pipefail

build=$1 cmake=$2 cxx=$3 pkg_config=$4 libdir=$5 flags=${6:-}
consumer=$(cd "$(dirname "$0")/consumer" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() { echo "FAILED: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for file in bin/wdsconv share/man/man1/wdsconv.1 include/astro/astro.h \
            "$libdir/libastro.a" "$libdir/pkgconfig/astro.pc" \
            "$libdir/cmake/astro/astroConfig.cmake" \
            "$libdir/cmake/astro/astroConfigVersion.cmake"; do
  [ -f "$prefix/$file" ] || fail "$file not installed"
done

# J2000.0 is JD 2451545.0, Saturday 1 January 2000 at noon; the tenth
# variable star of a constellation is RR (GCVS naming: R to Z, then RR).
want=$'Sat  1 Jan 2000 12:00:00\nRR'

# The installed program runs: in an empty directory it finds no catalogue.
status=0
(cd "$scratch" && "$prefix/bin/wdsconv" </dev/null >/dev/null) || status=$?
[ "$status" -eq 255 ] || fail "installed wdsconv exited with $status, not 255"

echo "== find_package(astro)"
"$cmake" -S "$consumer" -B "$scratch/cmake-build" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
grep -qx "astro_DIR:PATH=$prefix/$libdir/cmake/astro" \
  "$scratch/cmake-build/CMakeCache.txt" \
  || fail "find_package found another astro"
"$cmake" --build "$scratch/cmake-build" >/dev/null
got=$("$scratch/cmake-build/consumer")
[ "$got" = "$want" ] || fail "CMake consumer printed '$got'"

echo "== pkg-config astro"
export PKG_CONFIG_LIBDIR=$prefix/$libdir/pkgconfig PKG_CONFIG_PATH=
[ "$("$pkg_config" --variable=prefix astro)" = "$prefix" ] \
  || fail "astro.pc has prefix $("$pkg_config" --variable=prefix astro)"
# shellcheck disable=SC2046,SC2086  # the flags are words
"$cxx" -std=c++17 $flags "$consumer/consumer.cpp" \
  $("$pkg_config" --cflags --libs astro) -o "$scratch/consumer-pc"
got=$("$scratch/consumer-pc")
[ "$got" = "$want" ] || fail "pkg-config consumer printed '$got'"
echo "both consumers built and ran"
