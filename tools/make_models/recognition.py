"""The recogniser's choice of cell format, scan, polarity and verdict, worked
out with numpy for a whole corpus at once, so that model variants can be
compared quickly. It follows the program's recogniser step for step: the same
test characters, the same bottom-left alignment, the same single-precision
scores, group products, thresholds and tie rule; tests/accuracy measures the
program itself.

A case is one corpus file written in one scan and polarity as a full set, as
Latin only or as the 64 Cyrillic letters alone, or one firmware table written
in one scan and polarity as it is."""

import os

import numpy as np

# (width, height) of model numbers 0..5 and whether the horizontal scans are scored.
FORMATS = [(6, 8), (8, 8), (12, 16), (16, 16), (16, 24), (24, 24)]
# File characters compared, in slot order, and the reference glyph of each slot.
SLOT_CHARS = [0, 1, 2, 3, 16, 17, 18, 19, 33, 34, 35, 36, 160, 161, 162, 163, 0, 1, 2, 3]
SLOT_REFS = list(range(16)) + [12, 13, 14, 15]
GROUP_SLOTS = [range(0, 4), range(4, 8), range(8, 12), range(12, 16), range(16, 20)]
THRESHOLD = np.float32(0.18)
SECOND = np.float32(0.85)
THIRD = np.float32(0.7)
FULL, LATIN, CYRILLIC, WHOLE = 0, 1, 2, 3


def scans_of(width):
    return 4 if width % 8 == 0 else 2


class Corpus:
    """Cases of every .glyphs file of a folder (every `sample`-th), and of the
    firmware tables given (firmware.tables), each written in every scan and
    polarity of its format; with `one_layout`, each .glyphs file in one of
    them alone, the files taking the layouts in turn."""

    def __init__(self, folder=None, tables=(), sample=1, one_layout=False):
        self.names, self.pictures, self.formats, self.firmware = [], [], [], []
        expected = []  # per file: {range: (verdict, flags)}
        for name in sorted(os.listdir(folder))[::sample] if folder else []:
            if not name.endswith(".glyphs"):
                continue
            w, h = (int(v) for v in name[:-7].rsplit("_", 1)[1].split("x"))
            with open(os.path.join(folder, name)) as f:
                lines = f.read().split("\n")
            data = b"".join(bytes.fromhex(line) for line in lines[1:225])
            picture = from_vertical1(np.frombuffer(data, np.uint8).reshape(224, -1), w, h)
            self.names.append(lines[0])
            self.formats.append(FORMATS.index((w, h)))
            self.pictures.append(picture)
            self.firmware.append(None)
            cyrillic = picture[160:].any()
            expected.append({FULL: (1, [1, 1, 1, cyrillic, 0]), LATIN: (1, [1, 1, 1, 0, 0])})
            if cyrillic:
                expected[-1][CYRILLIC] = (3, [0, 0, 0, 0, 1])
        for table in tables:
            self.names.append(table.name)
            self.formats.append(table.format)
            self.pictures.append(table.pictures)
            self.firmware.append(table)
            expected.append({WHOLE: (table.verdict, table.flags)})
        self.cases = []  # (file, scan, positive, range)
        for n, m in enumerate(self.formats):
            layouts = [(scan, positive) for scan in range(scans_of(FORMATS[m][0])) for positive in (True, False)]
            if one_layout and self.firmware[n] is None:
                layouts = [layouts[n % len(layouts)]]
            for scan, positive in layouts:
                for rng in expected[n]:
                    self.cases.append((n, scan, positive, rng))
        self.true_format = np.array([self.formats[c[0]] for c in self.cases])
        self.true_hyp = np.array([2 * c[1] + (0 if c[2] else 1) for c in self.cases])
        self.true_verdict = np.array([expected[c[0]][c[3]][0] for c in self.cases])
        self.true_flags = np.array([expected[c[0]][c[3]][1] for c in self.cases], bool).reshape(-1, 5)
        self.is_firmware = np.array([c[3] == WHOLE for c in self.cases], bool)
        # The firmware file as it ships: its own scan and polarity.
        self.shipped = np.array([c[3] == WHOLE and self.firmware[c[0]].scan == c[1]
                                 and self.firmware[c[0]].positive == c[2] for c in self.cases], bool)
        self.test = [self._test_glyphs(m) for m in range(6)]

    def _file_bytes(self, case):
        n, scan, positive, rng = case
        w, h = FORMATS[self.formats[n]]
        first = 0xC0 - 0x20 if rng == CYRILLIC else 0
        last = 0x7F - 0x20 if rng == LATIN else len(self.pictures[n]) - 1
        data = np.concatenate([to_scan(self.pictures[n][s], scan) for s in range(first, last + 1)])
        return data if positive else 255 - data

    def _test_glyphs(self, m):
        """Test characters under every hypothesis of model number m: bool array
        (cases, 8 hypotheses, 16 characters, height * width), aligned."""
        w, h = FORMATS[m]
        size = w * h // 8
        chars = sorted(set(SLOT_CHARS))
        out = np.zeros((len(self.cases), 8, len(chars), h * w), bool)
        for c, case in enumerate(self.cases):
            data = self._file_bytes(case)
            buf = np.zeros(164 * size, np.uint8)
            buf[:min(len(data), len(buf))] = data[:len(buf)]
            raw = buf.reshape(164, size)[chars]
            for scan in range(scans_of(w)):
                pics = decode(raw, w, h, scan)
                for negative in (0, 1):
                    p = ~pics if negative else pics
                    out[c, 2 * scan + negative] = align(p).reshape(len(chars), -1)
        return out


