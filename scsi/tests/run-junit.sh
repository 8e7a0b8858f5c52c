#!/bin/sh
# Runs the Java tests with the JUnit console launcher against a fresh temporary folder for
# the simulated system's fixture file, and with the JVM's JNI checks on: any warning they
# print about the library's use of JNI fails the run as a failing test does.
# usage: run-junit.sh JAVA JUNIT_CONSOLE_JAR LIBRARY_DIR CLASS_PATH [launcher options...]
set -u
java=$1 junit=$2 library_dir=$3 class_path=$4
shift 4
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
QUILLET_FIXTURE=$scratch/fixture.json "$java" -Xcheck:jni -Djava.library.path="$library_dir" \
    -jar "$junit" --disable-banner --disable-ansi-colors --details=tree --fail-if-no-tests \
    --class-path "$class_path" "$@" >"$scratch/output" 2>&1
status=$?
cat "$scratch/output"
if grep -q "WARNING in native method" "$scratch/output"; then
    echo "JNI check warnings above"
    exit 1
fi
exit $status
