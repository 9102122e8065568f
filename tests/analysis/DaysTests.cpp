#include "analysis/DayStream.h"
#include "analysis/Days.h"
#include "analysis/DaysReport.h"
#include "analysis/MachineTheory.h"
#include "sim/Run.h"
#include "sim/StartInputs.h"

#include <gtest/gtest.h>
#include <vector>

namespace zenoku::analysis {
namespace {

/// A day's figures and checkpoints worked out from the full history of the same day,
/// played as a single run; on a kept machine, after the warm-up runs played game by game.
DayFigures referenceDay(const DaysRequest& r, std::uint64_t day,
                        std::array<std::int32_t, kCheckpointCount>& medals) {
    TSlot slot(0);
    const Level level = startDay(slot, r.seed, day, r.level);
    if (r.start == MachineStart::Running) {
        for (std::int32_t run = 0; run < kRunningWarmUpRuns; ++run) {
            if (run > 0) {
                slot.SetFlevel(level);
                slot.Reset();
            }
            while (slot.TotalPlays < kReleaseCountRowStep * kReleaseCountRows)
                slot.Play();
        }
        slot.SetFlevel(level);
        slot.Reset();
    }
    PlayHistory h;
    while (slot.TotalPlays < r.plays) {
        slot.Play();
        h.append(recordOf(slot));
    }
    DayFigures f;
    f.day = day;
    f.level = level;
    f.lowest = h[0].Medals;
    f.highest = h[0].Medals;
    std::size_t next = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const PlayRecord& e = h[i];
        f.lowest = std::min(f.lowest, e.Medals);
        f.highest = std::max(f.highest, e.Medals);
        if (e.isRelease()) ++(e.is(OutcomeCode::BigRelease) ? f.big : f.reg);
        while (e.isNormalGame() && next < kCheckpointCount &&
               checkpointGame(next, r.plays) == e.TotalPlays)
            medals[next++] = e.Medals;
    }
    f.finalMedals = h.back().Medals;
    f.finalBigStock = h.back().BigStock;
    f.finalRegStock = h.back().RegStock;
    f.yen = yenOfDay(f.finalMedals, f.lowest, r.exchange);
    return f;
}

struct Played {
    DaysResult result;
    std::vector<DayFigures> days;
};

Played play(const DaysRequest& r) {
    Played p;
    p.result = playDays(r, {}, [&](std::span<const DayFigures> block) {
        p.days.insert(p.days.end(), block.begin(), block.end());
    });
    return p;
}

TEST(Days, EveryDayIsTheSingleRunOfItsStream) {
    struct Case {
        std::int32_t level;
        std::int32_t plays;
        std::uint32_t shard, shards;
        MachineStart start = MachineStart::Fresh;
    };
    // 37 games: several checkpoints fall on one game. The hidden level draws per day.
    const Case cases[] = {{6, 3000, 1, 1},
                          {kHiddenLevel, 1500, 1, 1},
                          {1, 37, 2, 3},
                          {kHiddenLevel, 1500, 1, 1, MachineStart::Running},
                          {6, 400, 2, 2, MachineStart::Running}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", plays " << c.plays << ", "
                                        << daysStartName(c.start));
        DaysRequest r;
        r.seed = 77;
        r.level = runLevel(c.level);
        r.plays = c.plays;
        r.days = 150;
        r.exchange = ExchangeRate{28, 5};
        r.shard = c.shard;
        r.shards = c.shards;
        r.threads = 2;
        r.start = c.start;
        const Played p = play(r);
        ASSERT_EQ(p.days.size(), p.result.daysRequested());
        EXPECT_FALSE(p.result.cancelled);

        std::array<DaysAggregate, kLevelCount> expected;
        for (std::size_t j = 0; j < p.days.size(); ++j) {
            const std::uint64_t day = c.shard - 1 + j * c.shards;
            std::array<std::int32_t, kCheckpointCount> medals{};
            const DayFigures f = referenceDay(r, day, medals);
            ASSERT_EQ(p.days[j], f) << "day " << day;
            expected[f.level.index()].add(f, medals);
        }
        EXPECT_TRUE(p.result.levels == expected);
        if (c.level == kHiddenLevel) {
            int levelsSeen = 0;
            for (const auto& a : p.result.levels)
                levelsSeen += a.days > 0 ? 1 : 0;
            EXPECT_GE(levelsSeen, 5);
        }
    }
}

