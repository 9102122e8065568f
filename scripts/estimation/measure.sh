#!/bin/bash
# Measures the calibration of 設定判別 with estimate-check and keeps the JSON of every run in
# docs/estimation/: the tables of docs/estimation.md (20,000 days at 2000, 4000 and 8000
# games, each mode) and the points of the "games needed" chart (fewer days, more lengths).
#   scripts/estimation/measure.sh [path/to/zenoku-sim-cli]
set -euo pipefail
cli=${1:-build/src/cli/zenoku-sim-cli}
out=docs/estimation
mkdir -p "$out"
for plays in 2000 4000 8000; do
    for mode in hall gaps history; do
        "$cli" estimate-check --plays "$plays" --days 20000 --mode "$mode" --seed 1 \
            --format json > "$out/check-$mode-$plays.json"
        echo "$mode $plays done"
    done
done
for plays in 500 1000 3000 6000 10000 12000; do
    for mode in hall gaps history; do
        "$cli" estimate-check --plays "$plays" --days 5000 --mode "$mode" --seed 2 \
            --format json > "$out/check-$mode-$plays.json"
        echo "$mode $plays done"
    done
done
# Days on a machine that has played for long (estimate --running), kept apart.
for mode in hall gaps history; do
    "$cli" estimate-check --plays 8000 --days 4000 --mode "$mode" --running --seed 3 \
        --format json > "$out/running-$mode-8000.json"
    echo "$mode running done"
done
