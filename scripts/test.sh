#!/usr/bin/env bash
# Installs what is missing, then runs every test twice: built by g++ as released (-O3), and built
# by clang++ with AddressSanitizer and UndefinedBehaviorSanitizer, where every fuzz target also
# runs under libFuzzer for a bounded time. Warnings are errors in both builds; any failure,
# sanitizer report or fuzzer finding fails the run.
#
# WORKBENCH_FUZZ_SECONDS sets the libFuzzer time per target (default 30; 0 skips fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh

echo "test: building with g++ as released, in build/"
bash scripts/build.sh build -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
  -DWORKBENCH_WERROR=ON
echo "test: running the tests of build/"
ctest --test-dir build --output-on-failure -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "test: building with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/"
bash scripts/build.sh build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DWORKBENCH_SANITIZE=ON -DWORKBENCH_FUZZ=ON -DWORKBENCH_WERROR=ON -DWORKBENCH_BENCHMARKS=OFF
echo "test: running the tests of build-sanitize/"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

seconds=${WORKBENCH_FUZZ_SECONDS:-30}
if [ "$seconds" -gt 0 ]; then
  echo "test: fuzzing every target for $seconds s"
  bash scripts/fuzz.sh build-sanitize "$seconds"
fi
