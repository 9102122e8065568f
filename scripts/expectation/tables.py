#!/usr/bin/env python3
"""Writes the level tables of docs/expectation.md from the command line's JSON, between the
lines "<!-- level tables -->" and "<!-- /level tables -->" of that file:

  one table per level, a row every 50 games up to G = 2000: the expected gain of playing to
  the next bonus in medals, in yen at 等価, at 5.6 medals per 100 yen from medals in hand and
  with cash (medals bought at 20 yen in lots of 50, played: its standard error beside it), and
  the best quit-after X with its gain.

Usage: tables.py EVEN_JSON CASH_JSON DOC, the JSON files written by
`zenoku-sim-cli zones --level all --format json` (at 等価) and
`zenoku-sim-cli zones --level all --exchange 5.6 --format json` (cash, no medals in hand).
"""
import json
import sys

BEGIN = "<!-- level tables -->"
END = "<!-- /level tables -->"
STEP = 50
LAST = 2000


def level_tables(even, cash):
    """The markdown of every level's table, levels in order."""
    cash_by_level = {t["level"]: t for t in cash}
    rate = float(cash[0]["exchange"])
    out = []
    for table in sorted(even, key=lambda t: t["level"]):
        level = table["level"]
        cash_rows = cash_by_level[level]["rows"]
        out.append(f"### 設定{level} ({table['start']})\n")
        out.append(f"| G | 期待値 X=0 (枚) | 等価 (円) | {rate:g}枚 持ちメダル (円) "
                   f"| {rate:g}枚 現金 (円) | best X | 期待値 best X (枚) |")
        out.append("|---:|---:|---:|---:|---:|---:|---:|")
        for row in table["rows"]:
            g = row["since"]
            if g % STEP or g > LAST:
                continue
            c = cash_rows[g]
            out.append(f"| {g} | {row['ev_medals']:.1f} | {row['ev_yen']:.0f} "
                       f"| {row['ev_medals'] * 100 / rate:.0f} "
                       f"| {c['ev_yen']:.0f} ±{c['ev_yen_se']:.0f} "
                       f"| {row['best_quit_after']} | {row['ev_medals_best']:.1f} |")
        out.append("")
    return "\n".join(out)


def replace_between(text, body):
    start = text.index(BEGIN) + len(BEGIN)
    end = text.index(END)
    return text[:start] + "\n" + body + text[end:]


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        even = json.load(f)
    with open(argv[2], encoding="utf-8") as f:
        cash = json.load(f)
    with open(argv[3], encoding="utf-8") as f:
        doc = f.read()
    with open(argv[3], "w", encoding="utf-8") as f:
        f.write(replace_between(doc, level_tables(even, cash)))


if __name__ == "__main__":
    main(sys.argv)
