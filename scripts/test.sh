#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then builds and runs them again under
# AddressSanitizer and UndefinedBehaviorSanitizer; any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWORKBENCH_SANITIZE=ON \
  -DWORKBENCH_BENCHMARKS=OFF
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

# The rich-text fuzz targets (libFuzzer, so clang), each for a bounded time, starting from the
# committed inputs and the fixtures; new inputs and any failing one stay in a temporary folder.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DWORKBENCH_TESTS=OFF -DWORKBENCH_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target trovex_rtf_read_fuzzer trovex_rtf_round_trip_fuzzer
fuzz_work=$(mktemp -d)
trap 'rm -rf "$fuzz_work"' EXIT
for target in trovex_rtf_read_fuzzer trovex_rtf_round_trip_fuzzer; do
  mkdir -p "$fuzz_work/$target"
  build-fuzz/bin/$target -max_total_time=60 -max_len=65536 -rss_limit_mb=2048 \
    -artifact_prefix="$fuzz_work/$target/" "$fuzz_work/$target" \
    trovex/richtext/fuzz/corpus trovex/richtext/tests/data
done
