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
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || fail "debootstrap: $(tail "$root.log")"
rm -f "$root.log"
mount -t proc proc "$root/proc"
mkdir "$root/debs"
cp "$debs"/*.deb "$root/debs/"
before=$(in_root dpkg-query -W -f '${Package}\n' | sort)
in_root apt-get update -q >/dev/null
# man-db to look the pages up as a user does.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q man-db >/dev/null

# The command line alone: no Qt comes with it.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /debs/zolvane-cli_*.deb >/dev/null
! in_root dpkg-query -W -f '${Package}\n' | grep -i qt || fail "zolvane-cli brought Qt"
echo "zolvane-cli brings $(comm -13 <(echo "$before") <(in_root dpkg-query -W -f '${Package}\n' | sort) | wc -l) packages (with man-db)"
# Then the rest.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /debs/*.deb >/dev/null

in_root zolvane-cli --version | grep -q '^zolvane-cli ' || fail "zolvane-cli --version"
in_root jukebox-sim --help | grep -q '^Usage: jukebox-sim' || fail "jukebox-sim --help"
in_root zolvane --version | grep -q '^zolvane ' || fail "zolvane --version"
set +e
message=$(in_root zolvane-cli --port /dev/no-such-tty detect 2>&1)
set -e
grep -q "The serial port could not be opened" <<<"$message" || fail "zolvane-cli without its module: $message"
in_root java -jar /usr/share/java/quillet.jar --help | grep -q '^usage: list' || fail "quillet.jar --help"
in_root java -jar /usr/share/java/quillet.jar list | grep -q 'adapter(s)$' || fail "quillet.jar list"
for page in zolvane zolvane-cli jukebox-sim; do
    in_root man -w "$page" >/dev/null || fail "man $page is not found"
done

# Purged, the packages leave none of their files.
files=$(in_root dpkg -L zolvane-cli zolvane libquillet-jni libquillet-java | sort -u)
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q zolvane zolvane-cli libquillet-java libquillet-jni >/dev/null
left=""
while IFS= read -r file; do
    if [ -f "$root$file" ] || [ -L "$root$file" ]; then left+=" $file"; fi
done <<<"$files"
[ -z "$left" ] || fail "left after purge:$left"
echo "the packages install, run and purge cleanly in a fresh Debian 12 root"
