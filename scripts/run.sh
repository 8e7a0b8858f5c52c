#!/usr/bin/env bash
# Builds the programs the README uses (zolvane, zolvane-cli, jukebox-sim, quillet.jar) and
# starts the desktop program on the simulated jukebox. It configures only the first time:
# later builds re-run CMake by themselves when a CMakeLists.txt changed.
#
# The program gets a profile of its own (build/default/demo/profile.ini) whose COM1 leads
# to the built-in simulated line, so a technician's real profile is never touched and the
# default settings (Pavona, Tessiva) answer out of the box. zolvane-cli stores into the
# same profile when given --profile build/default/demo/profile.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
[ -f build/default/build.ninja ] || cmake --preset default
cmake --build --preset default --target zolvane zolvane-cli jukebox-sim quillet

# The simulated line is paced like the real one (9600 baud), so progress moves as it will
# on a real line; a profile from before pacing is moved onto it.
profile="$PWD/build/default/demo/profile.ini"
if [ ! -f "$profile" ]; then
  mkdir -p "$(dirname "$profile")"
  printf '[Ports]\nCOM1=sim:paced\n' > "$profile"
else
  sed -i 's/^COM1=sim:$/COM1=sim:paced/' "$profile"
fi
echo "zolvane uses the profile $profile" >&2

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the desktop program needs one. Run it under a virtual display:" >&2
  echo "    xvfb-run -a bash scripts/run.sh" >&2
  echo "or use the terminal front end on the same simulated line and profile:" >&2
  echo "    build/default/bin/zolvane-cli --profile $profile detect" >&2
  exit 1
fi
# On a Wayland session Qt runs as a Wayland client instead of warning that it falls back to X11.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then export QT_QPA_PLATFORM=wayland; fi
# Outside a login session (a virtual display, sudo) Qt wants a private runtime folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -u)"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
exec env ZOLVANE_PROFILE="$profile" build/default/bin/zolvane "$@"
