#pragma once

#include "analysis/MachineTheory.h"

#include <nlohmann/json.hpp>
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

/// The header row of the table: "項目", then "設定1" … for each entry of `levels`.
TheoryRow theoryHeader(const std::vector<MachineTheory>& levels);

/// The theory of one level as a JSON object (numbers unrounded; one-in values in games,
/// shares as fractions, `payout_rate` in percent).
nlohmann::ordered_json theoryJson(const MachineTheory& theory);

} // namespace zenoku::analysis
