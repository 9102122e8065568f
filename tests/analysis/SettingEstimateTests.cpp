/*
 * Tests the estimation of a machine's level from evidence. It covers parsing and validating priors
 * over the six levels, and combining a prior with per-level log-likelihoods into a posterior. It
 * also checks the limits on hall counts, the simulated release-count law and the hall likelihood
 * against that law, and the calibration check over seeded days. Most tests are case tables run
 * under SCOPED_TRACE, so a failure names its input. The calibration check is rerun with TBB held
 * to one thread and must give identical figures.
 */
#include "analysis/EstimateCalibration.h"
#include "analysis/EstimateReport.h"
#include "analysis/HallEvidence.h"
#include "analysis/ReleaseProcess.h"
#include "analysis/SettingEstimate.h"
#include "texts/Messages.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <tbb/global_control.h>

namespace zenoku::analysis {
namespace {

// Marks a level that the evidence rules out; combine must give such a level a posterior of exactly
// zero.
constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

TEST(SettingPrior, ParsesNamesAndWeights) {
    struct Case {
        const char* text;
        const char* name;
        std::array<double, kLevelCount> weights;
    };
    // Named priors expand to fixed weights, and a comma list is named custom. The expected weights
    // are normalised in the loop, so 1,...,6 expects 1/21 up to 6/21. The list with stray spaces
    // and a single nonzero 2.5 normalises to 0,0,0,0,0,1.
    const Case cases[] = {
        {"uniform", "uniform", {1, 1, 1, 1, 1, 1}},
        {"typical", "typical", {40, 25, 15, 10, 6, 4}},
        {"event", "event", {20, 15, 15, 15, 15, 20}},
        {"1,2,3,4,5,6", "custom", {1, 2, 3, 4, 5, 6}},
        {" 0, 0,0 ,0,0,2.5", "custom", {0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseSettingPrior(c.text);
        ASSERT_TRUE(std::holds_alternative<SettingPrior>(parsed));
        const SettingPrior& p = std::get<SettingPrior>(parsed);
        EXPECT_EQ(p.name, c.name);
        double total = 0;
        for (double w : c.weights)
            total += w;
        for (std::size_t i = 0; i < kLevelCount; ++i)
            EXPECT_NEAR(p.weights[i], c.weights[i] / total, 1e-15);
    }
}

TEST(SettingPrior, RefusesBadWeightsWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each refusal carries a reason naming the bad level, the number of items given, or the
    // unknown name. Only a fragment is searched for, so the wording around it may change. An empty
    // text counts as one item.
    const Case cases[] = {
        {"1,1,-1,1,1,1", "設定3の重み -1 は負の数です"},
        {"0,0,0,0,0,0", "どれか1つを0より大きく"},
        {"1,2,3", "今は3項目"},
        {"1,1,1,1,1,1,1", "今は7項目"},
        {"1,x,1,1,1,1", "設定2の重み 'x' は数ではありません"},
        {"1,,1,1,1,1", "設定2の重み '' は数ではありません"},
        {"nan,1,1,1,1,1", "設定1の重み 'nan' は数ではありません"},
        {"", "今は1項目"},
        {"flat", "'flat' は使えません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseSettingPrior(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_NE(std::get<std::string>(parsed).find(c.reason), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

TEST(SettingPrior, TypedWeightsAreTheWeightsTheCommandLineParses) {
    // customPrior takes the weights as an array and must equal what the parser gives from the same
    // numbers as text, name included.
    const auto typed = customPrior({0, 1, 0, 3, 0, 2.5});
    ASSERT_TRUE(typed);
    EXPECT_EQ(*typed, std::get<SettingPrior>(parseSettingPrior("0,1,0,3,0,2.5")));
    const double inf = std::numeric_limits<double>::infinity();
    // Refused: all zeros, a negative weight, infinity, NaN, and two weights of 1e308 whose sum
    // overflows to infinity.
    const std::array<double, kLevelCount> bad[] = {{0, 0, 0, 0, 0, 0},
                                                   {1, 1, -1, 1, 1, 1},
                                                   {1, inf, 1, 1, 1, 1},
                                                   {1, std::nan(""), 1, 1, 1, 1},
                                                   {1e308, 1e308, 1, 1, 1, 1}};
    for (const auto& weights : bad)
        EXPECT_FALSE(customPrior(weights)) << weights[0] << "," << weights[1] << "," << weights[2];
}

TEST(SettingEstimate, PosteriorSumsToOneAndFollowsThePrior) {
    // A zero log-likelihood for every level is no evidence at all, so the posterior must equal the
    // prior.
    const LevelLogLikelihood flat{};
    // Level 6 is ruled out with minus infinity. Level 4 lies 101 below level 5, so its posterior
    // is near exp(-101) times the others: tiny but not zero.
    const LevelLogLikelihood sharp{-900, -903, -901.5, -1000, -899, kMinusInfinity};
    for (const SettingPrior& prior : {uniformPrior(), typicalPrior(), eventPrior(),
                                      std::get<SettingPrior>(parseSettingPrior("0,1,0,3,0,2"))}) {
        SCOPED_TRACE(prior.name);
        // No evidence: the prior itself.
        const SettingEstimate none = combine(prior, flat);
        for (std::size_t i = 0; i < kLevelCount; ++i)
            EXPECT_NEAR(none.posterior[i], prior.weights[i], 1e-15);

        const SettingEstimate e = combine(prior, sharp);
        EXPECT_TRUE(e.consistent);
        double sum = 0;
        for (double p : e.posterior)
            sum += p;
        EXPECT_NEAR(sum, 1.0, 1e-12);
        // Posterior odds = prior odds × likelihood ratio, between any two possible levels.
        for (std::size_t i = 0; i < kLevelCount; ++i) {
            if (prior.weights[i] == 0 || !std::isfinite(sharp[i])) {
                EXPECT_EQ(e.posterior[i], 0.0);
                continue;
            }
            for (std::size_t j = 0; j < kLevelCount; ++j) {
                if (prior.weights[j] == 0 || !std::isfinite(sharp[j])) continue;
                EXPECT_NEAR(std::log(e.posterior[i] / e.posterior[j]),
                            std::log(prior.weights[i] / prior.weights[j]) + sharp[i] - sharp[j],
                            1e-9);
            }
        }
        // The two cumulative figures are sums of the top posteriors; bestLevel is 1-based, hence
        // the -1, and it must point at a level with some posterior mass.
        EXPECT_NEAR(e.pLevel5OrMore, e.posterior[4] + e.posterior[5], 1e-15);
        EXPECT_NEAR(e.pLevel4OrMore, e.posterior[3] + e.pLevel5OrMore, 1e-15);
        EXPECT_GT(e.posterior[static_cast<std::size_t>(e.bestLevel - 1)], 0.0);
    }
    // Evidence no level of the prior can produce leaves the prior, marked.
    const SettingEstimate impossible =
        combine(typicalPrior(), {kMinusInfinity, kMinusInfinity, kMinusInfinity, kMinusInfinity,
                                 kMinusInfinity, kMinusInfinity});
    EXPECT_FALSE(impossible.consistent);
    EXPECT_EQ(impossible.posterior, typicalPrior().weights);
}

TEST(HallEvidence, ChecksWhatAHallCanShow) {
    struct Case {
        HallEvidence e;
        bool ok;
    };
    // Fields are games, big, reg, gaps and gapsKnown. Refused: zero games, a negative count, and
    // more bonuses than games (6+5 over 10). With gaps known, also refused are a gap list shorter
    // than big+reg, a zero gap, and gaps of 700 and 301 adding to 1001 over 1000 games.
    const Case cases[] = {
        {{8000, 20, 10, {}, false}, true},      {{1, 0, 0, {}, false}, true},
        {{0, 0, 0, {}, false}, false},          {{100, -1, 0, {}, false}, false},
        {{100, 0, -1, {}, false}, false},       {{10, 6, 5, {}, false}, false},
        {{1000, 1, 1, {200, 300}, true}, true}, {{1000, 1, 1, {200}, true}, false},
        {{1000, 1, 1, {0, 300}, true}, false},  {{1000, 1, 1, {700, 301}, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e.games << " " << c.e.big << " " << c.e.reg);
        EXPECT_EQ(!checkHallEvidence(c.e).has_value(), c.ok);
    }
}

TEST(ReleaseCountLaw, IsALawNearTheSimulatedMeans) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (const MachineStart start : {MachineStart::Fresh, MachineStart::Running})
            for (const std::int32_t games : {50, 2000, 4050, 8000, 15000}) {
                SCOPED_TRACE(testing::Message() << level << " " << games);
                // The law is indexed by the number of released bonuses. It must sum to 1 within
                // 1e-3, and its mean must lie between half the expected flag count minus one and
                // the full flag count plus one.
                const auto law = releaseCountLaw(Level::of(level), start, games, 250);
                double total = 0, mean = 0;
                for (std::size_t k = 0; k < law.size(); ++k) {
                    total += law[k];
                    mean += static_cast<double>(k) * law[k];
                }
                EXPECT_NEAR(total, 1.0, 1e-3);
                // Released bonuses never run ahead of the flags drawn.
                EXPECT_LT(mean,
                          games * (bigFlagRate(Level::of(level)) + regFlagRate(Level::of(level))) +
                              1.0);
                EXPECT_GT(mean,
                          games * (bigFlagRate(Level::of(level)) + regFlagRate(Level::of(level))) *
                                  0.5 -
                              1);
            }
}

/// Counts beyond anything the simulated days showed are judged by the tails of the release
/// count, which must order the levels as their flag rates do: far too few bonuses point to
/// the lowest levels, far too many to the highest; and the hint says the count is unseen.
TEST(HallEstimate, CountsBeyondTheSimulatedDaysFollowTheFlagRates) {
    struct Case {
        std::int32_t games, big, reg;
        MachineStart start;
        bool low; ///< too few bonuses for any level
    };
    const Case cases[] = {
        {8000, 0, 0, MachineStart::Fresh, true},       {8000, 0, 0, MachineStart::Running, true},
        {8000, 80, 40, MachineStart::Fresh, false},    {8000, 80, 40, MachineStart::Running, false},
        {3000, 40, 20, MachineStart::Fresh, false},    {30000, 0, 1, MachineStart::Fresh, true},
        {30000, 300, 150, MachineStart::Fresh, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.games << " " << c.big << " " << c.reg << " "
                                        << (c.start == MachineStart::Fresh ? "fresh" : "running"));
        // No gaps are given, so only the counts are judged. The low cases have no bonuses, or one
        // in 30000 games, and must favour levels 1 and 2. The others have 120 in 8000, 60 in 3000
        // or 450 in 30000, and must pick level 6.
        const EstimateReport r =
            estimateFromHall({c.games, c.big, c.reg, {}, false}, c.start, uniformPrior());
        const auto& p = r.estimate.posterior;
        if (c.low) {
            EXPECT_GT(p[0] + p[1], 0.6);
            EXPECT_LT(r.estimate.pLevel5OrMore, 0.05);
        } else {
            EXPECT_EQ(r.estimate.bestLevel, 6);
            EXPECT_GT(r.estimate.pLevel5OrMore, 0.95);
        }
        // Every count in the table lies outside what the simulated days showed, so the report's
        // reliability must be the unseen-count text, whatever the start.
        EXPECT_EQ(r.reliability, texts::kReliabilityUnseenCount);
    }
    // An everyday count is judged from the days that showed it.
    const EstimateReport usual =
        estimateFromHall({8000, 24, 13, {}, false}, MachineStart::Fresh, uniformPrior());
    EXPECT_NE(usual.reliability, texts::kReliabilityUnseenCount);
}

/// A fault check, not a figure: a few hundred fixed days must come out calibrated within a
/// bound that only a broken likelihood (a wrong table, a level off by one, evidence read
/// wrongly) breaks, and the same whatever the number of threads.
TEST(CalibrationCheck, FewHundredDaysStayCalibrated) {
    struct Case {
        EstimateMode mode;
        std::int32_t plays;
    };
    // Each estimate mode runs 400 days of 4000 plays from seed 12345. The model must have an
    // expected calibration error below 0.08, and a log loss below a uniform guess over six levels
    // and below the baseline's.
    for (const Case& c : {Case{EstimateMode::Hall, 4000}, Case{EstimateMode::Gaps, 4000},
                          Case{EstimateMode::History, 4000}}) {
        SCOPED_TRACE(modeName(c.mode));
        CalibrationRequest q;
        q.plays = c.plays;
        q.days = 400;
        q.mode = c.mode;
        q.seed = 12345;
        const CalibrationReport r = runCalibrationCheck(q);
        EXPECT_EQ(r.daysDone, 400u);
        EXPECT_FALSE(r.stopped);
        EXPECT_LT(r.model.ece, 0.08);
        // Better than knowing nothing (ln 6 = 1.79), and than the count-only baseline.
        EXPECT_LT(r.model.logLoss, std::log(6.0));
        EXPECT_LT(r.model.logLoss, r.baseline.logLoss);

        // global_control holds TBB to one thread until the end of this loop iteration. The rerun
        // must give bit-identical figures, so the result may not depend on how days are spread
        // over threads.
        tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
        const CalibrationReport serial = runCalibrationCheck(q);
        EXPECT_EQ(serial.model.logLoss, r.model.logLoss);
        EXPECT_EQ(serial.model.ece, r.model.ece);
        EXPECT_EQ(serial.baseline.brier, r.baseline.brier);
    }
}

TEST(CalibrationCheck, StopsWhenAsked) {
    CalibrationRequest q;
    q.plays = 2000;
    q.days = 5000;
    const CalibrationReport r =
        runCalibrationCheck(q, [](std::uint64_t done) { return done < 64; });
    EXPECT_TRUE(r.stopped);
    EXPECT_LT(r.daysDone, 5000u);
    EXPECT_GT(r.daysDone, 0u);
}

TEST(CalibrationCheck, DrawsDayLevelsFromThePrior) {
    // Weights 1 and 3 on levels 1 and 6 mean probabilities 0.25 and 0.75. The draws are keyed by
    // seed 7 and the day index; index() is 0-based, so seen[5] counts level 6.
    const SettingPrior prior = std::get<SettingPrior>(parseSettingPrior("1,0,0,0,0,3"));
    std::array<int, kLevelCount> seen{};
    for (std::uint64_t day = 0; day < 4000; ++day)
        ++seen[drawDayLevel(prior, 7, day).index()];
    EXPECT_EQ(seen[1] + seen[2] + seen[3] + seen[4], 0);
    EXPECT_NEAR(seen[5] / 4000.0, 0.75, 0.03);
}

} // namespace
} // namespace zenoku::analysis

namespace zenoku::analysis {
namespace {

/// The exact forward pass of the bonus list and the simulated release-count tables must agree
/// where the lists can be summed out: P(no release in N games) and P(one release), on a fresh
/// machine and on a running one.
TEST(HallEvidence, BonusListPassAgreesWithTheSimulatedCounts) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (const MachineStart start : {MachineStart::Fresh, MachineStart::Running})
            for (const std::int32_t games : {300, 700}) {
                SCOPED_TRACE(testing::Message()
                             << "level " << level << ", " << games
                             << (start == MachineStart::Fresh ? " fresh" : " running"));
                const auto chance = [&](HallEvidence e) {
                    return std::exp(
                        hallLogLikelihood(e, start)[static_cast<std::size_t>(level - 1)]);
                };
                // With gaps known, hallLogLikelihood gives the chance of that exact gap list.
                // Summing one-bonus lists over every gap g from 1 to games, for both BIG and REG,
                // gives the chance of exactly one release.
                const double none = chance({games, 0, 0, {}, true});
                double one = 0;
                for (std::int32_t g = 1; g <= games; ++g)
                    one += chance({games, 1, 0, {g}, true}) + chance({games, 0, 1, {g}, true});
                // Only the first two entries of the simulated law are compared, against the summed
                // chances of no release and of one release.
                const auto simulated = releaseCountLaw(Level::of(level), start, games, 1);
                // Sampling error of the tables' days, about 0.001 here.
                EXPECT_NEAR(none, simulated[0], 0.005);
                EXPECT_NEAR(one, simulated[1], 0.005);
            }
}

} // namespace
} // namespace zenoku::analysis
