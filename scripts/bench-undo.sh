#!/usr/bin/env bash
# Times replace in all files over a copy of a source tree with and without the undo journal, the
# runs taking turns (build/bench/trovex_undo_bench), and writes the figures into BENCHMARKS.md
# under "## Trovex: the undo journal of replace in all files".
#
# Usage: scripts/bench-undo.sh [TREE] [RUNS]     (defaults: /usr/include, 5 runs of each)
# BUILD_DIR names the build tree (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tree=${1:-/usr/include}
runs=${2:-5}
build=${BUILD_DIR:-build}
cmake --build "$build" --target trovex_undo_bench -j2 >/dev/null
bench=$root/$build/bench/trovex_undo_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$tree" "$work/tree"
mkdir "$work/data"
size=$(du -sh "$work/tree" | cut -f1)
loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)
out=$(XDG_DATA_HOME=$work/data "$bench" "$work/tree" uint32_t UINT32_T "$runs")
loadAfter=$(cut -d' ' -f1-3 /proc/loadavg)
value() { awk -v key="$1" '$1 == key { print $2 }' <<<"$out"; }
files=$(value files)
without=$(value without_ms)
with=$(value with_ms)
journal=$(value journal_bytes)
allJournals=$(du -sk "$work/data/workbench/undo" | cut -f1)
ratio=$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.2f", a / b }')
journalKiB=$((journal / 1024))

"$root/scripts/bench-section.sh" <<SECTION
## Trovex: the undo journal of replace in all files

Produced by \`bash scripts/bench-undo.sh $tree $runs\` on $(date -u +%Y-%m-%d), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),
$(nproc) cores, ext4 on a virtual disk. Tree: a copy of $tree ($size); each run replaces
\`uint32_t\` by \`UINT32_T\` (the next run back again) in the $files files that hold it, through
\`ReplaceInListedFiles\` as trovex-cli and the window do. $runs runs with the journal and $runs
without, taking turns in pairs whose order changes every pair; median wall-clock milliseconds of
the replace alone (the search before it not counted). Load average (1, 5, 15 minutes)
$loadBefore before, $loadAfter after.

| | without journal | with journal | with / without |
|---|---|---|---|
| replace in $files files, ms | $without | $with | $ratio |

Disk used: the journal of one run takes $journalKiB KiB (the old bytes of the $files files,
zlib-compressed, and their records); all $runs journals together $allJournals KiB.

Goal: at most 1.3 times the time without. With the journal, replace reads up to 64 files
(32 MiB) ahead; a thread of its own compresses their old bytes at zlib's fastest level, appends
their records and flushes them once, while the files read before are being rewritten; no file is
rewritten before the records of its batch are flushed. Timers around each step of one run over
these files showed where the journal's time went when it all ran on one thread: compressing the
32 MB of old bytes (0.5 to 0.6 s, the cores shared with other work), reading 64 files ahead
rather than each just before its rewrite (0.15 to 0.4 s more), the 15 flushes of the journal
(0.1 s), appending the records (0.05 to 0.09 s), hashing what is written (0.01 to 0.02 s); and a
new run read every earlier journal whole, to learn its start and size, where its header is
enough. The rewrites themselves, each flushing the file and its folder, take 0.9 s on the idle
machine and far more when the disk is shared; with the compression beside them, the rewriting
thread waits 0 to 0.13 s per run for the journal.
SECTION
