#!/usr/bin/env bash
# Puts a section into BENCHMARKS.md: the text on standard input, which begins with its "## "
# heading, replaces the section of that heading (up to the next "## " heading) or is appended.
#
# Usage: scripts/bench-section.sh < SECTION
set -euo pipefail
cd "$(dirname "$0")/.."
section=$(cat)
heading=$(head -n 1 <<<"$section")
file=BENCHMARKS.md
[ -f "$file" ] || printf '# Benchmarks\n' >"$file"
awk -v section="$section" -v heading="$heading" '
  $0 == heading { print section; skipping = 1; done = 1; next }
  skipping && /^## / { skipping = 0; print "" }
  !skipping { print }
  END { if (!done) { print ""; print section } }
' "$file" >"$file.tmp"
mv "$file.tmp" "$file"
echo "Wrote \"$heading\" into $file" >&2
