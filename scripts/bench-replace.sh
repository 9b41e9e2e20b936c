#!/usr/bin/env bash
# Replace over a fresh copy of a tree with two trovex-cli binaries taking turns (A B A B ...):
# median wall-clock milliseconds of each, the copy made before each run and not timed.
#
#   scripts/bench-replace.sh OLD_CLI NEW_CLI [TREE] [RUNS] [FIND] [REPLACEMENT]
set -euo pipefail
OLD=$1 NEW=$2 TREE=${3:-/usr/include} RUNS=${4:-7} FIND=${5:-size_t} REPLACEMENT=${6:-size_T}
SCRATCH=$(mktemp -d /tmp/bench-replace.XXXXXX)
trap 'rm -rf "$SCRATCH"' EXIT
export WORKBENCH_BATCH=1 XDG_DATA_HOME=$SCRATCH/data WORKBENCH_CONFIG_DIR=$SCRATCH/config

run_ms() {
  rm -rf "$SCRATCH/tree"
  cp -a "$TREE" "$SCRATCH/tree"
  sync
  local start end
  start=$(date +%s%N)
  "$1" replace -r -p '*.h' "$SCRATCH/tree" "$FIND" "$REPLACEMENT" >"$SCRATCH/out" 2>/dev/null || true
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(wc -l <"$SCRATCH/out")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$SCRATCH/a"
: >"$SCRATCH/b"
for run in $(seq 1 "$RUNS"); do
  read -r ms files < <(run_ms "$OLD")
  echo "$ms" >>"$SCRATCH/a"
  echo "run $run A: $ms ms, $files files rewritten"
  read -r ms files < <(run_ms "$NEW")
  echo "$ms" >>"$SCRATCH/b"
  echo "run $run B: $ms ms, $files files rewritten"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
a=$(median <"$SCRATCH/a")
b=$(median <"$SCRATCH/b")
echo "median A $a ms, B $b ms, B/A $(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b / a}')"
