#pragma once

#include "analysis/ReleaseCountLaw.h"
#include "analysis/SettingEstimate.h"
#include "history/PlayHistory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zenoku::analysis {

/// What a player sees of a machine at a hall: the normal games played, the bonuses released,
/// and perhaps the bonus list with the games before each bonus.
struct HallEvidence {
    std::int32_t games = 0; ///< N, normal games played (1 or more)
    std::int32_t big = 0;   ///< B, BIGs released
    std::int32_t reg = 0;   ///< R, REGs released
    /// The normal games before each release (its `SinceBonus`), in order, when the bonus list
    /// is seen; one per release, each 1 or more, summing to at most N.
    std::vector<std::int32_t> gaps;
    bool gapsKnown = false;

    std::int32_t releases() const { return big + reg; }
};

/// Collects the hall evidence of a run record by record.
class HallEvidenceCollector {
public:
    void add(const PlayRecord& record) {
        if (!record.isNormalGame()) return;
        ++m_evidence.games;
        if (!record.isRelease()) return;
        ++(record.is(OutcomeCode::BigRelease) ? m_evidence.big : m_evidence.reg);
        m_evidence.gaps.push_back(record.SinceBonus);
    }
    /// The evidence with the gaps known.
    HallEvidence finish() {
        m_evidence.gapsKnown = true;
        return std::move(m_evidence);
    }

private:
    HallEvidence m_evidence;
};

/// What a hall would show of a history.
HallEvidence hallEvidenceOf(const PlayHistory& history);

/// Why the evidence cannot be, or nothing: N below 1, a negative count, B + R above N, gaps
/// that are not one per release, below 1 or longer than N together.
std::optional<std::string> checkHallEvidence(const HallEvidence& evidence);

/// The log-likelihood of the evidence per level. The kinds of the stocked bonuses are
/// independent draws, released in the order drawn, so
///   P(B, R) = P(K = B + R releases in N games) × Binomial(B; K, pBIG / (pBIG + pREG)).
/// P(K) comes from the release-count tables; with the gaps, the whole bonus list's chance comes
/// from an exact forward pass over the hidden stock (each gap's law given the stock, and the
/// games after the last release, which released nothing).
LevelLogLikelihood hallLogLikelihood(const HallEvidence& evidence, MachineStart start);

/// The count-only baseline of the usual calculators: B ~ Binomial(N, pBIG) and
/// R ~ Binomial(N, pREG), as if every flag were paid at once.
LevelLogLikelihood binomialBaselineLogLikelihood(const HallEvidence& evidence);

} // namespace zenoku::analysis
