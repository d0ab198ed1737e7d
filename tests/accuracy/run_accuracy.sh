#!/usr/bin/env bash
# Draws the test part of the corpus once per build folder, then measures a
# sample of it.
# Arguments: the accuracy program, the source folder, the corpus folder, the
# program folder holding Model/.
set -euo pipefail
program="$1" source="$2" corpus="$3" bin="$4"
python=""
for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" > /dev/null && "$candidate" -c "import PIL" 2> /dev/null; then
        python="$candidate"
        break
    fi
done
if [ -z "$python" ]; then
    echo "python3 with python3-pil is needed to draw the corpus" >&2
    exit 1
fi
if [ ! -f "$corpus/test/complete" ]; then
    PYTHONPATH="$source${PYTHONPATH:+:$PYTHONPATH}" "$python" -m tools.make_corpus.make_corpus "$corpus" test
    touch "$corpus/test/complete"
fi
"$program" "$corpus/test" "$bin" --sample "${TESSALINE_ACCURACY_SAMPLE:-5}" --min 77 --min-report 48
