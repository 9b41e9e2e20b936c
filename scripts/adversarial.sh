#!/usr/bin/env bash
# Tries to make trovex-cli and the batch tools lose data: kills in mid-run, full disks, memory and
# file-size limits, zlib bombs, hostile trees and other users' files. After each case every file
# must hold its old content or the whole new one (or, for a file written in place, its old bytes
# must be in the backup folder). The figures go to RELIABILITY.md.
#
#   scripts/adversarial.sh            (after a build: uses build/bin)
#   TRIALS=30 BIN=build/bin OUT=RELIABILITY.md scripts/adversarial.sh
#   ONLY="rewrite_races backup_folder" scripts/adversarial.sh
#
# ONLY names groups of cases (kills_cli kills_tool fsize_limit full_disks memory_limits zlib_bombs
# hostile_trees other_users rewrite_races backup_folder kills_in_place): only those run, and their
# rows replace the same rows of OUT while the others stay.
#
# Full disks (tmpfs) and other users (useradd) need root; without it those parts are skipped and
# say so. python3 makes the zlib files and the ACL; without it those cases are skipped.
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT_DIR=$(pwd)
BIN=$(cd "${BIN:-build/bin}" && pwd)
TRIALS=${TRIALS:-30}
IN_PLACE_TRIALS=${IN_PLACE_TRIALS:-10}
OUT=${OUT:-$ROOT_DIR/RELIABILITY.md}
CLI=$BIN/trovex-cli
ONLY=${ONLY:-}
PROGRAMS=(trovex-cli macrocheck libbuild sllc)
[ -n "$ONLY" ] && PROGRAMS=(trovex-cli)
for program in "${PROGRAMS[@]}"; do
  [ -x "$BIN/$program" ] || { echo "adversarial: $BIN/$program is missing; build first" >&2; exit 2; }
done

SCRATCH=$(mktemp -d /tmp/adversarial.XXXXXX)
chmod 755 "$SCRATCH"
export XDG_DATA_HOME=$SCRATCH/data WORKBENCH_BATCH=1 WORKBENCH_CONFIG_DIR=$SCRATCH/config
BACKUPS=$XDG_DATA_HOME/workbench/backup
IS_ROOT=0
[ "$(id -u)" = 0 ] && IS_ROOT=1
HAVE_PYTHON=0
command -v python3 >/dev/null && python3 -c 'import zlib' 2>/dev/null && HAVE_PYTHON=1
OTHER_USER=wbadversary
CREATED_USER=0
MOUNTS=()

cleanup() {
  for mount in "${MOUNTS[@]}"; do umount "$mount" 2>/dev/null; done
  [ "$CREATED_USER" = 1 ] && userdel "$OTHER_USER" 2>/dev/null
  rm -rf "$SCRATCH"
}
trap cleanup EXIT

ROWS=()
FAILED=0
# record AREA CASE OK(0/1) DETAIL
record() {
  local verdict=ok
  if [ "$3" != 0 ]; then verdict=FAILED; FAILED=$((FAILED + 1)); fi
  ROWS+=("| $1 | $2 | $verdict | $4 |")
  printf '%-14s %-58s %s  %s\n' "$1" "$2" "$verdict" "$4"
}
skip() { ROWS+=("| $1 | $2 | skipped | $3 |"); printf '%-14s %-58s skipped  %s\n' "$1" "$2" "$3"; }

# wanted GROUP: whether the group of cases runs (all of them unless ONLY names some).
wanted() { [ -z "$ONLY" ] || [[ " $ONLY " == *" $1 "* ]]; }

sha() { sha256sum "$1" 2>/dev/null | cut -d' ' -f1; }
zlib_file() { python3 -c 'import sys,zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read()))'; }
temps_in() { find "$1" -name '.*.wb*-*' 2>/dev/null | wc -l; }
random_pause() { sleep "0.$(printf '%03d' $((RANDOM % $1)))"; }