/// A kept machine is one at its long-run law: its days pay the machine's exact 機械割 (the
/// reset that starts the day changes little over 8000 games), which days on fresh machines,
/// still filling their stock, fall far short of.
TEST(Days, KeptMachinesPayTheLongRunRate) {
    for (const std::int32_t level : {1, 6}) {
        SCOPED_TRACE(level);
        DaysRequest r;
        r.seed = 31;
        r.level = Level::of(level);
        r.plays = 8000;
        r.days = 500;
        r.start = MachineStart::Running;
        const DaysFigures kept = figuresOf(playDays(r).total(), r.plays);
        const double exact = machineTheory(Level::of(level)).payoutRate;
        EXPECT_NEAR(kept.payoutMean, exact, 4 * kept.payoutSe);
        r.start = MachineStart::Fresh;
        const DaysFigures fresh = figuresOf(playDays(r).total(), r.plays);
        EXPECT_LT(fresh.payoutMean, exact - 4 * fresh.payoutSe);
    }
}

TEST(Days, SameFiguresForEveryThreadCountAndShardsAddUpToTheWhole) {
    DaysRequest r;
    r.seed = 2024;
    r.level = std::nullopt;
    r.plays = 800;
    r.days = 1000;
    r.threads = 1;
    const Played one = play(r);
    for (unsigned threads : {2u, 3u, 0u}) {
        r.threads = threads;
        const Played p = play(r);
        EXPECT_TRUE(p.result.levels == one.result.levels) << threads;
        EXPECT_EQ(p.days, one.days) << threads;
    }
    DaysAggregate merged;
    for (std::uint32_t k = 1; k <= 3; ++k) {
        r.shard = k;
        r.shards = 3;
        merged.merge(playDays(r).total());
    }
    EXPECT_TRUE(merged == one.result.total());
    EXPECT_EQ(merged.days, 1000u);
}

