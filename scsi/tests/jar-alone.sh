#!/bin/sh
# Runs quillet.jar as a user would, from a folder of its own and without
# -Djava.library.path: the jar must extract its library into the user's cache and load it,
# the first time and again when the cached copy is there; and it must load the library from
# a folder that Quillet's library search path names, without extracting anything.
# usage: jar-alone.sh JAVA JAR LIBRARY
set -eu
java=$1 jar=$2 library=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
run() {
    env -u QUILLET_FIXTURE XDG_CACHE_HOME="$scratch/cache" QUILLET_SYSFS_ROOT="$scratch/no-sysfs" \
        QUILLET_LIBRARY_PATH_LIST="$1" "$java" -jar "$jar" list
}
run "$scratch/no-list"
ls "$scratch"/cache/quillet/*/*/libQuillet.so >/dev/null
run "$scratch/no-list"
rm -rf "$scratch/cache"
mkdir "$scratch/installed"
cp "$library" "$scratch/installed/"
echo "/nowhere:$scratch/installed" >"$scratch/list"
run "$scratch/list"
test ! -e "$scratch/cache"
echo "loaded from the list without extracting"
