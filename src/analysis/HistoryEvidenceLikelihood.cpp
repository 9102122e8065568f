// The exact likelihood of a history's evidence, per level.
#include "analysis/HistoryEvidence.h"
#include "analysis/ReleaseProcess.h"

#include <cmath>
#include <limits>

namespace zenoku::analysis {

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

/// log P(C = c) and log P(C >= m) of one release table at one level, index c or m.
struct CountdownLogLaw {
    std::vector<double> logPmf;
    std::vector<double> logAtLeast;

    double exact(std::int32_t c) const {
        return c >= 0 && static_cast<std::size_t>(c) < logPmf.size()
                   ? logPmf[static_cast<std::size_t>(c)]
                   : kMinusInfinity;
    }
    double atLeast(std::int32_t m) const {
        if (m <= 0) return 0;
        return static_cast<std::size_t>(m) < logAtLeast.size()
                   ? logAtLeast[static_cast<std::size_t>(m)]
                   : kMinusInfinity;
    }
};

CountdownLogLaw logLawOf(const std::vector<double>& law) {
    CountdownLogLaw l;
    l.logPmf.resize(law.size());
    l.logAtLeast.resize(law.size());
    double tail = 0;
    for (std::size_t c = law.size(); c-- > 0;) {
        tail += law[c];
        l.logPmf[c] = law[c] > 0 ? std::log(law[c]) : kMinusInfinity;
        l.logAtLeast[c] = tail > 0 ? std::log(tail) : kMinusInfinity;
    }
    return l;
}

/// The countdown laws of both tables at every level, built once.
const std::array<std::array<CountdownLogLaw, kCountdownTableCount>, kLevelCount>& countdownLaws() {
    static const auto laws = [] {
        std::array<std::array<CountdownLogLaw, kCountdownTableCount>, kLevelCount> l;
        for (std::size_t i = 0; i < kLevelCount; ++i) {
            l[i][static_cast<std::size_t>(CountdownTable::FirstRelease)] =
                logLawOf(countdownLaw(FirstReleaseTable[i], FirstReleaseClasses, kReleaseModulus));
            l[i][static_cast<std::size_t>(CountdownTable::PostBonus)] = logLawOf(
                countdownLaw(PostBonusReleaseTable[i], PostBonusReleaseClasses, kReleaseModulus));
        }
        return l;
    }();
    return laws;
}

/// count × log p, with 0 × log 0 = 0.
double term(std::int64_t count, double p) {
    if (count == 0) return 0;
    return p > 0 ? static_cast<double>(count) * std::log(p) : kMinusInfinity;
}

} // namespace

LevelLogLikelihood historyLogLikelihood(const HistoryEvidence& e) {
    LevelLogLikelihood ll{};
    static const double quarter = machineTriggerOdds(Level::atIndex(0)).quarter;
    for (const Level level : kAllLevels) {
        const std::size_t i = level.index();
        // The bonus lottery: BIG, REG or nothing in every game read.
        const double big = bigFlagRate(level);
        const double reg = regFlagRate(level);
        const double none = 1.0 - big - reg;
        double sum = term(e.bigFlags, big) + term(e.regFlags, reg) + term(e.noFlags, none) +
                     term(e.noFlagsBigCapped, none + big) + term(e.noFlagsRegCapped, none + reg);

        // The small-role lottery, and the roles a quiet release rules out.
        const auto roles = roleRates(level);
        for (std::size_t code = 0; code < roles.size(); ++code)
            sum += term(e.roles[code], roles[code].value());
        const double triggers = roles[outcomeIndex(OutcomeCode::RareReplay)].value() +
                                roles[outcomeIndex(OutcomeCode::PureMiss)].value();
        sum += term(e.quietReleases, 1.0 - triggers);
        sum += term(e.quietReleasesAfterReplays,
                    1.0 - triggers - quarter * roles[outcomeIndex(OutcomeCode::Replay)].value());

        ll[i] = sum;
    }

    // The countdowns. A value no level's table can give comes from a damaged record: it is
    // left out rather than ruling out every level.
    const auto& laws = countdownLaws();
    const auto add = [&ll](const std::array<double, kLevelCount>& l) {
        bool possible = false;
        for (double x : l)
            possible = possible || x > kMinusInfinity;
        if (!possible) return;
        for (std::size_t i = 0; i < kLevelCount; ++i)
            ll[i] += l[i];
    };
    for (std::size_t t = 0; t < kCountdownTableCount; ++t) {
        std::array<double, kLevelCount> l{};
        for (std::int32_t c : e.exactCountdowns[t]) {
            for (std::size_t i = 0; i < kLevelCount; ++i)
                l[i] = laws[i][t].exact(c);
            add(l);
        }
        for (std::int32_t m : e.countdownsAtLeast[t]) {
            for (std::size_t i = 0; i < kLevelCount; ++i)
                l[i] = laws[i][t].atLeast(m);
            add(l);
        }
    }
    return ll;
}

} // namespace zenoku::analysis
