#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it: ./run.sh [FILE.qelb]
set -euo pipefail
cd "$(dirname "$0")"

# Said before minutes go into installing and building. The command line
# (--export, --help, --version) needs no display.
windowless=false
for arg in "$@"; do
  case "$arg" in
  --export | --import | --help | -h | --version | -v) windowless=true ;;
  esac
done
if ! $windowless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: start the editor under a display, for example 'xvfb-run -a ./run.sh', or write a file without a window with './run.sh --export FORMAT FILE.qelb' (see './run.sh --help')." >&2
  exit 1
fi

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target vorlin
exec build/vorlin "$@"
