#!/usr/bin/env bash
# Installs the Debian packages into a fresh minimal Debian 12 root (debootstrap minbase from
# the package registry) as a user would, with apt: every program runs, the manual pages
# are found, the command line's package brings no Qt, and purging every package leaves
# none of their files behind. Needs root and the network; takes about 8 minutes. Part of
# the release checks (scripts/release-check.sh --root), not of every test run.
# usage: fresh-root-install.sh DEB_FOLDER [MIRROR]
set -euo pipefail
debs=$(realpath "$1") mirror=${2:-http://deb.debian.org/debian}
root=$(mktemp -d /var/tmp/zolvane-root.XXXXXX)
chmod 755 "$root"  # apt's and man's own users read in it
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$root" "$root.log"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }
# apt in the root, its talk kept in a log that a failure shows.
apt_in_root() {
    in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@" >>"$root.log" 2>&1 ||
        fail "apt-get $*: $(tail -20 "$root.log")"
}

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || fail "debootstrap: $(tail "$root.log")"
mount -t proc proc "$root/proc"
mkdir "$root/debs"
cp "$debs"/*.deb "$root/debs/"
# The packages by their paths inside the root.
all_debs=() cli_deb=""
for deb in "$root"/debs/*.deb; do
    all_debs+=("/debs/${deb##*/}")
    [[ ${deb##*/} == zolvane-cli_* ]] && cli_deb="/debs/${deb##*/}"
done
[ -n "$cli_deb" ] || fail "no zolvane-cli package in $debs"
before=$(in_root dpkg-query -W -f '${Package}\n' | sort)
apt_in_root update

# The command line alone: no Qt comes with it.
apt_in_root install "$cli_deb"
! in_root dpkg-query -W -f '${Package}\n' | grep -i qt || fail "zolvane-cli brought Qt"
echo "zolvane-cli installs $(comm -13 <(echo "$before") <(in_root dpkg-query -W -f '${Package}\n' | sort) | wc -l) package(s) on a minimal root, itself included"
# Then the rest, and man-db to look the pages up as a user does.
apt_in_root install "${all_debs[@]}" man-db

in_root zolvane-cli --version | grep -c '^zolvane-cli ' >/dev/null || fail "zolvane-cli --version"
in_root jukebox-sim --help | grep -c '^Usage: jukebox-sim' >/dev/null || fail "jukebox-sim --help"
in_root zolvane --version | grep -c '^zolvane ' >/dev/null || fail "zolvane --version"
set +e
message=$(in_root zolvane-cli --port /dev/no-such-tty detect 2>&1)
set -e
grep -q "The serial port could not be opened" <<<"$message" || fail "zolvane-cli without its module: $message"
in_root java -jar /usr/share/java/quillet.jar --help | grep -c '^usage: list' >/dev/null || fail "quillet.jar --help"
in_root java -jar /usr/share/java/quillet.jar list | grep -c 'adapter(s)$' >/dev/null || fail "quillet.jar list"
for page in zolvane zolvane-cli jukebox-sim; do
    in_root man -w "$page" >/dev/null || fail "man $page is not found"
done

# Purged, the packages leave none of their files.
files=$(in_root dpkg -L zolvane-cli zolvane libquillet-jni libquillet-java | sort -u)
apt_in_root purge zolvane zolvane-cli libquillet-java libquillet-jni
left=""
while IFS= read -r file; do
    if [ -f "$root$file" ] || [ -L "$root$file" ]; then left+=" $file"; fi
done <<<"$files"
[ -z "$left" ] || fail "left after purge:$left"
echo "the packages install, run and purge cleanly in a fresh Debian 12 root"
