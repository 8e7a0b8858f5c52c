#!/usr/bin/env bash
# Installs the build into a scratch folder (DESTDIR), moves the installation to another
# prefix, and runs what was installed from a folder of its own, as a user would: the
# programs must find their language module in the installation, never in the build tree.
# usage: installed-programs.sh BUILD_DIR SOURCE_DIR LIBDIR JAVA|"" WITH_DESKTOP(ON|OFF)
set -euo pipefail
# grep reads the whole output (no -q): with pipefail, a writer cut off early by -q would fail the pipeline.
build=$1 source=$2 libdir=$3 java=$4 desktop=$5
scratch=$(mktemp -d)
zolvane_pid=""
cleanup() {
    [ -n "$zolvane_pid" ] && kill "$zolvane_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/zolvane >/dev/null
# The installation does not depend on its prefix: move it elsewhere.
prefix="$scratch/moved"
mv "$scratch/root/opt/zolvane" "$prefix"
mkdir "$scratch/home" "$scratch/elsewhere"
cd "$scratch/elsewhere"
run() { env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch/home" "$@"; }

expected=(bin/zolvane-cli bin/jukebox-sim "$libdir/zolvane/Tosquel.dll" share/doc/zolvane-cli/README.md
    share/doc/zolvane-cli/README.Debian share/doc/zolvane-cli/copyright share/man/man1/zolvane-cli.1.gz
    share/man/man1/jukebox-sim.1.gz share/bash-completion/completions/zolvane-cli)
[ "$desktop" = ON ] && expected+=(bin/zolvane share/man/man1/zolvane.1.gz share/doc/zolvane/copyright
    share/applications/zolvane.desktop share/icons/hicolor/48x48/apps/zolvane.png
    share/metainfo/org.example.zolvane.metainfo.xml)
[ -n "$java" ] && expected+=("$libdir/jni/libQuillet.so" share/java/quillet.jar share/doc/libquillet-java/copyright)
for file in "${expected[@]}"; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done
if readelf -d "$prefix"/bin/* | grep -E 'R(UN)?PATH' | grep -F "$build"; then
    fail "an installed program looks for libraries in the build tree"
fi

# The programs answer: the command line with its version, the simulator with its help.
run zolvane-cli --version | grep -c '^zolvane-cli [0-9]' >/dev/null || fail "zolvane-cli --version"
run jukebox-sim --help | grep -c '^Usage: jukebox-sim' >/dev/null || fail "jukebox-sim --help"

# zolvane-cli loads the installed module: the port message is the module's text.
set +e
message=$(run zolvane-cli --port "$scratch/no-such-tty" detect 2>&1)
status=$?
set -e
[ $status -eq 5 ] || fail "zolvane-cli detect on a missing port (5: port unavailable) ended with $status: $message"
grep -q "The serial port could not be opened" <<<"$message" || fail "zolvane-cli without its module: $message"

# Manual pages: made from the programs' help and their own sections, with the sections a
# manual page has, clean for mandoc, without a path of the build machine, and the same
# bytes when made again from the moved installation.
for page in "$prefix"/share/man/man1/*.1.gz; do
    program=$(basename "$page" .1.gz)
    # Unpacked under its own name: mandoc takes the section from the name, which a
    # scratch folder "tmp.4..." would otherwise give.
    zcat "$page" >"$scratch/$program.1"
    grep -c -- '\\-\\-help' "$scratch/$program.1" >/dev/null || fail "$page does not show --help"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES ENVIRONMENT EXAMPLES 'SEE ALSO'; do
        grep -qx ".SH $section" "$scratch/$program.1" || fail "$page lacks $section"
    done
    ! grep -nE "$build|$source|/root|/home/|$scratch" "$scratch/$program.1" || fail "$page holds a path of this machine"
    if command -v mandoc >/dev/null; then
        mandoc -T lint "$scratch/$program.1" >"$scratch/lint" 2>&1 || fail "mandoc -T lint $page: $(cat "$scratch/lint")"
        [ ! -s "$scratch/lint" ] || fail "mandoc -T lint $page: $(cat "$scratch/lint")"
    fi
    # .TH NAME 1 DATE "zolvane VERSION" "User Commands"
    date=$(sed -n 's/^\.TH [^ ]* 1 \([^ ]*\) .*/\1/p' "$scratch/$program.1")
    version=$(sed -n 's/^\.TH .*"zolvane \([^"]*\)".*/\1/p' "$scratch/$program.1")
    cmake -DPROGRAM="$prefix/bin/$program" -DNAME="$program" -DVERSION="$version" -DDATE="$date" \
        -DSECTIONS="$source/packaging/man/$program.1.in" -DOUTPUT="$scratch/again.1.gz" \
        -P "$source/packaging/ManPage.cmake"
    cmp -s "$page" "$scratch/again.1.gz" || fail "$page differs when made again from the moved installation"
done
zcat "$prefix/share/man/man1/zolvane-cli.1.gz" | grep -cx '\.SH COMMANDS' >/dev/null || fail "zolvane-cli's page lacks COMMANDS"

# Bash completion, on the installed program's own help.
(
    PATH="$prefix/bin:$PATH"
    # shellcheck source=/dev/null
    source "$prefix/share/bash-completion/completions/zolvane-cli"
    complete_words() {
        COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
        _zolvane_cli
        echo "${COMPREPLY[*]}"
    }
    [ "$(complete_words zolvane-cli de)" = detect ] || fail "completion of the command"
    [ "$(complete_words zolvane-cli --mo)" = --model ] || fail "completion of an option"
    [ "$(complete_words zolvane-cli --model "")" = "Tessiva Varnis Pellora" ] || fail "completion of --model"
    [ "$(complete_words zolvane-cli detect --s)" = --save ] || fail "completion of a command's option"
)

# The desktop program starts offscreen on the installed module and keeps running until
# it is told to end.
if [ "$desktop" = ON ]; then
    grep -qx 'Exec=zolvane' "$prefix/share/applications/zolvane.desktop" || fail "desktop entry"
    # One main category, so menus show the program once.
    grep -qx 'Categories=System;' "$prefix/share/applications/zolvane.desktop" || fail "desktop entry's categories"
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/org.example.zolvane.metainfo.xml" \
            >"$scratch/appstream" 2>&1 || fail "AppStream metainfo: $(cat "$scratch/appstream")"
    fi
    mkdir -m 700 "$scratch/runtime"
    env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
        QT_QPA_PLATFORM=offscreen zolvane >"$scratch/zolvane.log" 2>&1 &
    zolvane_pid=$!
    module="$prefix/$libdir/zolvane/Tosquel.dll"
    for _ in $(seq 300); do
        grep -qF "$module" "/proc/$zolvane_pid/maps" 2>/dev/null && break
        kill -0 "$zolvane_pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -qF "$module" "/proc/$zolvane_pid/maps" 2>/dev/null || fail "zolvane did not load $module: $(cat "$scratch/zolvane.log")"
    sleep 1
    kill -0 "$zolvane_pid" 2>/dev/null || fail "zolvane ended at start: $(cat "$scratch/zolvane.log")"
    kill "$zolvane_pid"
    zolvane_pid=""
fi

# The installed jar (quillet.jar, a link to quillet-VERSION.jar) shows its help, loads the
# installed library (nothing extracted) and lists the sample fixture's hosts.
if [ -n "$java" ]; then
    [[ $(readlink "$prefix/share/java/quillet.jar") =~ ^quillet-[0-9][0-9.]*\.jar$ ]] ||
        fail "quillet.jar is no link to quillet-VERSION.jar"
    run "$java" -jar "$prefix/share/java/quillet.jar" --help | grep -c '^usage: list' >/dev/null ||
        fail "java -jar quillet.jar --help"
    listing=$(run XDG_CACHE_HOME="$scratch/cache" QUILLET_FIXTURE="$source/scsi/fixtures/demo.json" \
        QUILLET_LIBRARY_PATH_LIST="$scratch/no-list" \
        "$java" -Djava.library.path="$prefix/$libdir/jni" -jar "$prefix/share/java/quillet.jar" list)
    grep -q '^2 adapter(s)$' <<<"$listing" || fail "quillet.jar list: $listing"
    [ ! -e "$scratch/cache" ] || fail "quillet.jar extracted its own library instead of loading the installed one"
    # The build's jar, which carries the library, extracts it into $HOME/.cache when
    # $XDG_CACHE_HOME is not set: the home the user runs with, not the password file's.
    run QUILLET_LIBRARY_PATH_LIST="$scratch/no-list" QUILLET_SYSFS_ROOT="$scratch/no-sysfs" \
        "$java" -Duser.home="$scratch/elsewhere" -jar "$build/bin/quillet.jar" list >/dev/null
    ls "$scratch"/home/.cache/quillet/*/*/libQuillet.so >/dev/null || fail "quillet.jar did not extract into \$HOME/.cache"
fi
echo "installed programs run"
