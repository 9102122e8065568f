#include "analysis/CycleObserver.h"
#include "analysis/ReleaseProcess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace zenoku::analysis {
namespace {

double sum(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0);
}

TEST(CountdownLaw, ClassesClippedToTheModulusAndRangesWeightedByTheirValues) {
    // Class 0 fixed at 5 (1 value in 4); class 1 the range 10 + r' mod 3 (3 values in 4),
    // whose remainders 0 and 1 have one value more among 2^31 than remainder 2; class 2 lies
    // beyond the modulus and is never drawn.
    const std::array<std::int32_t, 3> weights{1, 3, 2};
    const std::array<CountdownClass, 3> classes{{{5, 0}, {10, 3}, {40, 0}}};
    const std::vector<double> law = countdownLaw(weights, classes, 4);
    // The law ends with the last class drawn.
    ASSERT_EQ(law.size(), 13u);
    EXPECT_DOUBLE_EQ(law[5], 0.25);
    EXPECT_DOUBLE_EQ(law[10], 0.75 * 715827883.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(law[11], 0.75 * 715827883.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(law[12], 0.75 * 715827882.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(sum(law), 1.0);
}

TEST(CountdownLaw, MachineTablesSumToOneAndLevelTwoNeverReachesItsLastClass) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const auto i = static_cast<std::size_t>(level - 1);
        const auto first = countdownLaw(FirstReleaseTable[i], FirstReleaseClasses, kReleaseModulus);
        const auto post =
            countdownLaw(PostBonusReleaseTable[i], PostBonusReleaseClasses, kReleaseModulus);
        EXPECT_NEAR(sum(first), 1.0, 1e-14);
        EXPECT_NEAR(sum(post), 1.0, 1e-14);
        EXPECT_EQ(first[0], 0.0);
        const double lastClass = std::accumulate(first.begin() + 1467, first.end(), 0.0);
        if (level == 2)
            EXPECT_EQ(lastClass, 0.0);
        else
            EXPECT_GT(lastClass, 0.0);
    }
}

/// Hand-checked cycles of a toy machine.
TEST(ServiceTimeLaw, HandCheckedCycles) {
    {
        // Countdown 2 after a bonus, a rare replay with chance 1/10: a trigger in game 1
        // releases in game 2, one in game 2 postpones the release to game 3.
        TriggerOdds odds;
        odds.rareReplay = 0.1;
        odds.roles[outcomeIndex(OutcomeCode::RareReplay)] = 0.1;
        odds.roles[outcomeIndex(OutcomeCode::Miss)] = 0.9;
        for (int extra : {0, 1}) {
            SCOPED_TRACE(extra);
            // A cycle that starts with its flag has one eligible game more than its countdown.
            std::vector<double> countdown(3 - extra, 0.0);
            countdown.back() = 1.0;
            const ServiceTimeLaw law = computeServiceTimeLaw(countdown, extra, odds);
            EXPECT_NEAR(law.pmf[2], 0.1 + 0.81, 1e-15);
            EXPECT_NEAR(law.pmf[3], 0.09, 1e-15);
            EXPECT_NEAR(sum(law.pmf), 1.0, 1e-15);
            EXPECT_NEAR(law.mean, 2 * 0.91 + 3 * 0.09, 1e-14);
            EXPECT_NEAR(law.triggerShare[triggerIndex(RtTriggerCode::Countdown)], 0.81, 1e-15);
            EXPECT_NEAR(law.triggerShare[triggerIndex(RtTriggerCode::RareReplay)], 0.19, 1e-15);
            // A countdown release never drops a rare replay.
            EXPECT_NEAR(law.releaseRole[outcomeIndex(OutcomeCode::RareReplay)], 0.19 * 0.1, 1e-15);
        }
    }
    {
        // Countdown 3, replays with chance 1/2, a run countdown of 2: only three replays in
        // games 1..3 and a passed test (1/32) trigger, releasing in game 5.
        TriggerOdds odds;
        odds.replay = 0.5;
        odds.replayRunCountdown = {0.0, 0.0, 1.0};
        odds.roles[outcomeIndex(OutcomeCode::Replay)] = 0.5;
        odds.roles[outcomeIndex(OutcomeCode::Miss)] = 0.5;
        const ServiceTimeLaw law = computeServiceTimeLaw({0.0, 0.0, 0.0, 1.0}, 0, odds);
        EXPECT_NEAR(law.pmf[3], 31.0 / 32, 1e-15);
        EXPECT_NEAR(law.pmf[4], 0.0, 1e-15);
        EXPECT_NEAR(law.pmf[5], 1.0 / 32, 1e-15);
        EXPECT_NEAR(law.triggerShare[triggerIndex(RtTriggerCode::ReplayRun)], 1.0 / 32, 1e-15);
        // The release game's replay: 1/2 × (1 − 1/4 · 1/4) on a countdown release, 1/2 on
        // the run's.
        EXPECT_NEAR(law.releaseRole[outcomeIndex(OutcomeCode::Replay)], 15.0 / 32 + 1.0 / 64,
                    1e-15);
        EXPECT_NEAR(law.releaseRole[outcomeIndex(OutcomeCode::Miss)], 33.0 / 64, 1e-15);
    }
}

TEST(ServiceTimeLaw, MachineLawsAreProperAndShareTheirTriggers) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (ServiceKind kind : {ServiceKind::AfterBonus, ServiceKind::FirstStock}) {
            SCOPED_TRACE(level * 10 + static_cast<int>(kind));
            const ServiceTimeLaw& law = serviceTimeLaw(Level::of(level), kind);
            EXPECT_EQ(law.pmf[0], 0.0);
            EXPECT_EQ(law.tail, 0.0);
            EXPECT_NEAR(sum(law.pmf), 1.0, 1e-12);
            double shares = 0, roles = 0;
            for (double s : law.triggerShare)
                shares += s;
            for (double r : law.releaseRole)
                roles += r;
            EXPECT_NEAR(shares, 1.0, 1e-12);
            EXPECT_NEAR(roles, 1.0, 1e-12);
            // The longest cycle: the longest countdown drawn (1850 after a bonus, 1498 for a
            // flag entering the stock, 1466 at level 2), the entering game, and a replay run
            // of 64 set on the last eligible game.
            const std::size_t longest = kind == ServiceKind::AfterBonus ? 1850 + 64
                                        : level == 2                    ? 1466 + 1 + 64
                                                                        : 1498 + 1 + 64;
            ASSERT_GE(law.pmf.size(), longest + 1);
            EXPECT_GT(law.pmf[longest], 0.0);
            EXPECT_EQ(
                sum({law.pmf.begin() + static_cast<std::ptrdiff_t>(longest) + 1, law.pmf.end()}),
                0.0);
        }
    EXPECT_THROW(serviceTimeLaw(Level::of(0), ServiceKind::AfterBonus), std::out_of_range);
    EXPECT_THROW(serviceTimeLaw(Level::of(7), ServiceKind::FirstStock), std::out_of_range);
}