# wall_ms COMMAND...: runs COMMAND quietly and prints how many milliseconds it took.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# kill_midway MS COMMAND...: starts COMMAND and kills it (-9) at a random moment of a run that
# takes MS milliseconds (of its first second at most).
kill_midway() {
  local ms=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  random_pause $((ms > 999 ? 999 : ms + 1))
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# Lines of "relative-path sha mode" for every file of a tree.
snapshot() {
  (cd "$1" && find . -type f -printf '%P\n' | sort | while read -r f; do
    echo "$f $(sha "$f") $(stat -c %a "$f")"
  done)
}

# verify_tree TREE OLD NEW -> prints "ok damaged recoverable modes_changed"
verify_tree() {
  local tree=$1 old=$2 new=$3 ok=0 damaged=0 recoverable=0 modes=0
  declare -A oldSha newSha oldMode
  while read -r f s m; do oldSha[$f]=$s; oldMode[$f]=$m; done <"$old"
  while read -r f s m; do newSha[$f]=$s; done <"$new"
  # The copies that interrupted writes in place left, as trovex-cli lists them.
  local interrupted
  interrupted=$("$CLI" backups 2>/dev/null)
  for f in "${!oldSha[@]}"; do
    local now
    now=$(sha "$tree/$f")
    if [ "$now" = "${oldSha[$f]}" ] || [ "$now" = "${newSha[$f]:-none}" ]; then
      ok=$((ok + 1))
    elif grep -qF " of $tree/$f, which holds an interrupted write" <<<"$interrupted"; then
      recoverable=$((recoverable + 1))
    else
      damaged=$((damaged + 1))
      echo "damaged: $f" >&2
    fi
    [ "$(stat -c %a "$tree/$f" 2>/dev/null)" = "${oldMode[$f]}" ] || modes=$((modes + 1))
  done
  echo "$ok $damaged $recoverable $modes"
}

echo "adversarial: scratch folder $SCRATCH, $TRIALS kills per program"

# --- Kills in mid-run ------------------------------------------------------------------------
make_text_tree() {
  local dir=$1 i
  mkdir -p "$dir"
  local line
  line=$(printf 'foo and more foo on a line of some length, foo%.0s' 1)
  for i in $(seq 1 120); do
    yes "$line" | head -c 400000 >"$dir/f$i.txt"
  done
  chmod 444 "$dir"/f1?.txt                     # read-only: rewritten, stays read-only
  chmod 464 "$dir"/f2?.txt                     # group may write, owner may not
  for i in $(seq 30 39); do ln "$dir/f$i.txt" "$dir/h$i.txt"; done   # two names: in place
  if [ "$HAVE_PYTHON" = 1 ]; then
    for i in $(seq 40 49); do zlib_file <"$dir/f$i.txt" >"$dir/z$i.txt"; rm "$dir/f$i.txt"; done
  fi
}

kills_cli() {
  local pristine=$SCRATCH/kill/pristine expected=$SCRATCH/kill/expected tree=$SCRATCH/kill/tree
  make_text_tree "$pristine"
  cp -a "$pristine" "$expected"
  local runMs
  runMs=$(wall_ms "$CLI" replace -p '*.txt' "$expected" foo bar)
  snapshot "$pristine" >"$SCRATCH/kill/old"
  snapshot "$expected" >"$SCRATCH/kill/new"
  local trial survived=0 damagedTotal=0 recoverableTotal=0 modesTotal=0 sweptOk=0
  for trial in $(seq 1 "$TRIALS"); do
    rm -rf "$tree" "$BACKUPS"
    cp -a "$pristine" "$tree"
    kill_midway "$runMs" "$CLI" replace -p '*.txt' "$tree" foo bar
    read -r ok damaged recoverable modes < <(verify_tree "$tree" "$SCRATCH/kill/old" "$SCRATCH/kill/new")
    damagedTotal=$((damagedTotal + damaged)); recoverableTotal=$((recoverableTotal + recoverable))
    modesTotal=$((modesTotal + modes))
    [ "$damaged" = 0 ] && [ "$modes" = 0 ] && survived=$((survived + 1))
    # The next run finishes the job and sweeps what the killed one left.
    "$CLI" replace -p '*.txt' "$tree" foo bar >/dev/null 2>&1
    [ "$(temps_in "$tree")" = 0 ] && [ "$(snapshot "$tree" | cut -d' ' -f2 | sha256sum)" = \
      "$(cut -d' ' -f2 "$SCRATCH/kill/new" | sha256sum)" ] && sweptOk=$((sweptOk + 1))
  done
  record kills "trovex-cli replace, kill -9 at a random moment of a ${runMs} ms run" \
    $((TRIALS - survived)) "$survived/$TRIALS survived; $recoverableTotal in-place files recovered from backups; $modesTotal modes changed"
  record kills "trovex-cli replace run again after each kill" $((TRIALS - sweptOk)) \
    "$sweptOk/$TRIALS finished the job with no temporary file left"
}

make_vetch_tree() {
  local c=$1 family i
  mkdir -p "$c/Tools" "$c/PBWin10/bin" "$c/VetchSLL3"
  cp "$BIN/macrocheck" "$BIN/libbuild" "$c/Tools/"
  cp "$BIN/sllc" "$c/PBWin10/bin/PBWin.exe"
  mkdir -p "$c/Vetch3"
  yes '3.1 a change of the library' | head -c 1200000 >"$c/Vetch3/ChangeLog.txt"
  printf '%%LibErrFolder = 151\r\n' >"$c/Vetch3/LibErr.inc"
  for family in Array Hash List Queue Stack String Tree; do
    mkdir -p "$c/Vetch3/$family/Samples"
    for i in 1 2 3; do
      {
        printf "macro tag%s%s = 1\r\n" "$family" "$i"
        printf "Function %sNew%s(ByVal pItems As Long Ptr) ThreadSafe As Long\r\n" "$family" "$i"
        printf "End Function\r\n"
        yes "' a comment line of the unit's long description" | head -n 8000 | sed 's/$/\r/'
        printf "macro tagLast%s%s = 2\r\n" "$family" "$i"
      } >"$c/Vetch3/$family/$family$i.inc"
    done
    printf '#Include Once "C:\\Vetch3\\%s\\%s1.inc"\r\n' "$family" "$family" >"$c/Vetch3/$family/Samples/Demo.bas"
  done
}

# kills_tool NAME : kill -9 the batch tool at random moments.
kills_tool() {
  local tool=$1 base=$SCRATCH/$1
  make_vetch_tree "$base/pristine"
  # A first full run gives the distribution tree its old content.
  WORKBENCH_DRIVES="C=$base/pristine" "$base/pristine/Tools/$tool" >/dev/null 2>&1
  yes 'the last release' | head -c 500000 >"$base/pristine/VetchSLL3/ChangeLog.txt"
  cp -a "$base/pristine" "$base/expected"
  local runMs
  runMs=$(WORKBENCH_DRIVES="C=$base/expected" wall_ms "$base/expected/Tools/$tool")
  snapshot "$base/pristine" | grep -v -e '^Tools/' >"$base/old"
  snapshot "$base/expected" | grep -v -e '^Tools/' >"$base/new"
  local trial survived=0 damagedTotal=0
  for trial in $(seq 1 "$TRIALS"); do
    rm -rf "$base/tree" "$BACKUPS"
    cp -a "$base/pristine" "$base/tree"
    WORKBENCH_DRIVES="C=$base/tree" kill_midway "$runMs" "$base/tree/Tools/$tool"
    if [ "$tool" = libbuild ]; then
      # libbuild empties its target folders first, so a missing target is the run's own doing;
      # a target that exists must be whole.
      damaged=0
      while read -r f s m; do
        local now
        now=$(sha "$base/tree/$f")
        [ -z "$now" ] && continue
        grep -q " $now " "$base/old" "$base/new" || { damaged=$((damaged + 1)); echo "damaged: $f" >&2; }
      done <"$base/old"
    else
      read -r ok damaged recoverable modes < <(verify_tree "$base/tree" "$base/old" "$base/new")
    fi
    damagedTotal=$((damagedTotal + damaged))
    [ "$damaged" = 0 ] && survived=$((survived + 1))
  done
  record kills "$tool, kill -9 at a random moment of a ${runMs} ms run" $((TRIALS - survived)) \
    "$survived/$TRIALS survived, $damagedTotal files damaged"
}

wanted kills_cli && kills_cli
wanted kills_tool && kills_tool macrocheck
wanted kills_tool && kills_tool libbuild

# --- File-size limit ---------------------------------------------------------------------------
fsize_limit() {
  local dir=$SCRATCH/fsize
  mkdir -p "$dir"
  yes 'foo' | head -c 1000000 >"$dir/big.txt"
  local before
  before=$(sha "$dir/big.txt")
  prlimit --fsize=100000 "$CLI" replace -p '*.txt' "$dir" foo foofoo >/dev/null 2>&1
  local status=$?
  [ "$status" = 3 ] && [ "$(sha "$dir/big.txt")" = "$before" ] && [ "$(temps_in "$dir")" = 0 ]
  record limits "file-size limit below the new size (prlimit --fsize)" $? "exit $status (once 153, a 1 MB temporary left)"
}
wanted fsize_limit && fsize_limit

# --- Full disks ------------------------------------------------------------------------------
full_disks() {
  if [ "$IS_ROOT" != 1 ]; then
    skip "full disk" "tmpfs cases" "needs root to mount a tmpfs"
    return
  fi
  local m=$SCRATCH/tmpfs
  mkdir -p "$m"
  mount -t tmpfs -o size=2m tmpfs "$m" || { skip "full disk" "tmpfs cases" "mount failed"; return; }
  MOUNTS+=("$m")

  mkdir -p "$m/d"
  yes 'foo' | head -c 1200000 >"$m/d/big.txt"
  local before status
  before=$(sha "$m/d/big.txt")
  "$CLI" replace -p '*.txt' "$m/d" foo foofoo >/dev/null 2>&1
  status=$?
  [ "$status" = 3 ] && [ "$(sha "$m/d/big.txt")" = "$before" ] && [ "$(temps_in "$m/d")" = 0 ]
  record "full disk" "replace growing a 1.2 MB file on a 2 MB tmpfs" $? "exit $status, file whole, no temporary left"

  ln "$m/d/big.txt" "$m/d/second.txt"
  "$CLI" replace -p 'big.txt' "$m/d" foo foofoo >/dev/null 2>&1
  status=$?
  [ "$status" = 3 ] && [ "$(sha "$m/d/big.txt")" = "$before" ] && [ -z "$(ls -A "$BACKUPS" 2>/dev/null)" ]
  record "full disk" "the same file with two names (written in place, undone)" $? "exit $status, file whole, backup removed"
  rm -rf "${m:?}"/*

  # The programs stay outside the small disk (their log lines go beside them); a one-line script
  # stands in for the compiler.
  local tools=$SCRATCH/tools
  mkdir -p "$tools" "$m/c/PBWin10/bin" "$m/c/Vetch3/List/Samples" "$m/c/VetchSLL3"
  cp "$BIN/libbuild" "$BIN/macrocheck" "$tools/"
  printf '#!/bin/sh\nexit 0\n' >"$m/c/PBWin10/bin/PBWin.exe"; chmod 755 "$m/c/PBWin10/bin/PBWin.exe"
  yes '3.1 a change of the library' | head -c 1200000 >"$m/c/Vetch3/ChangeLog.txt"
  printf '%%LibErrFolder = 151\r\n' >"$m/c/Vetch3/LibErr.inc"
  yes 'the last release' | head -c 400000 >"$m/c/VetchSLL3/ChangeLog.txt"
  before=$(sha "$m/c/VetchSLL3/ChangeLog.txt")
  WORKBENCH_DRIVES="C=$m/c" "$tools/libbuild" >/dev/null 2>&1
  status=$?
  [ "$(sha "$m/c/VetchSLL3/ChangeLog.txt")" = "$before" ] && grep -q 'CopyFile:154' "$tools/Vetch.log" &&
    [ "$(temps_in "$m/c")" = 0 ]
  record "full disk" "libbuild copying a 1.2 MB ChangeLog onto a 2 MB tmpfs" $? "exit $status, old ChangeLog whole, failure logged"
  rm -rf "${m:?}"/* "$tools/Vetch.log"

  mkdir -p "$m/c/Vetch3/List"
  { printf 'macro tagList = 1\r\n'; yes "' comment" | head -c 900000; } >"$m/c/Vetch3/List/List.inc"
  before=$(sha "$m/c/Vetch3/List/List.inc")
  head -c 300000 /dev/zero >"$m/filler"
  local report
  report=$(WORKBENCH_DRIVES="C=$m/c" "$tools/macrocheck" 2>/dev/null | head -n1 | tr -d '\r')
  [ "$(sha "$m/c/Vetch3/List/List.inc")" = "$before" ] && [ "$report" = "Tags = 0" ] &&
    grep -q 'SsLstSaveFile:154' "$tools/Vetch.log"
  record "full disk" "macrocheck rewriting a 0.9 MB include file on a full tmpfs" $? "\"$report\", file whole, failure logged"
  rm -rf "${m:?}"/*
}
wanted full_disks && full_disks

# --- Memory limits ---------------------------------------------------------------------------
memory_limits() {
  if [ "$HAVE_PYTHON" != 1 ]; then
    skip memory "zlib cases" "python3 with zlib is needed to make the files"
    return
  fi
  local dir=$SCRATCH/memory
  mkdir -p "$dir/w" "$dir/expected"
  python3 -c 'import sys; sys.stdout.write(("w foo " * 11 + "\n") * 600000)' | zlib_file >"$dir/w.zlib"
  cp "$dir/w.zlib" "$dir/expected/w.txt"
  "$CLI" replace -p '*.txt' "$dir/expected" foo bar >/dev/null 2>&1
  local old new limit runs=0 bad=0 leftAlone=0 rewritten=0
  old=$(sha "$dir/w.zlib"); new=$(sha "$dir/expected/w.txt")
  for limit in $(seq 60 20 400); do
    cp "$dir/w.zlib" "$dir/w/w.txt"
    prlimit --as=$((limit * 1000000)) "$CLI" replace -p '*.txt' "$dir/w" foo bar >/dev/null 2>&1
    local status=$? now
    now=$(sha "$dir/w/w.txt")
    runs=$((runs + 1))
    if [ "$now" = "$old" ] && { [ "$status" = 3 ] || [ "$status" = 2 ]; }; then
      leftAlone=$((leftAlone + 1))
    elif [ "$now" = "$new" ] && [ "$status" = 0 ]; then
      rewritten=$((rewritten + 1))
    else
      bad=$((bad + 1)); echo "memory limit ${limit} MB: exit $status, file $(stat -c %s "$dir/w/w.txt") bytes" >&2
    fi
  done
  record memory "40 MB zlib text, replace under --as 60..400 MB ($runs limits)" "$bad" \
    "$leftAlone left alone and named, $rewritten rewritten, $bad wrong (once: 0 bytes, exit 0)"

  mkdir -p "$dir/grow"
  head -c $((200 << 20)) /dev/zero | tr '\0' 'a' | zlib_file >"$dir/grow/huge.txt"
  printf 'a small file\n' >"$dir/grow/next.txt"
  old=$(sha "$dir/grow/huge.txt")
  prlimit --as=4294967296 "$CLI" replace -p '*.txt' "$dir/grow" a "$(printf 'b%.0s' $(seq 1 100))" >/dev/null 2>"$dir/grow.err"
  local status=$?
  [ "$status" = 3 ] && [ "$(sha "$dir/grow/huge.txt")" = "$old" ] && grep -q 'huge.txt' "$dir/grow.err" &&
    grep -q '^bbbb' "$dir/grow/next.txt"
  record memory "200 MiB of 'a' (zlib), each replaced by 100 characters, --as 4 GB" $? \
    "exit $status, file left alone and named, the run went on (once: abort)"

  mkdir -p "$dir/sparse"
  printf 'foo\n' >"$dir/sparse/a.txt"
  truncate -s 10G "$dir/sparse/huge.txt"
  printf 'foo\n' >"$dir/sparse/z.txt"
  local out
  out=$(prlimit --as=4294967296 "$CLI" search -p '*.txt' "$dir/sparse" foo 2>"$dir/sparse.err")
  status=$?
  [ "$status" = 2 ] && grep -qx 'a.txt' <<<"$out" && grep -qx 'z.txt' <<<"$out" &&
    grep -q 'huge.txt' "$dir/sparse.err"
  record memory "search with a sparse 10 GB file, --as 4 GB" $? "exit $status, both hits printed, huge.txt named"
  rm -rf "$dir"
}
wanted memory_limits && memory_limits

# --- zlib bombs ------------------------------------------------------------------------------
zlib_bombs() {
  if [ "$HAVE_PYTHON" != 1 ]; then
    skip "zlib bomb" "1 GiB bomb" "python3 with zlib is needed"
    return
  fi
  local dir=$SCRATCH/bomb
  mkdir -p "$dir"
  python3 - "$dir/bomb.txt" <<'PY'
import sys, zlib
c = zlib.compressobj()
with open(sys.argv[1], "wb") as out:
    out.write(c.compress(b"foo "))
    block = bytes(1 << 20)
    for _ in range(1024):
        out.write(c.compress(block))
    out.write(c.flush())
PY
  local old status
  old=$(sha "$dir/bomb.txt")
  prlimit --as=1500000000 "$CLI" replace -p '*.txt' "$dir" foo bar >/dev/null 2>&1
  status=$?
  [ "$status" = 3 ] && [ "$(sha "$dir/bomb.txt")" = "$old" ]
  record "zlib bomb" "1 GiB of zeros in a $(($(stat -c %s "$dir/bomb.txt") / 1024)) KB stream, replace under --as 1.5 GB" $? \
    "exit $status, expansion stopped at its limit, file left alone"
  rm -rf "$dir"
}
wanted zlib_bombs && zlib_bombs

# --- Hostile trees ---------------------------------------------------------------------------
hostile_trees() {
  local dir=$SCRATCH/hostile
  mkdir -p "$dir"
  if [ -d /usr/include ]; then
    cp -a /usr/include "$dir/COPY"
    printf 'size_t outside the copy\n' >"$dir/outside.h"
    local link links=0
    while read -r link; do
      ln -sfn "$dir/outside.h" "$link"; links=$((links + 1))
    done < <(find "$dir/COPY" -type l -lname '/*')
    local systemBefore
    systemBefore=$(sha /usr/include/stdio.h)
    "$CLI" replace -r -p '*.h' "$dir/COPY" size_t SIZE_TYPE >/dev/null 2>&1
    local wrong=0 checked=0 f
    while read -r f; do
      checked=$((checked + 1))
      cmp -s "$dir/COPY/$f" "/usr/include/$f" && continue
      LC_ALL=C sed 's/size_t/SIZE_TYPE/gI' "/usr/include/$f" | cmp -s - "$dir/COPY/$f" && continue
      wrong=$((wrong + 1)); echo "replaced wrongly: $f" >&2
    done < <(cd "$dir/COPY" && find . -type f -printf '%P\n')
    [ "$wrong" = 0 ] && [ "$(cat "$dir/outside.h")" = 'size_t outside the copy' ] &&
      [ "$(sha /usr/include/stdio.h)" = "$systemBefore" ]
    record hostile "copy of /usr/include with its links ($links absolute ones pointed outside)" $? \
      "$checked files each replaced at most once; the file outside untouched"
    rm -rf "$dir/COPY"
  else
    skip hostile "copy of /usr/include" "no /usr/include here"
  fi

  mkdir -p "$dir/fifo"
  local i
  for i in $(seq 1 600); do printf 'foo %s\n' "$i" >"$dir/fifo/f$i.txt"; done
  timeout 60 "$CLI" replace -p '*.txt' "$dir/fifo" foo bar >/dev/null 2>&1 &
  local pid=$!
  sleep 0.05
  for i in $(seq 560 600); do rm -f "$dir/fifo/f$i.txt"; mkfifo "$dir/fifo/f$i.txt"; done
  wait "$pid"
  local status=$?
  [ "$status" != 124 ]
  record hostile "listed files swapped for pipes during the run" $? "exit $status, no hang"

  mkdir -p "$dir/twin"
  for i in $(seq 1 600); do printf 'foo %s\n' "$i" >"$dir/twin/f$i.txt"; done
  printf 'foo\n' >"$dir/twin/zz.txt"
  "$CLI" replace -p '*.txt' "$dir/twin" foo bar >/dev/null 2>&1 &
  pid=$!
  sleep 0.05
  rm -f "$dir/twin/zz.txt"; printf 'foo in the twin\n' >"$dir/twin/ZZ.txt"
  wait "$pid"
  [ "$(cat "$dir/twin/ZZ.txt")" = 'foo in the twin' ]
  record hostile "a listed file deleted, its case twin created, during the run" $? "the twin untouched"

  mkdir -p "$dir/links/tree"
  printf 'foo\n' >"$dir/links/tree/t.txt"
  ln -s t.txt "$dir/links/tree/tlink.txt"
  printf 'foo in the home folder\n' >"$dir/links/profile"
  ln -s "$dir/links/profile" "$dir/links/tree/p.txt"
  "$CLI" replace -p '*.txt' "$dir/links/tree" foo foo2 >/dev/null 2>&1
  [ "$(cat "$dir/links/tree/t.txt")" = foo2 ] && [ "$(cat "$dir/links/profile")" = 'foo in the home folder' ]
  record hostile "a file with a link beside it, and a link to a file outside" $? "\"$(cat "$dir/links/tree/t.txt")\" (once foo22); the outside file untouched"
  rm -rf "$dir"
}
wanted hostile_trees && hostile_trees

# --- Other users' files ----------------------------------------------------------------------
# Makes sure the second user exists (root only).
have_other_user() {
  if ! id "$OTHER_USER" >/dev/null 2>&1; then
    useradd -M -r -s /usr/sbin/nologin "$OTHER_USER" && CREATED_USER=1
  fi
}

other_users() {
  if [ "$IS_ROOT" != 1 ]; then
    skip "other users" "second-user cases" "needs root for useradd and runuser"
    return
  fi
  have_other_user
  local dir=$SCRATCH/users status
  mkdir -p "$dir/open"
  chmod 777 "$dir/open"
  # The user runs its own copy of the program, from a folder it may read.
  mkdir -p "$dir/bin" "$dir/data-other" "$dir/config-other"
  cp "$CLI" "$dir/bin/"
  chown "$OTHER_USER" "$dir/data-other" "$dir/config-other"
  local as_other=(runuser -u "$OTHER_USER" -- env WORKBENCH_BATCH=1 XDG_DATA_HOME="$dir/data-other"
    WORKBENCH_CONFIG_DIR="$dir/config-other" "$dir/bin/trovex-cli")

  printf 'foo of root\n' >"$dir/open/root.txt"; chmod 644 "$dir/open/root.txt"
  "${as_other[@]}" replace -p 'root.txt' "$dir/open" foo bar >/dev/null 2>&1
  status=$?
  [ "$status" = 3 ] && [ "$(cat "$dir/open/root.txt")" = 'foo of root' ] && [ "$(stat -c %U "$dir/open/root.txt")" = root ]
  record "other users" "root's 0644 file in a folder the user may write" $? "exit $status, untouched, still root's"

  # Read-only for its owner, writable for the group: the owner's rewrite keeps exactly that.
  printf 'foo for the group\n' >"$dir/open/group.txt"
  chown "$OTHER_USER:$(id -gn "$OTHER_USER")" "$dir/open/group.txt"; chmod 464 "$dir/open/group.txt"
  "${as_other[@]}" replace -p 'group.txt' "$dir/open" foo bar >/dev/null 2>&1
  status=$?
  [ "$status" = 0 ] && [ "$(cat "$dir/open/group.txt")" = 'bar for the group' ] &&
    [ "$(stat -c '%a %U' "$dir/open/group.txt")" = "464 $OTHER_USER" ]
  record "other users" "the user's own 0464 file (group may write, owner may not)" $? "exit $status, mode $(stat -c '%a' "$dir/open/group.txt") (once 444: group write dropped)"

  if [ "$HAVE_PYTHON" = 1 ]; then
    printf 'foo with an ACL\n' >"$dir/open/acl.txt"
    python3 - "$dir/open/acl.txt" "$(id -u "$OTHER_USER")" <<'PY'
import os, struct, sys
entries = [(0x01, 6, 0xffffffff), (0x02, 6, int(sys.argv[2])), (0x04, 4, 0xffffffff),
           (0x10, 6, 0xffffffff), (0x20, 4, 0xffffffff)]
acl = struct.pack("<I", 2) + b"".join(struct.pack("<HHI", *e) for e in entries)
os.setxattr(sys.argv[1], "system.posix_acl_access", acl)
PY
    local aclBefore modeBefore
    aclBefore=$(python3 -c 'import os,sys; print(os.getxattr(sys.argv[1], "system.posix_acl_access").hex())' "$dir/open/acl.txt")
    modeBefore=$(stat -c %a "$dir/open/acl.txt")
    "$CLI" replace -p 'acl.txt' "$dir/open" foo bar >/dev/null 2>&1
    status=$?
    local aclAfter
    aclAfter=$(python3 -c 'import os,sys; print(os.getxattr(sys.argv[1], "system.posix_acl_access").hex())' "$dir/open/acl.txt" 2>/dev/null)
    [ "$status" = 0 ] && [ "$aclAfter" = "$aclBefore" ] && [ "$(stat -c %a "$dir/open/acl.txt")" = "$modeBefore" ]
    record "other users" "a file with an ACL (group::r--, mask rw-)" $? "exit $status, ACL and mode $modeBefore kept (once the ACL was dropped: the group could write)"
  else
    skip "other users" "a file with an ACL" "python3 is needed to set it"
  fi

  mkdir -p "$dir/open/closed"
  printf 'foo\n' >"$dir/open/closed/inner.txt"; chmod 000 "$dir/open/closed"
  printf 'foo\n' >"$dir/open/zero.txt"; chmod 000 "$dir/open/zero.txt"
  "${as_other[@]}" search -r -p '*.txt' "$dir/open" foo >/dev/null 2>"$dir/err"
  status=$?
  [ "$status" = 2 ] && grep -q 'zero.txt' "$dir/err" && grep -q 'closed' "$dir/err"
  record "other users" "a mode-000 file and folder, searched by the user" $? "exit $status, both named on stderr"
}
wanted other_users && other_users

# --- The rewrite routine under attack: races and leaks ---------------------------------------
# A pid no process has: one that just ended.
dead_pid() { sh -c 'echo $$'; }

rewrite_races() {
  local dir=$SCRATCH/races status
  mkdir -p "$dir"
  chmod 755 "$dir"

  # A folder swapped for a link while root rewrites: nothing outside the tree may change.
  if [ "$IS_ROOT" = 1 ] && [ "$HAVE_PYTHON" = 1 ]; then
    have_other_user
    local i run
    mkdir -p "$dir/srv/victim" "$dir/atk/d"
    for i in $(seq 1 20); do
      echo "OLD root's" >"$dir/srv/victim/conf$i.txt"
      echo "OLD" >"$dir/atk/d/conf$i.txt"
    done
    ln -s "$dir/srv/victim" "$dir/atk/L"
    chown -hR "$OTHER_USER" "$dir/atk"
    runuser -u "$OTHER_USER" -- python3 - "$dir/atk/d" "$dir/atk/L" "$dir/stop" <<'PY' &
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
a, b, stop = (arg.encode() for arg in sys.argv[1:4])
while not os.path.exists(stop):
    libc.renameat2(-100, a, -100, b, 2)  # RENAME_EXCHANGE
PY
    local swapper=$!
    for run in $(seq 1 10); do
      "$CLI" replace -r -p '*.txt' "$dir/atk" OLD NEW >/dev/null 2>&1
    done
    touch "$dir/stop"
    wait "$swapper"
    local changed owners
    changed=$(grep -L "^OLD root's$" "$dir"/srv/victim/* | wc -l)
    owners=$(find "$dir/srv/victim" ! -user root | wc -l)
    [ "$changed" = 0 ] && [ "$owners" = 0 ] && [ "$(ls -A "$dir/srv/victim" | wc -l)" = 20 ]
    record "rewrite races" "folder swapped for a link in a loop, 10 root runs" $? "$changed of 20 outside files changed, $owners given away (once: overwritten, given to the user)"
  else
    skip "rewrite races" "folder swapped for a link in a loop" "needs root, a second user and python3"
  fi

  # Another user opening each new temporary file of a 0600 file: never a byte of it.
  if [ "$IS_ROOT" = 1 ] && [ "$HAVE_PYTHON" = 1 ]; then
    have_other_user
    mkdir -p "$dir/private"
    chmod 755 "$dir/private"
    rm -f "$dir/stop"
    runuser -u "$OTHER_USER" -- python3 - "$dir/private" "$dir/stop" >"$dir/leaks" <<'PY' &
import os, sys
folder, stop = sys.argv[1:3]
opened = 0
while not os.path.exists(stop):
    for name in os.listdir(folder):
        if name.startswith(".pw.txt.wb"):
            try:
                with open(os.path.join(folder, name), "rb") as f:
                    f.read(16)
                opened += 1
            except OSError:
                pass
print(opened)
PY
    local spy=$! runs=0
    for i in $(seq 1 20); do
      printf 'pw OLD\n' >"$dir/private/pw.txt"; chmod 600 "$dir/private/pw.txt"
      (umask 022; "$CLI" replace -p 'pw.txt' "$dir/private" OLD NEW >/dev/null 2>&1) && runs=$((runs + 1))
    done
    yes 'pw OLD' | head -c 200000000 >"$dir/private/pw.txt"; chmod 600 "$dir/private/pw.txt"
    (umask 022; "$CLI" replace -p 'pw.txt' "$dir/private" OLD NEW >/dev/null 2>&1) && runs=$((runs + 1))
    touch "$dir/stop"
    wait "$spy"
    local leaks
    leaks=$(cat "$dir/leaks")
    [ "$leaks" = 0 ] && [ "$runs" = 21 ] && [ "$(stat -c %a "$dir/private/pw.txt")" = 600 ]
    record "rewrite races" "another user opening each temporary of a 0600 file (20 small, 1 of 200 MB)" $? "$runs of 21 rewritten, $leaks temporaries opened by the other user (once: 6 of 20, 1 of 1)"
  else
    skip "rewrite races" "another user opening the temporary of a 0600 file" "needs root, a second user and python3"
  fi

  # The stale-temporary sweep: a look-alike of a temporary file is a user's file.
  mkdir -p "$dir/sweep"
  local gone lookAlikes
  gone=$(dead_pid)
  lookAlikes=(".diary.wb2023-12" ".f.txt.wb$gone-3" ".f.txt.wb$gone-0123456789abcdef0123456789abcdef")
  for name in "${lookAlikes[@]}"; do echo keep >"$dir/sweep/$name"; done
  local trial left=""
  for trial in $(seq 1 10); do
    yes 'OLD line' | head -c 100000000 >"$dir/sweep/f.txt"
    # Killed while its temporary file is being written.
    "$CLI" replace -p 'f.txt' "$dir/sweep" OLD NEW >/dev/null 2>&1 &
    local victim=$!
    while kill -0 "$victim" 2>/dev/null && [ -z "$(cd "$dir/sweep" && find . -maxdepth 1 -name '.f.txt.wb*' -newer f.txt | grep -v "wb$gone-")" ]; do
      sleep 0.01
    done
    random_pause 100
    kill -9 "$victim" 2>/dev/null
    wait "$victim" 2>/dev/null
    left=$(cd "$dir/sweep" && find . -maxdepth 1 -name '.f.txt.wb*' -newer f.txt -printf '%P\n' | grep -v "^\.f\.txt\.wb$gone-" | head -1)
    [ -n "$left" ] && break
  done
  "$CLI" replace -p '*.txt' "$dir/sweep" OLD NEW >/dev/null 2>"$dir/sweep.err"
  local kept=0
  for name in "${lookAlikes[@]}"; do [ "$(cat "$dir/sweep/$name" 2>/dev/null)" = keep ] && kept=$((kept + 1)); done
  if [ -n "$left" ]; then
    [ "$kept" = 3 ] && [ ! -e "$dir/sweep/$left" ] && grep -qF "$left" "$dir/sweep.err"
    record "rewrite races" "stale-temporary sweep beside look-alikes (.diary.wb2023-12 ...)" $? "$kept of 3 look-alikes kept (once: deleted silently); a killed run's temporary removed and logged"
  else
    [ "$kept" = 3 ]
    record "rewrite races" "stale-temporary sweep beside look-alikes (.diary.wb2023-12 ...)" $? "$kept of 3 look-alikes kept (once: deleted silently); no kill left a temporary"
  fi

  # Another process appending while the file is rewritten: the change is never lost.
  mkdir -p "$dir/append"
  local named=0 after=0 lost=0 trial
  for trial in 1 2 3 4 5; do
    yes 'OLD line of a log' | head -c 200000000 >"$dir/append/log.txt"
    "$CLI" replace -p 'log.txt' "$dir/append" OLD NEW >/dev/null 2>"$dir/append.err" &
    local pid=$!
    # Once the file is read and its temporary file is being written, at a random moment of that.
    while kill -0 "$pid" 2>/dev/null && ! compgen -G "$dir/append/.log.txt.wb*" >/dev/null; do
      sleep 0.01
    done
    random_pause 300
    echo APPENDED >>"$dir/append/log.txt"
    wait "$pid"
    status=$?
    if [ "$(tail -c 9 "$dir/append/log.txt")" != APPENDED ]; then
      lost=$((lost + 1))
    elif [ "$status" = 3 ] && grep -q 'changed during the run' "$dir/append.err"; then
      named=$((named + 1))
    else
      after=$((after + 1))
    fi
  done
  [ "$lost" = 0 ]
  record "rewrite races" "echo APPENDED >> a 200 MB file while its replace writes (5 runs)" $? "$named left alone and named (exit 3), $after appended before the read or after the rename, $lost lost (once: lost, exit 0)"

  # Two runs at once over the same files: a file both call rewritten holds both changes.
  mkdir -p "$dir/twice"
  local round wrong=0 both=0
  for round in 1 2 3; do
    for i in $(seq 1 40); do yes 'foo line' | head -c 2000000 >"$dir/twice/t$i.txt"; done
    "$CLI" replace -p '*.txt' "$dir/twice" foo bar >"$dir/twice.a" 2>/dev/null &
    local first=$!
    "$CLI" replace -p '*.txt' "$dir/twice" line LINE >"$dir/twice.b" 2>/dev/null
    wait "$first"
    for i in $(seq 1 40); do
      local f=t$i.txt head
      head=$(head -n 1 "$dir/twice/$f")
      if grep -qx "$f" "$dir/twice.a"; then [[ $head == bar* ]] || wrong=$((wrong + 1)); fi
      if grep -qx "$f" "$dir/twice.b"; then [[ $head == *LINE ]] || wrong=$((wrong + 1)); fi
      grep -qx "$f" "$dir/twice.a" && grep -qx "$f" "$dir/twice.b" && both=$((both + 1))
    done
  done
  [ "$wrong" = 0 ]
  record "rewrite races" "two replace runs at once over the same 40 files (3 rounds)" $? "$both files reported by both runs, $wrong reported rewritten without that run's change (once: 13 of 38)"
}
wanted rewrite_races && rewrite_races

# --- The backup folder -----------------------------------------------------------------------
# A file with two names is written in place behind a copy in $XDG_DATA_HOME/workbench/backup.
# Whoever may write in XDG_DATA_HOME (root run with another user's, as su without - or sudo -E
# leave it) plants what stands at the backup folder's place: it must be refused and named, the
# folder a link points to must keep its mode and receive nothing, and the file must stay as it was.
backup_folder() {
  local dir=$SCRATCH/backup-folder
  local plant
  for plant in link-to-open own-open other-owner other-owner-data; do
    rm -rf "$dir"
    mkdir -p "$dir/files" "$dir/open" "$dir/data/workbench"
    chmod 1777 "$dir/open"
    printf 'foo in a file with two names\n' >"$dir/files/f.txt"
    ln "$dir/files/f.txt" "$dir/files/g.txt"
    local named=$dir/data/workbench/backup what once=""
    case $plant in
      link-to-open)
        what="a link to a 1777 folder at the backup folder's place"
        once=" (once: made 0700, the copy written there)"
        ln -s "$dir/open" "$dir/data/workbench/backup" ;;
      own-open)
        what="a 1777 backup folder"
        mkdir "$dir/data/workbench/backup"; chmod 1777 "$dir/data/workbench/backup" ;;
      other-owner | other-owner-data)
        if [ "$IS_ROOT" != 1 ]; then
          skip "backup folder" "another user's folder ($plant)" "needs root and a second user"
          continue
        fi
        have_other_user
        if [ "$plant" = other-owner ]; then
          what="a backup folder of another user"
          mkdir "$dir/data/workbench/backup"; chmod 700 "$dir/data/workbench/backup"
          chown "$OTHER_USER" "$dir/data/workbench/backup"
        else
          # The whole data folder is the other user's: it plants its own workbench folder with
          # a link in it, as root's run finds it.
          what="root with another user's XDG_DATA_HOME, a link planted in it"
          named=$dir/data/workbench
          chown "$OTHER_USER" "$dir/data"
          rm -rf "$dir/data/workbench"
          runuser -u "$OTHER_USER" -- sh -c "mkdir '$dir/data/workbench' && ln -s '$dir/open' '$dir/data/workbench/backup'"
        fi ;;
    esac
    local openMode before status
    openMode=$(stat -c %a "$dir/open")
    before=$(sha "$dir/files/f.txt")
    XDG_DATA_HOME=$dir/data "$CLI" replace -p 'f.txt' "$dir/files" foo bar >/dev/null 2>"$dir.err"
    status=$?
    [ "$status" = 3 ] && [ "$(sha "$dir/files/f.txt")" = "$before" ] &&
      [ "$(stat -c %a "$dir/open")" = "$openMode" ] && [ -z "$(ls -A "$dir/open")" ] &&
      grep -qF "$named is not used" "$dir.err"
    record "backup folder" "$what" $? "exit $status, refused and named, file whole, mode $openMode kept, nothing written there$once"
  done
  rm -rf "$dir" "$dir.err"
}

# --- Kills during a write in place -----------------------------------------------------------
# A 200 MB file with a hard link is written in place: replace is killed 0-0.6 s after its backup
# copy is complete (flushed: the file itself begins to change), then replace runs again. The file must end whole: the second run puts back
# what the kill left (and says so) and then replaces it.
kills_in_place() {
  local dir=$SCRATCH/in-place
  mkdir -p "$dir/tree"
  yes 'foo and more foo on a line of some length, foo' | head -c $((200 << 20)) >"$dir/pristine"
  local old new
  old=$(sha "$dir/pristine")
  new=$(sed 's/foo/bar/g' "$dir/pristine" | sha256sum | cut -d' ' -f1)
  local trial whole=0 damaged=0 putBack=0 lost=0 finishedFirst=0 copiesLeft=0
  for trial in $(seq 1 "$IN_PLACE_TRIALS"); do
    rm -rf "$BACKUPS" "$dir/tree"/*
    cp "$dir/pristine" "$dir/tree/big.txt"
    ln "$dir/tree/big.txt" "$dir/tree/big.link"
    "$CLI" replace -p 'big.txt' "$dir/tree" foo bar >/dev/null 2>&1 &
    local pid=$! complete=0 written
    written=$(stat -c %y "$dir/tree/big.txt")
    for _ in $(seq 1 12000); do
      if [ "$(stat -c %y "$dir/tree/big.txt")" != "$written" ]; then complete=1; break; fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.01
    done
    [ "$complete" = 1 ] && random_pause 601
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ "$complete" = 1 ] || finishedFirst=$((finishedFirst + 1))
    local now
    now=$(sha "$dir/tree/big.txt")
    if [ "$now" != "$old" ] && [ "$now" != "$new" ]; then
      damaged=$((damaged + 1))
      [ -n "$(ls -A "$BACKUPS" 2>/dev/null)" ] || lost=$((lost + 1))
    fi
    "$CLI" replace -p 'big.txt' "$dir/tree" foo bar >/dev/null 2>"$dir/err"
    grep -q 'a write into it was interrupted; its old bytes are back' "$dir/err" && putBack=$((putBack + 1))
    [ "$(sha "$dir/tree/big.txt")" = "$new" ] && [ "$(sha "$dir/tree/big.link")" = "$new" ] &&
      whole=$((whole + 1))
    [ -z "$(ls -A "$BACKUPS" 2>/dev/null)" ] || copiesLeft=$((copiesLeft + 1))
  done
  [ "$whole" = "$IN_PLACE_TRIALS" ] && [ "$lost" = 0 ] && [ "$putBack" -ge "$damaged" ] &&
    [ "$copiesLeft" = 0 ]
  record kills "200 MB file with a hard link, replace killed 0-0.6 s after its backup, run again" $? \
    "$whole/$IN_PLACE_TRIALS whole after the second run; $damaged left damaged by the kill, $putBack put back and said so; $lost without a copy; $copiesLeft copies left; $finishedFirst finished before the kill"
  rm -rf "$dir"
}

wanted backup_folder && backup_folder
wanted kills_in_place && kills_in_place

# --- Report ----------------------------------------------------------------------------------
# A run of some groups keeps the rows of the others from the report it updates.
if [ -n "$ONLY" ] && [ -f "$OUT" ]; then
  KEPT=()
  while IFS= read -r line; do
    [[ $line == "| "* && $line != "| Area |"* ]] || continue
    key=$(cut -d'|' -f2-3 <<<"$line")
    again=0
    for row in "${ROWS[@]}"; do [ "$(cut -d'|' -f2-3 <<<"$row")" = "$key" ] && again=1; done
    [ "$again" = 0 ] && KEPT+=("$line")
  done <"$OUT"
  ROWS=("${KEPT[@]}" "${ROWS[@]}")
  FAILED=$(printf '%s\n' "${ROWS[@]}" | grep -c '| FAILED |')
fi
{
  echo "# Reliability"
  echo
  echo "What \`scripts/adversarial.sh\` found when it last tried to make the programs lose data"
  echo "($(date -u +%Y-%m-%d), $(uname -srm), $( [ "$IS_ROOT" = 1 ] && echo root || echo "not root"), $TRIALS kills per program)."
  echo "A case passes when every file holds its old content or the whole new one (or a file written in"
  echo "place has its old bytes in the backup folder), modes and owners are as they were, and the"
  echo "program ends with the exit status its rule gives."
  echo
  echo "Command: \`TRIALS=$TRIALS scripts/adversarial.sh\` (after a build; root for tmpfs and a second user)."
  [ -n "$ONLY" ] && echo "The rows of $ONLY come from \`ONLY=\"$ONLY\" scripts/adversarial.sh\` on that date; the others from the last full run."
  echo
  echo "| Area | Case | Result | Detail |"
  echo "|---|---|---|---|"
  printf '%s\n' "${ROWS[@]}"
  echo
  echo "Cases failed: $FAILED."
} >"$OUT"
echo "adversarial: $FAILED failed${OUT:+; figures in $OUT}"
[ "$FAILED" = 0 ]
