#!/usr/bin/env bash
# Times trovex-cli against grep -rlF and ripgrep over a real source tree (exact and ignoring case,
# the same file patterns, a needle found in many files and one found in none, which makes every
# program read every file whole), beside the read floor: a program of the benchmark's own that
# only lists the same files and reads each whole on as many threads. Runs the ReplaceText
# benchmark too, and writes all into BENCHMARKS.md under "## Trovex: search and replace".
# Then the same over a generated tree of UTF-8 texts (German, Russian and English prose, at least
# 100 MB; made once in $BUILD_DIR/bench/utf8-texts), searched without regard to case for words
# outside ASCII.
#
# Usage: scripts/bench-search.sh [TREE] [RUNS] [THREADS]     (defaults: /usr/include, 7, 2)
# BUILD_DIR names the build tree (default build); it is configured and built when needed.
# ripgrep is a peer here, not a dependency: without rg its column stays empty.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tree=${1:-/usr/include}
runs=${2:-7}
threads=${3:-2}
build=${BUILD_DIR:-build}
patterns='*.h'

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_BENCHMARKS=ON \
    >/dev/null
fi
cmake --build "$build" --target trovex-cli trovex_replace_bench trovex_read_floor -j2 >/dev/null
cli=$root/$build/bin/trovex-cli
bench=$root/$build/bench/trovex_replace_bench
floor=$root/$build/bench/trovex_read_floor
rg=$(command -v rg || true)

# "wall-ms cpu-ms" of one run (cpu = user + system time of the program and its threads).
measure() {
  local TIMEFORMAT='%3R %3U %3S' out
  out=$({ time "$@" >/dev/null 2>&1; } 2>&1) || true
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$out"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# The median wall-clock milliseconds of RUNS runs of each command (grep, ripgrep, trovex-cli, the
# read floor; into g, r, t, f) and the median CPU milliseconds of the last three (into cpu), after
# one warm-up run of each. They take turns, so that the load
# of a shared machine, which comes and goes, falls on all alike.
time_all() {
  local grepTimes=() rgTimes=() cliTimes=() floorTimes=() rgCpu=() cliCpu=() floorCpu=() i m
  grep "${grepArgs[@]}" >/dev/null 2>&1 || true
  [ -z "$rg" ] || "$rg" "${rgArgs[@]}" >/dev/null 2>&1 || true
  "$cli" "${cliArgs[@]}" >/dev/null 2>&1 || true
  "$floor" "$tree" "$patterns" "$threads" >/dev/null 2>&1 || true
  for ((i = 0; i < runs; i++)); do
    m=($(measure grep "${grepArgs[@]}"))
    grepTimes+=("${m[0]}")
    if [ -n "$rg" ]; then
      m=($(measure "$rg" "${rgArgs[@]}"))
      rgTimes+=("${m[0]}")
      rgCpu+=("${m[1]}")
    fi
    m=($(measure "$cli" "${cliArgs[@]}"))
    cliTimes+=("${m[0]}")
    cliCpu+=("${m[1]}")
    m=($(measure "$floor" "$tree" "$patterns" "$threads"))
    floorTimes+=("${m[0]}")
    floorCpu+=("${m[1]}")
  done
  g=$(median "${grepTimes[@]}")
  r=$([ -z "$rg" ] || median "${rgTimes[@]}")
  t=$(median "${cliTimes[@]}")
  f=$(median "${floorTimes[@]}")
  cpu="$([ -z "$rg" ] && echo - || median "${rgCpu[@]}") / $(median "${cliCpu[@]}") / $(median "${floorCpu[@]}")"
}

count() { { "$@" 2>/dev/null || true; } | wc -l; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }

rows=""
add_row() {  # label text grep-switches trovex-switches
  local label=$1 text=$2 grepSwitches=$3 cliSwitches=$4
  local gc rc tc
  grepArgs=(-rl"$grepSwitches"F --include="$patterns" -- "$text" "$tree")
  rgArgs=(-l"$grepSwitches"F -j"$threads" -g "$patterns" -- "$text" "$tree")
  cliArgs=(search -r -j "$threads" $cliSwitches -p "$patterns" "$tree" "$text")
  time_all
  gc=$(count grep "${grepArgs[@]}")
  rc=$([ -z "$rg" ] && echo - || count "$rg" "${rgArgs[@]}")
  tc=$(count "$cli" "${cliArgs[@]}")
  rows+="| $label | \`$text\` | $g | ${r:--} | $t | $f | $(ratio "$t" "$g") | $(ratio "$t" "$r") | $(ratio "$t" "$f") | $cpu | $gc / $rc / $tc |"$'\n'
  echo "$label \"$text\": grep ${g} ms, ripgrep ${r:--} ms, trovex-cli ${t} ms, floor ${f} ms; CPU ms $cpu" >&2
}

loadBefore=$(cut -d' ' -f1-3 /proc/loadavg)
add_row "exact" "uint32_t" "" "-c"
add_row "ignoring case" "uint32_t" "i" ""
add_row "exact, not found" "xyzzy_never_there" "" "-c"
add_row "ignoring case, not found" "xyzzy_never_there" "i" ""
loadAfter=$(cut -d' ' -f1-3 /proc/loadavg)
sourceRows=$rows
sourceTree=$tree
sourcePatterns=$patterns

# 1200 files of about 90 KB: lines of words drawn from German, Russian and English, every word
# written in UTF-8.
utf8Tree=$root/$build/bench/utf8-texts
if [ ! -f "$utf8Tree/done" ]; then
  rm -rf "$utf8Tree"
  mkdir -p "$utf8Tree"
  awk -v dir="$utf8Tree" 'BEGIN {
    srand(19)
    n = split("der die und Größe Straße über schön Mädchen Bücher weiß heißen Maßstab Grenze " \
      "граница привет мир дом улица город время человек работа слово жизнь день рука " \
      "the and of size border house street time people work word life day hand a to in is", w, " ")
    for (f = 0; f < 1200; f++) {
      sub_ = sprintf("%s/%02d", dir, f % 24)
      if (f < 24) system("mkdir -p " sub_)
      file = sprintf("%s/text%04d.txt", sub_, f)
      for (l = 0; l < 1500; l++) {
        line = ""
        for (k = 0; k < 9; k++) line = line w[int(rand() * n) + 1] " "
        print line "." > file
      }
      close(file)
    }
  }'
  touch "$utf8Tree/done"
