#include "analysis/RunObservation.h"

#include "machine/Outcome.h"

namespace zenoku::analysis {

RunObservation observeRun(const PlayHistory& history, const RunStatistics& statistics,
                          std::vector<BonusRecord> bonuses) {
    RunObservation o;
    o.statistics = statistics;
    o.bonuses = std::move(bonuses);
    o.hall = hallEvidenceOf(history);
    o.evidence = collectHistoryEvidence(history);

    std::int64_t normal = 0, stock = 0, afterFirst = 0, free = 0;
    bool previousReplay = false, first = true;
    for (const PlayRecord& r : history) {
        if (r.isNormalGame()) {
            ++normal;
            stock += r.BigStock + r.RegStock;
            if (!first) {
                ++afterFirst;
                free += previousReplay ? 1 : 0;
            }
            first = false;
        }
        previousReplay = r.Outcome == OutcomeCode::Replay;
    }
    o.stockMean = normal > 0 ? static_cast<double>(stock) / static_cast<double>(normal) : 0.0;
    o.noBetRate =
        afterFirst > 0 ? static_cast<double>(free) / static_cast<double>(afterFirst) : 0.0;
    return o;
}

} // namespace zenoku::analysis
