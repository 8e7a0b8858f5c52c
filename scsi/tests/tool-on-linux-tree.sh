#!/bin/sh
# Runs the jar's command-line tool without a fixture file against a sysfs and /dev tree made
# here: one SCSI host with a changer whose sg node is a plain file (the kernel refuses SG_IO
# on it) and whose block queue gives the transfer limit.
# usage: tool-on-linux-tree.sh JAVA LIBRARY_DIR JAR [tool arguments...]
set -eu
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
env -u QUILLET_FIXTURE QUILLET_SYSFS_ROOT="$tree/sys" QUILLET_DEV_ROOT="$tree/dev" \
    "$java" -Djava.library.path="$library_dir" -jar "$jar" "$@"
