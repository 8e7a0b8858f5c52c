#!/bin/sh
# Runs the jar's command-line tool without a fixture file against a sysfs and /dev tree made
# here: one SCSI host with a changer whose sg node is a plain file (the kernel refuses SG_IO
# on it) and whose block queue gives the transfer limit.
# With --as-nobody the node belongs to root and group disk, mode 0660, and the tool runs as
# user nobody, who has no access to it; the test is skipped (77) where that cannot be set up.
# usage: tool-on-linux-tree.sh [--as-nobody] JAVA LIBRARY_DIR JAR [tool arguments...]
set -eu
as_nobody=false
if [ "$1" = --as-nobody ]; then
    as_nobody=true
    shift
    if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! getent group disk >/dev/null; then
        echo "needs root, setpriv and a group disk"
        exit 77
    fi
fi
java=$1 library_dir=$2 jar=$3
shift 3
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
device=$tree/sys/devices/pci0000:00/0000:00:10.0/host5
host=$tree/sys/class/scsi_host/host5
unit=$tree/sys/bus/scsi/devices/5:0:3:0
mkdir -p "$device" "$host" "$unit/scsi_generic/sg7" "$unit/block/sr0/queue" "$tree/dev"
ln -s "$device" "$host/device"
echo mptspi >"$host/proc_name"
printf '8\n' >"$unit/type"
printf 'TARQUIL \n' >"$unit/vendor"
printf 'JB-700 LIBRARY  \n' >"$unit/model"
printf '2.14\n' >"$unit/rev"
echo 64 >"$unit/block/sr0/queue/max_sectors_kb"
: >"$tree/dev/sg7"
run_as=""
if $as_nobody; then
    chgrp disk "$tree/dev/sg7"
    chmod 0660 "$tree/dev/sg7"
    chmod -R a+rX "$tree"
    run_as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
env -u QUILLET_FIXTURE HOME="$tree" XDG_CACHE_HOME="$tree/cache" QUILLET_SYSFS_ROOT="$tree/sys" \
    QUILLET_DEV_ROOT="$tree/dev" $run_as "$java" -Djava.library.path="$library_dir" -jar "$jar" "$@"
