#include "analysis/DayStream.h"
#include "analysis/HistoryEvidence.h"
#include "analysis/ReleaseProcess.h"
#include "results/HistoryBuilder.h"
#include "sim/Run.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zenoku::analysis {
namespace {

/// The countdowns a machine really drew, read from its own state game by game, split as a
/// history can show them: the value of each cycle released by its countdown, and the value
/// of each cycle a trigger cut short (with the game of the cut).
struct DrawnCountdowns {
    std::array<std::vector<std::int32_t>, kCountdownTableCount> released;
    std::array<std::vector<std::pair<std::int32_t, std::int32_t>>, kCountdownTableCount> cut;
};

/// Plays `plays` normal games on `slot` (already set up for the run), recording the history
/// and what the machine drew.
PlayHistory playWatching(TSlot& slot, std::int32_t plays, DrawnCountdowns& drawn) {
    PlayHistory h;
    std::size_t table = 0;
    std::int32_t countdown = -1; // the cycle's countdown; -1 none, 0 unknown
    std::int32_t elapsed = 0;
    bool cut = false;
    if ((slot.BigStock | slot.RegStock) != 0) {
        table = static_cast<std::size_t>(CountdownTable::PostBonus);
        countdown = slot.ReleaseCountdown;
    }
    while (slot.TotalPlays < plays) {
        const bool normal = slot.NextGameIsNormal();
        const bool stocked = normal && (slot.BigStock | slot.RegStock) != 0;
        slot.Play();
        h.append(recordOf(slot));
        if (!normal) {
            if (slot.BonusEnded != 0 && (slot.BigStock | slot.RegStock) != 0) {
                table = static_cast<std::size_t>(CountdownTable::PostBonus);
                countdown = slot.ReleaseCountdown;
                elapsed = 0;
                cut = false;
            }
            continue;
        }
        const bool release = slot.BonusKind != Bonus::None;
        if (countdown >= 0) {
            ++elapsed;
        } else if (!stocked && !release && (slot.BigStock | slot.RegStock) != 0) {
            table = static_cast<std::size_t>(CountdownTable::FirstRelease);
            // A trigger in the stocking game overwrites the countdown before anyone sees it.
            countdown = slot.RtTrigger == RtTriggerCode::None ? slot.ReleaseCountdown : 0;
            elapsed = 0;
            cut = slot.RtTrigger != RtTriggerCode::None;
        }
        if (countdown >= 0 && !cut && !release && slot.RtTrigger != RtTriggerCode::None) {
            drawn.cut[table].push_back({elapsed, countdown});
            cut = true;
        }
        if (release) {
            if (countdown > 0 && !cut) drawn.released[table].push_back(countdown);
            countdown = -1;
        }
    }
    return h;
}

TEST(HistoryEvidence, ReadsTheFlagsAndCountdownsTheMachineDrew) {
    for (const std::int32_t level : {2, 6}) {
        SCOPED_TRACE(level);
        TSlot slot(1);
        startDay(slot, 77, static_cast<std::uint64_t>(level), Level::of(level));
        // A fresh run, then a second run on the same machine: it starts with stock left.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            const MachineBefore before{true, slot.BigStock, slot.RegStock, slot.Outcome,
                                       slot.StockQueue.replayRun};
            if (run == 1) {
                slot.StartRun(Level::of(level));
                ASSERT_GT(before.bigStock + before.regStock, 0) << "the test needs stock left";
            }
            DrawnCountdowns drawn;
            const PlayHistory h = playWatching(slot, 200'000, drawn);
            const HistoryEvidence e = collectHistoryEvidence(h, before);

            std::int64_t bigReleases = 0, regReleases = 0;
            for (const PlayRecord& r : h) {
                bigReleases += r.isRelease() && r.is(OutcomeCode::BigRelease);
                regReleases += r.isRelease() && r.is(OutcomeCode::RegRelease);
            }
            // Every flag drawn was released or is still stocked (no kind reached its cap).
            EXPECT_EQ(e.bigFlags, bigReleases + h.back().BigStock - before.bigStock);
            EXPECT_EQ(e.regFlags, regReleases + h.back().RegStock - before.regStock);
            EXPECT_EQ(e.bigFlags + e.regFlags + e.noFlags, e.normalGames);
            EXPECT_EQ(e.normalGames, 200'000);
            EXPECT_EQ(e.unreadGames, 0);
            EXPECT_EQ(e.inconsistentRecords, 0);

            for (std::size_t t = 0; t < kCountdownTableCount; ++t) {
                SCOPED_TRACE(t);
                EXPECT_EQ(e.exactCountdowns[t], drawn.released[t]);
                EXPECT_GT(drawn.released[t].size(), 20u);
                // Bounds of the cut cycles (those of 1 or less say nothing and are not kept),
                // and possibly one more for the cycle running at the end.
                std::vector<std::int32_t> bounds;
                for (const auto& [at, value] : drawn.cut[t]) {
                    EXPECT_LE(at, value);
                    if (at > 1) bounds.push_back(at);
                }
                const auto& seen = e.countdownsAtLeast[t];
                ASSERT_GE(seen.size(), bounds.size());
                ASSERT_LE(seen.size(), bounds.size() + 1);
                EXPECT_TRUE(std::equal(bounds.begin(), bounds.end(), seen.begin()));
            }
        }
    }
}

TEST(HistoryEvidence, UnknownPastLeavesOutOnlyTheFirstGameAndCycle) {
    TSlot slot(1);
    startDay(slot, 5, 0, Level::of(4));
    DrawnCountdowns ignored;
    playWatching(slot, 30'000, ignored);
    slot.StartRun(Level::of(4));
    const MachineBefore before{true, slot.BigStock, slot.RegStock, slot.Outcome,
                               slot.StockQueue.replayRun};
    const PlayHistory h = playWatching(slot, 30'000, ignored);

    const HistoryEvidence known = collectHistoryEvidence(h, before);
    const HistoryEvidence unknown = collectHistoryEvidence(h);
    EXPECT_EQ(unknown.unreadGames, 1);
    EXPECT_EQ(unknown.inconsistentRecords, 0);
    EXPECT_EQ(unknown.bigFlags + unknown.regFlags + unknown.noFlags, known.normalGames - 1);
    // The cycle running at the start is not read; every later one is.
    const auto post = static_cast<std::size_t>(CountdownTable::PostBonus);
    const auto first = static_cast<std::size_t>(CountdownTable::FirstRelease);
    const std::size_t seenKnown =
        known.exactCountdowns[post].size() + known.countdownsAtLeast[post].size();
    const std::size_t seenUnknown =
        unknown.exactCountdowns[post].size() + unknown.countdownsAtLeast[post].size();
    EXPECT_LE(seenKnown - seenUnknown, 1u);
    EXPECT_EQ(known.exactCountdowns[first], unknown.exactCountdowns[first]);
}

/// A history whose every release is set off by a pure miss in the game that stocked it, so no
/// countdown is ever seen, and whose other games are bells: the only evidence of the level is
/// the flags, and history mode must give the binomial posterior of the flags.
TEST(HistoryEvidence, KnownFlagsAloneGiveTheBinomialPosterior) {
    using enum OutcomeCode;
    test::HistoryBuilder b;
    std::int32_t game = 0;
    std::int32_t since = 0;
    std::int64_t big = 0, reg = 0;
    const auto plain = [&](std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            b.normal(++since, 0, ++game, Bell);
    };
    const auto bonus = [&](bool isBig) {
        // Stocked by a flag in a pure-miss game, released in the next, played, nothing left.
        b.stock(isBig ? 1 : 0, isBig ? 0 : 1).normal(++since, 0, ++game, PureMiss, 3);
        b.stock(0, 0).normal(++since, 0, ++game, isBig ? BigRelease : RegRelease, 3, isBig ? 1 : 2);
        for (int j = 0; j < 8; ++j)
            b.bonus(1, 0, Jac, isBig ? 1 : 2);
        since = 0;
        ++(isBig ? big : reg);
    };
    plain(400);
    for (int k = 0; k < 9; ++k) {
        bonus(k % 3 != 1);
        plain(150 + 37 * k);
    }

    const HistoryEvidence e = collectHistoryEvidence(b.history(), MachineBefore::fresh());
    ASSERT_EQ(e.bigFlags, big);
    ASSERT_EQ(e.regFlags, reg);
    ASSERT_EQ(e.inconsistentRecords, 0);
    const std::int64_t n = e.normalGames;

    for (const SettingPrior& prior : {uniformPrior(), typicalPrior()}) {
        SCOPED_TRACE(prior.name);
        const SettingEstimate est = combine(prior, historyLogLikelihood(e));
        std::array<double, kLevelCount> expected{};
        double total = 0;
        for (int level = 1; level <= kLevelCount; ++level) {
            const double pb = bigFlagRate(Level::of(level)), pr = regFlagRate(Level::of(level));
            const auto i = static_cast<std::size_t>(level - 1);
            expected[i] = prior.weights[i] * std::pow(pb, static_cast<double>(big)) *
                          std::pow(pr, static_cast<double>(reg)) *
                          std::pow(1 - pb - pr, static_cast<double>(n - big - reg));
            total += expected[i];
        }
        for (std::size_t i = 0; i < kLevelCount; ++i)
            EXPECT_NEAR(est.posterior[i], expected[i] / total, 1e-12) << "level " << i + 1;
    }
}

TEST(HistoryEvidence, DamagedRecordsAreLeftOut) {
    TSlot slot(1);
    startDay(slot, 9, 0, Level::of(3));
    DrawnCountdowns ignored;
    const PlayHistory clean = playWatching(slot, 20'000, ignored);
    PlayHistory damaged;
    for (std::size_t k = 0; k < clean.size(); ++k) {
        PlayRecord r = clean[k];
        if (k == 5000) r.BigStock += 7;   // a stock jump no game can make
        if (k == 9000) r.Outcome = 99;    // no such outcome
        if (k == 12000) r.RtTrigger = 17; // no such trigger
        damaged.append(r);
    }
    const HistoryEvidence e = collectHistoryEvidence(damaged, MachineBefore::fresh());
    EXPECT_GE(e.inconsistentRecords, 3);
    const SettingEstimate est = combine(uniformPrior(), historyLogLikelihood(e));
    EXPECT_TRUE(est.consistent);
    double sum = 0;
    for (double p : est.posterior)
        sum += p;
    EXPECT_NEAR(sum, 1.0, 1e-12);
}

} // namespace
} // namespace zenoku::analysis
