#pragma once

#include "analysis/HallEvidence.h"
#include "analysis/HistoryEvidence.h"
#include "analysis/ReleaseCountLaw.h"
#include "analysis/SettingEstimate.h"
#include "analysis/SettingPrior.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zenoku::analysis {

/// A setting estimate with everything that describes it: what it was made from and how far
/// it can be trusted. The command line prints it; the window draws it.
struct EstimateReport {
    SettingEstimate estimate;
    EstimateMode mode = EstimateMode::Hall;
    SettingPrior prior;
    /// The normal games and the released bonuses the estimate saw (its gaps in gaps mode).
    HallEvidence hall;
    /// How the machine started; history mode reads the start from the history itself.
    MachineStart start = MachineStart::Fresh;
    /// The plain-words reliability hint (see reliabilityHint).
    std::string reliability;
};

/// The estimate from what a hall shows: the counts, and the bonus list when `hall.gapsKnown`.
/// The evidence must pass checkHallEvidence.
EstimateReport estimateFromHall(const HallEvidence& hall, MachineStart start,
                                const SettingPrior& prior);

/// The estimate from everything a play history shows; `hall` is what the same history shows
/// a hall (its counts, for the report).
EstimateReport estimateFromHistory(const HistoryEvidence& evidence, const HallEvidence& hall,
                                   const SettingPrior& prior);

/// The report as JSON, keys in a fixed order: `posterior`, `best_level`, `p_level_5_or_more`,
/// `p_level_4_or_more`, `mode`, `prior` (`name`, `weights`), `games`, `big`, `reg`, `start`
/// (not in history mode), `consistent`, `reliability`.
nlohmann::ordered_json estimateJson(const EstimateReport& report);

/// The report as text: a line naming the evidence and the prior, one line per level with its
/// posterior in percent, the best level with P(level >= 5) and P(level >= 4), a line when the
/// evidence contradicts the prior, and the reliability hint; every line ends in a line feed.
std::string estimateText(const EstimateReport& report);

} // namespace zenoku::analysis
