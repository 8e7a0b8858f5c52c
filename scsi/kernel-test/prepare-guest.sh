#!/bin/sh
# Prepares the guest that the kernel test boots, once per build folder: Debian's own kernel
# and its modules, fetched with apt-get download and unpacked into GUEST_DIR (the machine's
# own boot set-up is never touched), and an initramfs with busybox-static, the guest's init
# and the modules it loads at boot. The kernel is fetched only when GUEST_DIR has none (its
# name, written last, marks a complete one); the initramfs is made again when the init script
# or the module list is newer than it.
# usage: prepare-guest.sh GUEST_DIR
set -eu
guest=$1
here=$(cd "$(dirname "$0")" && pwd)
busybox=/bin/busybox
mkdir -p "$guest"

if [ ! -f "$guest/kernel-package" ]; then
    # The kernel that Debian's linux-image-amd64 names today, e.g. linux-image-6.1.0-58-amd64.
    package=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image-[0-9]/ { print $2; exit }')
    [ -n "$package" ] || { echo "no kernel package named by linux-image-amd64 (apt-get update first?)"; exit 1; }
    download=$(mktemp -d "$guest/download.XXXXXX")
    trap 'rm -rf "$download"' EXIT
    (cd "$download" && apt-get download -q "$package" >apt.log 2>&1) ||
        { cat "$download/apt.log"; echo "apt-get download $package failed"; exit 1; }
    dpkg-deb -x "$download"/*.deb "$download/root"
    # Only the modules the guest loads stay; the rest of the tree goes with the download. The
    # crc providers are asked for by name at run time (no "depends" names them); scsi_debug,
    # loaded by the test with its settings, comes last, so the boot loads everything before it.
    sh "$here/module-order.sh" "$download/root/lib/modules" crct10dif_generic crc64_rocksoft_generic scsi_mod sg \
        sd_mod virtio_pci 9pnet_virtio 9p scsi_debug >"$download/order"
    [ "$(basename "$(tail -n 1 "$download/order")")" = scsi_debug.ko ] || { echo "scsi_debug is not last"; exit 1; }
    rm -rf "$guest/modules"
    mkdir -p "$guest/modules"
    while read -r module; do cp "$module" "$guest/modules/"; done <"$download/order"
    sed '$d' "$download/order" | while read -r module; do basename "$module" .ko; done >"$guest/boot-modules"
    cp "$download"/root/boot/vmlinuz-* "$guest/vmlinuz"
    echo "$package" >"$guest/kernel-package"
fi

if [ ! -f "$guest/initramfs.cpio.gz" ] || [ "$here/guest-init.sh" -nt "$guest/initramfs.cpio.gz" ] ||
    [ "$guest/boot-modules" -nt "$guest/initramfs.cpio.gz" ]; then
    tree=$(mktemp -d "$guest/initramfs.XXXXXX")
    mkdir -p "$tree/bin" "$tree/proc" "$tree/sys" "$tree/dev" "$tree/host" "$tree/modules"
    cp "$busybox" "$tree/bin/busybox"
    ln -s busybox "$tree/bin/sh"
    cp "$here/guest-init.sh" "$tree/init"
    chmod 755 "$tree/init"
    cp "$guest/boot-modules" "$tree/modules/order"
    while read -r module; do cp "$guest/modules/$module.ko" "$tree/modules/"; done <"$tree/modules/order"
    (cd "$tree" && find . | "$busybox" cpio -o -H newc 2>/dev/null) | gzip -1 >"$guest/initramfs.cpio.gz.new"
    mv "$guest/initramfs.cpio.gz.new" "$guest/initramfs.cpio.gz"
    rm -rf "$tree"
fi
echo "guest ready: $(cat "$guest/kernel-package")"
