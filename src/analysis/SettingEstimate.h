#pragma once

#include "analysis/SettingPrior.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zenoku::analysis {

/// Log-likelihood of what was seen, per level (index level - 1), up to one constant shared
/// by all levels. -infinity where a level cannot produce it.
using LevelLogLikelihood = std::array<double, kLevelCount>;

/// Which evidence an estimate used.
enum class EstimateMode {
    Hall,    ///< released bonus counts
    Gaps,    ///< released bonus counts and the bonus list: the games before each bonus
    History, ///< a whole play history: the flags drawn, the countdowns, the small roles
};
std::string_view modeName(EstimateMode mode);

/// The answer to "which setting is this machine?".
struct SettingEstimate {
    /// Posterior probability of each level, index level - 1; sums to 1.
    std::array<double, kLevelCount> posterior{};
    /// The most probable level 1..6 (the lower one on a tie).
    std::int32_t bestLevel = 1;
    double pLevel5OrMore = 0;
    double pLevel4OrMore = 0;
    /// False when no level of positive prior weight can produce the evidence; the posterior
    /// is then the prior.
    bool consistent = true;
};

/// Bayes' rule: the prior times the likelihood, normalised. Evidence that no level of
/// positive prior weight can produce leaves the prior and marks the estimate inconsistent.
SettingEstimate combine(const SettingPrior& prior, const LevelLogLikelihood& logLikelihood);

} // namespace zenoku::analysis
