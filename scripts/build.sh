#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR); arguments go to CMake's
# configure step. Configure's output is shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
     "${launcher[@]}" "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "Configuring failed (output above)." >&2
  exit 1
fi
cmake --build "$build_dir" --parallel "$(nproc)"
