// The start command without its window: what a start may take, and which memory each run
// records into.
#include "sim/StartController.h"
#include "simfile/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zenoku {
namespace {

constexpr std::uint32_t kSeed = 20240601;
constexpr std::uint64_t kPerEntry = 12;

/// A history of `entries` made-up records, holding room for `capacity`.
std::shared_ptr<const PlayHistory> madeUpHistory(std::size_t entries, std::size_t capacity) {
    PlayHistory h;
    h.reserve(capacity);
    for (std::size_t k = 0; k < entries; ++k) {
        const auto v = static_cast<std::int32_t>(k);
        h.append(PlayRecord{v, -v, v + 1, 0, 1, 0, 0, 0, 0});
    }
    return shareHistory(std::move(h));
}

StartController::SingleRunHooks handingOver(std::shared_ptr<const PlayHistory>& shown,
                                            std::vector<std::string>& calls) {
    StartController::SingleRunHooks hooks;
    hooks.beforeGames = [&calls](const RunReport&) { calls.emplace_back("beforeGames"); };
    hooks.letGoOfShown = [&shown, &calls] {
        calls.emplace_back("letGoOfShown");
        return std::move(shown);
    };
    return hooks;
}

TEST(StartController, RunsPlayOnOneMachineIntoTheMemoryOfTheLastRun) {
    StartController start(kSeed, kPerEntry);
    start.playSingle({20000, 6, false});
    const PlayRecord* memory = start.history().data();
    const PlayedRun second = start.playSingle({20000, 3, false});

    EXPECT_EQ(second.history->data(), memory);
    EXPECT_EQ(start.lastHistory(), second.history);
    EXPECT_EQ(start.playedHeader(), second.header);
    // The machine carries over from run to run, as one machine playing both would.
    TSlot slot(kSeed);
    RunSimulation(slot, {20000, 6, false});
    EXPECT_TRUE(*second.history == *RunSimulation(slot, {20000, 3, false}).history);
}

// A single run lets go of the run on screen once it has chosen its level, then records
// into the larger of that run's memory and the last history's; the smaller is freed.
TEST(StartController, ASingleRunRecordsIntoTheLargerOfTheShownAndTheLastMemory) {
    struct Case {
        const char* name;
        std::size_t shownCapacity, lastCapacity;
        bool intoShown;
    };
    const Case cases[] = {
        {"shown larger", 40000, 30000, true},
        {"last larger", 30000, 40000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartController start(kSeed, kPerEntry);
        std::shared_ptr<const PlayHistory> shown = madeUpHistory(100, c.shownCapacity);
        start.adoptHistory(madeUpHistory(100, c.lastCapacity));
        const PlayRecord* shownMemory = shown->data();
        const PlayRecord* lastMemory = start.history().data();

        std::vector<std::string> calls;
        const PlayedRun run = start.playSingle({20000, 6, false}, handingOver(shown, calls));
        EXPECT_EQ(calls, (std::vector<std::string>{"beforeGames", "letGoOfShown"}));
        EXPECT_EQ(run.history->data(), c.intoShown ? shownMemory : lastMemory);
        EXPECT_EQ(run.history->capacity(), std::max(c.shownCapacity, c.lastCapacity));
        EXPECT_EQ(run.history->back().TotalPlays, 20000);
    }
}

// Memory someone else still reads (a chart, an analysis, a save in progress) is never
// recorded into, whether it was the last history or the run on screen.
TEST(StartController, AHistoryStillHeldElsewhereIsLeftAsItWas) {
    for (const bool heldAsShown : {false, true}) {
        SCOPED_TRACE(heldAsShown ? "held as the shown run" : "held as the last history");
        StartController start(kSeed, kPerEntry);
        const std::shared_ptr<const PlayHistory> held = madeUpHistory(30000, 30000);
        const PlayHistory snapshot = *held;
        std::shared_ptr<const PlayHistory> shown;
        if (heldAsShown)
            shown = held;
        else
            start.adoptHistory(held);

        std::vector<std::string> calls;
        const PlayedRun run = start.playSingle({20000, 6, false}, handingOver(shown, calls));
        EXPECT_NE(run.history->data(), held->data());
        EXPECT_TRUE(*held == snapshot);
        EXPECT_EQ(run.history->back().TotalPlays, 20000);
    }
}

TEST(StartController, ABatchLeavesTheShownRunAloneAndReusesTheLastMemory) {
    test::TempDir dir;
    StartController start(kSeed, kPerEntry);
    const std::shared_ptr<const PlayHistory> shown = madeUpHistory(30000, 30000);
    const PlayHistory snapshot = *shown;
    start.adoptHistory(madeUpHistory(100, 40000));
    const PlayRecord* lastMemory = start.history().data();

    const BatchResult result =
        start.playBatch({{5000, 2, false}, 2, dir.file("b.sim")}, {}, realFileLayer());
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(*shown == snapshot);
    EXPECT_EQ(start.lastHistory(), result.lastRun.history);
    EXPECT_EQ(start.history().data(), lastMemory);
    EXPECT_EQ(start.playedHeader(), result.lastRun.header);
}

// A start may take what the system can still give and the memory of the runs it takes over:
// a single run both the last history's and the shown run's, a batch only the last
// history's, and nothing twice when the last history is the one on screen.
TEST(StartController, TheBudgetCountsTheMemoryAStartTakesOver) {
    constexpr std::uint64_t kFree = 1'000'000;
    constexpr std::uint64_t kRecord = sizeof(PlayRecord);
    const auto last = madeUpHistory(1000, 1000);
    const auto other = madeUpHistory(300, 5000); // what is stored counts, not the room
    struct Case {
        const char* name;
        std::uint64_t free;
        std::shared_ptr<const PlayHistory> last, shown;
        std::uint64_t single, batch;
    };
    const Case cases[] = {
        {"nothing played", kFree, nullptr, nullptr, kFree, kFree},
        {"last run not shown", kFree, last, nullptr, kFree + 1000 * kRecord,
         kFree + 1000 * kRecord},
        {"last run on screen", kFree, last, last, kFree + 1000 * kRecord, kFree},
        {"a file shown, a batch run last", kFree, last, other, kFree + 1300 * kRecord,
         kFree + 1000 * kRecord},
        {"no limit known", UINT64_MAX, last, other, UINT64_MAX, UINT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartController start(kSeed, kPerEntry);
        start.setAvailableMemory([free = c.free] { return free; });
        start.adoptHistory(c.last);
        const MemoryBudget budget = start.memoryBudget(c.shown);
        EXPECT_EQ(budget.singleRunBytes, c.single);
        EXPECT_EQ(budget.batchBytes, c.batch);
        EXPECT_EQ(budget.shownBytesPerEntry, kPerEntry);
    }
}

// Play数 is checked against that budget before anything is taken: a start that fits only
// with the shown run's memory is accepted once that run is on screen, and a refused one
// leaves the machine and the history's storage as they were.
TEST(StartController, AStartIsCheckedAgainstTheMemoryItWouldTakeOver) {
    constexpr std::uint64_t kShownBytes = 1000 * sizeof(PlayRecord);
    struct Case {
        std::size_t shownEntries; // 0: nothing shown
        bool accepted;
    };
    const Case cases[] = {{0, false}, {999, false}, {1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownEntries);
        StartController start(kSeed, kPerEntry);
        start.setAvailableMemory([] { return expectedRunBytes(100000, kPerEntry) - kShownBytes; });
        const auto shown = c.shownEntries == 0 ? nullptr : madeUpHistory(c.shownEntries, 1000);
        const auto checked = start.checkInputs("100000", "6", "1", shown);
        if (c.accepted) {
            ASSERT_TRUE(std::holds_alternative<StartInputs>(checked));
            EXPECT_EQ(std::get<StartInputs>(checked).plays, 100000);
        } else {
            ASSERT_TRUE(std::holds_alternative<InputError>(checked));
            EXPECT_EQ(std::get<InputError>(checked).kind, InputErrorKind::OutOfRange);
        }
        EXPECT_EQ(start.history().capacity(), 0u);
        EXPECT_EQ(start.slot().TotalPlays, 0);
    }
}

} // namespace
} // namespace zenoku
