#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds, each from its
# seed corpus in fuzz/corpus/<target>. Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
for source in "$root"/fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  work=$(mktemp -d)
  cp -r "$root/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "fuzzing $name for $seconds s"
  "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work"
  rm -rf "$work"
done
