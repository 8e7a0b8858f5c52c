#!/usr/bin/env bash
# Bash completion of zolvane-cli as a user meets it: the completion script sourced, the
# program's own --help read, and what COMPREPLY offers for a table of command lines, with
# the serial ports of a made-up /dev and /sys (a ttyS node without a UART is no port).
# usage: completion.sh COMPLETION_FILE ZOLVANE_CLI
set -euo pipefail
completion=$(realpath "$1") program=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

dev="$scratch/dev" sys="$scratch/sys"
mkdir -p "$dev/serial/by-id" "$sys/class/tty/ttyS0" "$sys/class/tty/ttyS1" "$scratch/work" "$scratch/bin"
touch "$dev"/{ttyS0,ttyS1,ttyUSB0,ttyACM1,ttyAMA0,ttyprintk,tty1}
ln -s ../../ttyUSB0 "$dev/serial/by-id/usb-FTDI_FT232R_A12345-if00-port0"
echo 4 >"$sys/class/tty/ttyS0/type"
echo 0 >"$sys/class/tty/ttyS1/type"
touch "$scratch/work"/{image.bin,firmware.hex,trace.txt}
ln -s "$program" "$scratch/bin/zolvane-cli"
cd "$scratch/work"
PATH="$scratch/bin:$PATH"

# shellcheck source=/dev/null
source "$completion"
_zolvane_cli_dev=$dev
_zolvane_cli_sys=$sys

# Each case: the words of the command line (the last one is being completed) | what is offered.
cases=(
    "zolvane-cli de|detect"
    "zolvane-cli --mo|--model"
    "zolvane-cli --model |Pellora Tessiva Varnis"
    "zolvane-cli --model=|Pellora Tessiva Varnis"
    "zolvane-cli detect --s|--save"
    "zolvane-cli --qu|--quiet"
    "zolvane-cli -q|-q"
    "zolvane-cli -q de|detect"
    "zolvane-cli fram |load mark save"
    "zolvane-cli --port sim: fram l|load"
    "zolvane-cli fram save im|image.bin"
    "zolvane-cli fram mark |"
    "zolvane-cli download |controller netboard pv"
    "zolvane-cli download controller fi|firmware.hex"
    "zolvane-cli download pv |firmware.hex image.bin trace.txt"
    "zolvane-cli events --clear |counters trace"
    "zolvane-cli reference |set"
    "zolvane-cli --trace tr|trace.txt"
    "zolvane-cli --profile im|image.bin"
    "zolvane-cli --port |/dev/serial/by-id/usb-FTDI_FT232R_A12345-if00-port0 /dev/ttyACM1 /dev/ttyAMA0 /dev/ttyS0 /dev/ttyUSB0 sim:"
    "zolvane-cli --port /dev/ttyU|/dev/ttyUSB0"
    "zolvane-cli --port s|sim:"
    "zolvane-cli detect |"
    "zolvane-cli -- --|"
)
for case in "${cases[@]}"; do
    line=${case%%|*} expected=${case#*|}
    # Split as bash does: at blanks, and at "=" after an option.
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    [[ $line == *= ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zolvane_cli
    offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    if [ "$offered" != "$expected" ]; then
        echo "FAIL: '$line' offers '$offered', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "completion offers commands, sub-words, options, files, ports and choices"
