#include "analysis/ConditionalPlay.h"
#include "analysis/Expectation.h"
#include "analysis/MachineTheory.h"
#include "analysis/ReleaseProcess.h"
#include "machine/Slot.h"
#include "texts/Messages.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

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
            const ServiceTimeLaw& after = serviceTimeLaw(level, ServiceKind::AfterBonus);
            const ServiceTimeLaw& first = serviceTimeLaw(level, ServiceKind::FirstStock);
            const double q = bonusFlag(level).value();
            const double empty =
                start == MachineStart::Fresh ? 1.0 : machineTheory(level).stockAfterRelease[0];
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
        const MachineTheory theory = machineTheory(level);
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
        const QuitCurvePoint& p = qr.curves[0].points[static_cast<std::size_t>(x)];
        const ExpectFigures f =
            expect(at(0, level, MachineStart::Running, x)).perLevel[level.index()];
        EXPECT_NEAR(p.evMedals, f.evMedals, 1e-9);
        EXPECT_NEAR(p.meanGames, f.meanGames, 1e-9 * f.meanGames);
        EXPECT_EQ(p.evYenSe, 0); // at 等価 nothing is played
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
    EXPECT_EQ(checkExpectRequest(ExpectRequest{}), std::nullopt);

    ZonesRequest z;
    EXPECT_EQ(checkZonesRequest(z), texts::kNoLevelGiven);
    z.levels = {Level::of(2), Level::of(2)};
    EXPECT_EQ(checkZonesRequest(z), texts::kLevelRepeated);
    z.levels = {Level::of(2)};
    EXPECT_EQ(checkZonesRequest(z), std::nullopt);

    QuitCurveRequest q;
    q.levels = {Level::of(6)};
    EXPECT_EQ(checkQuitCurveRequest(q), std::nullopt);
    q.rule.medalsInHand = -1;
    EXPECT_EQ(checkQuitCurveRequest(q), texts::kMedalsInHandNegative);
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

// ---- the played figures -------------------------------------------------------------------

