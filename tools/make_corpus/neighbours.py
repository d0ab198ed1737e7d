"""Copies every typeface file of a corpus folder and adds, beside each, a
neighbouring design: every glyph changed in one way, bolder (each stroke
doubled one column to the right), thinner (the right end of every run of ink
dropped), wider or narrower (a column that repeats its neighbour doubled or
dropped), taller or shorter (the same with a row), the changes dealt to the
files in turn. Tuning on the development part with its neighbours keeps the
tuner from choosing drawings that fit one typeface cell for cell and no design
next to it.

A glyph that a change would push out of its cell, or that has no repeating
column or row, stays as it is.

Usage, from the project's folder: python3 -m tools.make_corpus.neighbours SOURCE_FOLDER OUTPUT_FOLDER
Needs: python3-numpy."""

import os
import sys

import numpy as np

from tools.make_models import recognition as r


def ink_box(a):
    ys, xs = np.nonzero(a)
    return ys.min(), ys.max(), xs.min(), xs.max()


def repeating(lines, first, last):
    """The index i (first < i <= last) nearest the middle whose line equals the
    one before it, or None."""
    middle = (first + last) / 2
    found = [i for i in range(first + 1, last + 1) if (lines[i] == lines[i - 1]).all()]
    return min(found, key=lambda i: (abs(i - middle), i)) if found else None


def bolder(a):
    b = a.copy()
    b[:, 1:] |= a[:, :-1]
    return b


def thinner(a):
    left = np.zeros_like(a)
    left[:, 1:] = a[:, :-1]
    right = np.zeros_like(a)
    right[:, :-1] = a[:, 1:]
    b = a & ~(left & ~right)
    return b if b.any() else a


def wider(a):
    _, _, x0, x1 = ink_box(a)
    i = repeating(a.T, x0, x1)
    if x1 + 1 >= a.shape[1] or i is None:
        return a
    return np.concatenate([a[:, :i], a[:, i:i + 1], a[:, i:-1]], axis=1)


def narrower(a):
    _, _, x0, x1 = ink_box(a)
    i = repeating(a.T, x0, x1)
    if i is None:
        return a
    return np.concatenate([a[:, :i], a[:, i + 1:], np.zeros((a.shape[0], 1), bool)], axis=1)


def taller(a):
    y0, y1, _, _ = ink_box(a)
    i = repeating(a, y0, y1)
    if y0 == 0 or i is None:
        return a
    return np.concatenate([a[1:i], a[i - 1:i], a[i:]], axis=0)


def shorter(a):
    y0, y1, _, _ = ink_box(a)
    i = repeating(a, y0, y1)
    if i is None:
        return a
    return np.concatenate([np.zeros((1, a.shape[1]), bool), a[:i], a[i + 1:]], axis=0)


CHANGES = [("bolder", bolder), ("wider", wider), ("shorter", shorter),
           ("thinner", thinner), ("narrower", narrower), ("taller", taller)]


def main():
    source, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    names = sorted(n for n in os.listdir(source) if n.endswith(".glyphs"))
    for i, name in enumerate(names):
        with open(os.path.join(source, name)) as f:
            text = f.read()
        with open(os.path.join(output, name), "w") as f:
            f.write(text)
        lines = text.split("\n")
        stem, cell = name[:-len(".glyphs")].rsplit("_", 1)
        w, h = (int(v) for v in cell.split("x"))
        data = b"".join(bytes.fromhex(line) for line in lines[1:225])
        pictures = r.from_vertical1(np.frombuffer(data, np.uint8).reshape(224, -1), w, h)
        label, change = CHANGES[i % len(CHANGES)]
        out = [f"{lines[0]} {label}"]
        out += [r.to_scan(change(p) if p.any() else p, 0).tobytes().hex().upper() for p in pictures]
        with open(os.path.join(output, f"{stem}_{label}_{cell}.glyphs"), "w") as f:
            f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
