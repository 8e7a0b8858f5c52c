#!/bin/sh
# Prints the files of the modules to load for the modules named, each after the modules its
# "depends" field (in the .modinfo section of the .ko file) names, so that insmod alone loads
# them in the printed order. Modules are looked for anywhere below MODULE_TREE; their names
# treat "-" and "_" alike, as the kernel does.
# usage: module-order.sh MODULE_TREE NAME...
set -eu
tree=$1
shift
index=$(mktemp)
trap 'rm -f "$index"' EXIT
# "name path" per module, with "-" in names written as "_".
find "$tree" -name '*.ko' -printf '%f %p\n' | awk '{ name = $1; sub(/\.ko$/, "", name); gsub(/-/, "_", name); print name, $2 }' >"$index"
file_of() {
    file=$(awk -v name="$(echo "$1" | tr - _)" '$1 == name { print $2; exit }' "$index")
    [ -n "$file" ] || { echo "module $1 not found below $tree" >&2; exit 1; }
    echo "$file"
}
depends_of() {
    tr '\0' '\n' <"$1" | sed -n 's/^depends=//p' | head -n 1 | tr ',' ' '
}
done_list=" "
# $1 is the only value that survives the recursive calls: sh has no local variables.
visit() {
    set -- "$(file_of "$1")"
    case $done_list in *" $1 "*) return ;; esac
    for dependency in $(depends_of "$1"); do visit "$dependency"; done
    done_list="$done_list$1 "
    echo "$1"
}
for module in "$@"; do visit "$module"; done
