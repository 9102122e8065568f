#include "history/HistoryWriter.h"
#include "machine/Slot.h"
#include "sim/Run.h"

#include <gtest/gtest.h>

namespace zenoku {
namespace {

/// Everything a game can change: the recorded fields, the hidden state and the source.
void expectSameMachine(TSlot& a, TSlot& b) {
    ASSERT_EQ(recordOf(a), recordOf(b));
    ASSERT_EQ(a.ReleaseCountdown, b.ReleaseCountdown);
    ASSERT_EQ(a.StockQueue, b.StockQueue);
    ASSERT_EQ(a.JacGames, b.JacGames);
    ASSERT_EQ(a.JacIns, b.JacIns);
    ASSERT_EQ(a.InJac, b.InJac);
    ASSERT_EQ(a.BonusEnded, b.BonusEnded);
    ASSERT_EQ(a.random().low(), b.random().low());
    ASSERT_EQ(a.random().high(), b.random().high());
}

/// Lowers `low` and raises `high` to the balance after each plain game, and checks that
/// each record it is handed is the one that follows the last.
struct Extremes {
    std::int32_t& low;
    std::int32_t& high;
    std::int32_t lastPlays = -1;
    void plain(const PlayRecord& r) {
        if (lastPlays >= 0) {
            EXPECT_EQ(r.TotalPlays, lastPlays + 1);
        }
        lastPlays = r.TotalPlays;
        low = std::min(low, r.Medals);
        high = std::max(high, r.Medals);
    }
    void game(const PlayRecord&) { ADD_FAILURE() << "only plain games are played"; }
};

/// Plays `fast` one step: plain games up to `until` if the next is plain (returns their
/// number), else one game with Play (returns 0).
int step(TSlot& fast, std::int32_t until, std::int32_t& low, std::int32_t& high) {
    const std::int32_t before = fast.TotalPlays;
    Extremes extremes{low, high};
    fast.PlayPlainGames(until, extremes);
    if (fast.TotalPlays != before) return fast.TotalPlays - before;
    fast.Play();
    return 0;
}

TEST(PlainNormalGame, PlaysExactlyTheMachinesGameCycle) {
    // One game at a time (compared after every game), then runs of up to 1000.
    for (std::int32_t runLength : {1, 1000}) {
        for (std::int32_t level = 1; level <= kLevelCount; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", runs of " << runLength);
            TSlot plain(static_cast<std::uint32_t>(level) * 7919u), fast(0);
            plain.SetFlevel(Level::of(level));
            fast = plain;
            std::int64_t taken = 0, games = 0;
            std::int32_t low = INT32_MAX, high = INT32_MIN;
            std::int32_t plainLow = INT32_MAX, plainHigh = INT32_MIN;
            while (games < 400'000) {
                const int n = step(fast, fast.TotalPlays + runLength, low, high);
                taken += n;
                for (int g = 0; g < std::max(n, 1); ++g, ++games) {
                    plain.Play();
                    plainLow = std::min(plainLow, plain.Medals);
                    plainHigh = std::max(plainHigh, plain.Medals);
                }
                if (n == 0) {
                    low = std::min(low, fast.Medals);
                    high = std::max(high, fast.Medals);
                }
                expectSameMachine(plain, fast);
                ASSERT_EQ(low, plainLow);
                ASSERT_EQ(high, plainHigh);
                if (testing::Test::HasFatalFailure()) {
                    ADD_FAILURE() << "game " << games;
                    return;
                }
            }
            // Most games are plain; the rest are bonus games and rare events.
            EXPECT_GT(taken, games * 3 / 4);
            EXPECT_LT(taken, games);
        }
    }
}

TEST(PlainNormalGame, LeavesAMachineWithStockAfterAResetAndAClearedStockToPlay) {
    // Stock carried over a reset (a countdown drawn by Reset), a cleared stock with a
    // leftover countdown, and a game right after a replay.
    TSlot plain(3);
    plain.SetFlevel(Level::of(6));
    while (plain.BigStock + plain.RegStock < 2)
        plain.Play();
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        TSlot a = plain;
        a.Reset();
        if (variant == 1) a.ClearStock();
        TSlot b = a;
        for (int g = 0; g < 50'000; ++g) {
            a.Play();
            std::int32_t low = 0, high = 0;
            step(b, b.TotalPlays + 1, low, high); // exactly one game
            expectSameMachine(a, b);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(PlayUntil, RecordsExactlyTheGamesThatPlayPlaysOneByOne) {
    // Runs ending anywhere (a bonus released on the last game is not played), recorded
    // after entries already in the history and growing it from nothing, and a second run
    // on the same machine with stock carried over.
    struct Case {
        std::int32_t level;
        std::int32_t plays;
        std::size_t before; ///< entries in the history before the run
    };
    const Case cases[] = {{1, 1, 0}, {3, 777, 5}, {6, 60'000, 0}, {4, 150'000, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.plays << " games");
        TSlot oneByOne(static_cast<std::uint32_t>(c.plays)), looped(0);
        PlayHistory expected, recorded;
        for (std::size_t k = 0; k < c.before; ++k) {
            const PlayRecord filler{static_cast<std::int32_t>(k), 0, 0, 0, 0, 0, 0, 0, 0};
            expected.append(filler);
            recorded.append(filler);
        }
        for (int run = 0; run < 2; ++run) {
            oneByOne.StartRun(Level::of(c.level));
            looped = oneByOne;
            while (oneByOne.TotalPlays < c.plays) {
                oneByOne.Play();
                expected.append(oneByOne.Record());
            }
            {
                HistoryWriter writer(recorded);
                looped.PlayUntil(c.plays, writer);
            }
            ASSERT_EQ(recorded.size(), expected.size());
            ASSERT_TRUE(recorded == expected);
            expectSameMachine(oneByOne, looped);
        }
    }
}

} // namespace
} // namespace zenoku
