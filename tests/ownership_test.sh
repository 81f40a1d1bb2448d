#!/usr/bin/env bash
# Outputs replaced by another user keep what their earlier files said of
# who may use them: the group where the runner may set it, the owner where
# the runner is root, the ACL, and the permission bits without setuid,
# setgid and sticky.  Real users of a shared group, made for the test and
# removed after it: alice, whose files the earlier run left; bob, who
# runs the conversion; carol, outside their group, named in an ACL.
#
# Usage: ownership_test.sh WDSCONV FIXTURE_DIR
#   FIXTURE_DIR holds wdsweb_summ.txt and the expected_*.
# Needs root, useradd, setpriv and setfacl (Debian package acl); skipped
# with the reason otherwise.
set -euo pipefail

wdsconv=$(realpath "$1") fixture=$(realpath "$2")

skip() { echo "SKIPPED: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "only root can make users"
for tool in useradd groupadd setpriv setfacl getfacl; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done

group=wdsconv-shared
users=(wdsconv-alice wdsconv-bob wdsconv-carol)
scratch=$(mktemp -d)
cleanup() {
  rm -rf "$scratch"
  for u in "${users[@]}"; do userdel "$u" 2>/dev/null || true; done
  groupdel "$group" 2>/dev/null || true
}
trap cleanup EXIT
# A run killed earlier may have left them.
for u in "${users[@]}"; do userdel "$u" 2>/dev/null || true; done
groupadd -f "$group"
useradd --no-create-home --user-group --groups "$group" wdsconv-alice
useradd --no-create-home --user-group --groups "$group" wdsconv-bob
useradd --no-create-home --user-group wdsconv-carol
chmod 755 "$scratch"

as() { local user=$1; shift; setpriv --reuid="$user" --regid="$user" --init-groups -- "$@"; }
as wdsconv-bob test -x "$wdsconv" \
  || skip "other users cannot reach $wdsconv to run it"

failures=0
fail() { echo "FAILED: $case: $*"; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: '$2', expected '$3'"; }

# A directory of the shared group, writable by it, with the catalogue and
# an earlier pair owned by alice, group $group, mode $1.
earlier_pair() {
  dir=$scratch/$((++cases))
  mkdir "$dir"
  chgrp "$group" "$dir"
  chmod 775 "$dir"
  cp "$fixture/wdsweb_summ.txt" "$dir/"
  chmod 644 "$dir/wdsweb_summ.txt"
  for f in wds_out.txt namesort.dat; do
    echo earlier > "$dir/$f"
    chown "wdsconv-alice:$group" "$dir/$f"
    chmod "$1" "$dir/$f"
  done
}

# Runs wdsconv in $dir as the user $1 (root when none) and checks that
# both outputs are new, with owner, group and mode $2 (stat's "%U:%G %a").
run_and_expect() {
  local runner=$1 want=$2 status=0
  (cd "$dir" && if [ -n "$runner" ]; then as "$runner" "$wdsconv"; else "$wdsconv"; fi \
     </dev/null >/dev/null 2>"$scratch/err") || status=$?
  expect_eq "status" "$status" 0
  expect_eq "standard error" "$(cat "$scratch/err")" ""
  cmp -s "$dir/wds_out.txt" "$fixture/expected_wds_out.txt" || fail "wds_out.txt is not new"
  cmp -s "$dir/namesort.dat" "$fixture/expected_namesort.dat" || fail "namesort.dat is not new"
  for f in wds_out.txt namesort.dat; do
    expect_eq "$f" "$(stat -c '%U:%G %a' "$dir/$f")" "$want"
  done
}

cases=0
case="a member of the group replaces: the group stays, its members may write"
earlier_pair 664
run_and_expect wdsconv-bob "wdsconv-bob:$group 664"
as wdsconv-alice sh -c "echo >> '$dir/wds_out.txt'" 2>/dev/null \
  || fail "alice can no longer write wds_out.txt"

case="root replaces: owner and group stay"
earlier_pair 640
run_and_expect "" "wdsconv-alice:$group 640"

case="the runner is not a member of the earlier group: the runner's own"
earlier_pair 664
chgrp wdsconv-carol "$dir/wds_out.txt" "$dir/namesort.dat"
run_and_expect wdsconv-bob "wdsconv-bob:wdsconv-bob 664"

case="setuid, setgid and sticky bits are not copied"
earlier_pair 7775
run_and_expect wdsconv-bob "wdsconv-bob:$group 775"
earlier_pair 6755
run_and_expect "" "wdsconv-alice:$group 755"

case="a named user's ACL entry stays, and its mask"
earlier_pair 664
for f in wds_out.txt namesort.dat; do
  setfacl -m u:wdsconv-carol:rw "$dir/$f"
  setfacl -m m::rw "$dir/$f"
done
acl_before=$(cd "$dir" && getfacl --omit-header wds_out.txt namesort.dat)
run_and_expect wdsconv-bob "wdsconv-bob:$group 664"
expect_eq "ACL" "$(cd "$dir" && getfacl --omit-header wds_out.txt namesort.dat)" "$acl_before"
as wdsconv-carol sh -c "echo >> '$dir/namesort.dat'" 2>/dev/null \
  || fail "carol, named in the ACL, can no longer write namesort.dat"

case="no earlier file: what a new file gets"
earlier_pair 664
rm "$dir/wds_out.txt" "$dir/namesort.dat"
umask 022
run_and_expect wdsconv-bob "wdsconv-bob:wdsconv-bob 644"

[ "$failures" -eq 0 ] && echo "$cases directories: owners, groups, modes and ACLs as expected"
exit $((failures > 0))
