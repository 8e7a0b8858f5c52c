#!/bin/sh
# Prints the names of the modules to load for the modules named, each after the modules
# its "depends" field (in the .modinfo section of the .ko file) names, so that insmod
# alone loads them; module names treat "-" and "_" alike, as the kernel does.
# usage: module-order.sh MODULE_DIR NAME...
set -eu
dir=$1
shift
file_of() {
    for candidate in "$dir/$1.ko" "$dir/$(echo "$1" | tr _ -).ko" "$dir/$(echo "$1" | tr - _).ko"; do
        [ -f "$candidate" ] && { echo "$candidate"; return; }
    done
    echo "module $1 not found in $dir" >&2
    exit 1
}
depends_of() {
    tr '\0' '\n' <"$(file_of "$1")" | sed -n 's/^depends=//p' | head -n 1 | tr ',' ' '
}
done_list=" "
# $1 is the only name that survives the recursive calls: sh has no local variables.
visit() {
    set -- "$(basename "$(file_of "$1")" .ko)"
    case $done_list in *" $1 "*) return ;; esac
    for dependency in $(depends_of "$1"); do visit "$dependency"; done
    done_list="$done_list$1 "
    echo "$1"
}
for module in "$@"; do visit "$module"; done
