"""Compares the choice tools/make_models/recognition.py works out with the
program's own (recognition_choices), case by case: every file of every
sampled typeface file in every scan, polarity and range, its cell format,
hypothesis, verdict and five group flags. The tuner trusts the first to stand
for the second; any difference fails, the first ones listed.

Usage, with the project's folder on PYTHONPATH:
check_mirror.py CHOICES_PROGRAM CORPUS_FOLDER PROGRAM_FOLDER [--sample N]"""

import os
import subprocess
import sys
import tempfile

import numpy as np

from tools.make_models import recognition as r

SCANS = ["V1", "V2", "H1", "H2"]
RANGES = {r.FULL: "full", r.LATIN: "latin", r.CYRILLIC: "cyrillic"}
SHOWN = 10


def mirror_lines(folder, program_folder):
    corpus = r.Corpus(folder)
    files = sorted(name for name in os.listdir(folder) if name.endswith(".glyphs"))
    models = [r.read_model(os.path.join(program_folder, "Model", f"t{m}.mod"), m) for m in range(6)]
    groups = np.stack([r.groups_of(r.slot_scores(corpus, m, models[m])) for m in range(6)], axis=1)
    _, wm, wh, winner = r.choice(groups)
    verdicts, flags = r.verdict(winner), r.flags_of(winner)
    lines = []
    for c, (n, scan, positive, rng) in enumerate(corpus.cases):
        found = "not recognised"
        if verdicts[c]:
            w, h = r.FORMATS[wm[c]]
            found = (f"{w}x{h} h{wh[c]} verdict {verdicts[c]} flags "
                     + ",".join("1" if f else "0" for f in flags[c]))
        lines.append(f"{files[n]} {SCANS[scan]} {'pos' if positive else 'neg'} {RANGES[rng]}: {found}")
    return lines


def main():
    program, corpus_folder, program_folder = sys.argv[1:4]
    sample = int(sys.argv[sys.argv.index("--sample") + 1]) if "--sample" in sys.argv else 1
    names = sorted(name for name in os.listdir(corpus_folder) if name.endswith(".glyphs"))[::sample]
    with tempfile.TemporaryDirectory() as folder:
        for name in names:
            os.symlink(os.path.abspath(os.path.join(corpus_folder, name)), os.path.join(folder, name))
        program_lines = subprocess.run([program, folder, program_folder], check=True, capture_output=True,
                                       text=True).stdout.splitlines()
        tool_lines = mirror_lines(folder, program_folder)
    differing = [(p, t) for p, t in zip(program_lines, tool_lines) if p != t]
    for p, t in differing[:SHOWN]:
        print(f"program:         {p}\nrecognition.py:  {t}")
    if len(program_lines) != len(tool_lines):
        print(f"the program gives {len(program_lines)} cases, recognition.py {len(tool_lines)}")
    print(f"{len(names)} typeface files, {len(program_lines)} cases, {len(differing)} differing")
    return 1 if differing or len(program_lines) != len(tool_lines) or not program_lines else 0


if __name__ == "__main__":
    sys.exit(main())
