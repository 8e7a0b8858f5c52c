#!/bin/sh
# Runs in the guest, as root, on the host's root (read-only) with the guest's own /proc,
# /sys, /dev and /tmp: the Java check of the library as root through the configurations of
# scsi_debug, then as a user without access to the sg nodes, then the jar's tool. Says
# "quillet-kernel-test: PASS" at the end when every step passed. What the steps print goes to
# the console; the steps' results go to the second serial port as well, which carries nothing
# else (no kernel messages), so the host reads them whole.
# usage: guest-run.sh SETTINGS (a shell file that sets JAVA, QUILLET_JAR, CHECK_JAR,
# LIBRARY_DIR and MODULE_DIR)
set -u
. "$1"
say() {
    echo "quillet-kernel-test: $*"
    echo "quillet-kernel-test: $*" >/dev/ttyS1
}
uptime() { cut -d' ' -f1 /proc/uptime; }
failed=0
step() {
    name=$1
    shift
    started=$(uptime)
    if "$@"; then
        say "step $name ok ($started s to $(uptime) s)"
    else
        say "step $name FAIL ($started s to $(uptime) s)"
        failed=1
    fi
}
# Short programs under emulation: the first compiler only, the simplest collector, no shared
# performance data file. Java then starts in about 3 s in the guest instead of 4.5 s.
java_options="-XX:TieredStopAtLevel=1 -XX:+UseSerialGC -XX:-UsePerfData"
export QUILLET_LIBRARY_PATH_LIST=/tmp/quillet/library-path

# Besides its own checks, the library's debug output must give the reasons of the commands
# it did not execute.
check_as_root() {
    { HOME=/tmp timeout 300 "$JAVA" $java_options -Djava.library.path="$LIBRARY_DIR" -cp "$QUILLET_JAR:$CHECK_JAR" \
        kerneltest.KernelCheck root "$MODULE_DIR" "$LIBRARY_DIR"; echo $? >/tmp/root.status; } 2>&1 | tee /tmp/root.out
    status=$(cat /tmp/root.status)
    for reason in "Quillet: no unit 0:0:0:256 on adapter 0: the command was not sent" \
        "Quillet: bus -1 target 0 lun 0: bus, target and lun are 0 or more; the command was not sent" \
        "Quillet: the sg driver refused the command: it takes command blocks of 6 to 16 bytes, this one has 1" \
        "Quillet: the command was not executed: its time-out of 1 s expired (host status 0x03, driver status 0x00)"; do
        grep -qxF "$reason" /tmp/root.out || { echo "FAIL: no debug output '$reason'"; status=1; }
    done
    return "$status"
}

# The sg nodes as udev leaves them on a Debian system: group disk, mode 0660. The check as
# a user outside that group must be quiet until a command fails, and then say why and how
# to get access. The library search path list is root's, as the system's is.
check_without_access() {
    chgrp disk /dev/sg* && chmod 0660 /dev/sg* || return 1
    mkdir -p /tmp/quillet && echo /opt/other >/tmp/quillet/library-path
    mkdir -p /tmp/nobody && chown nobody /tmp/nobody
    HOME=/tmp/nobody timeout 120 setpriv --reuid=nobody --regid=nogroup --clear-groups \
        "$JAVA" $java_options -Djava.library.path="$LIBRARY_DIR" -cp "$QUILLET_JAR:$CHECK_JAR" \
        kerneltest.KernelCheck unprivileged 2>/tmp/nobody.err
    status=$?
    echo "standard error:"
    cat /tmp/nobody.err
    before=$(sed '/^-- capabilities asked --$/,$d' /tmp/nobody.err)
    [ -z "$before" ] || { echo "FAIL: the capabilities call wrote to standard error"; status=1; }
    node=$(ls /sys/bus/scsi/devices/*/scsi_generic | grep '^sg' | head -n 1)
    advice="Quillet: cannot open /dev/$node: Permission denied; it belongs to group 'disk': add the user to that group (usermod -aG disk USER, then log in again) or run the program as root"
    grep -qxF "$advice" /tmp/nobody.err || { echo "FAIL: no advice for /dev/$node"; status=1; }
    return $status
}

# The jar's tool as a user runs it, the library extracted from the jar into the cache: its
# list says what sysfs says. (One run: each start of Java costs the guest 3 to 5 s.)
tool() {
    unit=$(ls -d /sys/bus/scsi/devices/*:*:*:* | head -n 1)
    identification="$(cat "$unit/vendor") $(cat "$unit/model") $(cat "$unit/rev")"
    XDG_CACHE_HOME=/tmp/cache HOME=/tmp timeout 120 "$JAVA" $java_options -jar "$QUILLET_JAR" list >/tmp/list 2>&1
    cat /tmp/list
    grep -qx "1 adapter(s)" /tmp/list && grep -qxF "  bus 0 target 0 lun 0 type 8: $identification" /tmp/list ||
        { echo "FAIL: tool list"; return 1; }
}

step "check as root" check_as_root
step "check without access to the sg nodes" check_without_access
step "the jar's tool" tool
if [ $failed = 0 ]; then say PASS; else say FAIL; fi
