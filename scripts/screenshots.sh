#!/usr/bin/env bash
# Starts trovex under a virtual display over a small demo tree, runs one search, opens a result
# and writes PNGs of both windows to build/screenshots/ (main.png, viewer.png, both.png); then
# searches a UTF-8 text with German and Cyrillic words and shows its marks (viewer-utf8.png), and
# replaces in a rich-text letter in the viewer (viewer-rich.png).
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
# Built every time: pictures of a stale program show nothing.
cmake --build build --target trovex >/dev/null

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
  # Waited for, so that neither writes into the tree while it is removed.
  [ -n "${app:-}" ] && { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; } || true
  [ -n "${xvfb:-}" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT

# The demo tree: a small project on drive C:.
mkdir -p "$work/c/Projekt/Formulare" "$work/c/Projekt/Module" "$work/c/Projekt/Texte" "$work/config"
printf 'Fenster Hauptfenster\r\n   Titel = "Kundenliste"\r\nEnde\r\n' \
  >"$work/c/Projekt/Formulare/Haupt.frm"
printf 'Modul Kunden\r\nSub LadeKundenliste()\r\n  '"'"' liest die Kundenliste\r\nEnd Sub\r\n' \
  >"$work/c/Projekt/Module/Kunden.bas"
printf 'Type=Exe\r\nForm=Formulare\\Haupt.frm\r\nModule=Kunden; Module\\Kunden.bas\r\n' \
  >"$work/c/Projekt/Projekt.vbp"
printf 'Notizen zur Kundenliste\r\n\r\nDie Kundenliste wird beim Start geladen.\r\nJede Zeile der Kundenliste ist ein Kunde.\r\n' \
  >"$work/c/Projekt/Texte/Notizen.txt"
printf '[Programm]\r\nListe=Kundenliste\r\n' >"$work/c/Projekt/Projekt.ini"
printf 'Nichts zu finden.\r\n' >"$work/c/Projekt/Texte/Leer.txt"
printf 'Größe der Kundenliste: GRÖSSE ist nicht Größe.\r\nРазмер (Größe) — привет, ПРИВЕТ!\r\nÖl, Straße, Дом.\r\n' \
  >"$work/c/Projekt/Texte/Größe.txt"
# A letter as today's word processors write it: umlauts as \uN with a code-page fallback.
cat >"$work/c/Projekt/Texte/Brief.rtf" <<'RTF'
{\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs24 Die Gr\u246\'f6\u223\'dfe der Liste und 
{\b Gr\u246\'f6\u223\'dfe} der Zeilen.\par Stra\u223\'dfe: \u1044?\u1086?\u1084?.\par}
RTF

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
# A loaded machine may take seconds to bring the display up.
for _ in $(seq 200); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || { echo "screenshots: Xvfb did not start on $display" >&2; exit 1; }

export WORKBENCH_DRIVES="C=$work/c" WORKBENCH_CONFIG_DIR="$work/config" LANG=de_DE.UTF-8
build/bin/trovex 'C:\Projekt' >/dev/null 2>&1 &
app=$!
main=$(xdotool search --sync --name '^  SEEKWELL$' | head -1)
viewer=$(xdotool search --sync --name '^  SEEKWELL:' | head -1)
sleep 1

# Place of a control: the window's origin plus twips at 96 dots per inch.
read -r mx my < <(xdotool getwindowgeometry "$main" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
click() { xdotool mousemove $((mx + $1 / 15)) $((my + $2 / 15)) click 1; sleep 0.5; }

click 2500 4800  # Text1(0)
xdotool type --delay 30 "Kundenliste"
click 300 5760   # Check2: every subfolder
click 600 6960   # cmdSearch
sleep 2
click 2600 260   # the first result
sleep 1

mkdir -p build/screenshots
import -window "$main" build/screenshots/main.png
import -window "$viewer" build/screenshots/viewer.png
# Both windows: from the viewer's top left corner to the main window's bottom right one.
read -r vx vy < <(xdotool getwindowgeometry "$viewer" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
read -r mw mh < <(xdotool getwindowgeometry "$main" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
import -window root -crop $((mx + mw - vx + 8))x$((my + mh - vy + 8))+$((vx - 4))+$((vy - 4)) \
  build/screenshots/both.png

# A UTF-8 file found by a search for a Cyrillic word, its marks counted in characters.
click 2500 4800  # Text1(0)
xdotool key ctrl+a
LC_ALL=C.UTF-8 xdotool type --delay 30 "привет"  # xdotool reads its text by the locale
click 600 6960   # cmdSearch
sleep 2
click 2600 260   # the first result
sleep 1
import -window "$viewer" build/screenshots/viewer-utf8.png

# A rich-text letter found by its shown text, every "Größe" replaced by a Cyrillic word in the
# viewer: formats kept, the replacements marked.
click 2500 4800  # Text1(0)
xdotool key ctrl+a
LC_ALL=C.UTF-8 xdotool type --delay 30 "Größe"
click 2500 5380  # Text1(1)
LC_ALL=C.UTF-8 xdotool type --delay 30 "Размер"
click 600 6960   # cmdSearch
sleep 2
click 2600 260   # the first result: Texte\Brief.rtf
sleep 1
read -r vx vy < <(xdotool getwindowgeometry "$viewer" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
xdotool mousemove $((vx + 2280 / 15)) $((vy + 210 / 15)) click 1  # the viewer's replace all
sleep 1
import -window "$viewer" build/screenshots/viewer-rich.png
echo "screenshots: build/screenshots/main.png viewer.png both.png viewer-utf8.png viewer-rich.png"
