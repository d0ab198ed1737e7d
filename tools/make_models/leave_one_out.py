"""The figure that predicts unseen tables: the tuner run once per repository
of the firmware tables with that repository left out (its tables unseen and
its glyphs out of the pool), the models drawn from that run, and the left-out
tables measured as they ship and in every layout.

Usage, from the project's folder: python3 -m tools.make_models.leave_one_out DEVELOPMENT_CORPUS_FOLDER MODEL_FOLDER ROUNDS WORK_FOLDER
The tuner's settings (TUNE_SAMPLE, TUNE_FIRMWARE_WEIGHT, TUNE_POOLS, ...) pass
through; LOO_PARALLEL (4) runs go at once. Each run's table, models and log
stay in WORK_FOLDER; a repository already measured there is not run again."""

import concurrent.futures
import json
import os
import subprocess
import sys

import numpy as np

from tools.make_models import firmware as fw
from tools.make_models import measure_models as mm
from tools.make_models import recognition as r

# The project's folder, where the tuner and the drawing run from as modules of tools.
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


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
    path = os.pathsep.join(p for p in (ROOT, os.environ.get("PYTHONPATH")) if p)
    env = dict(os.environ, PYTHONPATH=path)
    with open(os.path.join(work, slug + ".log"), "w") as log:
        subprocess.run([sys.executable, "-m", "tools.make_models.tune_models", dev, models, rounds],
                       env=dict(env, TUNE_LEAVE_OUT=repository, TUNE_OUT=table), stdout=log,
                       stderr=subprocess.STDOUT, check=True)
        subprocess.run([sys.executable, "-m", "tools.make_models.make_models", folder, "--table", table],
                       env=env, stdout=log, stderr=subprocess.STDOUT, check=True)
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
