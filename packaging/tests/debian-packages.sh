#!/usr/bin/env bash
# Makes the Debian packages with CPack into a folder and checks what each holds and what
# it depends on: the command line without Qt or Java, the desktop program on the command
# line's package, the JNI library and the jar each in its own package, neither with Qt.
# The packaged zolvane-cli, unpacked, runs on its packaged language module. With "lintian"
# it also runs lintian, which must report no error and no warning (the packages' own build,
# scripts/release-check.sh). Skips (77) where the packaging tools are missing.
# usage: debian-packages.sh BUILD_DIR LIBDIR WITH_DESKTOP(ON|OFF) WITH_QUILLET(ON|OFF) [lintian [OUT_DIR]]
set -euo pipefail
build=$1 libdir=$2 desktop=$3 quillet=$4 lint=${5:-} out=${6:-}
tools=(cpack dpkg-deb dpkg-shlibdeps)
[ "$lint" = lintian ] && tools+=(lintian)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: no Debian packages here"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -n "$out" ] || out="$scratch/out"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"

package() {
    local found=("$out"/"$1"_*.deb)
    [ -f "${found[0]}" ] || fail "no package $1 in: $(ls "$out")"
    echo "${found[0]}"
}
files() { dpkg-deb -c "$1" | awk '{print $6}'; }
holds() {
    local listing
    listing=$(files "$1")
    shift
    for file in "$@"; do
        grep -qx "./$file" <<<"$listing" || fail "$(basename "$package") lacks /$file"
    done
}
lacks() { ! grep -qE "$2" <<<"$(files "$1")" || fail "$(basename "$1") holds $2"; }
field() { dpkg-deb -f "$1" "$2"; }
documented() { holds "$1" "usr/share/doc/$2/copyright" "usr/share/doc/$2/changelog.Debian.gz" "usr/share/doc/$2/changelog.gz"; }

package=$(package zolvane-cli)
holds "$package" usr/bin/zolvane-cli usr/bin/jukebox-sim "usr/$libdir/zolvane/Tosquel.dll" \
    usr/share/man/man1/zolvane-cli.1.gz usr/share/man/man1/jukebox-sim.1.gz \
    usr/share/bash-completion/completions/zolvane-cli usr/share/doc/zolvane-cli/README.Debian
documented "$package" zolvane-cli
lacks "$package" 'usr/bin/zolvane$|applications/|icons/|[Qq]uillet'
depends=$(field "$package" Depends)
! grep -qiE 'qt|libgl|libx' <<<"$depends" || fail "zolvane-cli depends on Qt or the window system: $depends"
! grep -qiE 'java|jre|jdk' <<<"$depends" || fail "zolvane-cli depends on Java: $depends"
field "$package" Description | grep -c 'dialout' >/dev/null || fail "zolvane-cli's description lacks the dialout group"

dpkg-deb -x "$package" "$scratch/unpacked"
set +e
message=$(env -i PATH=/usr/bin:/bin HOME="$scratch" "$scratch/unpacked/usr/bin/zolvane-cli" --port "$scratch/no-tty" detect 2>&1)
set -e
grep -q "The serial port could not be opened" <<<"$message" || fail "packaged zolvane-cli: $message"

if [ "$desktop" = ON ]; then
    package=$(package zolvane)
    holds "$package" usr/bin/zolvane usr/share/man/man1/zolvane.1.gz usr/share/applications/zolvane.desktop \
        usr/share/icons/hicolor/256x256/apps/zolvane.png usr/share/metainfo/org.example.zolvane.metainfo.xml
    documented "$package" zolvane
    lacks "$package" 'zolvane-cli|jukebox-sim|Tosquel'
    depends=$(field "$package" Depends)
    grep -q 'libqt6widgets6' <<<"$depends" || fail "zolvane does not depend on Qt widgets: $depends"
    grep -qE "(^|, )zolvane-cli \(= $(field "$package" Version)\)" <<<"$depends" ||
        fail "zolvane does not depend on its zolvane-cli: $depends"
fi

if [ "$quillet" = ON ]; then
    package=$(package libquillet-jni)
    holds "$package" "usr/$libdir/jni/libQuillet.so"
    documented "$package" libquillet-jni
    lacks "$package" 'zolvane|\.jar'
    ! grep -qiE 'qt6' <<<"$(field "$package" Depends)" || fail "libquillet-jni depends on Qt"

    package=$(package libquillet-java)
    version=$(field "$package" Version)
    holds "$package" "usr/share/java/quillet-${version%-*}.jar" usr/share/java/quillet.jar
    documented "$package" libquillet-java
    [ "$(field "$package" Architecture)" = all ] || fail "libquillet-java is not Architecture: all"
    grep -q "usr/share/java/quillet.jar -> quillet-${version%-*}.jar" <<<"$(dpkg-deb -c "$package")" ||
        fail "quillet.jar is no link to quillet-${version%-*}.jar"
    depends=$(field "$package" Depends)
    grep -qE "(^|, )libquillet-jni \(= $version\)" <<<"$depends" || fail "libquillet-java lacks libquillet-jni: $depends"
    grep -q 'default-jre-headless' <<<"$(field "$package" Recommends)" || fail "libquillet-java does not recommend Java"
    # A zip file names its entries uncompressed: the jar holds classes only.
    dpkg-deb --fsys-tarfile "$package" | tar -xO "./usr/share/java/quillet-${version%-*}.jar" >"$scratch/quillet.jar"
    ! grep -aq 'native/' "$scratch/quillet.jar" || fail "the packaged jar carries a native library"
fi

made=("$out"/*.deb)
if [ "$lint" = lintian ]; then
    # Errors and warnings fail; informational tags are listed (packaging/README.md says why each stays).
    lintian --info --display-info "${made[@]}" >"$scratch/lintian.log" 2>&1 || true
    cat "$scratch/lintian.log"
    ! grep -E '^[EW]: ' "$scratch/lintian.log" || fail "lintian reports errors or warnings"
fi
for deb in "${made[@]}"; do
    echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, Depends: $(field "$deb" Depends)"
done
