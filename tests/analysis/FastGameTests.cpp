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

TEST(PlainNormalGame, PlaysExactlyTheMachinesGameCycle) {
    for (std::int32_t level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE(level);
        TSlot plain(static_cast<std::uint32_t>(level) * 7919u), fast(0);
        plain.SetFlevel(level);
        fast = plain;
        std::int64_t taken = 0;
        constexpr int kGames = 400'000;
        for (int g = 0; g < kGames; ++g) {
            plain.Play();
            if (tryPlainNormalGame(fast, level - 1))
                ++taken;
            else
                fast.Play();
            expectSameMachine(plain, fast);
            if (testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "game " << g;
                return;
            }
        }
        // Most games take the plain path; the rest are bonus games and rare events.
        EXPECT_GT(taken, kGames * 3 / 4);
        EXPECT_LT(taken, kGames);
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
            if (!tryPlainNormalGame(b, 5)) b.Play();
            expectSameMachine(a, b);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

} // namespace
} // namespace zenoku::analysis
