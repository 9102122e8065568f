#include "analysis/RunObservation.h"

#include "machine/Outcome.h"

namespace zenoku::analysis {

std::int64_t drawnRoleGames(const HistoryEvidence& e) {
    std::int64_t n = 0;
    for (std::int64_t count : e.roles)
        n += count;
    return n;
}

RunObservation observeRun(const PlayHistory& history, const RunStatistics& statistics,
                          std::vector<BonusRecord> bonuses) {
    RunObservation o;
    o.statistics = statistics;
    o.bonuses = std::move(bonuses);

    // One walk: the run shown can hold hundreds of millions of records, read on the window's
    // thread. What a hall sees of it the statistics and bonuses already count (BIG and REG
    // are its normal games released with outcome 8 and 9, the gaps the releases' SinceBonus);
    // the normal games are counted here as records, as a hall counts them, not taken from
    // the last TotalPlays a damaged file may get wrong.
    HistoryEvidenceCollector evidence;
    std::int64_t normal = 0, stock = 0, afterFirst = 0, free = 0;
    bool previousReplay = false, first = true;
    for (const PlayRecord& r : history) {
        evidence.add(r);
        if (r.isNormalGame()) {
            ++normal;
            stock += r.BigStock + r.RegStock;
            if (!first) {
                ++afterFirst;
                free += previousReplay ? 1 : 0;
            }
            first = false;
        }
        previousReplay = r.is(OutcomeCode::Replay);
    }
    o.evidence = evidence.finish();

    o.hall.games = static_cast<std::int32_t>(normal);
    o.hall.big = statistics.bigCount;
    o.hall.reg = statistics.regCount;
    o.hall.gaps.reserve(o.bonuses.size());
    for (const BonusRecord& b : o.bonuses)
        o.hall.gaps.push_back(b.sinceBonus);
    o.hall.gapsKnown = true;

    o.stockMean = normal > 0 ? static_cast<double>(stock) / static_cast<double>(normal) : 0.0;
    o.noBetRate =
        afterFirst > 0 ? static_cast<double>(free) / static_cast<double>(afterFirst) : 0.0;
    return o;
}

} // namespace zenoku::analysis
