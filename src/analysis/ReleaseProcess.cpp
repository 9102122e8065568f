#include "analysis/ReleaseProcess.h"

#include "machine/FlagRate.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace zenoku::analysis {

namespace {

/// Values of the random source: 0..2^31-1.
constexpr std::int64_t kValueCount = std::int64_t{1} << 31;

/// Streak of replays in a row at the end of a game, capped at 3: from the third on, every
/// replay makes the one-in-four test.
constexpr std::size_t kStreakStates = 4;

} // namespace

double ExactRate::oneIn() const {
    return numerator == 0 ? std::numeric_limits<double>::infinity()
                          : static_cast<double>(denominator) / static_cast<double>(numerator);
}

ExactRate bigFlag(Level level) {
    return {flagWeight(level, Flag::Big), kBonusModulus};
}
ExactRate regFlag(Level level) {
    return {flagWeight(level, Flag::Reg), kBonusModulus};
}
ExactRate bonusFlag(Level level) {
    return {flagWeight(level, Flag::Either), kBonusModulus};
}
double bigFlagRate(Level level) {
    return bigFlag(level).value();
}
double regFlagRate(Level level) {
    return regFlag(level).value();
}

std::array<ExactRate, kRoleCount + 1> roleRates(Level level) {
    const auto& table = RoleDrawTable[level.index()];
    std::array<ExactRate, kRoleCount + 1> rates{};
    rates[outcomeIndex(OutcomeCode::Miss)] = {kRoleModulus - tableTotal(table), kRoleModulus};
    for (std::size_t i = 0; i < kRoleCount; ++i)
        rates[i + 1] = {table[i], kRoleModulus};
    return rates;
}

std::vector<double> countdownLaw(std::span<const std::int32_t> weights,
                                 std::span<const CountdownClass> classes, std::int32_t modulus) {
    std::vector<double> law;
    std::int64_t start = 0;
    for (std::size_t i = 0; i < weights.size() && i < classes.size(); ++i) {
        const std::int64_t end = start + weights[i];
        // Draw values are 0..modulus-1: a class (or its part) beyond them is never drawn.
        const std::int64_t hits = std::max<std::int64_t>(
            0, std::min<std::int64_t>(end, modulus) - std::min<std::int64_t>(start, modulus));
        start = end;
        if (hits == 0) continue;
        const double p = static_cast<double>(hits) / modulus;
        const CountdownClass c = classes[i];
        const auto top = static_cast<std::size_t>(c.base + std::max(c.size, 1) - 1);
        if (law.size() <= top) law.resize(top + 1, 0.0);
        if (c.size == 0) {
            law[static_cast<std::size_t>(c.base)] += p;
            continue;
        }
        for (std::int32_t k = 0; k < c.size; ++k) {
            // Values r' in 0..2^31-1 with r' mod size = k.
            const std::int64_t values = (kValueCount - 1 - k) / c.size + 1;
            law[static_cast<std::size_t>(c.base + k)] +=
                p * static_cast<double>(values) / static_cast<double>(kValueCount);
        }
    }
    return law;
}

