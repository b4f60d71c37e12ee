#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it: ./run.sh [FILE.qelb]
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target vorlin

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: start the editor under a display, for example 'xvfb-run -a ./run.sh', or use the command line 'build/vorlin --export FORMAT FILE.qelb' (see 'build/vorlin --help')." >&2
  exit 1
fi
exec build/vorlin "$@"
