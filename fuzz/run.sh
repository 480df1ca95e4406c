#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a fixed time, all at once; fails on any finding.
#   fuzz/run.sh [seconds per target, default 60] [build directory, default build-fuzz]
# A build directory configured with Clang and -DSUITE_SANITIZE=ON (such as CI's sanitizer build)
# already has the targets; a missing one is configured so. Findings (the input that failed) are
# kept in <build>/fuzz-findings/<target>/; the seed corpora in fuzz/corpus/ are never changed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}
targets=(read decimal_text binary digit_text)

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-19 \
    -DSUITE_SANITIZE=ON -DSUITE_FUZZ=ON -DSUITE_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target "${targets[@]/%/_fuzzer}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target" "$build/fuzz-findings/$target"
  cp fuzz/corpus/"$target"/* "$scratch/$target"/
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
    -artifact_prefix="$build/fuzz-findings/$target/" -print_final_stats=1 "$scratch/$target" \
    >"$scratch/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    printf '== %s: %s\n' "${targets[$i]}" "$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/${targets[$i]}.log" || echo done)"
  else
    status=1
    printf '== %s: FINDING (input kept in %s)\n' "${targets[$i]}" "$build/fuzz-findings/${targets[$i]}/"
    tail -n 60 "$scratch/${targets[$i]}.log"
  fi
done
exit $status
