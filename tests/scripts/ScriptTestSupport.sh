# Sourced by the script tests: a sandbox folder, stub commands and checks.
# A test calls check for each expectation and ends with finish.
set -uo pipefail

sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/bin"
failures=0

# stub PATH BODY: an executable at PATH (a bare name goes to the sandbox's
# bin folder) that runs the bash commands of BODY.
stub() {
  local path=$1
  [[ $path == */* ]] || path=$sandbox/bin/$path
  mkdir -p "$(dirname "$path")"
  printf '#!/bin/bash\n%s\n' "$2" >"$path"
  chmod +x "$path"
}

# link NAME...: the real commands in the sandbox's bin folder, for a PATH
# of that folder alone.
link() {
  local name
  for name in "$@"; do
    ln -sf "$(command -v "$name")" "$sandbox/bin/$name"
  done
}

# check DESCRIPTION COMMAND...: the command must succeed.
check() {
  if "${@:2}"; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    failures=$((failures + 1))
  fi
}

# contains TEXT PIECE, lacks TEXT PIECE: whether PIECE occurs in TEXT.
contains() { [[ $1 == *"$2"* ]]; }
lacks() { [[ $1 != *"$2"* ]]; }

# run COMMAND...: runs it, keeping its exit status, stdout and stderr in
# status, out and err.
run() {
  "$@" >"$sandbox/out" 2>"$sandbox/err"
  status=$?
  out=$(<"$sandbox/out")
  err=$(<"$sandbox/err")
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
  fi
  echo "every check passed"
}
