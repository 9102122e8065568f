#!/usr/bin/env python3
"""Prints the calibration tables of docs/estimation.md (Markdown) from the estimate-check JSON
in docs/estimation/: the scores of every mode and of the baseline at each day length with
20,000 days, then the reliability table of each."""
import glob
import json
import os
import sys

folder = sys.argv[1] if len(sys.argv) > 1 else "docs/estimation"
runs = {}
for path in glob.glob(os.path.join(folder, "check-*.json")):
    with open(path, encoding="utf-8") as f:
        r = json.load(f)
    if r["days"] == 20000 and r.get("start", "fresh") == "fresh":
        runs[(r["mode"], r["plays"])] = r

modes = ["hall", "gaps", "history"]
plays = sorted({p for _, p in runs})
print("| games | estimate | log-loss | Brier | top level right | P(≥5) judged right | ECE |")
print("|---:|---|---:|---:|---:|---:|---:|")
for p in plays:
    base = None
    for m in modes:
        r = runs.get((m, p))
        if not r:
            continue
        s = r["model"]
        base = base or r["baseline"]
        print("| %d | %s | %.4f | %.4f | %.4f | %.4f | %.4f |" % (
            p, m, s["log_loss"], s["brier"], s["top_accuracy"], s["level_5_accuracy"], s["ece"]))
    if base:
        print("| %d | binomial baseline | %.4f | %.4f | %.4f | %.4f | %.4f |" % (
            p, base["log_loss"], base["brier"], base["top_accuracy"],
            base["level_5_accuracy"], base["ece"]))

for p in plays:
    print()
    print("Reliability at %d games (days / mean top posterior / share right):" % p)
    print()
    heads = [m for m in modes if (m, p) in runs] + ["baseline"]
    print("| top posterior | " + " | ".join(heads) + " |")
    print("|---|" + "---:|" * len(heads))
    for b in range(10):
        cells = []
        for h in heads:
            r = runs[("hall", p)]["baseline"] if h == "baseline" else runs[(h, p)]["model"]
            x = r["reliability"][b]
            cells.append("%d / %.3f / %.3f" % (x["days"], x["predicted"], x["observed"])
                         if x["days"] else "–")
        print("| %.1f–%.1f | " % (b / 10, (b + 1) / 10) + " | ".join(cells) + " |")
