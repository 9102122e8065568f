#!/usr/bin/env python3
"""Draws the two charts of docs/expectation.md from the command line's JSON:

  expectation-ev.png    the expected yen of sitting down at a machine whose counter shows G,
                        against G, one colour per level: playing to the next bonus (solid)
                        and by the best quit-after X for that G (dashed), at 等価; a dot marks
                        the G from which playing to the bonus pays (target_from).
  expectation-quit.png  the expected gain of quit-after X right after a bonus, against X, one
                        line per level, the best X marked.

Usage: charts.py ZONES_JSON QUIT_CURVE_JSON OUT_FOLDER, the JSON files written by
`zenoku-sim-cli zones --level all --format json` and
`zenoku-sim-cli quit-curve --level all --format json` (at the default exchange rate, 5).
"""
import json
import sys

YEN_PER_MEDAL = 20  # at 等価, 5 medals per 100 yen, a medal is worth what it costs
EQUAL_RATE = 5.0


def check_rate(tables, what):
    """The charts are drawn at 等価: medals and yen then differ by a factor only."""
    for t in tables:
        if abs(float(t["exchange"]) - EQUAL_RATE) > 1e-9:
            sys.exit(f"{what}: the charts are drawn at 等価; run the command with --exchange 5, "
                     f"not {t['exchange']}")


def ev_series(zones):
    """Per level, in level order: (level, G, yen to the bonus, yen at the best X, target G)."""
    series = []
    for table in sorted(zones, key=lambda t: t["level"]):
        rows = table["rows"]
        series.append((
            table["level"],
            [r["since"] for r in rows],
            [r["ev_medals"] * YEN_PER_MEDAL for r in rows],
            [r["ev_medals_best"] * YEN_PER_MEDAL for r in rows],
            table.get("target_from"),
        ))
    return series


def quit_series(curves):
    """Per level, in level order: (level, X, expected medals, best X)."""
    series = []
    for curve in sorted(curves, key=lambda c: c["level"]):
        points = sorted(curve["points"], key=lambda p: p["quit_after"])
        series.append((
            curve["level"],
            [p["quit_after"] for p in points],
            [p["ev_medals"] for p in points],
            curve.get("best_quit_after"),
        ))
    return series


def draw(zones, curves, folder):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    colours = plt.get_cmap("viridis")
    colour = lambda level: colours((level - 1) / 5)  # noqa: E731

    fig, ax = plt.subplots(figsize=(10, 5))
    for level, since, to_bonus, best, target in ev_series(zones):
        ax.plot(since, to_bonus, color=colour(level), linewidth=1.2,
                label=f"level {level}: to the bonus")
        ax.plot(since, best, color=colour(level), linewidth=1.0, linestyle="--",
                label=f"level {level}: best quit-after X")
        if target is not None and target in since:
            ax.plot([target], [to_bonus[since.index(target)]], "o", color=colour(level))
    ax.axhline(0, color="black", linewidth=0.6)
    ax.set_xlabel("G: normal games since the last bonus shown by the counter")
    ax.set_ylabel("expected yen at 5 medals/100 yen (20 yen a medal)")
    ax.set_title("Expected yen of sitting down at G (dots: from here playing to the bonus pays)")
    ax.grid(True, alpha=0.3)
    ax.legend(fontsize=7, ncol=2, loc="lower right")
    fig.tight_layout()
    ev_path = f"{folder}/expectation-ev.png"
    fig.savefig(ev_path, dpi=110)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(10, 5))
    for level, quit_after, medals, best in quit_series(curves):
        ax.plot(quit_after, medals, color=colour(level), label=f"level {level}")
        if best is not None and best in quit_after:
            ax.plot([best], [medals[quit_after.index(best)]], "o", color=colour(level))
    ax.axhline(0, color="black", linewidth=0.6)
    ax.set_xlabel("X: quit after X normal games without a release")
    ax.set_ylabel("expected gain in medals")
    yen = ax.secondary_yaxis("right", functions=(lambda m: m * YEN_PER_MEDAL,
                                                 lambda y: y / YEN_PER_MEDAL))
    yen.set_ylabel("yen at 5 medals/100 yen")
    ax.set_title("When to quit: sitting down right after a bonus (dots: the best X)")
    ax.grid(True, alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    quit_path = f"{folder}/expectation-quit.png"
    fig.savefig(quit_path, dpi=110)
    plt.close(fig)
    return ev_path, quit_path


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        zones = json.load(f)
    with open(argv[2], encoding="utf-8") as f:
        curves = json.load(f)
    check_rate(zones, argv[1])
    check_rate(curves, argv[2])
    for path in draw(zones, curves, argv[3]):
        print("wrote", path)


if __name__ == "__main__":
    main(sys.argv)