TEST(Days, TheProgressCallbackSeesEveryDayAndCanStop) {
    DaysRequest r;
    r.level = Level::of(3);
    r.plays = 100;
    r.days = 5000;
    r.threads = 2;
    std::uint64_t last = 0;
    bool growing = true;
    const DaysResult all = playDays(r, [&](std::uint64_t done) {
        growing = growing && done > last;
        last = done;
        return true;
    });
    EXPECT_TRUE(growing);
    EXPECT_EQ(last, 5000u);
    EXPECT_FALSE(all.cancelled);

    std::size_t blocks = 0;
    const DaysResult stopped = playDays(
        r, [](std::uint64_t) { return false; }, [&](std::span<const DayFigures>) { ++blocks; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_LT(stopped.total().days, 5000u);
    EXPECT_EQ(blocks, 0u); // the stopped round's days are not handed on
}

TEST(Days, AStopCountsOnlyWholeDays) {
    // Two threads take a block of 64 long days each; the first block done asks to stop, and
    // the other thread stops within its block, perhaps within a day. What is counted must be
    // exactly the first block and a run of whole days from the start of the other.
    DaysRequest r;
    r.level = Level::of(6);
    r.plays = 20000;
    r.days = 128;
    r.threads = 2;
    const Played full = play(r);
    ASSERT_EQ(full.days.size(), 128u);
    const DaysResult stopped = playDays(r, [](std::uint64_t) { return false; });
    ASSERT_TRUE(stopped.cancelled);
    const DaysAggregate counted = stopped.total();
    ASSERT_GE(counted.days, 64u);
    ASSERT_LT(counted.days, 128u);
    const auto finalMedalsOf = [&](std::uint64_t whole, std::uint64_t part) {
        CountHistogram h;
        for (std::uint64_t d = 0; d < 64; ++d)
            h.add(full.days[whole + d].finalMedals);
        for (std::uint64_t d = 0; d < part; ++d)
            h.add(full.days[64 - whole + d].finalMedals);
        return h;
    };
    const std::uint64_t part = counted.days - 64;
    EXPECT_TRUE(counted.finalMedals == finalMedalsOf(0, part) ||
                counted.finalMedals == finalMedalsOf(64, part));
    for (const CountHistogram& checkpoint : counted.fan)
        EXPECT_EQ(checkpoint.total(), counted.days);
}

TEST(Days, YenOfHandMadeDays) {
    struct Case {
        std::int64_t finalMedals, lowest;
        ExchangeRate rate;
        std::int64_t bought, yen;
    };
    const ExchangeRate equal{5, 1}, r56{28, 5}, r8{8, 1};
    const Case cases[] = {
        // Never below zero: nothing bought, the win cashed in.
        {0, 0, equal, 0, 0},
        {500, 3, equal, 0, 10000},
        {500, 3, r56, 0, 8929}, // 50000 / 5.6 = 8928.57…
        // Lots of 50: 1 to 50 short buy one lot, 51 a second.
        {-1, -1, equal, 50, -20},
        {-50, -50, equal, 50, -1000},
        {-51, -51, equal, 100, -1020},
        {-51, -51, r56, 100, 49 * 100 * 5 / 28 - 2000}, // 875 − 2000
        // Bought early, won back later.
        {300, -120, r56, 150, 8036 - 3000}, // 450 / 5.6 · 100 = 8035.71…
        // Halves go away from zero: 1 medal at 8 a hundred yen is 12.5 yen.
        {1, 0, r8, 0, 13},
        {-49, -50, r8, 50, 13 - 1000},
        {3, -50, r8, 50, 663 - 1000}, // 53 × 12.5 = 662.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.finalMedals << " " << c.lowest << " at " << c.rate.value());
        EXPECT_EQ(medalsBought(c.lowest), c.bought);
        EXPECT_EQ(yenOfDay(c.finalMedals, c.lowest, c.rate), c.yen);
    }
}

TEST(Days, ExchangeRatesAndRequestChecks) {
    EXPECT_EQ(parseExchangeRate("5"), (ExchangeRate{5, 1}));
    EXPECT_EQ(parseExchangeRate("5.6"), (ExchangeRate{28, 5}));
    EXPECT_EQ(parseExchangeRate("5.60"), (ExchangeRate{28, 5}));
    EXPECT_EQ(parseExchangeRate("0.000001"), (ExchangeRate{1, 1000000}));
    for (const char* bad : {"", "0", "0.0", "-5", "+5", "5.", ".5", "5,6", "1e3", "5.6x",
                            "0.0000001", "1000000", " 5"})
        EXPECT_FALSE(parseExchangeRate(bad)) << bad;
    // A rate is shown as it is written, not as its fraction (5.6, not 28/5) nor rounded.
    const std::pair<const char*, const char*> written[] = {{"5", "5"},
                                                           {"5.6", "5.6"},
                                                           {"5.60", "5.6"},
                                                           {"0.000001", "0.000001"},
                                                           {"999999.999999", "999999.999999"},
                                                           {"7.125", "7.125"}};
    for (const auto& [typed, shown] : written) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(exchangeRateText(*parseExchangeRate(typed)), shown);
    }

    DaysRequest ok;
    EXPECT_EQ(checkDaysRequest(ok), std::nullopt);
    const auto bad = [&](auto change) {
        DaysRequest r = ok;
        change(r);
        return checkDaysRequest(r).has_value();
    };
    EXPECT_TRUE(bad([](DaysRequest& r) { r.days = 0; }));
    EXPECT_TRUE(bad([](DaysRequest& r) { r.days = kMaxDays + 1; }));
    EXPECT_TRUE(bad([](DaysRequest& r) { r.plays = 0; }));
    EXPECT_TRUE(bad([](DaysRequest& r) { r.shard = 4, r.shards = 3; }));
    EXPECT_TRUE(bad([](DaysRequest& r) { r.shard = 0; }));
}

} // namespace
} // namespace zenoku::analysis
