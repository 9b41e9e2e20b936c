#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program's two windows with the arguments
# given (a folder to open, or "vb4"). An existing build in build/ is used as it is configured, so a
# second start only brings the program up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/CMakeCache.txt ]; then
  echo "trovex: configuring the build in build/"
  mkdir -p build
  if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_TESTS=OFF \
    -DWORKBENCH_BENCHMARKS=OFF >build/configure.log 2>&1; then
    cat build/configure.log >&2
    exit 1
  fi
fi
if ! ninja -C build -n trovex | grep -q 'no work to do'; then
  echo "trovex: building (the first time takes a few minutes)"
  cmake --build build -j "$(nproc)" --target trovex
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "trovex: no display to show the windows on; build/bin/trovex-cli searches without them." >&2
  exit 1
fi
echo "starting trovex"
exec build/bin/trovex "$@"
