#!/bin/sh
# The kernel test: boots Debian's kernel under QEMU (TCG, no hardware acceleration needed)
# with the host's root shared read-only, and runs guest-run.sh there against scsi_debug.
# The guest's console goes to one file, its results to another through a second serial port
# that carries nothing else; a guest that does not power off in time is stopped and the test
# fails. Skipped (status 77) only where QEMU cannot run at all.
# usage: run-kernel-test.sh GUEST_DIR JAVA QUILLET_JAR CHECK_JAR LIBRARY_DIR
set -eu
guest=$1 java=$2 quillet_jar=$3 check_jar=$4 library_dir=$5
here=$(cd "$(dirname "$0")" && pwd)
limit=${QUILLET_KERNEL_TEST_LIMIT:-360}
qemu=qemu-system-x86_64

if [ "$(uname -m)" != x86_64 ]; then
    echo "SKIPPED: the guest runs the host's own x86-64 Java; this machine is $(uname -m)"
    exit 77
fi
if ! command -v $qemu >/dev/null || ! $qemu -version >/dev/null 2>&1; then
    echo "SKIPPED: $qemu cannot run here (install the package qemu-system-x86: bash scripts/install-deps.sh)"
    exit 77
fi

started=$(date +%s)
sh "$here/prepare-guest.sh" "$guest"
settings=$guest/run-settings.sh
cat >"$settings" <<SETTINGS
JAVA='$(readlink -f "$java")'
QUILLET_JAR='$(readlink -f "$quillet_jar")'
CHECK_JAR='$(readlink -f "$check_jar")'
LIBRARY_DIR='$(readlink -f "$library_dir")'
MODULE_DIR='$guest/modules'
SETTINGS
log=$guest/console.log
results=$guest/results.log
rm -f "$log" "$results"
booting=$(date +%s)
status=0
timeout --kill-after=10 "$limit" $qemu -machine pc -accel tcg -m 1024 -smp 2 -nodefaults -no-user-config \
    -display none -monitor none -no-reboot -serial "file:$log" -serial "file:$results" \
    -kernel "$guest/vmlinuz" -initrd "$guest/initramfs.cpio.gz" \
    -append "console=ttyS0 panic=-1 loglevel=4 quillet.run=$here/guest-run.sh quillet.arg=$settings" \
    -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap || status=$?
finished=$(date +%s)
tr -d '\r' <"$log"
echo "preparation $((booting - started)) s, guest $((finished - booting)) s"
if [ $status = 124 ] || [ $status = 137 ]; then
    echo "FAIL: the guest did not finish within $limit s"
    exit 1
fi
[ $status = 0 ] || { echo "FAIL: $qemu ended with status $status"; exit 1; }
tr -d '\r' <"$results" | grep -qx "quillet-kernel-test: PASS" || { echo "FAIL: the guest did not report PASS"; exit 1; }
