#include "analysis/HallEvidence.h"

#include "analysis/ReleaseProcess.h"
#include "texts/EstimateTexts.h"
#include "texts/Messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zenoku::analysis {

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
/// Stock counts the forward pass follows; more is lumped into the last (a day never comes
/// near: the long-run stock rarely passes 80).
constexpr std::size_t kMaxStock = 200;
/// Flags one cycle can add that the pass follows (a cycle lasts at most ~1900 games: about
/// 9 flags on average at the highest level).
constexpr std::size_t kMaxFlags = 48;
/// Chances below this, relative to the whole, are dropped from the pass (they could not move
/// a posterior by a digit that is printed).
constexpr double kNegligible = 1e-18;

/// The laws one level's forward pass reads, built once.
struct GapLaws {
    double flag = 0;
    /// After a bonus with stock left: law of the gap g, and its survival P(g > t).
    std::vector<double> afterBonus;
    std::vector<double> afterBonusBeyond;
    /// From an empty stock (a fresh day, or a bonus that left nothing): joint law of the gap g
    /// (the wait for a flag, then a first-stock cycle) and the flags s stocked meanwhile that
    /// are still there after the release, idle[g][s], for g up to the cycle's support; beyond
    /// it the law only decays by (1 - flag) a game.
    std::vector<std::array<double, kMaxFlags>> idle;
    std::vector<double> idleBeyond; ///< P(gap > t) from an empty stock
    /// binomial[g][j]: j flags in g games; none beyond flagsUpTo[g] matters.
    std::vector<std::array<double, kMaxFlags>> binomial;
    std::vector<std::size_t> flagsUpTo;

    double idleSurvival(std::size_t t) const {
        if (t < idleBeyond.size()) return idleBeyond[t];
        return idleBeyond.back() *
               std::pow(1 - flag, static_cast<double>(t - (idleBeyond.size() - 1)));
    }
};

GapLaws buildGapLaws(Level level) {
    GapLaws l;
    const double p = bigFlagRate(level) + regFlagRate(level);
    l.flag = p;
    const auto& after = serviceTimeLaw(level, ServiceKind::AfterBonus).pmf;
    const auto& first = serviceTimeLaw(level, ServiceKind::FirstStock).pmf;
    const std::size_t span = std::max(after.size(), first.size()) + 1;

    l.binomial.assign(span, {});
    l.binomial[0][0] = 1;
    for (std::size_t g = 1; g < span; ++g)
        for (std::size_t j = 0; j < kMaxFlags; ++j)
            l.binomial[g][j] =
                (1 - p) * l.binomial[g - 1][j] + (j > 0 ? p * l.binomial[g - 1][j - 1] : 0.0);

    l.flagsUpTo.assign(span, 0);
    for (std::size_t g = 0; g < span; ++g)
        for (std::size_t j = 0; j < kMaxFlags; ++j)
            if (l.binomial[g][j] > kNegligible) l.flagsUpTo[g] = j;

    l.afterBonus = after;
    l.afterBonusBeyond.assign(after.size() + 1, 0.0);
    for (std::size_t t = after.size(); t-- > 0;)
        l.afterBonusBeyond[t] = l.afterBonusBeyond[t + 1] + after[t];
    // afterBonusBeyond[t] so far is P(g >= t); shift to P(g > t).
    for (std::size_t t = 0; t + 1 < l.afterBonusBeyond.size(); ++t)
        l.afterBonusBeyond[t] = l.afterBonusBeyond[t + 1];

    // From an empty stock the first flag comes in game w (geometric), which is game 1 of a
    // first-stock cycle of c games: the release is game g = w + c - 1, and the cycle's other
    // u = c - 1 games may stock flags. With u running over 1..g-1:
    //   idle[g][s] = sum_u (1-p)^(g-u-1) p first[u+1] Bin(s; u, p),
    // so idle[g+1] = (1-p) idle[g] + p first[g+1] Bin(.; g, p).
    l.idle.assign(span, {});
    for (std::size_t g = 1; g + 1 < span; ++g)
        for (std::size_t s = 0; s < kMaxFlags; ++s)
            l.idle[g + 1][s] = (1 - p) * l.idle[g][s] +
                               (g + 1 < first.size() ? p * first[g + 1] * l.binomial[g][s] : 0.0);
    l.idleBeyond.assign(span, 0.0);
    double released = 0;
    for (std::size_t t = 0; t < span; ++t) {
        for (std::size_t s = 0; s < kMaxFlags; ++s)
            released += l.idle[t][s];
        l.idleBeyond[t] = std::max(0.0, 1.0 - released);
    }
    return l;
}

const GapLaws& gapLaws(Level level) {
    static const auto laws = [] {
        std::array<GapLaws, kLevelCount> l;
        for (const Level each : kAllLevels)
            l[each.index()] = buildGapLaws(each);
        return l;
    }();
    return laws[level.index()];
}

