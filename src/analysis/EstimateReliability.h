#pragma once

#include "analysis/EstimateCalibration.h"
#include "analysis/SettingEstimate.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace zenoku::analysis {

/// One reliability table measured by estimate-check (20,000 days, uniform prior): per bin of
/// the most probable level's posterior, the days and the share on which it was right.
struct StoredReliability {
    EstimateMode mode;
    std::int32_t plays;
    std::array<std::int32_t, kReliabilityBins> days;
    std::array<double, kReliabilityBins> accuracy;
};

/// The tables the program ships with.
std::span<const StoredReliability> storedReliability();

/// How often an estimate as sharp as `estimate` was right: the stored table of `mode` whose
/// day length is nearest `games` (on a log scale), at the bin of the estimate's top posterior.
/// Negative when no table has days in that bin.
double measuredAccuracy(const SettingEstimate& estimate, EstimateMode mode, std::int32_t games,
                        std::int32_t* tablePlays = nullptr);

/// The same in plain words, for the user.
std::string reliabilityHint(const SettingEstimate& estimate, EstimateMode mode, std::int32_t games);

} // namespace zenoku::analysis
