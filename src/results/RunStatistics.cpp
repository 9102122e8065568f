#include "results/RunStatistics.h"

#include "machine/Outcome.h"
#include "results/NumberText.h"
#include "texts/RunTexts.h"

namespace zenoku {

bool isShowable(const PlayHistory& history) {
    return !history.empty() && history.back().TotalPlays >= 1;
}

double payoutRateOf(std::int64_t finalMedals, std::int64_t normalGames) {
    return static_cast<double>(finalMedals) /
               (double{kNormalBet} * static_cast<double>(normalGames)) * 100.0 +
           100.0;
}

RunStatistics computeStatistics(const PlayHistory& history) {
    StatisticsCounter counter;
    for (const PlayRecord& r : history)
        counter.add(r);
    return counter.finish(history);
}

RunStatistics StatisticsCounter::finish(const PlayHistory& history) const {
    RunStatistics s = m_s;
    s.entries = history.size();
    if (history.empty()) return s;

    const PlayRecord& last = history.back();
    s.normalGames = last.TotalPlays;
    s.finalMedals = last.Medals;
    s.finalBigStock = last.BigStock;
    s.finalRegStock = last.RegStock;

    // Derived values. The one-in values are whole numbers by integer division.
    const std::int32_t n = s.normalGames;
    if (n >= 1) {
        s.bigOneIn = s.bigCount > 0 ? static_cast<float>(n / s.bigCount) : 0.0f;
        s.regOneIn = s.regCount > 0 ? static_cast<float>(n / s.regCount) : 0.0f;
        s.payoutRate = static_cast<float>(payoutRateOf(s.finalMedals, n));
    }
    // Yen at 20 per medal: up to 42.9 billion either way, so held in 64 bits.
    s.balance = static_cast<std::int64_t>(s.finalMedals) * kYenPerMedal;
    return s;
}

void BonusPairing::pair(const PlayHistory& history, std::size_t i) {
    const PlayRecord& r = history[i];
    // The first normal game after a bonus closes it: the entry before it is the bonus's last
    // game (or the release itself when no bonus game was recorded). It comes before a
    // release on that same game adds the next bonus.
    if (m_pending && r.SinceBonus == 1) {
        BonusRecord& b = m_bonuses.back();
        b.medalsWon = static_cast<std::int64_t>(history[i - 1].Medals) - history[b.entry].Medals +
                      kReleasePay;
        m_pending = false;
    }
    if (r.isRelease()) {
        const OutcomeCode outcome =
            r.is(OutcomeCode::BigRelease) ? OutcomeCode::BigRelease : OutcomeCode::RegRelease;
        m_bonuses.push_back({i, r.TotalPlays, r.SinceBonus, outcome, r.RtTrigger, {}});
        m_pending = true;
    }
}

std::vector<BonusRecord> bonusRecords(const PlayHistory& history) {
    std::vector<BonusRecord> bonuses;
    BonusPairing pairing(bonuses);
    for (std::size_t i = 0; i < history.size(); ++i)
        pairing.add(history, i);
    return bonuses;
}

std::string summaryText(const RunStatistics& s) {
    std::string t;
    t.reserve(200);
    t += texts::kSummaryBigCount;
    t += integerText(s.bigCount);
    t += texts::kSummaryRegCount;
    t += integerText(s.regCount);
    t += texts::kSummaryBigRate;
    t += generalText(s.bigOneIn);
    t += texts::kSummaryRegRate;
    t += generalText(s.regOneIn);
    t += texts::kSummaryPayout;
    t += fixed2Text(s.payoutRate);
    t += texts::kSummaryBigStock;
    t += integerText(s.finalBigStock);
    t += texts::kSummaryRegStock;
    t += integerText(s.finalRegStock);
    t += texts::kSummaryBalance;
    t += integerText(s.balance);
    t += texts::kYenUnit;
    return t;
}

} // namespace zenoku
