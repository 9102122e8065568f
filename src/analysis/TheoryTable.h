#pragma once

#include "analysis/MachineTheory.h"
#include "analysis/RunObservation.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zenoku::analysis {

/// One row of the theory table: its label as a player reads it and one cell per level.
struct TheoryRow {
    std::string label;
    std::vector<std::string> cells;
};

/// The theory of each level as a table, one column per entry of `levels` (in that order):
/// the flag and role probabilities as one-in values, 機械割, the bonuses, the released
/// bonuses, the trigger shares, the games between bonuses, the stock and how the long run
/// was truncated.
std::vector<TheoryRow> theoryRows(const std::vector<MachineTheory>& levels);

/// What a run shows for one row of the table, set against one level.
struct RunCell {
    /// The run's figure, written as the level cells write theirs; empty where a run shows
    /// nothing of the row, "-" where it could but this run has no case of it.
    std::string text;
    /// How many standard errors the figure lies from the level's value, where the figure
    /// counts independent trials (flags, roles, released bonuses, triggers, a BIG's net).
    std::optional<double> z;
};

/// The column of a run beside the table, one cell per row of theoryRows in the same order,
/// its z-scores against `compared`.
std::vector<RunCell> runCells(const RunObservation& run, const MachineTheory& compared);

/// A run's cell as one text: the figure, then its z-score as " (z=+1.23)" when it has one.
std::string runCellText(const RunCell& cell);

/// The header row of the table: "項目", then "設定1" … for each entry of `levels`.
TheoryRow theoryHeader(const std::vector<MachineTheory>& levels);

/// The theory of one level as a JSON object (numbers unrounded; one-in values in games,
/// shares as fractions, `payout_rate` in percent).
nlohmann::ordered_json theoryJson(const MachineTheory& theory);
/// The theory of several levels as a JSON array of those objects, in the order given.
nlohmann::ordered_json theoryJson(const std::vector<MachineTheory>& levels);

} // namespace zenoku::analysis
