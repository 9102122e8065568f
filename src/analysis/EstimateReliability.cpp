/*
 * Reads the stored reliability tables. measuredAccuracy picks the table of the estimate's mode
 * whose day length is nearest the games played, then reads the bin of the estimate's top
 * posterior. reliabilityHint turns that accuracy into user text, or into the unknown text when the
 * result is negative.
 */
#include "analysis/EstimateReliability.h"

#include "texts/Messages.h"

#include <algorithm>
#include <cmath>

namespace zenoku::analysis {

namespace {

// Measured with estimate-check --days 20000 --seed 1 (uniform prior); see docs/estimation.md.
#include "analysis/EstimateReliabilityTable.inc"

} // namespace

std::span<const StoredReliability> storedReliability() {
    return kStoredReliability;
}

double measuredAccuracy(const SettingEstimate& e, EstimateMode mode, std::int32_t games,
                        std::int32_t* tablePlays) {
    const StoredReliability* nearest = nullptr;
    double distance = 0;
    for (const StoredReliability& t : kStoredReliability) {
        if (t.mode != mode) continue;
        // The distance is |ln(games / plays)|, so 4000 and 16000 games are equally far from an
        // 8000-game table; games below 1 count as 1.
        const double d = std::abs(std::log(static_cast<double>(std::max(games, 1)) / t.plays));
        if (!nearest || d < distance) {
            nearest = &t;
            distance = d;
        }
    }
    if (!nearest) return -1;
    const double top = *std::max_element(e.posterior.begin(), e.posterior.end());
    const auto bin = std::min<std::size_t>(static_cast<std::size_t>(top * kReliabilityBins),
                                           kReliabilityBins - 1);
    // tablePlays is set before the day check, so it names the table even when -1 is returned.
    if (tablePlays) *tablePlays = nearest->plays;
    // Too few days in the bin say little.
    if (nearest->days[bin] < 50) return -1;
    return nearest->accuracy[bin];
}

std::string reliabilityHint(const SettingEstimate& e, EstimateMode mode, std::int32_t games) {
    std::int32_t plays = 0;
    const double accuracy = measuredAccuracy(e, mode, games, &plays);
    if (accuracy < 0) return std::string(texts::kReliabilityUnknown);
    return texts::reliabilityText(accuracy, plays);
}

} // namespace zenoku::analysis
