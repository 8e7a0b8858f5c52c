#!/usr/bin/env bash
# Checks for a release, beyond the suite of scripts/test.sh: builds the Debian packages as
# they are shipped (the "package" preset: dpkg-buildflags hardening, no tests), checks
# their contents and dependencies and that lintian reports no error and no warning, and
# leaves them in build/package/debs/. With --root it then installs them into a fresh
# minimal Debian 12 root (debootstrap from the package registry, about 8 minutes): every
# program runs there, the manual pages are found, and purging leaves nothing behind.
# usage: bash scripts/release-check.sh [--root]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The release tools, only here: lintian for the packages, debootstrap for the fresh root.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
for tool in lintian debootstrap; do
  command -v "$tool" >/dev/null ||
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "$tool"
done

cmake --preset package
cmake --build --preset package
rm -rf build/package/debs
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' build/package/CMakeCache.txt)
bash packaging/tests/debian-packages.sh build/package "$libdir" ON ON lintian build/package/debs
if [ "${1:-}" = --root ]; then
  "${as_root[@]}" bash packaging/tests/fresh-root-install.sh build/package/debs
fi
