#!/usr/bin/env bash
# Draws the test part of the corpus once per build folder.
# Arguments: the source folder, the corpus folder.
set -euo pipefail
source="$1" corpus="$2"
if [ -f "$corpus/test/complete" ]; then
    exit 0
fi
python="$(bash "$(dirname "$0")/python_with.sh" PIL)"
PYTHONPATH="$source${PYTHONPATH:+:$PYTHONPATH}" "$python" -m tools.make_corpus.make_corpus "$corpus" test
touch "$corpus/test/complete"