/// log P(the gaps, and no release in the games after the last) at one level.
double gapsLogLikelihood(const HallEvidence& e, Level level, MachineStart start) {
    const GapLaws& l = gapLaws(level);
    std::vector<double> alpha(kMaxStock + 1, 0.0), next(kMaxStock + 1, 0.0);
    if (start == MachineStart::Fresh) {
        alpha[0] = 1;
    } else {
        const auto& stock = runningStartStockLaw(level);
        for (std::size_t s = 0; s < stock.size(); ++s)
            alpha[std::min(s, kMaxStock)] += stock[s];
    }
    double logScale = 0;
    std::int64_t used = 0;
    // The highest stock with any chance: the pass only visits stocks up to it.
    std::size_t top = kMaxStock;
    while (top > 0 && alpha[top] == 0)
        --top;
    for (const std::int32_t gap : e.gaps) {
        const auto g = static_cast<std::size_t>(gap);
        used += gap;
        const std::size_t reach = std::min(kMaxStock, top + kMaxFlags);
        std::fill(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(reach + 1), 0.0);
        // From an empty stock: the wait, then a first-stock cycle.
        if (alpha[0] > 0) {
            const bool inTable = g < l.idle.size();
            const auto& row = inTable ? l.idle[g] : l.idle.back();
            // Beyond the cycle's support the law only decays by (1 - flag) a game.
            const double a =
                alpha[0] *
                (inTable ? 1.0
                         : std::pow(1 - l.flag, static_cast<double>(g - (l.idle.size() - 1))));
            for (std::size_t s = 0; s < kMaxFlags; ++s)
                next[s] += a * row[s];
        }
        // With stock left: a post-bonus cycle of g games, releasing one of the stock.
        if (g < l.afterBonus.size() && l.afterBonus[g] > 0) {
            const double pg = l.afterBonus[g];
            const auto& bin = l.binomial[g];
            const std::size_t flags = l.flagsUpTo[g];
            for (std::size_t s = 1; s <= top; ++s) {
                if (alpha[s] == 0) continue;
                const double a = alpha[s] * pg;
                for (std::size_t j = 0; j <= flags; ++j)
                    next[std::min(s - 1 + j, kMaxStock)] += a * bin[j];
            }
        }
        double total = 0;
        for (std::size_t s = 0; s <= reach; ++s)
            total += next[s];
        if (!(total > 0)) return kMinusInfinity;
        top = 0;
        for (std::size_t s = 0; s <= reach; ++s) {
            alpha[s] = next[s] / total;
            if (alpha[s] < kNegligible) alpha[s] = 0;
            if (alpha[s] > 0) top = s;
        }
        for (std::size_t s = reach + 1; s <= kMaxStock; ++s)
            alpha[s] = 0;
        logScale += std::log(total);
    }
    // The games after the last release released nothing.
    const auto rest = static_cast<std::size_t>(e.games - used);
    double none = alpha[0] * l.idleSurvival(rest);
    double stocked = 0;
    for (std::size_t s = 1; s <= top; ++s)
        stocked += alpha[s];
    none += stocked * (rest < l.afterBonusBeyond.size() ? l.afterBonusBeyond[rest] : 0.0);
    return none > 0 ? logScale + std::log(none) : kMinusInfinity;
}

/// log of the chance that K released bonuses are B BIGs and R REGs, without the binomial
/// coefficient (common to all levels).
double kindsLogLikelihood(const HallEvidence& e, Level level) {
    const double big = bigFlagRate(level), reg = regFlagRate(level);
    const double q = big / (big + reg);
    return e.big * std::log(q) + e.reg * std::log(1 - q);
}

} // namespace

HallEvidence hallEvidenceOf(const PlayHistory& history) {
    HallEvidenceCollector c;
    for (const PlayRecord& r : history)
        c.add(r);
    return c.finish();
}

std::optional<std::string> checkHallEvidence(const HallEvidence& e) {
    if (e.games < 1) return std::string(texts::kGamesBelowOne);
    if (e.big < 0 || e.reg < 0) return std::string(texts::kBonusCountNegative);
    if (static_cast<std::int64_t>(e.big) + e.reg > e.games)
        return std::string(texts::kReleasesAboveGames);
    if (e.gapsKnown) {
        if (e.gaps.size() != static_cast<std::size_t>(e.releases()))
            return texts::gapsPerBonus(e.releases(), e.gaps.size());
        std::int64_t sum = 0;
        for (std::int32_t g : e.gaps) {
            if (g < 1) return std::string(texts::kGapBelowOne);
            sum += g;
        }
        if (sum > e.games) return std::string(texts::kGapsAboveGames);
    }
    return std::nullopt;
}

LevelLogLikelihood hallLogLikelihood(const HallEvidence& e, MachineStart start) {
    LevelLogLikelihood ll{};
    for (const Level level : kAllLevels) {
        const double k = e.gapsKnown
                             ? gapsLogLikelihood(e, level, start)
                             : releaseCountLogProbability(level, start, e.games, e.releases());
        ll[level.index()] = k + kindsLogLikelihood(e, level);
    }
    return ll;
}

LevelLogLikelihood binomialBaselineLogLikelihood(const HallEvidence& e) {
    LevelLogLikelihood ll{};
    for (const Level level : kAllLevels) {
        const double big = bigFlagRate(level), reg = regFlagRate(level);
        ll[level.index()] = e.big * std::log(big) + (e.games - e.big) * std::log1p(-big) +
                            e.reg * std::log(reg) + (e.games - e.reg) * std::log1p(-reg);
    }
    return ll;
}

} // namespace zenoku::analysis