fi
tree=$utf8Tree
patterns='*.txt'
rows=""
export LC_ALL=C.UTF-8
add_row "UTF-8, ignoring case" "GRÖSSE" "i" ""
add_row "UTF-8, ignoring case" "GRÖßE" "i" ""
add_row "UTF-8, ignoring case" "ГРАНИЦА" "i" ""
add_row "UTF-8, ignoring case, not found" "ЗДРАВСТВУЙ" "i" ""
utf8Rows=$rows
utf8Files=$(find "$tree" -name "$patterns" -type f | wc -l)
utf8Size=$(du -sh "$tree" | cut -f1)
rows=$sourceRows
tree=$sourceTree
patterns=$sourcePatterns
loadAfterUtf8=$(cut -d' ' -f1-3 /proc/loadavg)

files=$(find "$tree" -name "$patterns" -type f | wc -l)
size=$(du -sh "$tree" | cut -f1)
cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
rgVersion=$([ -z "$rg" ] && echo "not installed" || "$rg" --version 2>/dev/null | sed -n 1p)

replace_figures=$("$bench" --benchmark_format=console 2>/dev/null | grep -E '^BM_' |
  awk '{ printf "    %s\n", $0 }')

section=$(cat <<EOT
## Trovex: search and replace

Produced by \`bash scripts/bench-search.sh $tree $runs $threads\` on $(date -u +%Y-%m-%d), $cpu,
$(nproc) cores, page cache warm. Tree: $tree ($files files matching \`$patterns\`, $size in all).

The machine is shared: load average (1, 5, 15 minutes) $loadBefore before the timing,
$loadAfter after. Whole programs, median wall-clock milliseconds of $runs runs after a warm-up
run, all four taking turns:

- grep: \`grep -rl[i]F --include='$patterns' TEXT $tree\` (one thread)
- ripgrep ($rgVersion): \`rg -l[i]F -j$threads -g '$patterns' TEXT $tree\`
- trovex-cli: \`trovex-cli search -r -j $threads [-c] -p '$patterns' $tree TEXT\`
- floor: \`$build/bench/trovex_read_floor $tree '$patterns' $threads\`, which lists the same
  files and reads each whole on $threads threads, and does nothing else

Goals: trovex-cli at most 0.90 of ripgrep and at most 1.20 of the floor. The not-found needle
makes every program read every file whole. On a shared machine the wall-clock times are mostly
waiting for a core; the CPU times (user + system, all threads) show the work each one does.

| Comparison | TEXT | grep ms | ripgrep ms | trovex-cli ms | floor ms | trovex / grep | trovex / ripgrep | trovex / floor | CPU ms (rg / trovex / floor) | files listed (grep / rg / trovex) |
|---|---|---|---|---|---|---|---|---|---|---|
${rows%$'\n'}

UTF-8 texts: $build/bench/utf8-texts ($utf8Files generated files, $utf8Size in all; load average
$loadAfterUtf8 after), the same commands with \`-p '*.txt'\`. Each file is UTF-8, so trovex-cli
compares by Unicode simple case folding; "GRÖSSE" is found nowhere (ß folds to itself, not to
"ss"), "GRÖßE" in the files holding "Größe". grep and ripgrep run in the UTF-8 locale of the
shell. Goal: trovex-cli at most 1.50 of the floor. Beyond the floor's read, trovex-cli passes
over each file twice in memory: once to decide its encoding (the whole file must be valid UTF-8;
ASCII and two-byte characters 32 bytes at a time with AVX2, else 16), once to search it (the
last byte of one character of the text and a byte of the next, probed 32 places at a time,
before folding); a text Windows-1252 cannot hold is searched first, and only a file that holds
it is checked whole. The CPU column shows that work.

| Comparison | TEXT | grep ms | ripgrep ms | trovex-cli ms | floor ms | trovex / grep | trovex / ripgrep | trovex / floor | CPU ms (rg / trovex / floor) | files listed (grep / rg / trovex) |
|---|---|---|---|---|---|---|---|---|---|---|
${utf8Rows%$'\n'}

trovex-cli lists a few more files than grep -r and ripgrep: it reads files reached through
symbolic links, which both skip; all three skip linked folders. grep runs on one thread, the
others on $threads.

How trovex-cli keeps to the floor: the walk stays on the calling thread, opens each folder from
its parent (openat), lists names and kinds only (an entry the listing names as a plain file or
folder is not looked up), and hands a folder's files to the readers at once; a reader opens each
file relative to its folder, reads it whole into the room of the file before (one fstat, one
read) and tests it in place; outcomes pass a reorder queue, so the lines come in the order of the
one-thread walk. Its system calls per file are the floor's (openat, fstat, read, close), per
folder one getdents and one open, and the threads meet in a few hundred futex calls in all
(\`strace -f -c\`).

\`ReplaceText\` and the first-occurrence scan on an 8 MB source-like text with two occurrences
of "buffer" per 64-byte line (Google Benchmark, \`$build/bench/trovex_replace_bench\`):

$replace_figures
EOT
)

bash scripts/bench-section.sh <<<"$section"
