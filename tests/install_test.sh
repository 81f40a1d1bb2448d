#!/usr/bin/env bash
# Installs the build into a scratch prefix, as `cmake --install` does for a
# user, checks that the installed astro finds the Chinese table installed
# beside it, and builds programs of another project against it, as the
# README shows.  With CMake's find_package(astro): the C++ program with
# astro::astro (the shared library), the C99 program with astro::astro and
# with astro::astro_static.  With pkg-config: the C++ program and the C99
# program with -lastro, which picks the shared library beside the archive;
# the C99 program with the archive named (-l:libastro.a -lm); and the C99
# program fully static (-static, pkg-config --static).  Each must print
# what the library says, and load libastro.so.2 or not as its kind says.
#
# Usage: install_test.sh BUILD_DIR CMAKE CC CXX PKG_CONFIG LIBDIR [FLAGS]
#   FLAGS, for consumers of a library built under the sanitizers; the
#   sanitizers cannot link a fully static program, which is then skipped.
set -euo pipefail

build=$1 cmake=$2 cc=$3 cxx=$4 pkg_config=$5 libdir=$6 flags=${7:-}
consumer=$(cd "$(dirname "$0")/consumer" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
lib=$prefix/$libdir

fail() { echo "FAILED: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for file in bin/wdsconv share/man/man1/wdsconv.1 include/astro/astro.h \
            bin/astro share/man/man1/astro.1 \
            share/astro/chinese_1900_2100.bin \
            "$libdir/libastro.a" "$libdir/libastro.so.2.0.0" \
            "$libdir/pkgconfig/astro.pc" \
            "$libdir/cmake/astro/astroConfig.cmake" \
            "$libdir/cmake/astro/astroConfigVersion.cmake"; do
  [ -f "$prefix/$file" ] || fail "$file not installed"
done
# The loader looks for the SONAME, the linker's -lastro for libastro.so.
readelf -d "$lib/libastro.so.2.0.0" | grep -q 'SONAME.*\[libastro\.so\.2\]' \
  || fail "libastro.so.2.0.0 has not the SONAME libastro.so.2"
[ "$(readlink "$lib/libastro.so.2")" = libastro.so.2.0.0 ] \
  || fail "libastro.so.2 does not link to libastro.so.2.0.0"
[ "$(readlink "$lib/libastro.so")" = libastro.so.2 ] \
  || fail "libastro.so does not link to libastro.so.2"

# J2000.0 is JD 2451545.0, Saturday 1 January 2000 at noon; the tenth
# variable star of a constellation is RR (GCVS naming: R to Z, then RR).
# consumer_c.txt says where the C program's figures come from.
want_cxx=$'Sat  1 Jan 2000 12:00:00\nRR'
want_c=$(cat "$consumer/consumer_c.txt")

# Runs PROGRAM (with the environment given before it) and checks its
# output against WANT and that it loads libastro.so.2 for KIND shared and
# not for KIND static.
check() {
  local kind=$1 want=$2 got
  shift 2
  local program=${*: -1}
  got=$("$@") || fail "$program exited with $?"
  [ "$got" = "$want" ] || fail "$program printed '$got'"
  if readelf -d "$program" | grep -q 'NEEDED.*\[libastro\.so\.2\]'; then
    [ "$kind" = shared ] || fail "$program loads libastro.so.2"
  else
    [ "$kind" = static ] || fail "$program does not load libastro.so.2"
  fi
  echo "   $(basename "$program"): $kind, ran"
}

# The installed program runs: in an empty directory it finds no catalogue.
status=0
(cd "$scratch" && "$prefix/bin/wdsconv" </dev/null >/dev/null) || status=$?
[ "$status" -eq 255 ] || fail "installed wdsconv exited with $status, not 255"

# The installed astro finds the table installed beside it, in
# share/astro/: J2000 is day 25 of month 11 of the Chinese year 4636.  Its
# table taken away, it says that it looked for it there.
table=$prefix/share/astro/chinese_1900_2100.bin
chinese=$("$prefix/bin/astro" date -c chinese JD 2451545 | tail -n 1) \
  || fail "installed astro exited with $?"
[ "$chinese" = "Chinese               25 month 11 4636" ] \
  || fail "installed astro shows '$chinese'"
mv "$table" "$table.away"
chinese=$("$prefix/bin/astro" date JD 2451545 | grep '^Chinese')
want="Chinese               (no table: cannot read the Chinese calendar table"
want+=" '$table': No such file or directory: name a table with"
want+=" --chinese-table FILE)"
[ "$chinese" = "$want" ] || fail "without its table, installed astro shows" \
  "'$chinese'"
mv "$table.away" "$table"
echo "   astro: finds the table installed beside it"

echo "== find_package(astro)"
"$cmake" -S "$consumer" -B "$scratch/cmake-build" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
grep -qx "astro_DIR:PATH=$lib/cmake/astro" \
  "$scratch/cmake-build/CMakeCache.txt" \
  || fail "find_package found another astro"
"$cmake" --build "$scratch/cmake-build" >/dev/null
# CMake gives the programs the library's directory as their run path.
check shared "$want_cxx" "$scratch/cmake-build/consumer"
check shared "$want_c" "$scratch/cmake-build/consumer_c"
check static "$want_c" "$scratch/cmake-build/consumer_c_static"

echo "== pkg-config astro"
export PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_PATH=
[ "$("$pkg_config" --variable=prefix astro)" = "$prefix" ] \
  || fail "astro.pc has prefix $("$pkg_config" --variable=prefix astro)"
pc() { "$pkg_config" "$@" astro; }
out=$scratch/pc
mkdir "$out"
# shellcheck disable=SC2046,SC2086  # the flags are words
{
  "$cxx" -std=c++17 $flags "$consumer/consumer.cpp" $(pc --cflags --libs) \
    -o "$out/consumer"
  "$cc" -std=c99 $flags "$consumer/consumer.c" $(pc --cflags --libs) \
    -o "$out/consumer_c"
  "$cc" -std=c99 $flags "$consumer/consumer.c" $(pc --cflags) \
    -L"$(pc --variable=libdir)" -l:libastro.a -lm -o "$out/consumer_c_archive"
}
check shared "$want_cxx" env LD_LIBRARY_PATH="$lib" "$out/consumer"
check shared "$want_c" env LD_LIBRARY_PATH="$lib" "$out/consumer_c"
check static "$want_c" "$out/consumer_c_archive"
if [ -z "$flags" ]; then
  # shellcheck disable=SC2046  # the flags are words
  "$cc" -std=c99 -static "$consumer/consumer.c" $(pc --static --cflags --libs) \
    -o "$out/consumer_c_all_static"
  check static "$want_c" "$out/consumer_c_all_static"
else
  echo "   consumer_c_all_static: SKIPPED, no static program with sanitizers"
fi
echo "every consumer built and ran"
