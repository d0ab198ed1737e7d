#!/usr/bin/env bash
# Checks that tools/make_models/recognition.py chooses what the program's
# recogniser chooses, case by case, on every 8th typeface file of the test
# part of the corpus (a sample where some group scores lie just above the
# threshold, so that even a shift of it by 0.01 shows) and on the firmware
# tables beside the project (../shared/fonts/firmware) when there are any.
# Arguments: the choices program, the source folder, the corpus folder, the
# program folder holding Model/.
set -euo pipefail
program="$1" source="$2" corpus="$3" bin="$4"
here="$(dirname "$0")"
bash "$here/draw_corpus.sh" "$source" "$corpus"
python="$(bash "$here/python_with.sh" numpy)"
check() {
    PYTHONPATH="$source${PYTHONPATH:+:$PYTHONPATH}" "$python" "$here/check_mirror.py" "$program" "$@"
}
status=0
check "$corpus/test" "$bin" --sample "${TESSALINE_MIRROR_SAMPLE:-8}" || status=1
firmware="$source/../shared/fonts/firmware"
if [ -f "$firmware/expected.txt" ]; then
    check --firmware "$firmware" "$bin" || status=1
else
    echo "no firmware tables at ../shared/fonts/firmware: those not compared"
fi
exit "$status"
