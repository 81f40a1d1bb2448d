#!/usr/bin/env bash
# A power failure at any moment after a run has reported success finds the
# new pair of outputs on the disk, complete.  The disk is an ext4 image on
# a loop device; a copy of the image taken without syncing anything after
# the run holds what the disk holds, and mounting the copy replays its
# journal as the next boot would.  Two moments: at once, before ext4
# commits its journal by itself (names not synced would be the earlier
# ones); and 8 s later, past that commit (5 s) and before ext4 writes file
# data late (30 s), when data not synced would be missing behind the new
# names.
#
# Usage: power_cut_test.sh WDSCONV WDSGEN
# Needs root, loop devices and mkfs.ext4; skipped with the reason otherwise.
set -euo pipefail

wdsconv=$(realpath "$1") wdsgen=$(realpath "$2")

skip() { echo "SKIPPED: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "only root may mount a loop device"
command -v mkfs.ext4 >/dev/null || skip "mkfs.ext4 is missing (Debian package e2fsprogs)"

scratch=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || umount -l "$m"; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Mounts an image file on a loop device (freed again by umount).
mount_image() {
  mkdir -p "$2"
  mount -o loop "$1" "$2" 2>"$scratch/mount.err" || return 1
  mounts+=("$2")
}

truncate -s 64M "$scratch/disk.img"
mkfs.ext4 -q -F "$scratch/disk.img"
mount_image "$scratch/disk.img" "$scratch/disk" \
  || skip "loop devices are refused here: $(cat "$scratch/mount.err")"

# The expected pair, from a run in an ordinary directory.
mkdir "$scratch/expected"
"$wdsgen" 20000 > "$scratch/expected/wdsweb_summ.txt"
(cd "$scratch/expected" && "$wdsconv" </dev/null >/dev/null)

# An earlier pair, safely on the disk, then the run.
cd "$scratch/disk"
cp "$scratch/expected/wdsweb_summ.txt" .
echo "earlier records" > wds_out.txt
echo "earlier index" > namesort.dat
sync
"$wdsconv" </dev/null > "$scratch/console" \
  || { echo "FAILED: wdsconv exited with status $?"; cat "$scratch/console"; exit 1; }
grep -q "WDS data file successfully converted" "$scratch/console" \
  || { echo "FAILED: the run did not report success"; exit 1; }
cd /

copy_and_check() {
  local name=$1 failed=0
  cp "$scratch/disk.img" "$scratch/$name.img"
  mount_image "$scratch/$name.img" "$scratch/$name" \
    || { echo "FAILED: the copy of the disk $name does not mount: $(cat "$scratch/mount.err")"; return 1; }
  for f in wds_out.txt namesort.dat; do
    if ! cmp -s "$scratch/$name/$f" "$scratch/expected/$f"; then
      echo "FAILED: power cut $name: $f holds $(stat -c %s "$scratch/$name/$f") bytes," \
           "not the $(stat -c %s "$scratch/expected/$f") of the new output"
      failed=1
    fi
  done
  local entries
  entries=$(cd "$scratch/$name" && ls -A | grep -v '^lost+found$' | tr '\n' ' ')
  if [ "$entries" != "namesort.dat wds_out.txt wdsweb_summ.txt " ]; then
    echo "FAILED: power cut $name: the directory holds $entries"
    failed=1
  fi
  [ "$failed" -eq 0 ] && echo "power cut $name: the new pair is on the disk"
  return "$failed"
}

failed=0
copy_and_check at-once || failed=1
sleep 8
copy_and_check 8s-later || failed=1
exit "$failed"
