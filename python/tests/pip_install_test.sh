#!/usr/bin/env bash
# The two lines of docs/python.md that install the Python package from a
# checkout with pip and try it, run as they stand there, in a scratch copy
# of the sources, offline, with what Debian's packages give.  Every source
# must be compiled with -ffp-contract=off and the hardening flags of the CMake
# build, the extension linked with its hardening flags, and the package must
# give, bit for bit, what the one built by CMake gives.
#
# Usage: pip_install_test.sh SOURCE_DIR BUILT_MODULE_DIR PYTHON
set -euo pipefail

source=$1 built=$2 python=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/astro

fail() { echo "FAILED: $*" >&2; tail -n 30 "$scratch/pip.log" >&2 || true
         exit 1; }

mkdir "$copy"
tar -C "$source" --exclude=./build --exclude='./build-*' --exclude=./.git \
    --exclude=./.venv --exclude='./*.egg-info' --exclude=node_modules \
    -cf - . | tar -C "$copy" -xf -

# No index and no configuration of this machine: only what is installed.
for variable in $(compgen -e | grep '^PIP_' || true); do
  unset "$variable"
done
export PIP_CONFIG_FILE=/dev/null PIP_NO_INDEX=1 PIP_VERBOSE=1 \
       PIP_DISABLE_PIP_VERSION_CHECK=1
guide_line() { grep -m 1 "^ *$1" "$copy/docs/python.md" | sed 's/^ *//'; }
install=$(guide_line '/usr/bin/python3 -m venv ')
try=$(guide_line '.venv/bin/python -c ')
[ -n "$install" ] && [ -n "$try" ] || fail "docs/python.md has no pip lines"
(cd "$copy" && eval "$install") >"$scratch/pip.log" 2>&1 \
  || fail "pip install failed: $install"
tried=$(cd "$copy" && eval "$try") || fail "the documented try failed: $try"
[ "$tried" = " 1 Jan 2000 12:00:00" ] || fail "the documented try printed '$tried'"

sources=$(cd "$copy" && ls astro/*.cpp cli/calendar_names.cpp \
                             python/astro_module.cpp | wc -l)
compiles=$(grep -E ' -c [^ ]+\.cpp ' "$scratch/pip.log" || true)
compiled=$(grep -c . <<<"$compiles" || true)
[ "$compiled" -eq "$sources" ] \
  || fail "$compiled compiler calls for $sources sources"
for flag in -ffp-contract=off -fstack-protector-strong -D_FORTIFY_SOURCE=2; do
  if grep -v -- "$flag" <<<"$compiles"; then
    fail "compiled without $flag"
  fi
done
links=$(grep -E ' -shared ' "$scratch/pip.log" || true)
[ -n "$links" ] || fail "no link of the module"
if grep -v -- -Wl,-z,relro,-z,now <<<"$links"; then
  fail "linked without -Wl,-z,relro,-z,now"
fi

results() {
  "$1" -c '
import numpy as np, astro
rng = np.random.default_rng(7)
ra, dec = rng.uniform(0, 6.3, 1000), rng.uniform(-1.5, 1.5, 1000)
lon, lat = rng.uniform(-3, 3, 1000), rng.uniform(-1.5, 1.5, 1000)
jd = rng.uniform(2.3e6, 2.6e6, 1000)
days = rng.integers(-2**31 + 500, 2**31 - 500, 1000)
for values in (astro.precess(ra, dec, 1950.0, jd / 1000),
               astro.ra_dec_to_galactic(ra, dec),
               astro.ra_dec_to_alt_az(ra, dec, lon, lat, jd),
               astro.alt_az_to_ra_dec(ra, dec, lon, lat, jd),
               astro.nutation(jd / 1e6), astro.green_sidereal_time(jd),
               astro.day_to_dmy(days, astro.Calendar.HEBREW)):
    print(np.asarray(values).tobytes().hex())
print(astro.full_ctime(2451545.123456, 9 * 16))'
}
venv_results=$(cd "$scratch" && results "$copy/.venv/bin/python")
cmake_results=$(cd "$scratch" && PYTHONPATH=$built results "$python")
[ "$venv_results" = "$cmake_results" ] \
  || fail "the pip-built module computes otherwise than CMake's"
echo "pip built and installed the module; its results are CMake's"
