#!/usr/bin/env bash
# ./run.sh with and without a display, in a copy whose install, build and
# editor only note that they ran. Usage: RunScriptTest.sh SOURCE_DIR
source "$(dirname "$0")/ScriptTestSupport.sh"

copy=$sandbox/repo
mkdir -p "$copy"
cp "$1/run.sh" "$copy/"
stub "$copy/scripts/install-deps.sh" "echo install >>$sandbox/calls"
stub "$copy/build/vorlin" "echo \"vorlin \$*\" >>$sandbox/calls"
stub cmake "echo cmake >>$sandbox/calls"
link bash dirname
start() {
  rm -f "$sandbox/calls"
  run env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$sandbox/bin" "$@"
  calls=$(cat "$sandbox/calls" 2>/dev/null)
}

start "$BASH" "$copy/run.sh"
check "without a display it stops" [ "$status" -ne 0 ]
check "before installing or building anything" [ -z "$calls" ]
check "and says how to start it under xvfb-run" contains "$err" "xvfb-run -a ./run.sh"

start "$BASH" "$copy/run.sh" --export express model.qelb
check "the command line needs no display" grep -qx "vorlin --export express model.qelb" <<<"$calls"
check "once installed and built" [ "$(head -2 <<<"$calls" | tr '\n' ' ')" = "install cmake " ]

start DISPLAY=:7 "$BASH" "$copy/run.sh" model.qelb
check "with a display the editor starts on the file" grep -qx "vorlin model.qelb" <<<"$calls"

finish
