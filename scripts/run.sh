#!/usr/bin/env bash
# Builds the tool and starts the desktop program on the simulated jukebox. The program
# gets a profile of its own (build/default/demo/profile.ini) whose COM1 leads to the
# built-in simulated line, so a technician's real profile is never touched and the
# default settings (Pavona, Tessiva) answer out of the box.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target zolvane zolvane-cli jukebox-sim

profile="$PWD/build/default/demo/profile.ini"
if [ ! -f "$profile" ]; then
  mkdir -p "$(dirname "$profile")"
  printf '[Ports]\nCOM1=sim:\n' > "$profile"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the desktop program needs one. Run it under a virtual display:" >&2
  echo "    xvfb-run -a bash scripts/run.sh" >&2
  echo "or use the terminal front end on the same simulated line:" >&2
  echo "    ZOLVANE_PROFILE=$profile build/default/bin/zolvane-cli detect" >&2
  exit 1
fi
exec env ZOLVANE_PROFILE="$profile" build/default/bin/zolvane "$@"
