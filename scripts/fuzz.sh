#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset), makes their seeds from the simulated
# devices' real replies and the samples, and runs every target for SECONDS each
# (default 5). A target that finds a fault makes the script fail; its input is kept in
# build/fuzz/findings/TARGET/, its log is build/fuzz/findings/TARGET.log, and the
# script names both and shows the log's end. New inputs found along the way collect in
# build/fuzz/corpus/TARGET/ and seed the next run.
#
# FUZZ_JOBS=N runs up to N targets at the same time (default 1, one after the other);
# the script then ends with one line per target, in the list's order, with its
# executions.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#   FUZZ_JOBS=8 bash scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
jobs="${FUZZ_JOBS:-1}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: FUZZ_JOBS must be a whole number from 1 (got '$jobs')" >&2
  exit 2
fi

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
build=build/fuzz
rm -rf "$build/seeds"
"$build/bin/make-fuzz-seeds" "$build/seeds" scsi/fixtures/demo.json

# Runs one target; its outcome line goes to stdout (a finding's, with the log's end, to
# stderr) and into findings/NAME.outcome for the summary. Fails on a finding.
fuzz_target() {
  local name="$1" program="$2"
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  local log="$build/findings/$name.log" outcome="$build/findings/$name.outcome"
  mkdir -p "$corpus" "$findings" "$build/seeds/$name"
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "$build/seeds/$name" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no finding" | tee "$outcome"
  else
    echo "fuzz $name: FINDING (see $log and $findings/)" | tee "$outcome" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}

names=()
failed=0
running=0
while read -r name program; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  names+=("$name")
  if [ "$jobs" -eq 1 ]; then
    fuzz_target "$name" "$program" || failed=1
    continue
  fi
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  rm -f "$build/findings/$name.outcome"
  fuzz_target "$name" "$program" >/dev/null 2>&1 &
  running=$((running + 1))
done <"$build/fuzz-targets.txt"

if [ "$jobs" -gt 1 ]; then
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  for name in "${names[@]}"; do
    outcome="$build/findings/$name.outcome"
    if [ -s "$outcome" ]; then cat "$outcome"; else echo "fuzz $name: no outcome (see $build/findings/$name.log)"; failed=1; fi
    if grep -q FINDING "$outcome" 2>/dev/null; then tail -n 30 "$build/findings/$name.log" >&2; fi
  done
fi
exit "$failed"
