#!/usr/bin/env python3
"""Draws docs/estimation-games-needed.png from the JSON that
`zenoku-sim-cli estimate-check --format json` wrote into docs/estimation/
(scripts/estimation/measure.sh): the share of days whose most probable level was the true
one, and the share on which "P(level >= 5) > 1/2" was right, against the normal games played,
for each mode and the count-only binomial baseline."""
import glob
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

folder = sys.argv[1] if len(sys.argv) > 1 else "docs/estimation"
target = sys.argv[2] if len(sys.argv) > 2 else "docs/estimation-games-needed.png"

runs = {}
for path in glob.glob(os.path.join(folder, "check-*.json")):
    with open(path, encoding="utf-8") as f:
        r = json.load(f)
    runs[(r["mode"], r["plays"])] = r

modes = [("history", "history mode"), ("gaps", "hall + bonus list"), ("hall", "hall counts")]
fig, axes = plt.subplots(1, 2, figsize=(11, 4.2))
for ax, key, title in [
    (axes[0], "top_accuracy", "most probable level is the true one"),
    (axes[1], "level_5_accuracy", "P(level >= 5) > 1/2 judged right"),
]:
    for mode, label in modes:
        points = sorted((p, r["model"][key]) for (m, p), r in runs.items() if m == mode)
        if points:
            ax.plot(*zip(*points), marker="o", label=label)
    baseline = sorted((p, r["baseline"][key]) for (m, p), r in runs.items() if m == "hall")
    if baseline:
        ax.plot(*zip(*baseline), marker="s", linestyle="--", color="grey",
                label="binomial baseline")
    ax.set_title(title)
    ax.set_xlabel("normal games played")
    ax.set_ylabel("share of simulated days")
    ax.grid(True, alpha=0.3)
    ax.set_ylim(0, 1)
axes[0].axhline(1 / 6, color="black", linewidth=0.6, linestyle=":")
axes[0].legend(loc="upper left")
fig.suptitle("Games needed: uniform prior, fresh machine, estimate-check")
fig.tight_layout()
fig.savefig(target, dpi=110)
print("wrote", target)
