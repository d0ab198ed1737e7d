"""Chooses the four variants of every reference character in every cell
format from the pool of renderings of the model typefaces (make_models.pool),
by the recognition on the development part of the corpus and on the firmware
tables (firmware.py; every file written in every layout), a file counting once
for its layout and once more for its whole report (tools/make_corpus; its test
part is never read here). Starting from the
model files in MODEL_FOLDER, it gives variant v of the four characters of a
group the rendering that gains most, then of each single character (not with
TUNE_SINGLE=0), round after round until nothing gains or ROUNDS are done, and
writes the table for make_models.py (to TUNE_OUT if set). With TUNE_FOLDS
above 1 a change must gain in the median of that many folds of typefaces.
ROUNDS 0 writes the table of the model files as they are. TUNE_PROCESSES (8)
draws the pools.

Usage, from the project's folder: python3 -m tools.make_models.tune_models DEVELOPMENT_CORPUS_FOLDER MODEL_FOLDER [ROUNDS]
("-" for the corpus folder tunes on the firmware tables alone; TUNE_SAMPLE=N
takes every N-th corpus file, TUNE_POOLS keeps the drawn pools in a file.)
Writes tools/make_models/chosen_variants.py."""

import multiprocessing
import os
import pickle
import sys

import numpy as np

from tools.glyphs import fontglyphs as g
from tools.make_models import firmware as fw
from tools.make_models import make_models as mm
from tools.make_models import recognition as r

# The width of the logistic of the margins that the choice maximises, besides
# the number of files recognised (TUNE_SOFT=0 counts the files alone).
SOFT = float(os.environ.get("TUNE_SOFT", "0.03"))
# Whether single characters may also take a rendering of their own, besides
# the four characters of a group taking one rendering together.
SINGLE = os.environ.get("TUNE_SINGLE", "1") == "1"
# The number of folds the development typefaces are dealt into (TUNE_FOLDS);
# with more than one, a change is judged by its median gain over the folds,
# so that it has to help several typefaces rather than win one over.
FOLDS = int(os.environ.get("TUNE_FOLDS", "1"))
# How much a firmware table written in one layout counts against one corpus
# file (TUNE_FIRMWARE_WEIGHT): the tables are few, and they are what users import.
FIRMWARE_WEIGHT = float(os.environ.get("TUNE_FIRMWARE_WEIGHT", "10"))
# A repository of the firmware tables left out (TUNE_LEAVE_OUT): neither its
# tables nor its glyphs are seen, so that it can be measured as unseen.
LEAVE_OUT = os.environ.get("TUNE_LEAVE_OUT", "")
# The Debian corpus files each in one layout, the files taking the layouts in
# turn (TUNE_ONE_LAYOUT=1): every typeface seen at an eighth of the memory.
ONE_LAYOUT = os.environ.get("TUNE_ONE_LAYOUT", "0") == "1"
# How many of the four variants of a reference character may change
# (TUNE_CHANGED, 4): the others keep the drawings that earlier rounds chose on
# typefaces the tables do not show.
CHANGED = int(os.environ.get("TUNE_CHANGED", "4"))
REF_SLOTS = [[s for s in range(20) if r.SLOT_REFS[s] == ref] for ref in range(16)]


def typeface_of(name):
    """The typeface of a corpus file's name: without the fit of an outline
    face ("capitals 7", "terminal") or the cell of a bitmap one ("8x16")."""
    words = name.split()
    while words and (words[-1] in ("capitals", "terminal") or words[-1].isdigit()
                     or "x" in words[-1] and words[-1].replace("x", "").isdigit()):
        words.pop()
    return " ".join(words)


def folds_of(corpus):
    """(cases, FOLDS) one-hot: the typefaces dealt in turn, in name order."""
    typefaces = sorted({typeface_of(name) for name in corpus.names})
    fold = {t: i % FOLDS for i, t in enumerate(typefaces)}
    onehot = np.zeros((len(corpus.cases), FOLDS))
    for c, case in enumerate(corpus.cases):
        onehot[c, fold[typeface_of(corpus.names[case[0]])]] = FIRMWARE_WEIGHT if corpus.is_firmware[c] else 1
    return onehot


def repositories_of(recipe, tables):
    """The firmware repositories whose glyphs a rendering draws."""
    if recipe[0] == "table":
        return {tables[recipe[1]].repository}
    if recipe[0] == "blend":
        return set().union(*(repositories_of(part, tables) for part in recipe[1]))
    return set()