def from_vertical1(data, w, h):
    """Pictures (n, h, w) from Vertical1 bytes (n, w * h / 8)."""
    bits = np.unpackbits(data.reshape(len(data), h // 8, w, 1), axis=3, bitorder="little")
    return bits.transpose(0, 1, 3, 2).reshape(len(data), h, w).astype(bool)


def to_scan(picture, scan):
    h, w = picture.shape
    if scan < 2:
        bands = picture.reshape(h // 8, 8, w).transpose(0, 2, 1)
        return np.packbits(bands, axis=2, bitorder="little" if scan == 0 else "big").reshape(-1)
    return np.packbits(picture.reshape(h, w // 8, 8), axis=2,
                       bitorder="big" if scan == 2 else "little").reshape(-1)


def decode(raw, w, h, scan):
    n = len(raw)
    if scan < 2:
        bits = np.unpackbits(raw.reshape(n, h // 8, w, 1), axis=3,
                             bitorder="little" if scan == 0 else "big")
        return bits.transpose(0, 1, 3, 2).reshape(n, h, w).astype(bool)
    bits = np.unpackbits(raw.reshape(n, h, w // 8, 1), axis=3,
                         bitorder="big" if scan == 2 else "little")
    return bits.reshape(n, h, w).astype(bool)


def align(pics):
    """Each picture moved down and left until its ink touches the last row and column 0."""
    n, h, w = pics.shape
    rows = pics.any(axis=2)
    cols = pics.any(axis=1)
    has = rows.any(axis=1)
    down = np.where(has, h - 1 - (h - 1 - np.argmax(rows[:, ::-1], axis=1)), 0)
    left = np.where(has, np.argmax(cols, axis=1), 0)
    y = np.arange(h)[None, :, None] - down[:, None, None]
    x = np.arange(w)[None, None, :] + left[:, None, None]
    ok = (y >= 0) & (x < w)
    out = pics[np.arange(n)[:, None, None], np.clip(y, 0, h - 1), np.clip(x, 0, w - 1)]
    return out & ok


def glyph_scores(test, models, w, h):
    """float32 scores (..., K) of test glyphs (..., n) against model glyphs (K, n)."""
    return score_of_differences(w, h)[glyph_differences(test, models, w, h)]


def glyph_differences(test, models, w, h):
    """int16 counts of differing cells (..., K) of test glyphs (..., n) against
    model glyphs (K, n); an empty or full test glyph against a model with ink
    counts as every cell differing, which scores 0 as the recogniser has it."""
    n = w * h
    t = test.reshape(-1, n).astype(np.float32)
    mdl = models.reshape(-1, n).astype(np.float32)
    tink = t.sum(axis=1)[:, None]
    mink = mdl.sum(axis=1)[None, :]
    hamming = (tink + mink - 2 * (t @ mdl.T)).astype(np.int16)
    empty_or_full = ((tink == 0) | (tink == n)) & (mink > 0)
    hamming = np.where(empty_or_full, np.int16(n), hamming)
    return hamming.reshape(test.shape[:-1] + (len(mdl),))


def score_of_differences(w, h):
    """The score of each count of differing cells 0..w * h, as the recogniser scores it:
    3p - 2 for a share p of agreeing cells, in single precision, never below 0."""
    n = w * h
    d = np.arange(n + 1)
    return np.maximum((((n - 3 * d).astype(np.float64) / h) / w).astype(np.float32), np.float32(0))


def group_score(s):
    """Group products of slot scores s (..., 4) as the recogniser computes them."""
    s = -np.sort(-s, axis=-1)
    p = (s[..., 0] * s[..., 1]).astype(np.float32)
    three = s[..., 1] <= SECOND
    four = three & (s[..., 2] <= THIRD)
    p = np.where(three, (p * s[..., 2]).astype(np.float32), p)
    p = np.where(four, (p * s[..., 3]).astype(np.float32), p)
    return p


def verdict(groups):
    """Character-set verdicts of group scores (..., 5): 0 none, 1 full, 2 Cyrillic only, 3 incomplete."""
    flags = groups > THRESHOLD
    v = np.where(flags[..., 0] | flags[..., 1] | flags[..., 2], 1, 0)
    v = np.where((v == 0) & flags[..., 3], 2, v)
    return np.where(flags[..., 4], 3, v)


def hypothesis_mask(m):
    mask = np.zeros(8, bool)
    mask[:2 * scans_of(FORMATS[m][0])] = True
    return mask


CHAR_INDEX = [sorted(set(SLOT_CHARS)).index(c) for c in SLOT_CHARS]


def read_model(path, m):
    w, h = FORMATS[m]
    with open(path) as f:
        values = [int(v) for v in f.read().replace("\r\n", ",").replace("\n", ",").split(",") if v]
    data = np.zeros(64 * w * h // 8, np.uint8)
    data[:len(values)] = values[:len(data)]
    return from_vertical1(data.reshape(64, -1), w, h).reshape(64, -1)


def slot_scores(corpus, m, models):
    """Best-variant scores (cases, 8, 20) of model number m, models (64, n)."""
    w, h = FORMATS[m]
    test = corpus.test[m]
    out = np.zeros(test.shape[:2] + (20,), np.float32)
    for s in range(20):
        r = SLOT_REFS[s]
        sc = glyph_scores(test[:, :, CHAR_INDEX[s]], models[[r, r + 16, r + 32, r + 48]], w, h)
        out[:, :, s] = sc.max(axis=-1)
    out[:, ~hypothesis_mask(m)] = 0
    return out


def groups_of(slots):
    return np.stack([group_score(slots[..., list(g)]) for g in GROUP_SLOTS], axis=-1)


def flags_of(groups):
    return groups > THRESHOLD


def choice(groups):
    """groups (cases, 6, 8, 5) -> the winner's best group score, format, hypothesis and
    group scores: the first highest by format, then hypothesis."""
    flat = groups.max(axis=-1).reshape(len(groups), -1)
    win = np.argmax(flat, axis=1)
    wm, wh = win // 8, win % 8
    return flat[np.arange(len(flat)), win], wm, wh, groups[np.arange(len(flat)), wm, wh]


def outcome(corpus, groups):
    """groups (cases, 6, 8, 5) -> (layout right, winner format, winner hypothesis,
    tie with the truth, report right). The layout is format, scan, polarity and
    verdict; the report is the layout with all five group flags."""
    best = groups.max(axis=-1)
    total, wm, wh, winner = choice(groups)
    v = verdict(winner)
    ok = (total > 0) & (wm == corpus.true_format) & (wh == corpus.true_hyp) & (v == corpus.true_verdict)
    report = ok & (flags_of(winner) == corpus.true_flags).all(axis=-1)
    truth = best[np.arange(len(best)), corpus.true_format, corpus.true_hyp]
    tie = (~ok) & (total > 0) & (truth == total)
    return ok, wm, wh, tie, report


def evaluate(corpus, models):
    groups = np.stack([groups_of(slot_scores(corpus, m, models[m])) for m in range(6)], axis=1)
    return outcome(corpus, groups)
