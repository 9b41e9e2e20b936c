#!/usr/bin/env bash
# Installs the Debian packages the workbench builds with, when any is missing. Safe to run again.
set -euo pipefail

# clang: the sanitizer and fuzzing build (it brings libFuzzer); dpkg-dev: cpack's Debian package;
# fonts-dejavu-core: a font for the windows under the offscreen platform of the tests.
packages=(cmake ninja-build g++ clang libclang-rt-dev qt6-base-dev libqscintilla2-qt6-dev
  zlib1g-dev libicu-dev libgtest-dev libbenchmark-dev fonts-dejavu-core dpkg-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]} with what they need (a few minutes on a new machine)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
# apt's own lines, one per package set up, show the progress; its errors go to stderr as they are.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
  -o Dpkg::Use-Pty=0 "${missing[@]}" | grep --line-buffered '^Setting up' | sed -u 's/^/setup: /'
echo "setup: done"
