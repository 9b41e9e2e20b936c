#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program's two windows with the arguments
# given (a folder to open, or "vb4").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_TESTS=OFF \
  -DWORKBENCH_BENCHMARKS=OFF >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "trovex: no display to show the windows on; build/bin/trovex-cli searches without them." >&2
  exit 1
fi
exec build/bin/trovex "$@"