def pools_of(keys):
    """The pools of every (format, reference), drawn by TUNE_PROCESSES processes,
    kept in the file TUNE_POOLS when that is set."""
    cache = os.environ.get("TUNE_POOLS")
    if cache and os.path.exists(cache):
        with open(cache, "rb") as f:
            return pickle.load(f)
    with multiprocessing.Pool(int(os.environ.get("TUNE_PROCESSES", "8"))) as workers:
        pools = dict(zip(keys, workers.map(pool_of, keys)))
    if cache:
        with open(cache, "wb") as f:
            pickle.dump(pools, f)
    return pools


def logistic(margin):
    return 1 / (1 + np.exp(-margin / SOFT))


def pool_of(key):
    m, ref = key
    return mm.pool(*r.FORMATS[m], g.REFERENCE_CODES[ref])


class Tuner:
    def __init__(self, corpus, models, pools):
        self.c = corpus
        self.n = len(corpus.cases)
        self.folds = folds_of(corpus)
        # Counts of differing cells rather than scores: half the memory, and
        # since a score falls as the count grows, the best of several variants
        # is the score of their smallest count.
        self.recipes, self.differences, self.chosen, self.index = {}, {}, {}, {}
        self.score_of = [r.score_of_differences(w, h) for w, h in r.FORMATS]
        for m, (w, h) in enumerate(r.FORMATS):
            mask = r.hypothesis_mask(m)
            for ref, code in enumerate(g.REFERENCE_CODES):
                seen, recipes, pictures, index = {}, [], [], {}
                for recipe, picture in pools[m, ref]:
                    key = picture.text()
                    if key not in seen:
                        seen[key] = len(recipes)
                        recipes.append(recipe)
                        pictures.append(np.array(picture.rows).reshape(-1))
                    index[recipe] = seen[key]
                self.index[m, ref] = index
                pictures = np.array(pictures)
                test = corpus.test[m][:, :, [r.CHAR_INDEX[s] for s in REF_SLOTS[ref]]]
                differences = r.glyph_differences(test, pictures, w, h)
                differences[:, ~mask] = w * h
                # A third of the cell or more differing scores 0 however many
                # more differ, so the counts fit a byte.
                differences = np.minimum(differences, (w * h + 2) // 3).astype(np.uint8)
                self.recipes[m, ref], self.differences[m, ref] = recipes, differences
                current = models[m][[ref + 16 * v for v in range(4)]]
                distance = (current[:, None, :] != pictures[None, :, :]).sum(axis=2)
                self.chosen[m, ref] = [int(i) for i in distance.argmin(axis=1)]
                if distance.min(axis=1).max() > 0:
                    print("no rendering draws", r.FORMATS[m], ref, "as the model file does", flush=True)
            print("pool", r.FORMATS[m], [len(self.recipes[m, ref]) for ref in range(16)], flush=True)
        self.start = {key: list(picks) for key, picks in self.chosen.items()}
        self.slots = np.zeros((self.n, 6, 8, 20), np.float32)
        for (m, ref), picks in self.chosen.items():
            self.slots[:, m, :, REF_SLOTS[ref]] = self.best_of(m, ref, picks).transpose(2, 0, 1)
        self.refresh()

    def best_of(self, m, ref, picks):
        """The score of the best of the renderings `picks` for each test character."""
        return self.score_of[m][self.differences[m, ref][..., picks].min(-1)]

    def refresh(self):
        self.groups = r.groups_of(self.slots)
        self.best = self.groups.max(axis=-1)
        ok, _, _, _, right = r.outcome(self.c, self.groups)
        self.correct = int(ok.sum())
        self.right = int(right.sum())
        self.firmware_right = int(right[self.c.shipped].sum())

    def may_change(self, m, ref, v):
        changed = {i for i, pick in enumerate(self.chosen[m, ref]) if pick != self.start[m, ref][i]}
        return v in changed or len(changed) < CHANGED

    def move(self, m, ref, v):
        """The best replacement of variant v of reference ref in format m:
        (gain of the objective, index)."""
        if not self.may_change(m, ref, v):
            return 0, None
        values = self.moves(m, v, {ref: np.arange(self.differences[m, ref].shape[-1])})
        gains = self.judged(values - values[:, [self.chosen[m, ref][v]]])
        return gains.max(), int(gains.argmax())

    def judged(self, gains):
        """The gain of each candidate from its gains per fold (folds, K)."""
        return np.median(gains, axis=0) if FOLDS > 1 else gains[0]

    def moves(self, m, v, changes):
        """Correct counts when variant v of each reference in `changes` takes the
        candidates of its index array (all arrays of one length K): (best count, k)."""
        c, n = self.c, self.n
        k = len(next(iter(changes.values())))
        slots = np.repeat(self.slots[:, m][..., None], k, axis=-1)  # (N, 8, 20, K)
        touched = set()
        for ref, candidates in changes.items():
            picks = self.chosen[m, ref]
            differences = self.differences[m, ref]
            others = differences[..., [p for i, p in enumerate(picks) if i != v]].min(-1)
            new_slot = self.score_of[m][np.minimum(others[..., None], differences[..., candidates])]
            for i, s in enumerate(REF_SLOTS[ref]):
                slots[:, :, s] = new_slot[:, :, i]
                touched.add(s // 4)
        groups = np.repeat(self.groups[:, m][..., None], k, axis=-1)  # (N, 8, 5, K)
        for gi in touched:
            groups[:, :, gi] = r.group_score(slots[:, :, 4 * gi:4 * gi + 4].transpose(0, 1, 3, 2))
        best = groups.max(axis=2)  # (N, 8, K)
        bm = best.max(axis=1)  # (N, K)
        tf, th = c.true_format, c.true_hyp
        idx = np.arange(n)
        truth = self.best[idx, tf, th]
        flat = self.best.reshape(n, 48)
        order = np.arange(48)
        true_pos = tf * 8 + th
        # Formats other than m against the truth, fixed.
        earlier = (order[None, :] < true_pos[:, None]) & (order[None, :] // 8 != m)
        later = (order[None, :] > true_pos[:, None]) & (order[None, :] // 8 != m)
        beats = ((flat >= truth[:, None]) & earlier) | ((flat > truth[:, None]) & later)
        fixed_groups = self.groups[idx, tf, th]
        fixed_verdict = r.verdict(fixed_groups) == c.true_verdict
        fixed_flags = (r.flags_of(fixed_groups) == c.true_flags).all(axis=-1)
        other_ok = (truth > 0) & ~beats.any(axis=1) & fixed_verdict
        elsewhere = tf != m
        ok_else = other_ok[:, None] & np.where((tf < m)[:, None], bm <= truth[:, None], bm < truth[:, None])
        right_else = ok_else & fixed_flags[:, None]
        # Files of format m itself: the winner inside m against the other formats.
        before = np.where(order[None, :] // 8 < m, flat, 0).max(axis=1)
        after = np.where(order[None, :] // 8 > m, flat, 0).max(axis=1)
        wh = best.argmax(axis=1)  # (N, K)
        inside = (bm > before[:, None]) & (bm >= after[:, None]) & (bm > 0) & (wh == th[:, None])
        vt = r.verdict(groups[idx, th].transpose(0, 2, 1))  # (N, K)
        ok_m = inside & (vt == c.true_verdict[:, None])
        group_t = groups[idx, th]  # (N, 5, K)
        right_m = ok_m & (r.flags_of(group_t) == c.true_flags[:, :, None]).all(axis=1)
        ok = np.where(elsewhere[:, None], ok_else, ok_m)
        right = np.where(elsewhere[:, None], right_else, right_m)
        counted = ok.astype(np.float64) + right
        if not SOFT:
            return self.folds.T @ counted
        # The margin by which each file is recognised or missed: its right
        # hypothesis against the best wrong one, and each group against the
        # threshold on the side its flag should be, through a logistic.
        wrong = np.where((order[None, :] != true_pos[:, None]) & (order[None, :] // 8 != m), flat, 0).max(1)
        side = np.where(c.true_flags, 1, -1).astype(np.float32)
        fixed_flag_margin = (fixed_groups - r.THRESHOLD) * side  # (N, 5)
        margin_else = truth[:, None] - np.maximum(wrong[:, None], bm)
        at_true = best[idx, th]  # (N, K)
        others_m = np.where((np.arange(8)[None, :, None] != th[:, None, None]), best, 0).max(axis=1)
        rival = np.maximum(np.maximum(before, after)[:, None], others_m)
        flag_margin = (group_t - r.THRESHOLD) * side[:, :, None]  # (N, 5, K)
        margin = np.where(elsewhere[:, None], margin_else, at_true - rival)
        flag_margin = np.where(elsewhere[:, None, None], fixed_flag_margin[:, :, None], flag_margin)
        # Each group's side of the threshold counts apart, so that a group can
        # gain while another is still on the wrong side.
        soft = logistic(margin) + logistic(flag_margin).mean(axis=1)
        return self.folds.T @ (soft + counted)

    def apply(self, m, ref, v, index):
        self.chosen[m, ref][v] = index
        picks = self.chosen[m, ref]
        self.slots[:, m, :, REF_SLOTS[ref]] = self.best_of(m, ref, picks).transpose(2, 0, 1)
        self.refresh()

    def style_move(self, m, group, v):
        """The best rendering for variant v of the characters of a group at
        once: (gain, recipe), a recipe that draws at least three of the four;
        a character it does not draw keeps its variant."""
        refs = range(4 * group, 4 * group + 4)
        drawn = {}
        for x in refs:
            for recipe in self.index[m, x]:
                drawn[recipe] = drawn.get(recipe, 0) + 1
        recipes = [recipe for recipe, count in drawn.items() if count >= 3]
        if not recipes or not all(self.may_change(m, x, v) for x in refs):
            return 0, None
        changes = {x: np.array([self.index[m, x].get(recipe, self.chosen[m, x][v]) for recipe in recipes]
                               + [self.chosen[m, x][v]])
                   for x in refs}
        values = self.moves(m, v, changes)
        gains = self.judged(values[:, :-1] - values[:, -1:])
        return gains.max(), recipes[int(gains.argmax())]

    def table(self):
        lines = ['"""Renderings of the four variants of each reference character, per cell',
                 'format, as tune_models.py chose them; make_models.py draws them."""', "",
                 "CHOSEN = {"]
        for m, (w, h) in enumerate(r.FORMATS):
            lines.append(f"    ({w}, {h}): [")
            for ref in range(16):
                recipes = [self.recipes[m, ref][i] for i in self.chosen[m, ref]]
                lines.append(f"        {recipes!r},")
            lines.append("    ],")
        lines.append("}")
        return "\n".join(lines) + "\n"


def main():
    tables = {t.name: t for t in fw.tables(fw.default_folder())}
    seen = [t for t in tables.values() if t.repository != LEAVE_OUT]
    corpus = r.Corpus(None if sys.argv[1] == "-" else sys.argv[1], seen,
                      int(os.environ.get("TUNE_SAMPLE", "1")), ONE_LAYOUT)
    models = [r.read_model(os.path.join(sys.argv[2], f"t{m}.mod"), m) for m in range(6)]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    keys = [(m, ref) for m in range(6) for ref in range(16)]
    pools = {key: [(recipe, picture) for recipe, picture in pool
                   if LEAVE_OUT not in repositories_of(recipe, tables)]
             for key, pool in pools_of(keys).items()}
    tuner = Tuner(corpus, models, pools)
    out = os.environ.get("TUNE_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                     "chosen_variants.py")
    print("start", tuner.correct, tuner.right, "of", tuner.n, "firmware", tuner.firmware_right, flush=True)
    for round_ in range(rounds):
        gained = False
        for m in range(6):
            for group in range(4):
                for v in range(4):
                    gain, recipe = tuner.style_move(m, group, v)
                    if gain > 1e-6:
                        for ref in range(4 * group, 4 * group + 4):
                            if recipe in tuner.index[m, ref]:
                                tuner.apply(m, ref, v, tuner.index[m, ref][recipe])
                        gained = True
                        print(round_, r.FORMATS[m], "group", group, v, recipe, tuner.correct, tuner.right,
                              tuner.firmware_right, flush=True)
            for ref in range(16 if SINGLE else 0):
                for v in range(4):
                    gain, index = tuner.move(m, ref, v)
                    if gain > 1e-6:
                        tuner.apply(m, ref, v, index)
                        gained = True
                        print(round_, r.FORMATS[m], ref, v, tuner.correct, tuner.right, tuner.firmware_right,
                              flush=True)
            with open(out, "w") as f:
                f.write(tuner.table())
        if not gained:
            break
    with open(out, "w") as f:
        f.write(tuner.table())
    print("final", tuner.correct, tuner.right, "of", tuner.n, f"{100 * tuner.correct / tuner.n:.1f} %",
          f"{100 * tuner.right / tuner.n:.1f} %", "firmware", tuner.firmware_right)


if __name__ == "__main__":
    main()
