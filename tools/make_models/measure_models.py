"""The recognition of a model folder on the firmware tables and on a corpus
folder, as the tuner counts it: layout right (format, scan, polarity,
verdict) and report right (the layout and all five group flags), by cell
format, with the exact ties the tie rule decided.

Usage, from the project's folder: python3 -m tools.make_models.measure_models MODEL_FOLDER [CORPUS_FOLDER] [--no-firmware]
The firmware tables are read from FIRMWARE_FOLDER or ../shared/fonts/firmware."""

import os
import sys

import numpy as np

from tools.make_models import firmware as fw
from tools.make_models import recognition as r


def models_under(folder):
    return [r.read_model(os.path.join(folder, f"t{m}.mod"), m) for m in range(6)]


def ties(corpus, groups, ok, mask):
    """Right answers won by the tie order (the truth's score equalled by a later
    hypothesis) and misses lost to it (an earlier hypothesis scoring the same)."""
    best = groups[mask].max(axis=-1).reshape(mask.sum(), -1)
    ok = ok[mask]
    true_pos = (corpus.true_format * 8 + corpus.true_hyp)[mask]
    truth = best[np.arange(len(best)), true_pos]
    equal = (best == truth[:, None]) & (truth[:, None] > 0)
    equal[np.arange(len(best)), true_pos] = False
    return int((ok & equal.any(axis=1)).sum()), int((~ok & equal.any(axis=1)).sum())


def report(corpus, models, title, mask=None):
    groups = np.stack([r.groups_of(r.slot_scores(corpus, m, models[m])) for m in range(6)], axis=1)
    ok, _, _, _, right = r.outcome(corpus, groups)
    mask = np.ones(len(ok), bool) if mask is None else mask
    won, lost = ties(corpus, groups, ok, mask)
    print(f"{title}: layout {ok[mask].sum()} / report {right[mask].sum()} of {mask.sum()}"
          f" ({100 * ok[mask].mean():.1f} / {100 * right[mask].mean():.1f} %);"
          f" ties won {won}, lost {lost}")
    for m, (w, h) in enumerate(r.FORMATS):
        sel = mask & (corpus.true_format == m)
        if sel.any():
            print(f"  {w} x {h}: {100 * ok[sel].mean():5.1f} {100 * right[sel].mean():5.1f} ({sel.sum()})")
    return ok, right


def main():
    models = models_under(sys.argv[1])
    args = [a for a in sys.argv[2:] if not a.startswith("--")]
    if "--no-firmware" not in sys.argv:
        tables = fw.tables(fw.default_folder())
        corpus = r.Corpus(tables=tables)
        report(corpus, models, "firmware, every layout")
        _, right = report(corpus, models, "firmware, as shipped", corpus.shipped)
        files = np.array([c[0] for c in corpus.cases])[corpus.shipped]
        print("misses as shipped:", [tables[f].name for f, k in zip(files, right[corpus.shipped]) if not k])
        cyrillic = [k for f, k in zip(files, right[corpus.shipped]) if tables[f].flags[3]]
        alone = [k for f, k in zip(files, right[corpus.shipped]) if tables[f].verdict == 3]
        print(f"Windows-1251 Cyrillic tables right: {sum(cyrillic)} of {len(cyrillic)};"
              f" 64-letter files right: {sum(alone)} of {len(alone)}")
    if args:
        corpus = r.Corpus(args[0])
        report(corpus, models, os.path.basename(args[0].rstrip("/")))


if __name__ == "__main__":
    main()
