#!/usr/bin/env bash
# Fuzzes the readers of outside data with libFuzzer, under the address and
# undefined behaviour sanitizers, for SECONDS seconds (default 60) each:
#   parser_fuzz      any file through the parser
#   model_file_fuzz  any content as each of the six model files
#   import_fuzz      any file through the whole import, with the shipped Model/
# Usage: fuzz.sh [SECONDS [TARGET...]]; all three targets when none is named.
# The inputs a target ever crashed on, kept in fuzz/regressions/TARGET, are
# replayed first. A new crash leaves its input in build/fuzz/TARGET-*: add it
# to fuzz/regressions/TARGET once fixed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parser_fuzz model_file_fuzz import_fuzz)
out="$root/build/fuzz"

(cd "$root" && cmake --preset fuzz > /dev/null)
cmake --build "$out" -j "${FUZZ_JOBS:-8}" --target "${targets[@]}" > /dev/null

# The golden-file cases of tests/data seed the readers of font files.
seeds_dir="$out/seeds/fonts"
rm -rf "$seeds_dir"
mkdir -p "$seeds_dir"
for case_dir in "$root"/tests/data/*/; do
    cp "$case_dir/font.fnt" "$seeds_dir/$(basename "$case_dir").fnt"
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
    case "$target" in
        # Long inputs reach the 32767-character line limit and the 16128-byte limit.
        parser_fuzz) seeds=("$seeds_dir"); longest=70000 ;;
        # Room for more than the 4681 numbers a model file may hold.
        model_file_fuzz) seeds=("$root/Model"); longest=16384 ;;
        # A whole 24 x 24 font is about 93 KB.
        import_fuzz) seeds=("$seeds_dir"); longest=100000 ;;
        *) echo "no fuzz target $target" >&2; exit 1 ;;
    esac
    echo "== $target"
    if compgen -G "$root/fuzz/regressions/$target/*" > /dev/null; then
        "$out/bin/$target" "$root/fuzz/regressions/$target"/*
    fi
    mkdir -p "$out/corpus/$target"
    "$out/bin/$target" -max_total_time="$seconds" -max_len="$longest" -print_final_stats=1 \
        -artifact_prefix="$out/$target-" "$out/corpus/$target" "${seeds[@]}"
done
