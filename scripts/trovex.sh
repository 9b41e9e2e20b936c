#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORKBENCH_TESTS=OFF \
  -DWORKBENCH_BENCHMARKS=OFF >/dev/null
if [ -x build/bin/trovex ]; then
  exec build/bin/trovex "$@"
fi
echo "trovex: the windows are not built yet; running trovex-cli with the arguments given." >&2
exec build/bin/trovex-cli "$@"
