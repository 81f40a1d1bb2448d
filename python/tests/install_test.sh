#!/usr/bin/env bash
# Installs the build into a scratch prefix, as `cmake --install` does for a
# user, and imports the Python package from there with the Python it was
# built for; checks that the standard prefixes put it where that Python
# looks without help.
#
# Usage: install_test.sh BUILD_DIR CMAKE PYTHON
set -euo pipefail

build=$1 cmake=$2 python=$3
install_dir=$(cd "$(dirname "$0")/.." && pwd)/install_dir.py
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() { echo "FAILED: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
dir=$("$python" "$install_dir" "$prefix")
extension=ufunc$("$python" -c \
  'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
installed=$(cd "$prefix/$dir/astro" 2>/dev/null && ls | LC_ALL=C sort | tr '\n' ' ')
[ "$installed" = "__init__.py __init__.pyi _vectorised.py py.typed $extension ufunc.pyi " ] \
  || fail "the package holds '$installed' in $dir/astro"

# From a directory without the sources, as a user would.
got=$(cd "$scratch" && PYTHONPATH=$prefix/$dir "$python" -c '
import astro, sys
assert astro.__file__.startswith(sys.argv[1]), astro.__file__
print(astro.full_ctime(2451545.0, astro.FullCtime.WEEKDAY_LEADS))
print(astro.make_var_desig(10))' "$prefix")
[ "$got" = $'Sat  1 Jan 2000 12:00:00\nRR' ] || fail "the module printed '$got'"

# /usr/local and /usr: directories that this Python searches.
for standard in /usr/local /usr; do
  "$python" - "$standard/$("$python" "$install_dir" "$standard")" <<'PY' \
    || fail "$standard: the module would go where Python does not look"
import sys
sys.exit(sys.argv[1] not in sys.path)
PY
done
echo "installed into $dir and imported from there"
