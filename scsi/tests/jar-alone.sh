#!/bin/sh
# Runs quillet.jar as a user would, from a folder of its own and without
# -Djava.library.path: the jar must extract its library into the user's cache and load it,
# the first time and again when the cached copy is there.
# usage: jar-alone.sh JAVA JAR
set -eu
java=$1 jar=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
run() {
    env -u QUILLET_FIXTURE XDG_CACHE_HOME="$scratch/cache" QUILLET_SYSFS_ROOT="$scratch/no-sysfs" \
        "$java" -jar "$jar" list
}
run
ls "$scratch"/cache/quillet/*/*/libQuillet.so >/dev/null
run
