#include "analysis/FastGame.h"
#include "machine/Slot.h"
#include "sim/Run.h"

#include <gtest/gtest.h>

namespace zenoku::analysis {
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

/// Plays `fast` one step: plain games up to `until` if the next is plain (returns their
/// number), else one game with Play (returns 0).
int step(TSlot& fast, int table, std::int32_t until, std::int32_t& low, std::int32_t& high) {
    const std::int32_t before = fast.TotalPlays;
    playPlainGames(fast, table, until, low, high);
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
            plain.SetFlevel(level);
            fast = plain;
            std::int64_t taken = 0, games = 0;
            std::int32_t low = INT32_MAX, high = INT32_MIN;
            std::int32_t plainLow = INT32_MAX, plainHigh = INT32_MIN;
            while (games < 400'000) {
                const int n = step(fast, level - 1, fast.TotalPlays + runLength, low, high);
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
    plain.SetFlevel(6);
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
            step(b, 5, b.TotalPlays + 1, low, high); // exactly one game
            expectSameMachine(a, b);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

} // namespace
} // namespace zenoku::analysis
