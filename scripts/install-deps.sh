#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with. Safe to run again:
# apt-get skips what is already installed. Runs as root, or through sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config   # compiler and build
  libgtest-dev libgmock-dev                      # C++ tests
  libbenchmark-dev                               # bench/
  qt6-base-dev                                   # desktop program (gui/qt)
  xvfb xauth                                     # desktop program without a display, screenshot checks
  openjdk-17-jdk-headless junit5                 # Quillet's Java classes and their tests
  nlohmann-json3-dev                             # Quillet's fixture files; zolvane-cli's --json output
  clang-14 libclang-rt-14-dev                    # clang preset; libFuzzer and sanitizer runtimes of the fuzz preset
  clang-format-14 git                            # scripts/check-format.sh: the layout of the tracked C++ files
  qemu-system-x86 busybox-static                 # Quillet's kernel test: the guest and its initramfs (scsi/kernel-test)
  mandoc appstream                               # checks of the manual pages (mandoc -T lint) and the AppStream metainfo
  ser2net python3-serial                         # interop tests of the remote ports (terminal server, RFC 2217 client)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
# Another apt run (an unattended upgrade, a second build) may hold the lock for a while.
"${as_root[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
