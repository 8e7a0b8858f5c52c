#!/usr/bin/env bash
# Installs what the build needs, checks the layout of the C++ files (.clang-format),
# builds everything and runs every test, then the short fuzz pass (every libFuzzer
# target for a few seconds, so a broken target is noticed). With a preset name (default,
# asan, tsan, clang) it builds and tests that preset only.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
if [ "$#" -eq 0 ]; then
  bash scripts/check-format.sh
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
if [ "$#" -eq 0 ]; then
  bash scripts/fuzz.sh 5
fi
