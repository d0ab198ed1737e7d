#!/usr/bin/env python3
"""The figure that predicts unseen tables: the tuner run once per repository
of the firmware tables with that repository left out (its tables unseen and
its glyphs out of the pool), the models drawn from that run, and the left-out
tables measured as they ship and in every layout.

Usage: leave_one_out.py DEVELOPMENT_CORPUS_FOLDER MODEL_FOLDER ROUNDS WORK_FOLDER
The tuner's settings (TUNE_SAMPLE, TUNE_FIRMWARE_WEIGHT, TUNE_POOLS, ...) pass
through; LOO_PARALLEL (4) runs go at once. Each run's table, models and log
stay in WORK_FOLDER; a repository already measured there is not run again."""

import concurrent.futures
import json
import os
import subprocess
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import firmware as fw  # noqa: E402
import measure_models as mm  # noqa: E402
import recognition as r  # noqa: E402


def measure(repository, models, tables):
    """Layout and report right of the repository's tables: (as shipped, every layout)."""
    corpus = r.Corpus(tables=[t for t in tables if t.repository == repository])
    groups = np.stack([r.groups_of(r.slot_scores(corpus, m, models[m])) for m in range(6)], axis=1)
    ok, _, _, _, right = r.outcome(corpus, groups)
    s = corpus.shipped
    return {"files": int(s.sum()), "layout": int(ok[s].sum()), "report": int(right[s].sum()),
            "cases": len(ok), "layout_all": int(ok.sum()), "report_all": int(right.sum())}


def run(repository, args):
    dev, models, rounds, work = args
    slug = repository.replace("/", "_")
    done = os.path.join(work, slug + ".json")
    if os.path.exists(done):
        with open(done) as f:
            return json.load(f)
    table = os.path.join(work, slug + "_chosen.py")
    folder = os.path.join(work, slug + "_models")
    env = dict(os.environ, TUNE_LEAVE_OUT=repository, TUNE_OUT=table)
    with open(os.path.join(work, slug + ".log"), "w") as log:
        subprocess.run([sys.executable, os.path.join(HERE, "tune_models.py"), dev, models, rounds],
                       env=env, stdout=log, stderr=subprocess.STDOUT, check=True)
        subprocess.run([sys.executable, os.path.join(HERE, "make_models.py"), folder, "--table", table],
                       stdout=log, stderr=subprocess.STDOUT, check=True)
    result = measure(repository, mm.models_under(folder), fw.tables(fw.default_folder()))
    result["repository"] = repository
    with open(done, "w") as f:
        json.dump(result, f)
    return result


def main():
    dev, models, rounds, work = sys.argv[1:5]
    os.makedirs(work, exist_ok=True)
    repositories = sorted({t.repository for t in fw.tables(fw.default_folder())})
    with concurrent.futures.ThreadPoolExecutor(int(os.environ.get("LOO_PARALLEL", "4"))) as pool:
        results = list(pool.map(lambda repo: run(repo, (dev, models, rounds, work)), repositories))
    total = {k: sum(x[k] for x in results) for k in ("files", "layout", "report", "cases", "layout_all",
                                                     "report_all")}
    for x in results:
        print(f"{x['repository']:32} layout {x['layout']}/{x['files']} report {x['report']}/{x['files']}"
              f"  every layout {x['layout_all']}/{x['cases']} {x['report_all']}/{x['cases']}")
    print(f"left out in turn: layout {total['layout']} of {total['files']}"
          f" ({100 * total['layout'] / total['files']:.1f} %), report {total['report']}"
          f" ({100 * total['report'] / total['files']:.1f} %); every layout"
          f" {100 * total['layout_all'] / total['cases']:.1f} % / {100 * total['report_all'] / total['cases']:.1f} %")


if __name__ == "__main__":
    main()
