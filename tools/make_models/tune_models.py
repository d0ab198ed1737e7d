#!/usr/bin/env python3
"""Chooses the four variants of one cell format from a pool of renderings of
the model typefaces (X11 misc-fixed, DejaVu), greedily, by the recognition
accuracy on a development part of the corpus; the rest of the corpus is kept
for the figure the README gives. Prints the chosen variants for make_models.py.

Usage: tune_models.py ACCURACY_PROGRAM CORPUS_FOLDER WIDTH HEIGHT
The development part is every typeface whose name starts with one of DEVELOPMENT."""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_models as m  # noqa: E402
import fontglyphs as g  # noqa: E402

DEVELOPMENT = ("Liberation", "Free", "Terminus")

FIXED = ["5x7", "5x8", "6x9", "6x10", "6x12", "6x13", "6x13B", "7x13", "7x13B", "7x14", "7x14B",
         "8x13", "8x13B", "9x15", "9x15B", "9x18", "9x18B", "10x20"]
DEJAVU = ["DejaVuSans", "DejaVuSans-Bold", "DejaVuSansCondensed", "DejaVuSansCondensed-Bold",
          "DejaVuSansMono", "DejaVuSansMono-Bold", "DejaVuSerif", "DejaVuSerif-Bold",
          "DejaVuSerifCondensed", "DejaVuSans-ExtraLight"]


def pool(width, height):
    candidates = []
    for name in FIXED:
        w, h = int(name.split("x")[0]), int(name.rstrip("BO").split("x")[1])
        if w <= width and h <= height + 1 and 2 * h >= height:
            candidates.append(m.fixed(name))
    fits = [(7, m.CAPITALS), (6, m.CAPITALS)] if height == 8 else [
        (height, m.TERMINAL), (height - 1, m.CAPITALS), (round(0.8 * height), m.CAPITALS)]
    for face in DEJAVU:
        for rows, tall in fits:
            candidates.append(m.dejavu(face, rows, tall))
    return candidates


def accuracy(program, corpus, width, height, variants, group):
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "Model"))
        for number, (w, h) in enumerate(g.CELL_FORMATS):
            groups = range(4) if group is None else [group]
            overrides = {gi: variants for gi in groups} if (w, h) == (width, height) else {}
            glyphs = cached_model(w, h, overrides)
            with open(os.path.join(folder, "Model", f"t{number}.mod"), "w", newline="") as f:
                f.write(m.model_text(glyphs))
        out = subprocess.run([program, corpus, folder], capture_output=True, text=True).stdout
        return float(re.search(r"overall:\s+([\d.]+)", out).group(1))


_glyphs = {}


def cached_model(width, height, overrides):
    glyphs = []
    for v in range(4):
        for group in range(4):
            variant = m.group_variants(width, height, group, overrides)[v]
            key = (variant, width, height, group)
            if key not in _glyphs:
                _glyphs[key] = m.variant_glyphs(variant, width, height,
                                                g.REFERENCE_CODES[4 * group:4 * group + 4])
            glyphs += _glyphs[key]
    return glyphs


def main():
    program, corpus, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    # With a fifth argument, only the variants of that group (0..3) are tuned.
    group = int(sys.argv[5]) if len(sys.argv) > 5 else None
    dev = tempfile.mkdtemp()
    for name in os.listdir(corpus):
        if name.endswith(f"_{width}x{height}.glyphs") and name.startswith(DEVELOPMENT):
            os.symlink(os.path.join(corpus, name), os.path.join(dev, name))
    chosen = list(m.group_variants(width, height, group) if group is not None
                  else m.VARIANTS[(width, height)])
    best = accuracy(program, dev, width, height, chosen, group)
    print(f"start {best}", chosen, flush=True)
    for _ in range(int(os.environ.get("TUNE_ROUNDS", "2"))):
        for slot in range(4):
            for candidate in pool(width, height):
                if candidate in chosen:
                    continue
                trial = chosen[:slot] + [candidate] + chosen[slot + 1:]
                score = accuracy(program, dev, width, height, trial, group)
                if score > best:
                    best, chosen = score, trial
                    print(f"{best}", chosen, flush=True)
    print("final", best, chosen)


if __name__ == "__main__":
    main()
