#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (warnings are
# errors), the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, and a
# short run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"

BUILD_DIR="${BUILD_DIR:-build}" scripts/build.sh -DTALLYMOOR_WARNINGS_AS_ERRORS=ON
(cd "${BUILD_DIR:-build}" &&
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 600)

# Qt keeps some memory until the process ends; leaks are looked for by the fuzz run, on
# the code that reads outside files.
BUILD_DIR=build-sanitize scripts/build.sh -DTALLYMOOR_SANITIZE=ON
(cd build-sanitize &&
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure --parallel "$jobs" --timeout 900)

scripts/fuzz.sh
