#!/usr/bin/env bash
# Tests beyond ctest, run by scripts/test.sh with its build folder as $1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"
[ -d "$build" ] || { echo "no build folder $build" >&2; exit 1; }

echo "== Fuzzing the parser, the model files and the import, 5 seconds each"
"$root/scripts/fuzz.sh" 5 > "$root/build/fuzz.log" 2>&1 || { tail -50 "$root/build/fuzz.log"; exit 1; }
grep -E "^== |^Done " "$root/build/fuzz.log"
