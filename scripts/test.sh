#!/usr/bin/env bash
# Builds Tessaline and runs every test: the logic alone without Qt, in a debug and
# in an optimised build, then the whole program with its widget tests; all with the
# address and undefined sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
jobs="$(nproc)"

cd "$root"
echo "== Formatting"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

cmake --preset core > /dev/null
cmake --preset core-optimised > /dev/null
cmake --preset test > /dev/null
cmake --build --preset core -j "$jobs"
cmake --build --preset core-optimised -j "$jobs"
cmake --build --preset test -j "$jobs"

# Qt and fontconfig keep caches for the life of the process; they are not ours to free.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== Logic without Qt"
ctest --test-dir "$root/build/core" -j "$jobs" --output-on-failure
# Optimised code reuses a returned frame's stack at once, so a reference into a
# temporary reads garbage; the preset has the sanitizer keep such frames and report it.
echo "== Logic without Qt, optimised"
ctest --preset core-optimised -L core -j "$jobs"
if [ -x "$root/scripts/extra-tests.sh" ]; then
    "$root/scripts/extra-tests.sh" "$root/build/test"
fi
echo "== Whole program"
ctest --test-dir "$root/build/test" -j "$jobs" --output-on-failure
