#!/usr/bin/env bash
# Installs what is missing, then runs every test twice: built by g++ as released (-O3), and built
# by clang++ with AddressSanitizer and UndefinedBehaviorSanitizer, where every fuzz target also
# runs under libFuzzer for a bounded time; the tests that start threads run a third time under
# ThreadSanitizer. Warnings are errors in every build; any failure, sanitizer report or fuzzer
# finding fails the run.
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

# The programs whose tests start threads (the ordered readers, both runners, the windows), built
# and run once more under ThreadSanitizer; Qt's own locks are invisible to it (scripts/tsan.supp).
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"
threaded=(trovex_engine_tests trovex_cli_tests trovex_app_tests trovex_app_rules_tests
  trovex_viewer_tests trovex_viewer_both_windows_tests)
echo "test: building the tests that start threads with clang++ under ThreadSanitizer, in build-tsan/"
bash scripts/build.sh build-tsan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWORKBENCH_THREAD_SANITIZE=ON -DWORKBENCH_WERROR=ON -DWORKBENCH_BENCHMARKS=OFF -- "${threaded[@]}"
echo "test: running them"
ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R "^($(IFS='|'; echo "${threaded[*]}"))\\."

seconds=${WORKBENCH_FUZZ_SECONDS:-30}
if [ "$seconds" -gt 0 ]; then
  echo "test: fuzzing every target for $seconds s"
  bash scripts/fuzz.sh build-sanitize "$seconds"
fi
