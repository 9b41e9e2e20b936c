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
