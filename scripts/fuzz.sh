#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset), makes their seeds from the simulated
# controllers' real replies and the samples, and runs every target for SECONDS each
# (default 5). A target that finds a fault stops the script; its input is kept in
# build/fuzz/findings/TARGET/ and the script names it. New inputs found along the way
# collect in build/fuzz/corpus/TARGET/ and seed the next run.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
build=build/fuzz
rm -rf "$build/seeds"
"$build/bin/make-fuzz-seeds" "$build/seeds" scsi/fixtures/demo.json

failed=0
while read -r name program; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings" "$build/seeds/$name"
  log="$build/findings/$name.log"
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "$build/seeds/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no finding"
  else
    echo "fuzz $name: FINDING (see $log and $findings/)" >&2
    tail -n 30 "$log" >&2
    failed=1
  fi
done <"$build/fuzz-targets.txt"
exit "$failed"
