#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
# With a preset name (default, asan, tsan) it builds and tests that preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
