#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing
# when they are all present already.
set -euo pipefail
# tools/check_install_closure.py (run by the install tests) checks that this list covers
# every package whose files configuring reads and every program the sources start.
# Qt 6 Charts' CMake package needs Qt6OpenGL, which qt6-charts-dev does not pull in.
packages=(build-essential cmake ninja-build pkg-config python3 qt6-base-dev qt6-charts-dev
          libqt6opengl6-dev libgl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          fonts-dejavu-core xvfb xauth xdotool x11-apps x11-utils clang libclang-rt-14-dev
          poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing and sudo is not available to install them." >&2
    echo "Run this as root, then start the command again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  run_as_root=(sudo)
fi
"${run_as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${run_as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
