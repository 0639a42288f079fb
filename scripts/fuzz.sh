#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR), replays their
# seed corpora and regression inputs, then fuzzes each target for $FUZZ_SECONDS seconds
# (60 by default). Exits non-zero on any crash, leak, timeout or memory blow-up.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${FUZZ_BUILD_DIR:-build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
targets=(rtf_reader help_structure record_decoder report_template)
# Limits that every input must meet: the slowest input may take 5 s, and the process may
# hold 512 MB (the sanitizers' own memory included).
limits=(-rss_limit_mb=512 -malloc_limit_mb=512 -timeout=5)

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
log="$(mktemp)"
work="$(mktemp -d)"
trap 'rm -rf "$log" "$work"' EXIT
if ! cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYMOOR_FUZZ=ON \
     -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  echo "Configuring the fuzz build failed (output above)." >&2
  exit 1
fi
cmake --build "$build_dir" --target fuzzers --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# A small quarantine, so that the memory limit measures the code under test rather than
# the freed memory that AddressSanitizer holds back.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for target in "${targets[@]}"; do
  fuzzer="$build_dir/bin/${target}_fuzzer"
  inputs=(fuzz/seeds/"$target"/*)
  [ -d "fuzz/regressions/$target" ] && inputs+=(fuzz/regressions/"$target"/*)
  echo "== $target: replaying ${#inputs[@]} seed and regression inputs"
  # One run each, so that every failing input is named, not only the first.
  replay_failed=0
  for input in "${inputs[@]}"; do
    if ! "$fuzzer" "${limits[@]}" -artifact_prefix="$work/$target-" "$input" >"$log" 2>&1; then
      tail -n 30 "$log" >&2
      echo "   FAILED: $input" >&2
      failed+=("$target: $input")
      replay_failed=1
    fi
  done
  [ "$replay_failed" -eq 0 ] || continue
  echo "== $target: fuzzing for $seconds s"
  corpus="$work/corpus-$target"
  mkdir -p "$corpus"
  cp fuzz/seeds/"$target"/* "$corpus"/
  if ! "$fuzzer" "${limits[@]}" -max_len=16384 -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build_dir/fuzz-failure-$target-" "$corpus"; then
    failed+=("$target (fuzzing; the input is in $build_dir/fuzz-failure-$target-*)")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  printf 'Fuzzing failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "Fuzzing passed: ${targets[*]}"
