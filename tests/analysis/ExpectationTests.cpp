#include "analysis/ConditionalPlay.h"
#include "analysis/Expectation.h"
#include "analysis/MachineTheory.h"
#include "analysis/ReleaseProcess.h"
#include "texts/Messages.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace zenoku::analysis {
namespace {

ExpectRequest at(std::int32_t since, Level level, MachineStart start, std::int32_t quitAfter) {
    ExpectRequest r;
    r.since = since;
    r.level = level;
    r.start = start;
    r.rule.quitAfter = quitAfter;
    r.pathFigures = false;
    return r;
}

/// Chance that the next release is game t after the counter showed G, from the curve.
double releaseAt(const ExpectFigures& f, std::size_t n) {
    const double upTo = n <= f.releaseWithin.size() ? f.releaseWithin[n - 1] : 1.0;
    const double before = n >= 2 ? f.releaseWithin[n - 2] : 0.0;
    return upTo - before;
}

// Right after a bonus the next release comes after the release cycle the stock starts: the
// after-bonus law, or geometric idle games before a flag and then the first-stock law. Built
// here from the release process alone, the chain's curve must be the same.
TEST(Expectation, ReleaseCurveAfterABonusIsTheReleaseCycleLaw) {
    for (Level level : {Level::of(1), Level::of(4), Level::of(6)}) {
        for (MachineStart start : {MachineStart::Fresh, MachineStart::Running}) {
            SCOPED_TRACE(level.number());
            SCOPED_TRACE(start == MachineStart::Fresh ? "fresh" : "running");
            const ExpectResult r = expect(at(0, level, start, 0));
            const ExpectFigures& f = r.perLevel[level.index()];
            const ServiceTimeLaw& after = serviceTimeLaw(level.number(), ServiceKind::AfterBonus);
            const ServiceTimeLaw& first = serviceTimeLaw(level.number(), ServiceKind::FirstStock);
            const double q = bonusFlag(level.number()).value();
            const double empty = start == MachineStart::Fresh
                                     ? 1.0
                                     : machineTheory(level.number()).stockAfterRelease[0];
            double worst = 0;
            for (std::size_t t = 1; t <= 3000; ++t) {
                double idleThenCycle = 0; // a flag in game s starts the cycle's game 1
                for (std::size_t s = 1; s <= t; ++s) {
                    const std::size_t g = t - s + 1;
                    if (g < first.pmf.size())
                        idleThenCycle += q * std::pow(1 - q, double(s - 1)) * first.pmf[g];
                }
                const double expected = empty * idleThenCycle +
                                        (1 - empty) * (t < after.pmf.size() ? after.pmf[t] : 0.0);
                worst = std::max(worst, std::abs(releaseAt(f, t) - expected));
            }
            EXPECT_LT(worst, 1e-12);
        }
    }
}

// A cycle from the end of one bonus to the end of the next, with the stock at its long-run
// law, is a renewal cycle of the running machine: it earns the long-run medals per normal
// game times its normal games, and its normal games are the mean gap between releases.
TEST(Expectation, OneCycleOfTheRunningMachineEarnsItsLongRunRate) {
    for (Level level : kAllLevels) {
        SCOPED_TRACE(level.number());
        const MachineTheory theory = machineTheory(level.number());
        const ExpectFigures f =
            expect(at(0, level, MachineStart::Running, 0)).perLevel[level.index()];
        EXPECT_NEAR(f.meanNormalGames, theory.sinceBonusMean, 1e-6 * theory.sinceBonusMean);
        EXPECT_NEAR(f.evMedals, theory.medalsPerGame * theory.sinceBonusMean, 1e-6);
        const double bigShare = theory.bigFlag.value() / theory.bonusFlag.value();
        EXPECT_NEAR(f.meanBonusGames, bigShare * theory.big.games + (1 - bigShare) * kRegGames,
                    1e-9);
    }
}

TEST(Expectation, MixedFiguresArePosteriorWeightedLevels) {
    ExpectRequest r;
    r.since = 420;
    r.prior = typicalPrior();
    r.today = HallEvidence{3000, 9, 5, {}, false};
    r.rule.quitAfter = 32;
    r.rule.exchange = {28, 5};
    r.pathFigures = false;
    const ExpectResult result = expect(r);
    ASSERT_TRUE(result.posterior);
    double medals = 0, yen = 0, games = 0, within100 = 0, total = 0;
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const double w = (*result.posterior)[i];
        total += w;
        medals += w * result.perLevel[i].evMedals;
        yen += w * result.perLevel[i].evYen;
        games += w * result.perLevel[i].meanGames;
        within100 += w * result.perLevel[i].releaseWithin[99];
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_NEAR(result.mixed.evMedals, medals, 1e-9);
    EXPECT_NEAR(result.mixed.evYen, yen, 1e-9);
    EXPECT_NEAR(result.mixed.meanGames, games, 1e-9);
    EXPECT_NEAR(result.mixed.releaseWithin[99], within100, 1e-12);
    // A given level is that level's figures.
    r.level = Level::of(5);
    const ExpectResult given = expect(r);
    EXPECT_FALSE(given.posterior);
    EXPECT_DOUBLE_EQ(given.mixed.evMedals, given.perLevel[4].evMedals);
}

// The counter is evidence: the same counts with a short and a long G give posteriors apart.
TEST(Expectation, ALongCounterMovesThePosterior) {
    const HallEvidence today{4000, 14, 7, {}, false};
    for (MachineStart start : {MachineStart::Running, MachineStart::Fresh}) {
        SCOPED_TRACE(start == MachineStart::Fresh ? "fresh" : "running");
        const auto shortG = expectPosterior(uniformPrior(), today, 0, start);
        const auto longG = expectPosterior(uniformPrior(), today, 1500, start);
        double moved = 0, total = 0;
        for (std::size_t i = 0; i < kLevelCount; ++i) {
            moved = std::max(moved, std::abs(longG[i] - shortG[i]));
            total += longG[i];
        }
        EXPECT_GT(moved, 0.02);
        EXPECT_NEAR(total, 1.0, 1e-12);
    }
}

// The zone table's rows are the expect figures of each G, and its best X is the best of the
// quit curve's rules; the quit curve at X is expect at G = 0 with X.
TEST(Expectation, ZonesAndQuitCurveAgreeWithExpect) {
    const Level level = Level::of(6);
    ZonesRequest z;
    z.levels = {level};
    z.rule.quitAfter = 16;
    z.maxQuitAfter = 96;
    const ZonesResult zr = zones(z);
    ASSERT_EQ(zr.tables.size(), 1u);
    const ZoneTable& table = zr.tables[0];
    ASSERT_EQ(table.rows.size(),
              static_cast<std::size_t>(sinceLimit(level, MachineStart::Running)) + 1);
    for (std::int32_t g : {0, 1, 77, 600, 1500}) {
        SCOPED_TRACE(g);
        const ZoneRow& row = table.rows[static_cast<std::size_t>(g)];
        const ExpectFigures f =
            expect(at(g, level, MachineStart::Running, 16)).perLevel[level.index()];
        EXPECT_NEAR(row.evMedals, f.evMedals, 1e-9 * (1 + std::abs(f.evMedals)));
        EXPECT_NEAR(row.meanGames, f.meanGames, 1e-9 * f.meanGames);
        const ExpectFigures best =
            expect(at(g, level, MachineStart::Running, row.bestQuitAfter)).perLevel[level.index()];
        EXPECT_NEAR(row.evMedalsBest, best.evMedals, 1e-9 * (1 + std::abs(best.evMedals)));
        for (std::int32_t x : {0, 8, 40, 96})
            EXPECT_LE(
                expect(at(g, level, MachineStart::Running, x)).perLevel[level.index()].evMedals,
                row.evMedalsBest + 1e-9);
    }
    if (table.targetFrom) {
        EXPECT_LE(table.rows[static_cast<std::size_t>(*table.targetFrom) - 1].evYen, 0);
        for (std::size_t g = static_cast<std::size_t>(*table.targetFrom); g < table.rows.size();
             ++g)
            EXPECT_GT(table.rows[g].evYen, 0);
    }

    QuitCurveRequest q;
    q.levels = {level};
    q.maxQuitAfter = 64;
    const QuitCurveResult qr = quitCurve(q);
    ASSERT_EQ(qr.curves[0].points.size(), 65u);
    for (std::int32_t x : {0, 5, 64}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(qr.curves[0].points[static_cast<std::size_t>(x)].evMedals,
                    expect(at(0, level, MachineStart::Running, x)).perLevel[level.index()].evMedals,
                    1e-9);
    }
}

TEST(Expectation, BadRequestsAreRefusedWithTheirMessage) {
    struct Case {
        const char* what;
        ExpectRequest request;
        std::string message;
    };
    std::vector<Case> cases;
    const auto add = [&](const char* what, auto change, std::string message) {
        ExpectRequest r;
        change(r);
        cases.push_back({what, r, std::move(message)});
    };
    add(
        "G < 0", [](ExpectRequest& r) { r.since = -1; }, std::string(texts::kSinceNegative));
    add(
        "X < 0", [](ExpectRequest& r) { r.rule.quitAfter = -1; },
        std::string(texts::kQuitAfterNegative));
    add(
        "X > 512", [](ExpectRequest& r) { r.rule.quitAfter = 513; },
        texts::quitAfterTooLarge(kMaxQuitAfter));
    add(
        "T < 0", [](ExpectRequest& r) { r.rule.closing = -5; },
        std::string(texts::kClosingNegative));
    add(
        "T not computed yet", [](ExpectRequest& r) { r.rule.closing = 300; },
        std::string(texts::kClosingNotAvailable));
    add(
        "R <= 0",
        [](ExpectRequest& r) {
            r.rule.exchange = {0, 1};
        },
        std::string(texts::kExchangeRateInvalid));
    add(
        "K < 0", [](ExpectRequest& r) { r.rule.medalsInHand = -50; },
        std::string(texts::kMedalsInHandNegative));
    add(
        "H = 0", [](ExpectRequest& r) { r.rule.gamesPerHour = 0; },
        std::string(texts::kGamesPerHourNotPositive));
    add(
        "H NaN", [](ExpectRequest& r) { r.rule.gamesPerHour = std::nan(""); },
        std::string(texts::kGamesPerHourNotPositive));
    add(
        "B + R > N",
        [](ExpectRequest& r) {
            r.today = HallEvidence{10, 8, 5, {}, false};
        },
        std::string(texts::kReleasesAboveGames));
    add(
        "no games",
        [](ExpectRequest& r) {
            r.today = HallEvidence{0, 0, 0, {}, false};
        },
        std::string(texts::kTodayCountsInvalid));
    add(
        "gaps too long",
        [](ExpectRequest& r) {
            r.today = HallEvidence{100, 1, 0, {150}, true};
        },
        std::string(texts::kTodayCountsInvalid));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkExpectRequest(c.request), c.message);
    }
    EXPECT_EQ(checkExpectRequest(ExpectRequest{}), "");

    ZonesRequest z;
    EXPECT_EQ(checkZonesRequest(z), texts::kNoLevelGiven);
    z.levels = {Level::of(2), Level::of(2)};
    EXPECT_EQ(checkZonesRequest(z), texts::kLevelRepeated);
}

