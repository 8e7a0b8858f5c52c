#!/usr/bin/env bash
# Makes the Debian packages with CPack into a scratch folder and checks what each holds
# and what it depends on: the serial tool without Java, Quillet without Qt. The packaged
# zolvane-cli, unpacked, runs on its packaged language module. Skips (77) where the
# packaging tools are missing.
# usage: debian-packages.sh BUILD_DIR WITH_DESKTOP(ON|OFF) WITH_QUILLET(ON|OFF)
set -euo pipefail
build=$1 desktop=$2 quillet=$3
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: no Debian packages here"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"

package() {
    local found=("$scratch"/out/"$1"_*.deb)
    [ -f "${found[0]}" ] || fail "no package $1 in: $(ls "$scratch/out")"
    echo "${found[0]}"
}
files() { dpkg-deb -c "$1" | awk '{print $6}'; }
holds() { grep -qx "./$2" <<<"$(files "$1")" || fail "$(basename "$1") lacks /$2"; }
lacks() { ! grep -q "$2" <<<"$(files "$1")" || fail "$(basename "$1") holds $2"; }

zolvane=$(package zolvane)
expected=(usr/bin/zolvane-cli usr/bin/jukebox-sim usr/lib/zolvane/Tosquel.dll
    usr/share/man/man1/zolvane-cli.1.gz usr/share/man/man1/jukebox-sim.1.gz
    usr/share/bash-completion/completions/zolvane-cli usr/share/doc/zolvane/README.Debian)
[ "$desktop" = ON ] && expected+=(usr/bin/zolvane usr/share/man/man1/zolvane.1.gz
    usr/share/applications/zolvane.desktop usr/share/icons/hicolor/256x256/apps/zolvane.png)
for file in "${expected[@]}"; do
    holds "$zolvane" "$file"
done
lacks "$zolvane" quillet
lacks "$zolvane" Quillet
depends=$(dpkg-deb -f "$zolvane" Depends)
if [ "$desktop" = ON ]; then
    grep -q 'libqt6widgets6' <<<"$depends" || fail "zolvane does not depend on Qt widgets: $depends"
fi
! grep -qiE 'java|jre|jdk' <<<"$depends" || fail "zolvane depends on Java: $depends"
dpkg-deb -f "$zolvane" Description | grep -c 'dialout' >/dev/null || fail "zolvane's description lacks the dialout group"

dpkg-deb -x "$zolvane" "$scratch/unpacked"
set +e
message=$(env -i PATH=/usr/bin:/bin HOME="$scratch" "$scratch/unpacked/usr/bin/zolvane-cli" --port "$scratch/no-tty" detect 2>&1)
set -e
grep -q "The serial port could not be opened" <<<"$message" || fail "packaged zolvane-cli: $message"

if [ "$quillet" = ON ]; then
    quillet=$(package quillet)
    holds "$quillet" usr/share/java/quillet.jar
    grep -q '/libQuillet\.so$' <<<"$(files "$quillet")" || fail "quillet lacks libQuillet.so"
    lacks "$quillet" zolvane/
    depends=$(dpkg-deb -f "$quillet" Depends)
    grep -q 'default-jre-headless' <<<"$depends" || fail "quillet does not depend on Java: $depends"
    ! grep -qi 'qt6' <<<"$depends" || fail "quillet depends on Qt: $depends"
fi
made=("$scratch"/out/*.deb)
echo "Debian packages: ${made[*]##*/}"
