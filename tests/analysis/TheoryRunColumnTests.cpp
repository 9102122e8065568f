#include "analysis/RunObservation.h"
#include "analysis/TheoryTable.h"
#include "sim/Run.h"

#include <gtest/gtest.h>
#include <vector>

namespace zenoku::analysis {
namespace {

/// A long seeded run at `level` on a fresh machine, observed as the window observes it.
RunObservation longRun(std::int32_t level, std::int32_t plays) {
    TSlot slot(4242);
    const PlayedRun run = RunSimulation(slot, {plays, level, false});
    return observeRun(*run.history, computeStatistics(*run.history), bonusRecords(*run.history));
}

/// The cell of the row labelled `label`.
const RunCell& cellOf(const std::vector<RunCell>& cells, const std::string& label) {
    const auto rows = theoryRows({machineTheory(Level::of(1))});
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].label == label) return cells[i];
    throw std::out_of_range(label);
}

TEST(TheoryRunColumn, ZScoresOfALongRunFitItsOwnLevelAndNotAnother) {
    const RunObservation run = longRun(6, 1'000'000);
    const auto rows = theoryRows({machineTheory(Level::of(6))});
    const std::vector<RunCell> own = runCells(run, machineTheory(Level::of(6)));
    ASSERT_EQ(own.size(), rows.size());
    int scored = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        if (!own[i].z) continue;
        ++scored;
        // A million games of the level itself: every count within four standard errors.
        EXPECT_LT(std::abs(*own[i].z), 4.0);
    }
    // Flags, roles, the BIG's net, released bonuses and triggers all carry one.
    EXPECT_EQ(scored, 3 + 8 + 1 + 2 + 4);

    // Level 1 draws far fewer bonus flags: the run lies many errors above it, and the
    // figures that do not depend on the level do not move.
    const std::vector<RunCell> low = runCells(run, machineTheory(Level::of(1)));
    EXPECT_GT(*cellOf(low, "BIG確率").z, 10.0);
    EXPECT_GT(*cellOf(low, "合成確率").z, 10.0);
    EXPECT_EQ(cellOf(low, "ベル確率").z, cellOf(own, "ベル確率").z);
    EXPECT_EQ(cellOf(low, "BIG平均獲得").z, cellOf(own, "BIG平均獲得").z);
    EXPECT_EQ(cellOf(low, "ベル確率").text, cellOf(own, "ベル確率").text);
}

TEST(TheoryRunColumn, FiguresWithoutAnErrorLieNearTheLongRun) {
    const RunObservation run = longRun(3, 1'000'000);
    const MachineTheory t = machineTheory(Level::of(3));
    EXPECT_NEAR(run.noBetRate, t.noBetRate, 0.002);
    EXPECT_NEAR(run.stockMean, t.stockMean, 0.25 * t.stockMean);
    const std::vector<RunCell> cells = runCells(run, t);
    EXPECT_FALSE(cellOf(cells, "機械割").z);
    EXPECT_EQ(cellOf(cells, "機械割").text.back(), '%');
    // Rows a run shows nothing of stay empty.
    for (const char* none : {"BIG平均G数", "REG獲得", "ストック打切り", "打切り質量"})
        EXPECT_EQ(cellOf(cells, none).text, "") << none;
}

TEST(TheoryRunColumn, AShortRunWithoutBonusesShowsDashesNotNumbers) {
    const RunObservation run = longRun(1, 3);
    ASSERT_EQ(run.statistics.bonusCount, 0);
    const std::vector<RunCell> cells = runCells(run, machineTheory(Level::of(1)));
    for (const char* dash :
         {"実BIG確率", "BIG平均獲得", "ボーナス間平均", "ボーナス間50%点", "規定RT消化"}) {
        SCOPED_TRACE(dash);
        EXPECT_EQ(cellOf(cells, dash).text, "-");
    }
    EXPECT_EQ(runCellText({"1/7.31", 1.234}), "1/7.31 (z=+1.23)");
    EXPECT_EQ(runCellText({"-", std::nullopt}), "-");
}

} // namespace
} // namespace zenoku::analysis