/// The laws against the machine itself: a seeded run, its cycles binned into classes of
/// about equal chance, a chi-square over the bins and z-scores of the mean and the trigger
/// shares.
TEST(ServiceTimeLaw, MatchesASeededMachine) {
    struct Case {
        int level;
        std::uint32_t seed;
    };
    for (const Case c : {Case{1, 20240601u}, Case{6, 7u}}) {
        const test::ObservedCycles seen = test::observeCycles(c.level, c.seed, 30'000'000);
        for (ServiceKind kind : {ServiceKind::AfterBonus, ServiceKind::FirstStock}) {
            const int k = kind == ServiceKind::AfterBonus ? 0 : 1;
            SCOPED_TRACE(c.level * 10 + k);
            const ServiceTimeLaw& law = serviceTimeLaw(Level::of(c.level), kind);
            const auto n = static_cast<double>(seen.cycles(k));
            ASSERT_GT(n, 10000);

            std::vector<double> observed(law.pmf.size(), 0.0);
            std::array<double, kTriggerCount> byTrigger{};
            for (std::size_t t = 0; t < kTriggerCount; ++t)
                for (std::size_t g = 0; g < observed.size(); ++g) {
                    const auto count =
                        static_cast<double>(seen.counts[static_cast<std::size_t>(k)][t][g]);
                    observed[g] += count;
                    byTrigger[t] += count;
                }

            // Bins of at least 2 % chance each: at most 50 bins (the point masses of the
            // tables make fewer), so at most 49 degrees of freedom, whose upper 1e-6 point of
            // chi-square is about 112.
            double chi2 = 0, binP = 0, binO = 0;
            int bins = 0;
            for (std::size_t g = 0; g < law.pmf.size(); ++g) {
                binP += law.pmf[g];
                binO += observed[g];
                if (binP >= 0.02 || g + 1 == law.pmf.size()) {
                    chi2 += (binO - n * binP) * (binO - n * binP) / (n * binP);
                    binP = binO = 0;
                    ++bins;
                }
            }
            EXPECT_LT(chi2, 112.0) << bins << " bins";

            double mean = 0;
            for (std::size_t g = 0; g < observed.size(); ++g)
                mean += static_cast<double>(g) * observed[g] / n;
            const double sd = std::sqrt(law.secondMoment - law.mean * law.mean);
            EXPECT_LT(std::abs(mean - law.mean) / (sd / std::sqrt(n)), 4.0)
                << mean << " vs " << law.mean;
            for (std::size_t t = 0; t < kTriggerCount; ++t) {
                const double p = law.triggerShare[t];
                EXPECT_LT(std::abs(byTrigger[t] / n - p) / std::sqrt(p * (1 - p) / n), 4.0)
                    << "trigger " << t + 1 << ": " << byTrigger[t] / n << " vs " << p;
            }
        }
    }
}

} // namespace
} // namespace zenoku::analysis
