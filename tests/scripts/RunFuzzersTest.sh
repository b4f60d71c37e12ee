#!/usr/bin/env bash
# scripts/run-fuzzers.sh hands every fuzz target the symbolizer of the clang
# that built it, so that crash reports name functions and lines, not raw
# addresses. The targets here only note what they were given.
# Usage: RunFuzzersTest.sh SOURCE_DIR
source "$(dirname "$0")/ScriptTestSupport.sh"
root=$1

compiler=$(command -v clang++)
build=$sandbox/build
mkdir -p "$build"
echo "CMAKE_CXX_COMPILER:FILEPATH=$compiler" >"$build/CMakeCache.txt"
for source in "$root"/fuzz/*.cpp; do
  stub "$build/$(basename "$source" .cpp)" "echo \"\$ASAN_SYMBOLIZER_PATH\" >>$sandbox/symbolizers"
done

run env -u ASAN_SYMBOLIZER_PATH "$BASH" "$root/scripts/run-fuzzers.sh" "$build" 1
check "every target ran" [ "$(grep -c . "$sandbox/symbolizers")" -eq "$(ls "$root"/fuzz/*.cpp | wc -l)" ]
symbolizer=$(head -1 "$sandbox/symbolizers")
check "with a symbolizer" [ -x "$symbolizer" ]
check "named llvm-symbolizer" grep -q "llvm-symbolizer" <<<"$symbolizer"
major=$("$compiler" -dumpversion | cut -d. -f1)
check "of the clang version that built them" grep -q "LLVM version $major\." <<<"$("$symbolizer" --version)"

finish
