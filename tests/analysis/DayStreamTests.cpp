#include "analysis/DayStream.h"
#include "cli/CliRunner.h"
#include "sim/Run.h"
#include "sim/StartInputs.h"
#include "simfile/SimFile.h"
#include "simfile/TempDir.h"

#include <gtest/gtest.h>
#include <set>

namespace zenoku::analysis {
namespace {

/// Plays a day set up by startDay to its end, recording every game as a run does.
PlayHistory playDay(TSlot& slot, std::int32_t plays) {
    PlayHistory h;
    while (slot.TotalPlays < plays) {
        slot.Play();
        h.append(recordOf(slot));
    }
    return h;
}

TEST(DayStream, DayZeroIsTheCommandLinesFirstRun) {
    test::TempDir dir;
    struct Case {
        std::uint32_t seed;
        std::string level;
        std::int32_t plays;
    };
    const Case cases[] = {{1, "6", 20000}, {4000000000u, "1", 5000}, {99, "?", 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string file = dir.file("day0.sim");
        const auto r = test::cli({"play", "--seed", std::to_string(c.seed), "--level", c.level,
                                  "--plays", std::to_string(c.plays), "--out", file});
        ASSERT_EQ(r.code, 0) << r.err;
        SimFileContents run;
        ASSERT_EQ(readSimFile(file, run), ReadStatus::Ok);

        TSlot slot(12345); // any seed: startDay makes a new machine
        slot.SetFlevel(Level::of(3));
        while (slot.TotalPlays < 3000) // leave stock and state behind
            slot.Play();
        const Level level =
            startDay(slot, c.seed, 0,
                     c.level == "?" ? std::nullopt : std::optional(Level::of(std::stoi(c.level))));
        EXPECT_EQ(level.number(), run.header.level);
        EXPECT_TRUE(playDay(slot, c.plays) == run.history);
    }
}

TEST(DayStream, DayDIsARunOnASourceSkippedByDTimesTheStride) {
    for (std::int32_t level : {2, kHiddenLevel}) {
        for (std::uint64_t day : {1ull, 2ull, 977ull, 9'999'999ull}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", day " << day);
            TSlot reference(31);
            reference.random().Skip(day * kDayStride);
            const PlayedRun run = RunSimulation(reference, {4000, level, false});

            TSlot slot(0);
            EXPECT_EQ(startDay(slot, 31, day, runLevel(level)).number(), run.header.level);
            EXPECT_TRUE(playDay(slot, 4000) == *run.history);
        }
    }
    // Neighbouring days play different games.
    TSlot a(0), b(0);
    startDay(a, 5, 0, Level::of(6));
    startDay(b, 5, 1, Level::of(6));
    EXPECT_FALSE(playDay(a, 2000) == playDay(b, 2000));
}

TEST(DayStream, DaysOfASeedShareNoLowBits) {
    // Streams a power of two apart would start every day with the same low bits, and so
    // with one parity of the hidden level for all days of a seed.
    std::set<std::int32_t> lowBytes;
    std::array<int, kLevelCount> levels{};
    for (std::uint64_t day = 0; day < 600; ++day) {
        TSlot slot(0);
        ++levels[startDay(slot, 8, day, std::nullopt).index()];
        lowBytes.insert(slot.random().Next() & 0xFF);
    }
    EXPECT_GT(lowBytes.size(), 200u);
    for (int n : levels) // 100 each on average
        EXPECT_GT(n, 60);
}

} // namespace
} // namespace zenoku::analysis
