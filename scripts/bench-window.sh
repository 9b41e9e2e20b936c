#!/usr/bin/env bash
# Times the main window's subfolder search against trovex-cli over a real source tree, the time
# from a click on Stop to the end of a search, and 100,000 hits added to the result list; writes
# the figures into BENCHMARKS.md under "## Trovex: the main window".
#
# Usage: scripts/bench-window.sh [TREE] [TEXT] [RUNS]     (defaults: /usr/include, size_t, 7)
# BUILD_DIR names the build tree (default build); it is configured and built when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tree=${1:-/usr/include}
text=${2:-size_t}
runs=${3:-7}
build=${BUILD_DIR:-build}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_BENCHMARKS=ON >/dev/null
fi
cmake --build "$build" --target trovex-cli trovex_window_bench -j2 >/dev/null
cli=$root/$build/bin/trovex-cli
bench=$root/$build/bench/trovex_window_bench

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export WORKBENCH_CONFIG_DIR=$config WORKBENCH_DRIVES="Z=/" QT_QPA_PLATFORM=offscreen WORKBENCH_BATCH=1

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)
# The window and trovex-cli take turns, so that the load of a shared machine falls on both alike.
"$cli" search -r -p '*.h' "$tree" "$text" >/dev/null 2>&1 || true
cliTimes=() windowTimes=()
for ((i = 0; i < runs; i++)); do
  start=$(now_ms)
  "$cli" search -r -p '*.h' "$tree" "$text" >/dev/null 2>&1 || true
  cliTimes+=($(($(now_ms) - start)))
  windowTimes+=("$(TROVEX_BENCH_TREE=$tree TROVEX_BENCH_TEXT=$text "$bench" \
    --benchmark_filter=BM_WindowSubfolderSearch --benchmark_format=csv 2>/dev/null |
    awk -F, '/BM_WindowSubfolderSearch/ { printf "%d", $3 }')")
done
c=$(median "${cliTimes[@]}")
w=$(median "${windowTimes[@]}")
hits=$("$cli" search -r -p '*.h' "$tree" "$text" 2>/dev/null | wc -l)
other=$("$bench" --benchmark_filter='BM_WindowStopLatency|BM_ResultListAdd100k' 2>/dev/null |
  grep -E '^BM_' | awk '{ printf "    %s\n", $0 }')
loadAfter=$(cut -d' ' -f1-3 /proc/loadavg)
files=$(find "$tree" -name '*.h' -type f | wc -l)
cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
ratio=$(awk -v w="$w" -v c="$c" 'BEGIN { printf "%.2f", (c > 0 ? w / c : 0) }')
echo "window ${w} ms, trovex-cli ${c} ms, ratio ${ratio}" >&2

section=$(cat <<EOT
## Trovex: the main window

Produced by \`bash scripts/bench-window.sh $tree $text $runs\` on $(date -u +%Y-%m-%d), $cpu,
$(nproc) cores, page cache warm, offscreen. Load average (1, 5, 15 minutes) $loadBefore before,
$loadAfter after.

Subfolder search of $tree ($files files matching \`*.h\`) for \`$text\` ($hits hits): median
wall-clock milliseconds of $runs runs, the window and trovex-cli taking turns. The window's time
runs from the click on "Suchen" (file type "h", subfolders checked) to "FERTIG!" with every hit
in the result list, averaged over 5 searches in one window
(\`$build/bench/trovex_window_bench --benchmark_filter=BM_WindowSubfolderSearch\`); trovex-cli's
is the whole program, \`trovex-cli search -r -p '*.h' $tree $text\`. Goal: ratio at most 1.30.

| trovex-cli ms | window ms | ratio |
|---|---|---|
| $c | $w | $ratio |

Stop (\`BM_WindowStopLatency\`: 60 folders of 300 files, Stop clicked once the first hits are
shown; the time from the click to the end of the search, mean of 10, with the worst; goal: at
most 200 ms) and 100,000 hits reaching the result list in batches of 1,000 with the events
processed after each batch and the list painted (\`BM_ResultListAdd100k\`; goal: under 500 ms):

$other
EOT
)

bash scripts/bench-section.sh <<<"$section"