ServiceTimeLaw computeServiceTimeLaw(const std::vector<double>& countdown, int extraGames,
                                     const TriggerOdds& odds) {
    const std::size_t extra = static_cast<std::size_t>(std::max(extraGames, 0));
    const std::size_t lastEligible = countdown.empty() ? 0 : countdown.size() - 1 + extra;
    const std::size_t runMax =
        odds.replayRunCountdown.empty() ? 0 : odds.replayRunCountdown.size() - 1;
    // The last game a cycle can reach: a replay run set on its last eligible game, or the game
    // after a rare replay or pure miss there.
    const std::size_t size = lastEligible + std::max<std::size_t>(runMax, 1) + 1;

    // eligible[j]: the chance that game j still lies within the countdown, so a trigger drawn
    // there acts (c + extra >= j).
    std::vector<double> eligible(lastEligible + 2, 0.0);
    for (std::size_t c = 0; c < countdown.size(); ++c)
        eligible[c + extra] += countdown[c];
    for (std::size_t j = lastEligible; j-- > 0;)
        eligible[j] += eligible[j + 1];

    ServiceTimeLaw law;
    for (auto& v : law.pmfByTrigger)
        v.assign(size, 0.0);
    auto& byCountdown = law.pmfByTrigger[triggerIndex(RtTriggerCode::Countdown)];
    auto& byRare = law.pmfByTrigger[triggerIndex(RtTriggerCode::RareReplay)];
    auto& byPure = law.pmfByTrigger[triggerIndex(RtTriggerCode::PureMiss)];
    auto& byRun = law.pmfByTrigger[triggerIndex(RtTriggerCode::ReplayRun)];

    const double other = 1.0 - odds.replay - odds.rareReplay - odds.pureMiss;
    // No trigger yet after game j, by the streak of replays that ends it.
    std::array<double, kStreakStates> alive{1.0, 0.0, 0.0, 0.0};
    double countdownReplayAtRelease = 0; // weight of a replay in a countdown release game
    double countdownOtherAtRelease = 0;  // weight of any non-trigger role there
    for (std::size_t j = 1; j <= lastEligible; ++j) {
        double total = 0;
        for (double m : alive)
            total += m;
        // A countdown c with c + extra = j releases here if no trigger acted in games 1..j.
        const double releaseHere =
            j >= extra && j - extra < countdown.size() ? countdown[j - extra] : 0.0;
        const double survivingReplay =
            odds.replay * (alive[0] + alive[1] + (1.0 - odds.quarter) * (alive[2] + alive[3]));
        const double successfulTest = odds.replay * odds.quarter * (alive[2] + alive[3]);

        const double w = eligible[j];
        byRare[j + 1] += w * odds.rareReplay * total;
        byPure[j + 1] += w * odds.pureMiss * total;
        for (std::size_t x = 1; x <= runMax; ++x)
            byRun[j + x] += w * successfulTest * odds.replayRunCountdown[x];

        const std::array<double, kStreakStates> next{
            other * total, odds.replay * alive[0], odds.replay * alive[1],
            survivingReplay - odds.replay * (alive[0] + alive[1])};
        alive = next;
        if (releaseHere > 0) {
            byCountdown[j] += releaseHere * (other * total + survivingReplay);
            countdownReplayAtRelease += releaseHere * survivingReplay;
            countdownOtherAtRelease += releaseHere * total;
        }
    }

    law.pmf.assign(size, 0.0);
    for (std::size_t t = 0; t < kTriggerCount; ++t) {
        double share = 0;
        for (std::size_t g = 0; g < size; ++g) {
            law.pmf[g] += law.pmfByTrigger[t][g];
            share += law.pmfByTrigger[t][g];
        }
        law.triggerShare[t] = share;
    }
    for (std::size_t g = 0; g < size; ++g) {
        law.mean += static_cast<double>(g) * law.pmf[g];
        law.secondMoment += static_cast<double>(g) * static_cast<double>(g) * law.pmf[g];
    }

    // A release after a trigger comes in a later game than the trigger: its role is free. A
    // countdown release game drew a role that is neither a rare replay, nor a pure miss, nor
    // a replay that passed the test.
    const double afterTrigger = 1.0 - law.triggerShare[triggerIndex(RtTriggerCode::Countdown)];
    for (std::size_t code = 0; code <= kRoleCount; ++code) {
        double p = afterTrigger * odds.roles[code];
        if (code == outcomeIndex(OutcomeCode::Replay))
            p += countdownReplayAtRelease;
        else if (code != outcomeIndex(OutcomeCode::RareReplay) &&
                 code != outcomeIndex(OutcomeCode::PureMiss))
            p += countdownOtherAtRelease * odds.roles[code];
        law.releaseRole[code] = p;
    }
    return law;
}

TriggerOdds machineTriggerOdds(Level level) {
    const auto rates = roleRates(level);
    TriggerOdds odds;
    for (std::size_t code = 0; code <= kRoleCount; ++code)
        odds.roles[code] = rates[code].value();
    odds.replay = odds.roles[outcomeIndex(OutcomeCode::Replay)];
    odds.rareReplay = odds.roles[outcomeIndex(OutcomeCode::RareReplay)];
    odds.pureMiss = odds.roles[outcomeIndex(OutcomeCode::PureMiss)];
    odds.quarter = 0.25; // QuarterDraw: r mod 4 = 0
    odds.replayRunCountdown =
        countdownLaw(ReplayRunReleaseTable, ReplayRunReleaseClasses, kReplayRunModulus);
    return odds;
}

const ServiceTimeLaw& serviceTimeLaw(Level level, ServiceKind kind) {
    const std::size_t t = level.index();
    // Twelve small laws, all built on first use; a function-local static is initialised once
    // even when several threads ask at the same time.
    static const auto laws = [] {
        std::array<std::array<ServiceTimeLaw, 2>, kLevelCount> all;
        for (const Level level : kAllLevels) {
            const std::size_t i = level.index();
            const TriggerOdds odds = machineTriggerOdds(level);
            all[i][0] = computeServiceTimeLaw(
                countdownLaw(PostBonusReleaseTable[i], PostBonusReleaseClasses, kReleaseModulus), 0,
                odds);
            all[i][1] = computeServiceTimeLaw(
                countdownLaw(FirstReleaseTable[i], FirstReleaseClasses, kReleaseModulus), 1, odds);
        }
        return all;
    }();
    return laws[t][kind == ServiceKind::AfterBonus ? 0 : 1];
}

} // namespace zenoku::analysis
