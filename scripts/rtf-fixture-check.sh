#!/usr/bin/env bash
# Checks the rich-text fixtures against a word processor (LibreOffice's soffice, a tool for making
# and checking fixtures, not needed by the build or the tests):
#  1. every fixture saved unedited by trovex-cli converts to the same text as the fixture itself;
#  2. marks survive: a file marked by trovex-cli rtf-mark converts to HTML with every mark bold red.
# Usage: scripts/rtf-fixture-check.sh [build-dir]   (default build; needs bin/trovex-cli there)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build}/bin/trovex-cli
data=trovex/richtext/tests/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
soffice=(soffice "-env:UserInstallation=file://$work/profile" --headless)
failed=0

to_text() {  # file... -> $work/text/<name>.txt
  "${soffice[@]}" --convert-to 'txt:Text (encoded):UTF8' --outdir "$work/text" "$@" >/dev/null 2>&1
}

mkdir -p "$work/saved" "$work/text" "$work/savedtext" "$work/marked"
for file in "$data"/*/*.rtf; do
  name=$(basename "$file" .rtf)
  "$cli" rtf-roundtrip "$file" "$work/saved/$name.rtf"
done
to_text "$data"/*/*.rtf
"${soffice[@]}" --convert-to 'txt:Text (encoded):UTF8' --outdir "$work/savedtext" \
  "$work"/saved/*.rtf >/dev/null 2>&1
for file in "$data"/*/*.rtf; do
  name=$(basename "$file" .rtf)
  if [[ ! -f $work/text/$name.txt ]]; then
    echo "skip  $name: the word processor does not read the fixture itself"
  elif cmp -s "$work/text/$name.txt" "$work/savedtext/$name.txt"; then
    echo "same  $name"
  else
    echo "DIFF  $name"
    diff "$work/text/$name.txt" "$work/savedtext/$name.txt" || true
    failed=1
  fi
done

# Marks: (fixture, text to mark)
marks=("libreoffice/letter.rtf:die" "libreoffice/table.rtf:e" "libreoffice/mixed.rtf:costs"
       "handwritten/field.rtf:page" "handwritten/control_umlauts.rtf:T\xc3\xbcr")
for entry in "${marks[@]}"; do
  file=$data/${entry%%:*}
  text=$(printf "${entry#*:}")
  name=$(basename "$file" .rtf)
  count=$("$cli" rtf-mark "$file" "$work/marked/$name.rtf" "$text" | wc -l)
  "${soffice[@]}" --convert-to html --outdir "$work/marked" "$work/marked/$name.rtf" >/dev/null 2>&1
  shown=$(grep -oiE "<font color=\"#ff0000\">(<[^>]*>)*<b>(<[^>]*>)*$text" "$work/marked/$name.html" \
    | wc -l || true)
  if [[ $count -gt 0 && $shown -eq $count ]]; then
    echo "marks $name: $count of $count bold red"
  else
    echo "MARKS $name: $shown of $count bold red"
    failed=1
  fi
done
exit $failed
