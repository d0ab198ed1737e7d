"""Compares the choice tools/make_models/recognition.py works out with the
program's own (recognition_choices), case by case: every file of every
sampled typeface file in every scan, polarity and range, or every firmware
table in every scan and polarity; its cell format, hypothesis, verdict and
five group flags. The tuner trusts the first to stand for the second; any
difference fails, the first ones listed.

Usage, with the project's folder on PYTHONPATH:
check_mirror.py CHOICES_PROGRAM CORPUS_FOLDER PROGRAM_FOLDER [--sample N]
check_mirror.py CHOICES_PROGRAM --firmware FIRMWARE_FOLDER PROGRAM_FOLDER"""

import os
import subprocess
import sys
import tempfile

import numpy as np

from tools.make_models import firmware as fw
from tools.make_models import recognition as r

SCANS = ["V1", "V2", "H1", "H2"]
RANGES = {r.FULL: " full", r.LATIN: " latin", r.CYRILLIC: " cyrillic", r.WHOLE: ""}
SHOWN = 10


def choice_lines(corpus, names, program_folder):
    """One line a case, as recognition_choices writes it; names[n] labels file n."""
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
        lines.append(f"{names[n]} {SCANS[scan]} {'pos' if positive else 'neg'}{RANGES[rng]}: {found}")
    return lines


def compared(program_lines, tool_lines, what):
    differing = [(p, t) for p, t in zip(program_lines, tool_lines) if p != t]
    for p, t in differing[:SHOWN]:
        print(f"program:         {p}\nrecognition.py:  {t}")
    if len(program_lines) != len(tool_lines):
        print(f"the program gives {len(program_lines)} cases, recognition.py {len(tool_lines)}")
    print(f"{what}, {len(program_lines)} cases, {len(differing)} differing")
    return 1 if differing or len(program_lines) != len(tool_lines) or not program_lines else 0


def program_lines(program, *args):
    return subprocess.run([program, *args], check=True, capture_output=True, text=True).stdout.splitlines()


def check_firmware(program, folder, program_folder):
    tables = fw.tables(os.path.abspath(folder))
    return compared(program_lines(program, "--firmware", folder, program_folder),
                    choice_lines(r.Corpus(tables=tables), [t.name for t in tables], program_folder),
                    f"{len(tables)} firmware tables")


def check_corpus(program, corpus_folder, program_folder, sample):
    names = sorted(name for name in os.listdir(corpus_folder) if name.endswith(".glyphs"))[::sample]
    with tempfile.TemporaryDirectory() as folder:
        for name in names:
            os.symlink(os.path.abspath(os.path.join(corpus_folder, name)), os.path.join(folder, name))
        return compared(program_lines(program, folder, program_folder),
                        choice_lines(r.Corpus(folder), names, program_folder), f"{len(names)} typeface files")


def main():
    program = sys.argv[1]
    if sys.argv[2] == "--firmware":
        return check_firmware(program, sys.argv[3], sys.argv[4])
    sample = int(sys.argv[sys.argv.index("--sample") + 1]) if "--sample" in sys.argv else 1
    return check_corpus(program, sys.argv[2], sys.argv[3], sample)


if __name__ == "__main__":
    sys.exit(main())
