#!/usr/bin/env bash
# Measures the firmware tables beside the project (../shared/fonts/firmware),
# with floors just under the figures the README gives; a clone without that
# folder says so and skips (exit 77).
# Arguments: the accuracy program, the source folder, the program folder holding Model/.
set -euo pipefail
program="$1" source="$2" bin="$3"
folder="$source/../shared/fonts/firmware"
if [ ! -f "$folder/expected.txt" ]; then
    echo "no firmware tables at ../shared/fonts/firmware: skipped"
    exit 77
fi
"$program" "$folder" "$bin" --failures --min-shipped 49 43 --min 99 87
