#include "analysis/MachineTheory.h"
#include "analysis/TheoryComparison.h"
#include "machine/Slot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace zenoku::analysis {
namespace {

double sum(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0);
}

TEST(BigTheory, LawsOfItsPhasesAndLengths) {
    const BigTheory big = bigTheory();
    EXPECT_NEAR(sum(big.netLaw), 1.0, 1e-13);
    EXPECT_NEAR(sum(big.length), 1.0, 1e-13);
    EXPECT_NEAR(big.jacPhases[0] + big.jacPhases[1] + big.jacPhases[2] + big.jacPhases[3], 1.0,
                1e-13);
    // No JAC-IN attempt in 30 small-role games: no phase at all.
    EXPECT_NEAR(big.jacPhases[0], std::pow(1.0 - 2760.0 / 16384, 30), 1e-15);
    // Fewer than three phases end on the 30th small-role game (30, 38, 46 games); three end
    // with the third phase, taken on small-role game 21 at the earliest (45 .. 54 games).
    for (std::size_t games = 0; games < big.length.size(); ++games) {
        SCOPED_TRACE(games);
        const bool possible = games == 30 || games == 38 || games == 46 || games >= 45;
        EXPECT_EQ(big.length[games] > 0, possible);
    }
    EXPECT_EQ(big.length.size(), 55u);
}

/// The BIG's expected net against an independent count: many BIGs played by a seeded
/// machine, each started by hand and counted from its medals.
TEST(BigTheory, MatchesManySeededBigs) {
    const BigTheory big = bigTheory();
    TSlot slot(4242u);
    slot.SetFlevel(Level::of(3));
    constexpr int kBigs = 200'000;
    double net = 0, netSquares = 0, games = 0, gameSquares = 0;
    std::array<double, kBigJacPhases + 1> phases{};
    for (int i = 0; i < kBigs; ++i) {
        slot.BonusKind = Bonus::Big;
        slot.Medals = 0;
        int played = 0;
        do {
            slot.Play();
            ++played;
        } while (slot.BonusEnded == 0);
        net += slot.Medals;
        netSquares += double(slot.Medals) * slot.Medals;
        games += played;
        gameSquares += double(played) * played;
        ++phases[static_cast<std::size_t>(slot.JacGames / kJacPhaseGames)];
        slot.BonusEnded = slot.BigGames = slot.JacGames = slot.JacIns = slot.InJac = 0;
    }
    const auto within = [](double observed, double expected, double se) {
        return std::abs(observed - expected) < 4 * se;
    };
    const double meanNet = net / kBigs, meanGames = games / kBigs;
    EXPECT_TRUE(
        within(meanNet, big.netMedals, std::sqrt((netSquares / kBigs - meanNet * meanNet) / kBigs)))
        << meanNet << " vs " << big.netMedals;
    EXPECT_TRUE(within(meanGames, big.games,
                       std::sqrt((gameSquares / kBigs - meanGames * meanGames) / kBigs)))
        << meanGames << " vs " << big.games;
    EXPECT_NEAR(big.netMedalsVariance, netSquares / kBigs - meanNet * meanNet,
                0.02 * big.netMedalsVariance);
    for (std::size_t k = 0; k < phases.size(); ++k) {
        const double p = big.jacPhases[k];
        EXPECT_TRUE(within(phases[k] / kBigs, p, std::sqrt(p * (1 - p) / kBigs)))
            << k << " phases: " << phases[k] / kBigs << " vs " << p;
    }
}

TEST(MachineTheory, StableQueueReleasesWhatItDraws) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const MachineTheory t = machineTheory(Level::of(level));
        EXPECT_LT(t.load, 1.0);
        EXPECT_LT(t.droppedMass, 1e-9);
        EXPECT_LT(t.balanceResidual, 1e-12);
        // With nothing lost at the cap, every flag is released: the release rates are the
        // flag rates and a release comes once in 1/q games.
        EXPECT_NEAR(t.bigPerGame / t.bigFlag.value(), 1.0, 1e-9);
        EXPECT_NEAR(t.regPerGame / t.regFlag.value(), 1.0, 1e-9);
        EXPECT_NEAR(t.sinceBonusMean * t.bonusFlag.value(), 1.0, 1e-9);
        double shares = 0;
        for (double s : t.triggerShare)
            shares += s;
        EXPECT_NEAR(shares, 1.0, 1e-12);
        // A run records slightly fewer roles than are drawn: the release game drops its own.
        for (std::size_t k = 0; k < kRoleCount; ++k) {
            const double drawn = t.roleDraw[outcomeIndex(roleAt(k))].value();
            EXPECT_LT(t.roleRate[k], drawn);
            EXPECT_GT(t.roleRate[k], drawn * (1 - 2 * t.bonusFlag.value()));
        }
        EXPECT_EQ(t.noBetRate, t.roleRate[roleIndex(OutcomeCode::Replay)]);
        EXPECT_LT(t.sinceBonusQuantile[0], t.sinceBonusQuantile[1]);
        EXPECT_LT(t.sinceBonusQuantile[1], t.sinceBonusQuantile[2]);
    }
    EXPECT_THROW(machineTheory(Level::of(0)), std::out_of_range);
    EXPECT_THROW(machineTheory(Level::of(7)), std::out_of_range);
}

/// The long-run figures against the machine itself, measured in batches. The 10^8-game runs
/// of every level are in the theory benchmark.
TEST(MachineTheory, MatchesASeededLongRun) {
    for (const int level : {1, 6}) {
        SCOPED_TRACE(level);
        const MachineTheory theory = machineTheory(Level::of(level));
        const MachineSample sample = sampleMachine(theory, 99u + level, 20'000'000, 50);
        EXPECT_EQ(sample.normalGames, 20'000'000);
        ASSERT_EQ(sample.figures.size(), 3u + kTriggerCount + kRoleCount + 5u);
        for (const FigureComparison& f : sample.figures) {
            EXPECT_GT(f.standardError, 0) << f.label;
            EXPECT_LT(std::abs(f.z()), 4.0) << f.label << ": " << f.observed << " vs " << f.expected
                                            << " ± " << f.standardError;
        }
    }
}

} // namespace
} // namespace zenoku::analysis
