/*
 * Checks that observeRun gives, field for field, what observedWalkByWalk builds from separate
 * walks over the same history. The reference takes the statistics and bonuses as given and gets
 * the hall and history evidence from their own functions. It then computes the stock mean and the
 * no-bet rate in a loop of its own. The one test simulates seeded runs at several levels and
 * lengths, some cut from the front, and compares the two results with expectSame.
 */
#include "analysis/RunObservation.h"
#include "sim/Run.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace zenoku::analysis {
namespace {

/// The observation as it was gathered before it read the hall from the counts: a walk of
/// its own for each part.
RunObservation observedWalkByWalk(const PlayHistory& history, const RunStatistics& statistics,
                                  std::vector<BonusRecord> bonuses) {
    RunObservation o;
    o.statistics = statistics;
    o.bonuses = std::move(bonuses);
    o.hall = hallEvidenceOf(history);
    o.evidence = collectHistoryEvidence(history);
    // stock sums BigStock plus RegStock over normal games only. afterFirst counts every normal
    // game after the first, and free counts those whose immediately preceding record was a replay.
    std::int64_t normal = 0, stock = 0, afterFirst = 0, free = 0;
    // previousReplay is updated on every record, not just normal ones. So a normal game counts as
    // free only if the record just before it, of any kind, was a replay.
    bool previousReplay = false, first = true;
    for (const PlayRecord& r : history) {
        if (r.isNormalGame()) {
            ++normal;
            stock += r.BigStock + r.RegStock;
            // The first normal game never enters the rate. Example: normal, replay, normal, normal
            // gives afterFirst 2 and free 1, since only the third record follows a replay, so
            // noBetRate is 0.5.
            if (!first) {
                ++afterFirst;
                free += previousReplay ? 1 : 0;
            }
            first = false;
        }
        previousReplay = r.is(OutcomeCode::Replay);
    }
    // A history with no normal games gives 0.0 instead of dividing by zero; noBetRate does the
    // same when there is at most one normal game.
    o.stockMean = normal > 0 ? static_cast<double>(stock) / static_cast<double>(normal) : 0.0;
    o.noBetRate =
        afterFirst > 0 ? static_cast<double>(free) / static_cast<double>(afterFirst) : 0.0;
    return o;
}

// Checks each field separately so a failure names the field that differs; stockMean and noBetRate
// are compared exactly, with no tolerance.
void expectSame(const RunObservation& a, const RunObservation& b) {
    EXPECT_EQ(a.statistics, b.statistics);
    EXPECT_EQ(a.bonuses, b.bonuses);
    EXPECT_EQ(a.hall.games, b.hall.games);
    EXPECT_EQ(a.hall.big, b.hall.big);
    EXPECT_EQ(a.hall.reg, b.hall.reg);
    EXPECT_EQ(a.hall.gaps, b.hall.gaps);
    EXPECT_EQ(a.hall.gapsKnown, b.hall.gapsKnown);
    const HistoryEvidence &e = a.evidence, &f = b.evidence;
    EXPECT_EQ(e.normalGames, f.normalGames);
    EXPECT_EQ(e.games, f.games);
    EXPECT_EQ(e.bigFlags, f.bigFlags);
    EXPECT_EQ(e.regFlags, f.regFlags);
    EXPECT_EQ(e.noFlags, f.noFlags);
    EXPECT_EQ(e.noFlagsBigCapped, f.noFlagsBigCapped);
    EXPECT_EQ(e.noFlagsRegCapped, f.noFlagsRegCapped);
    EXPECT_EQ(e.noFlagsBothCapped, f.noFlagsBothCapped);
    EXPECT_EQ(e.roles, f.roles);
    EXPECT_EQ(e.quietReleases, f.quietReleases);
    EXPECT_EQ(e.quietReleasesAfterReplays, f.quietReleasesAfterReplays);
    EXPECT_EQ(e.exactCountdowns, f.exactCountdowns);
    EXPECT_EQ(e.countdownsAtLeast, f.countdownsAtLeast);
    EXPECT_EQ(e.unreadGames, f.unreadGames);
    EXPECT_EQ(e.inconsistentRecords, f.inconsistentRecords);
    EXPECT_EQ(a.stockMean, b.stockMean);
    EXPECT_EQ(a.noBetRate, b.noBetRate);
}

TEST(RunObservation, OneWalkGathersWhatAWalkPerPartGathered) {
    struct Case {
        std::uint32_t seed;
        std::int32_t level;
        std::int32_t plays;
        std::size_t from; ///< records dropped from the front, as a file cut from a longer run
    };
    // Levels apart, runs from one game up, and cuts that start inside a bonus or a cycle.
    const Case cases[] = {{1, 1, 1, 0},          {7, 6, 3'000, 0},     {42, 3, 40'000, 0},
                          {4242, 5, 120'000, 0}, {99, 2, 60'000, 777}, {5, 6, 60'000, 12'345}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " level " << c.level);
        TSlot slot(c.seed);
        const PlayedRun run = RunSimulation(slot, {c.plays, c.level, false});
        PlayHistory history;
        // Dropping c.from records from the front makes the history begin wherever the cut falls,
        // inside a bonus or a cycle, as a file saved from the middle of a longer run would.
        history.append(run.history->data() + c.from, run.history->size() - c.from);
        // The cut history must still be showable before either observation is taken from it.
        ASSERT_TRUE(isShowable(history));
        const RunStatistics statistics = computeStatistics(history);
        const std::vector<BonusRecord> bonuses = bonusRecords(history);
        // Both sides get the same statistics and bonuses, so only the parts each derives for
        // itself can differ.
        const RunObservation reference = observedWalkByWalk(history, statistics, bonuses);
        // Runs longer than 1000 plays must show at least one release, so the hall part of the
        // comparison is not trivially empty; the one-play and short runs are exempt.
        if (c.plays > 1000) {
            ASSERT_GT(reference.hall.releases(), 0);
        }
        expectSame(observeRun(history, statistics, bonuses), reference);
    }
}

} // namespace
} // namespace zenoku::analysis
