#!/usr/bin/env bash
# Runs every libFuzzer program of a build configured with -DWORKBENCH_FUZZ=ON for a bounded time,
# starting from its committed corpus. A crash, a wrong result or a leak fails the run; the input
# that caused it is kept in BUILD/fuzz/artifacts. New inputs the fuzzer found stay in
# BUILD/fuzz/found/NAME; to keep the useful ones, merge them into the corpus:
#   BUILD/fuzz/NAME -merge=1 CORPUS BUILD/fuzz/found/NAME
# (a target's folders and size bound are listed in BUILD/fuzz/targets.txt).
#
# The seed is fixed (WORKBENCH_FUZZ_SEED, default 1), so that a run repeats the same inputs in the
# same order and a test run fails only for a fault, never by the luck of the draw; set another
# seed, or "random", to explore further.
#
# Usage: scripts/fuzz.sh BUILD [SECONDS per target, default 45]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-45}
seed=${WORKBENCH_FUZZ_SEED:-1}
[ "$seed" = random ] && seed=0  # libFuzzer draws a seed of its own for 0
list=$build/fuzz/targets.txt
if [ ! -s "$list" ]; then
  echo "fuzz: no targets listed in $list (configure with clang and -DWORKBENCH_FUZZ=ON)" >&2
  exit 1
fi

mkdir -p "$build/fuzz/artifacts"
failed=()
while read -r name maxLength folders; do
  read -r -a corpus <<<"$folders"
  found=$build/fuzz/found/$name
  log=$build/fuzz/$name.log
  rm -rf "$found"
  mkdir -p "$found"
  # New inputs go to the first folder; the committed corpus is only read.
  if "$build/fuzz/$name" -max_total_time="$seconds" -seed="$seed" -timeout=20 -rss_limit_mb=2560 \
    -max_len="$maxLength" -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$name-" \
    "$found" "${corpus[@]}" </dev/null >"$log" 2>&1; then
    runs=$(awk '/stat::number_of_executed_units/ { print $NF }' "$log")
    echo "fuzz: $name: ${runs:-?} runs in ${seconds}s, $(find "$found" -type f | wc -l) new inputs"
  else
    echo "fuzz: $name FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
    failed+=("$name")
  fi
done <"$list"

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/fuzz/artifacts)" >&2
  exit 1
fi