// The independent check: players sat down on the real machine at every moment its counter
// showed G, with no chain code on the way.
struct ReferenceCase {
    int level;
    MachineStart start;
    std::int32_t quitAfter;
};

class ExpectationAgainstPlay : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ExpectationAgainstPlay, WithinFourStandardErrors) {
    const ReferenceCase c = GetParam();
    test::ConditionalRequest play;
    play.level = c.level;
    play.start = c.start == MachineStart::Running ? test::ConditionalStart::Running
                                                  : test::ConditionalStart::Fresh;
    play.since = {0, 50, 200, 500, 1000};
    play.quitAfter = c.quitAfter;
    play.length = c.start == MachineStart::Running ? 200'000 : 500;
    play.seed = 20 + static_cast<std::uint32_t>(c.level);
    const auto figures = test::playConditional(play);
    ASSERT_EQ(figures.size(), play.since.size());
    for (const auto& f : figures) {
        SCOPED_TRACE(f.since);
        const ExpectFigures exact =
            expect(at(f.since, Level::of(c.level), c.start, c.quitAfter)).perLevel[c.level - 1];
        ASSERT_GT(f.se, 0);
        const double z = (exact.evMedals - f.meanGain) / f.se;
        std::printf("[ z ] level %d %s X=%d G=%d: exact %.2f played %.2f ± %.2f (n %llu) z %+.2f\n",
                    c.level, c.start == MachineStart::Running ? "running" : "fresh", c.quitAfter,
                    f.since, exact.evMedals, f.meanGain, f.se,
                    static_cast<unsigned long long>(f.samples), z);
        EXPECT_LT(std::abs(z), 4.0);
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsStartsRules, ExpectationAgainstPlay,
                         ::testing::Values(ReferenceCase{1, MachineStart::Running, 0},
                                           ReferenceCase{1, MachineStart::Running, 64},
                                           ReferenceCase{6, MachineStart::Running, 0},
                                           ReferenceCase{6, MachineStart::Running, 64},
                                           ReferenceCase{1, MachineStart::Fresh, 0},
                                           ReferenceCase{1, MachineStart::Fresh, 64},
                                           ReferenceCase{6, MachineStart::Fresh, 0},
                                           ReferenceCase{6, MachineStart::Fresh, 64}));

} // namespace
} // namespace zenoku::analysis
