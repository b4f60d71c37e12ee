# Sourced by the desktop checks: BUILD_DIR and SOURCE_DIR from the command
# line, a scratch folder removed at exit, and fail.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The program's runs keep their settings to themselves.
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
