#!/bin/sh
# The guest's init (busybox sh from the initramfs). Loads the SCSI, sg, sd and virtio-9p
# modules, mounts the host's root (shared read-only over virtio-9p) with /proc, /sys, a
# fresh /dev and a writable /tmp of the guest's own over it (where the checkout itself
# lies under /tmp, that folder is bound back into it), and runs there, as root, the
# script that the kernel command line names as quillet.run=FILE with its argument
# quillet.arg=TEXT. Every line of its output goes to the serial console, which the host
# reads; then the guest powers off. A failure of its own is said on the console as
# "quillet-guest: FAIL ...".
export PATH=/bin
busybox mount -t proc proc /proc
busybox mount -t sysfs sysfs /sys
busybox mount -t devtmpfs devtmpfs /dev
busybox --install -s /bin
fail() {
    echo "quillet-guest: FAIL $*"
    poweroff -f
}
# Modules ask for helper modules through modprobe, which the guest does not have.
echo >/proc/sys/kernel/modprobe
while read -r module; do
    case $module in
    scsi_mod) insmod "/modules/$module.ko" scan=sync || fail "insmod $module" ;;
    *) insmod "/modules/$module.ko" || fail "insmod $module" ;;
    esac
done </modules/order
mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=262144 hostroot /host || fail "mount hostroot"
mount -t proc proc /host/proc
mount -t sysfs sysfs /host/sys
mount -t devtmpfs devtmpfs /host/dev
for word in $(cat /proc/cmdline); do
    case $word in
    quillet.run=*) run=${word#quillet.run=} ;;
    quillet.arg=*) arg=${word#quillet.arg=} ;;
    esac
done
[ -n "${run:-}" ] || fail "no quillet.run= on the kernel command line"
# The guest's own /tmp covers the host's; a checkout that lies under the host's /tmp (the
# script, its settings, the build) is put back in it, read-only as the rest of the host.
mkdir -p /hosttmp
mount -o bind /host/tmp /hosttmp || fail "bind the host's /tmp"
mount -t tmpfs -o mode=1777 tmpfs /host/tmp
for path in "$run" "${arg:-}"; do
    case $path in
    /tmp/?*)
        top=${path#/tmp/}
        top=${top%%/*}
        [ -d "/host/tmp/$top" ] && continue
        mkdir -p "/host/tmp/$top" && mount -o bind "/hosttmp/$top" "/host/tmp/$top" || fail "bind /tmp/$top"
        ;;
    esac
done
echo "quillet-guest: booted in $(cut -d' ' -f1 /proc/uptime) s"
chroot /host /bin/sh "$run" "${arg:-}" </dev/console >/dev/console 2>&1
echo "quillet-guest: exit $?"
sync
poweroff -f
