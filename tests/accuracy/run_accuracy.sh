#!/usr/bin/env bash
# Draws the test part of the corpus once per build folder, then measures a
# sample of it.
# Arguments: the accuracy program, the source folder, the corpus folder, the
# program folder holding Model/.
set -euo pipefail
program="$1" source="$2" corpus="$3" bin="$4"
bash "$(dirname "$0")/draw_corpus.sh" "$source" "$corpus"
"$program" "$corpus/test" "$bin" --sample "${TESSALINE_ACCURACY_SAMPLE:-5}" --min 77 --min-report 48
