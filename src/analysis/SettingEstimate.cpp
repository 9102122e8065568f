/*
 * Turns a per-level log-likelihood and a prior into a posterior over the six levels that sums to
 * 1, with its most probable level and the chances of level 4 or more and 5 or more. When no level
 * of positive prior weight gives a usable likelihood, the prior itself is returned and the
 * estimate is marked inconsistent. modeName gives each estimate mode its short text.
 */
#include "analysis/SettingEstimate.h"

#include <cmath>
#include <limits>

namespace zenoku::analysis {

std::string_view modeName(EstimateMode mode) {
    switch (mode) {
    case EstimateMode::Hall:
        return "hall";
    case EstimateMode::Gaps:
        return "gaps";
    case EstimateMode::History:
        break;
    }
    return "history";
}

SettingEstimate combine(const SettingPrior& prior, const LevelLogLikelihood& logLikelihood) {
    SettingEstimate e;
    // Only levels of positive prior weight can set the maximum; a NaN likelihood compares false,
    // so it never becomes top.
    double top = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < kLevelCount; ++i)
        if (prior.weights[i] > 0 && logLikelihood[i] > top) top = logLikelihood[i];

    double total = 0;
    if (std::isfinite(top)) {
        // Scaled by the largest likelihood, so the exponentials neither overflow nor all vanish.
        for (std::size_t i = 0; i < kLevelCount; ++i) {
            e.posterior[i] = prior.weights[i] > 0 && !std::isnan(logLikelihood[i])
                                 ? prior.weights[i] * std::exp(logLikelihood[i] - top)
                                 : 0.0;
            total += e.posterior[i];
        }
    }
    // Reached when top is not finite (every weighted level at -infinity, or one at +infinity) or
    // every term came out 0; the prior then stands.
    if (!(total > 0) || !std::isfinite(total)) {
        e.posterior = prior.weights;
        e.consistent = false;
    }
    double sum = 0;
    for (double p : e.posterior)
        sum += p;
    for (double& p : e.posterior)
        p /= sum;

    std::size_t best = 0;
    // A strict > keeps the lower level on a tie, e.g. equal posteriors at levels 2 and 5 give
    // bestLevel 2.
    for (std::size_t i = 1; i < kLevelCount; ++i)
        if (e.posterior[i] > e.posterior[best]) best = i;
    e.bestLevel = static_cast<std::int32_t>(best) + 1;
    e.pLevel5OrMore = e.posterior[4] + e.posterior[5];
    e.pLevel4OrMore = e.posterior[3] + e.pLevel5OrMore;
    return e;
}

} // namespace zenoku::analysis