// The plays start from drawn states and are played by the machine; with a closing time that
// never comes their mean gain is an estimate of the chain's exact one.
TEST(ExpectationPlayed, MeanGainAgreesWithTheChain) {
    struct Case {
        std::int32_t since;
        int level;
        MachineStart start;
        std::int32_t quitAfter;
    };
    const Case cases[] = {{0, 1, MachineStart::Running, 0},
                          {200, 6, MachineStart::Running, 64},
                          {50, 3, MachineStart::Fresh, 0},
                          {500, 1, MachineStart::Fresh, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("G=" + std::to_string(c.since) + " level " + std::to_string(c.level) +
                     " X=" + std::to_string(c.quitAfter));
        const ExpectRequest exactRequest = at(c.since, *Level::from(c.level), c.start, c.quitAfter);
        ExpectRequest played = exactRequest;
        played.pathFigures = true;
        played.trials = 20000;
        played.rule.closing = std::numeric_limits<std::int32_t>::max();
        const ExpectFigures exact = expect(exactRequest).mixed;
        const ExpectFigures p = expect(played).mixed;
        ASSERT_GT(p.evMedalsSe, 0);
        const double z = (p.evMedals - exact.evMedals) / p.evMedalsSe;
        std::printf("G=%d level %d X=%d: played %.2f ± %.2f, exact %.2f, z = %.2f\n", c.since,
                    c.level, c.quitAfter, p.evMedals, p.evMedalsSe, exact.evMedals, z);
        EXPECT_LT(std::abs(z), 4.0);
        EXPECT_NEAR(p.meanGames, exact.meanGames, 0.05 * exact.meanGames);
    }
}

TEST(ExpectationPlayed, ClosingAtOnceGainsNothingAndTheSameRequestGivesTheSameFigures) {
    ExpectRequest r = at(100, *Level::from(2), MachineStart::Running, 0);
    r.pathFigures = true;
    r.trials = 2000;
    r.rule.closing = 0;
    r.pathFigures = false; // a closing time is played all the same
    const ExpectFigures none = expect(r).mixed;
    EXPECT_EQ(none.evMedals, 0);
    EXPECT_EQ(none.meanGames, 0);
    EXPECT_EQ(none.pWin, 0);
    for (double q : none.yenQuantiles)
        EXPECT_EQ(q, 0);

    r.pathFigures = true;
    r.rule.closing = 300;
    r.rule.exchange = {28, 5};
    const ExpectFigures once = expect(r).mixed;
    const ExpectFigures again = expect(r).mixed;
    EXPECT_EQ(once.evYen, again.evYen);
    EXPECT_EQ(once.pWin, again.pWin);
    EXPECT_EQ(once.yenQuantiles, again.yenQuantiles);
    EXPECT_LE(once.meanGames, 300);
    r.seed = 2;
    EXPECT_NE(expect(r).mixed.evYen, once.evYen);
}

// A machine that starts with a BIG stocked plays it through; the same machine stopped by the
// closing time in the middle of the BIG has the medals of the games it played, no more.
TEST(ExpectationPlayed, ABonusCutShortPaysOnlyItsPlayedGames) {
    TSlot slot(7);
    slot.SetFlevel(Level::of(1));
    const std::int32_t big[] = {0};
    slot.StartAfterBonus(big);
    TSlot full = slot;
    std::vector<std::int64_t> medals; // the running gain after each game
    std::vector<bool> inBonus;        // a bonus game was played
    while (full.BonusEnded == 0) {
        const bool bonusGame = !full.NextGameIsNormal();
        full.Play();
        medals.push_back(full.Medals);
        inBonus.push_back(bonusGame);
    }
    const auto bonusGames = std::count(inBonus.begin(), inBonus.end(), true);
    ASSERT_GT(bonusGames, 10);
    const auto firstBonus = static_cast<std::int32_t>(
        std::find(inBonus.begin(), inBonus.end(), true) - inBonus.begin());
    for (const std::int32_t into : {1, 5, static_cast<std::int32_t>(bonusGames) - 1}) {
        const std::int32_t closing = firstBonus + into;
        SCOPED_TRACE("closing after " + std::to_string(closing) + " games");
        TSlot cut = slot;
        PlayRule rule;
        rule.closing = closing;
        const Path p = playRule(cut, rule);
        EXPECT_EQ(p.normal + p.bonus, closing);
        EXPECT_EQ(p.bonus, into);
        EXPECT_EQ(p.gain, medals[static_cast<std::size_t>(closing) - 1]);
        EXPECT_LT(p.gain, medals.back());
    }
    PlayRule open;
    TSlot whole = slot;
    const Path p = playRule(whole, open);
    EXPECT_EQ(p.gain, medals.back());
    EXPECT_EQ(p.bonus, bonusGames);
}

TEST(ExpectationPlayed, CashIsBoughtInLotsOfFiftyOnceTheMedalsInHandRunOut) {
    struct Case {
        std::int64_t gain, lowest, inHand;
        ExchangeRate rate;
        std::int64_t bought;
        double yen;
    };
    // 5.6 medals per 100 yen: a medal cashes in at 100 / 5.6 yen.
    const double at56 = 100.0 / 5.6;
    const Case cases[] = {
        {-120, -120, 0, {5, 1}, 150, -2400},             // 等価: bought medals cost nothing more
        {-120, -120, 0, {28, 5}, 150, 30 * at56 - 3000}, // 30 left over are cashed in at 5.6
        {300, -120, 0, {28, 5}, 150, 450 * at56 - 3000},
        {300, -120, 100, {28, 5}, 50, 350 * at56 - 1000}, // 100 in hand: 20 short
        {300, -120, 120, {28, 5}, 0, 300 * at56},
        {300, -150, 0, {28, 5}, 150, 450 * at56 - 3000}, // exactly three lots
        {-1, -1, 0, {28, 5}, 50, 49 * at56 - 1000},
        {0, 0, 0, {28, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gain " + std::to_string(c.gain) + " lowest " + std::to_string(c.lowest) +
                     " K " + std::to_string(c.inHand));
        EXPECT_EQ(medalsBought(c.lowest, c.inHand), c.bought);
        PlayRule rule;
        rule.exchange = c.rate;
        rule.medalsInHand = c.inHand;
        EXPECT_NEAR(pathYen(c.gain, c.lowest, rule), c.yen, 1e-9);
    }
}

// Off 等価 with cash the expected yen falls below the medals at the rate by what the bought
// medals lose; with medals enough in hand nothing is bought and the yen is exact again.
TEST(ExpectationPlayed, CashOffEvenRateCostsWhatTheBoughtMedalsLose) {
    ExpectRequest r = at(0, *Level::from(1), MachineStart::Running, 0);
    r.pathFigures = true;
    r.trials = 5000;
    r.rule.exchange = {28, 5};
    const ExpectFigures cash = expect(r).mixed;
    const double atRate = cash.evMedals * 100.0 / 5.6;
    EXPECT_GT(cash.evYenSe, 0);
    EXPECT_LT(cash.evYen, atRate - 10 * cash.evYenSe);
    EXPECT_GT(cash.pWin, 0.05);
    EXPECT_LT(cash.pWin, 0.95);
    for (std::size_t i = 1; i < cash.yenQuantiles.size(); ++i)
        EXPECT_LE(cash.yenQuantiles[i - 1], cash.yenQuantiles[i]);
    r.rule.medalsInHand = 1000000;
    const ExpectFigures held = expect(r).mixed;
    EXPECT_EQ(held.evYenSe, 0);
    EXPECT_NEAR(held.evYen, atRate, 1e-9);
}

// Beyond the longest cycle the counter's G no longer tells anything: the table's rows there
// take the last played row's yen, which is sound only if the exact figures agree.
TEST(Expectation, BeyondTheLongestCycleEveryRowIsTheLimit) {
    for (const MachineStart start : {MachineStart::Running, MachineStart::Fresh})
        for (Level level : kAllLevels) {
            SCOPED_TRACE(level.number());
            const auto settled = static_cast<std::size_t>(sinceSettled(level));
            ZonesRequest z;
            z.levels = {level};
            z.start = start;
            z.maxQuitAfter = 0;
            z.rule.quitAfter = 8;
            const ZoneTable t = zones(z).tables[0];
            ASSERT_LT(settled, t.rows.size());
            const ZoneRow& first = t.rows[settled];
            for (std::size_t g = settled; g < t.rows.size(); g += 97) {
                EXPECT_NEAR(t.rows[g].evMedals, first.evMedals,
                            1e-9 * (1 + std::abs(first.evMedals)));
                EXPECT_NEAR(t.rows[g].meanGames, first.meanGames, 1e-9 * first.meanGames);
            }
        }
}

// Off 等価 the table and the curve play what the bought medals lose, from states of their own
// (split along long stretches); `expect` plays from drawn states. The two must agree.
TEST(ExpectationPlayed, TablesOffEvenRateAgreeWithExpect) {
    struct Case {
        int level;
        MachineStart start;
        std::int32_t quitAfter;
        std::int64_t medalsInHand;
    };
    for (const Case c :
         {Case{1, MachineStart::Running, 0, 0}, Case{6, MachineStart::Running, 32, 0},
          Case{1, MachineStart::Fresh, 0, 250}}) {
        const Level level = Level::of(c.level);
        SCOPED_TRACE(c.level);
        ZonesRequest z;
        z.levels = {level};
        z.start = c.start;
        z.maxQuitAfter = 0;
        z.rule.quitAfter = c.quitAfter;
        z.rule.exchange = {28, 5};
        z.rule.medalsInHand = c.medalsInHand;
        const ZoneTable t = zones(z).tables[0];
        EXPECT_GT(t.paths, 0u);
        for (std::int32_t g : {0, 150, 600, sinceSettled(level) + 500}) {
            SCOPED_TRACE(g);
            ExpectRequest r = at(g, level, c.start, c.quitAfter);
            r.pathFigures = true;
            r.trials = 20000;
            r.rule = z.rule;
            const ExpectFigures f = expect(r).perLevel[level.index()];
            const ZoneRow& row = t.rows[static_cast<std::size_t>(g)];
            EXPECT_GT(row.evYenSe, 0);
            EXPECT_LT(row.evYen, row.evMedals * 100.0 / 5.6);
            EXPECT_NEAR(row.evYen, f.evYen, 4 * std::hypot(row.evYenSe, f.evYenSe));
        }

        QuitCurveRequest q;
        q.levels = {level};
        q.start = c.start;
        q.maxQuitAfter = 64;
        q.rule = z.rule;
        const QuitCurve curve = quitCurve(q).curves[0];
        for (std::int32_t x : {0, 8, 64}) {
            SCOPED_TRACE(x);
            ExpectRequest r = at(0, level, c.start, x);
            r.pathFigures = true;
            r.trials = 20000;
            r.rule = z.rule;
            r.rule.quitAfter = x;
            const ExpectFigures f = expect(r).perLevel[level.index()];
            const QuitCurvePoint& p = curve.points[static_cast<std::size_t>(x)];
            EXPECT_NEAR(p.evYen, f.evYen, 4 * std::hypot(p.evYenSe, f.evYenSe));
        }
    }
    // With medals enough in hand nothing is bought: the yen is the exact medals at the rate.
    ZonesRequest z;
    z.levels = {Level::of(3)};
    z.rule.exchange = {28, 5};
    z.rule.medalsInHand = 1000000;
    const ZonesResult held = zones(z);
    for (const ZoneRow& row : held.tables[0].rows) {
        ASSERT_EQ(row.evYenSe, 0);
        ASSERT_NEAR(row.evYen, row.evMedals * 100.0 / 5.6, 1e-9 * (1 + std::abs(row.evYen)));
    }
}

} // namespace
} // namespace zenoku::analysis
