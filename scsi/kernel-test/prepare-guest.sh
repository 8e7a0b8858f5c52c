#!/bin/sh
# Prepares the guest that the kernel test boots, once per build folder: Debian's own kernel
# and its modules, fetched with apt-get download and unpacked into GUEST_DIR (the machine's
# own boot set-up is never touched), and an initramfs with busybox-static, the guest's init
# and the modules it loads at boot. The kernel is fetched only when GUEST_DIR has none; the
# initramfs is made again when the init script is newer than it.
# usage: prepare-guest.sh GUEST_DIR
set -eu
guest=$1
here=$(cd "$(dirname "$0")" && pwd)
busybox=/bin/busybox
mkdir -p "$guest"

if [ ! -f "$guest/vmlinuz" ] || [ ! -d "$guest/modules" ]; then
    # The kernel that Debian's linux-image-amd64 names today, e.g. linux-image-6.1.0-58-amd64.
    package=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image-[0-9]/ { print $2; exit }')
    [ -n "$package" ] || { echo "no kernel package named by linux-image-amd64"; exit 1; }
    download=$(mktemp -d "$guest/download.XXXXXX")
    trap 'rm -rf "$download"' EXIT
    (cd "$download" && apt-get download -q "$package" >/dev/null 2>&1) ||
        { echo "apt-get download $package failed"; exit 1; }
    dpkg-deb -x "$download"/*.deb "$download/root"
    rm -rf "$guest/modules"
    mkdir -p "$guest/modules"
    # Only the modules the guest loads stay; the rest of the tree goes with the download.
    for module in $(find "$download/root/lib/modules" -name '*.ko'); do
        case $(basename "$module") in
        scsi_mod.ko | scsi_common.ko | scsi_debug.ko | sg.ko | sd_mod.ko | crc-t10dif.ko | crct10dif_common.ko | \
            crct10dif_generic.ko | t10-pi.ko | crc64-rocksoft.ko | crc64_rocksoft_generic.ko | crc64.ko | virtio*.ko | 9p*.ko | netfs.ko | fscache.ko)
            cp "$module" "$guest/modules/" ;;
        esac
    done
    cp "$download"/root/boot/vmlinuz-* "$guest/vmlinuz"
    echo "$package" >"$guest/kernel-package"
fi

if [ ! -f "$guest/initramfs.cpio.gz" ] || [ "$here/guest-init.sh" -nt "$guest/initramfs.cpio.gz" ] ||
    [ "$0" -nt "$guest/initramfs.cpio.gz" ]; then
    tree=$(mktemp -d "$guest/initramfs.XXXXXX")
    mkdir -p "$tree/bin" "$tree/proc" "$tree/sys" "$tree/dev" "$tree/host" "$tree/modules"
    cp "$busybox" "$tree/bin/busybox"
    ln -s busybox "$tree/bin/sh"
    cp "$here/guest-init.sh" "$tree/init"
    chmod 755 "$tree/init"
    # Boot modules in an order where each comes after those its "depends" field names.
    sh "$here/module-order.sh" "$guest/modules" crct10dif_generic crc64_rocksoft_generic scsi_mod sg sd_mod virtio_pci 9pnet_virtio 9p >"$tree/modules/order"
    while read -r module; do cp "$guest/modules/$module.ko" "$tree/modules/"; done <"$tree/modules/order"
    (cd "$tree" && find . | "$busybox" cpio -o -H newc 2>/dev/null) | gzip -1 >"$guest/initramfs.cpio.gz.new"
    mv "$guest/initramfs.cpio.gz.new" "$guest/initramfs.cpio.gz"
    rm -rf "$tree"
fi
echo "guest ready: $(cat "$guest/kernel-package")"
