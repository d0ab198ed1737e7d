#!/usr/bin/env bash
# The time from starting a program to its first window shown, for the program
# and for the minimal Qt window beside it, each started RUNS times in turn on a
# virtual X server; prints the median of each in milliseconds.
# Usage: xvfb-run -a bash bench/first_window/measure.sh BIN_FOLDER [RUNS]
set -euo pipefail
bin="$1" runs="${2:-10}"

# Milliseconds until a window of the started program is mapped.
time_to_window() {
    local start pid elapsed
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" > /dev/null 2>&1; do :; done
    elapsed=$((($(date +%s%N) - start) / 1000000))
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    echo "$elapsed"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

program=() minimal=()
for ((run = 0; run < runs; ++run)); do
    program+=("$(time_to_window "$bin/tessaline")")
    minimal+=("$(time_to_window "$bin/minimal_window")")
done
echo "tessaline:      ${program[*]} ms, median $(printf '%s\n' "${program[@]}" | median) ms"
echo "minimal window: ${minimal[*]} ms, median $(printf '%s\n' "${minimal[@]}" | median) ms"
