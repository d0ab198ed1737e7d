#!/usr/bin/env bash
# Fuzzes the font source parser for SECONDS seconds (default 60) with libFuzzer,
# under the address and undefined behaviour sanitizers. The inputs it ever
# crashed on, kept in fuzz/regressions, are replayed first.
# A new crash leaves its input in the build folder: add it to fuzz/regressions.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
out="$root/build/fuzz"
mkdir -p "$out/corpus"

clang++ -std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$root" -I"$root/tests" \
    "$root/fuzz/parser_fuzz.cpp" "$root/fontfile/source_parser.cpp" \
    "$root/platform/text_files.cpp" "$root/platform/platform.cpp" \
    -o "$out/parser_fuzz"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if compgen -G "$root/fuzz/regressions/*" > /dev/null; then
    "$out/parser_fuzz" "$root"/fuzz/regressions/*
fi
# Long inputs reach the 32767-character line limit and the 16128-byte limit.
"$out/parser_fuzz" -max_total_time="$seconds" -max_len=70000 -print_final_stats=1 \
    -artifact_prefix="$out/" "$out/corpus" "$root/fuzz/corpus"
