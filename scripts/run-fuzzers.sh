#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds, each from its
# seed corpus in fuzz/corpus/<target>. Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"

# A crash report names functions and lines only through the symbolizer of
# the clang that built the targets (Debian's llvm-<version>); without it the
# report is raw addresses.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  version=$("${compiler:-clang++}" -dumpversion | cut -d. -f1)
  for candidate in "/usr/lib/llvm-$version/bin/llvm-symbolizer" "$(command -v "llvm-symbolizer-$version" || true)"; do
    if [ -x "$candidate" ]; then
      export ASAN_SYMBOLIZER_PATH=$candidate
      break
    fi
  done
  if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
    echo "run-fuzzers.sh: no llvm-symbolizer for clang $version; install the package llvm-$version (scripts/install-deps.sh does)" >&2
    exit 1
  fi
fi

for source in "$root"/fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  work=$(mktemp -d)
  cp -r "$root/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "fuzzing $name for $seconds s"
  "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work"
  rm -rf "$work"
done
