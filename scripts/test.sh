#!/usr/bin/env bash
# Builds Tessaline and runs every test: the logic alone without Qt, then the whole
# program with its widget tests; both with the address and undefined sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
jobs="$(nproc)"

cd "$root"
echo "== Formatting"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

cmake --preset core > /dev/null
cmake --preset test > /dev/null
cmake --build --preset core -j "$jobs"
cmake --build --preset test -j "$jobs"

# Qt and fontconfig keep caches for the life of the process; they are not ours to free.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== Logic without Qt"
ctest --test-dir "$root/build/core" -j "$jobs" --output-on-failure
if [ -x "$root/scripts/extra-tests.sh" ]; then
    "$root/scripts/extra-tests.sh" "$root/build/test"
fi
echo "== Whole program"
ctest --test-dir "$root/build/test" -j "$jobs" --output-on-failure
