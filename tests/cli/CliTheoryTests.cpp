/*
 * Checks the theory command and the --theory option of play and show against the analysis library.
 * theory prints the machine's theoretical figures per level as JSON, TSV or an aligned text table;
 * the tests compare JSON values with analysis::machineTheory and look up labelled TSV rows.
 * --theory appends a comparison block after a run's summary, and the tests rebuild its rows from a
 * TSlot replay of the same seed, checking counts, expectations and z scores against a direct
 * binomial formula and against the window's theory table. lines and cells split output into
 * newline-separated lines and tab-separated cells.
 */
#include "analysis/MachineTheory.h"
#include "analysis/TheoryComparison.h"
#include "analysis/TheoryTable.h"
#include "cli/CliRunner.h"
#include "results/RunStatistics.h"
#include "sim/Run.h"
#include "simfile/SimFile.h"
#include "simfile/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zenoku {
namespace {

using test::cli;

// A final newline adds no empty line, but a blank line inside the text yields an empty string, so
// "a\n\nb" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A trailing tab yields no empty last cell: "a\t" gives the single cell "a", while "\tb" gives ""
// and "b".
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');)
        out.push_back(cell);
    return out;
}

TEST(CliTheory, JsonHoldsEveryLevelWithItsFigures) {
    const auto r = cli({"theory", "--format", "json"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    // parse throws on malformed output, which fails the test.
    const auto all = nlohmann::json::parse(r.out);
    ASSERT_TRUE(all.is_array());
    // Without --level all six levels are printed in order, element i holding level i + 1.
    ASSERT_EQ(all.size(), 6u);
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        const auto& j = all[static_cast<std::size_t>(level - 1)];
        const analysis::MachineTheory t = analysis::machineTheory(Level::of(level));
        for (const char* key :
             {"level", "big_flag_one_in", "reg_flag_one_in", "bonus_flag_one_in", "big_one_in",
              "reg_one_in", "payout_rate", "big_net_medals", "big_games", "reg_net_medals",
              "trigger_share", "since_bonus_mean", "stock_mean", "dropped_mass"})
            EXPECT_TRUE(j.contains(key)) << key;
        // trigger_share is an object keyed by the four release triggers; replay_run corresponds to
        // triggerShare[3].
        for (const char* key : {"countdown", "rare_replay", "pure_miss", "replay_run"})
            EXPECT_TRUE(j["trigger_share"].contains(key)) << key;
        EXPECT_EQ(j["level"], level);
        EXPECT_DOUBLE_EQ(j["payout_rate"].get<double>(), t.payoutRate);
        // The one-in figure is 65536 divided by the flag's numerator, compared unrounded.
        EXPECT_DOUBLE_EQ(j["big_flag_one_in"].get<double>(), 65536.0 / t.bigFlag.numerator);
        EXPECT_DOUBLE_EQ(j["trigger_share"]["replay_run"].get<double>(), t.triggerShare[3]);
        // REG's net medals are 112 at every level.
        EXPECT_EQ(j["reg_net_medals"], 112);
    }
    // The payout rate keeps its decimals: L1 is 98.6334…, not a rounded 98.63.
    EXPECT_NEAR(all[0]["payout_rate"].get<double>(), 98.6335, 5e-5);
}

TEST(CliTheory, TextAndTsvShowOneColumnPerLevel) {
    const auto tsv = cli({"theory", "--level", "3", "--format", "tsv"});
    ASSERT_EQ(tsv.code, kExitOk) << tsv.err;
    const auto rows = lines(tsv.out);
    ASSERT_GT(rows.size(), 10u);
    // The caption is the item column then one column per requested level, here only level 3.
    EXPECT_EQ(rows[0], "項目\t設定3");
    // Values carry their units and fixed decimals: one-in figures to two places, the payout rate
    // to four, medal counts to two or none.
    const std::vector<std::string> wanted[] = {{"BIG確率", "1/399.61"},
                                               {"REG確率", "1/780.19"},
                                               {"機械割", "102.8348%"},
                                               {"BIG平均獲得", "591.03枚"},
                                               {"REG獲得", "112枚"}};
    for (const auto& w : wanted)
        EXPECT_NE(std::find(rows.begin(), rows.end(), w[0] + "\t" + w[1]), rows.end()) << w[0];

    // Without options the text format shows all six levels; items are rows and levels columns, so
    // it has as many lines as the one-level TSV.
    const auto text = cli({"theory"});
    ASSERT_EQ(text.code, kExitOk) << text.err;
    const auto table = lines(text.out);
    EXPECT_EQ(table.size(), rows.size());
    for (int level = 1; level <= 6; ++level)
        EXPECT_NE(table[0].find("設定" + std::to_string(level)), std::string::npos);
    // The text table aligns its columns without tabs.
    EXPECT_EQ(table[0].find('\t'), std::string::npos);
}

TEST(CliTheory, BadLevelsAndFormatsAreRefusedAsPlayRefusesThem) {
    // Out-of-range, non-numeric and fractional levels, each also given to play to check both
    // commands reject --level alike.
    for (const char* level : {"0", "7", "x", "1.5"}) {
        SCOPED_TRACE(level);
        const auto theory = cli({"theory", "--level", level});
        const auto play = cli({"play", "--seed", "1", "--plays", "10", "--level", level});
        EXPECT_EQ(theory.code, kExitBadInput);
        EXPECT_EQ(theory.out, "");
        // The same message; only the pointer to the command's help differs.
        ASSERT_FALSE(play.err.empty());
        // Only the first line of err is compared, because the line after it differs by the
        // command's help pointer.
        EXPECT_EQ(lines(theory.err).front(), lines(play.err).front());
        EXPECT_EQ(play.code, kExitBadInput);
    }
    // Inputs theory refuses on its own: level "?", an unknown format and a --level with no value.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"theory", "--level", "?"},
                                                 {"theory", "--format", "xml"},
                                                 {"theory", "--level"}}) {
        const auto r = cli(args);
        EXPECT_EQ(r.code, kExitBadInput) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

/// The block after a run's summary: the summary itself unchanged, then the run's counts,
/// roles and triggers against the theory of its level.
TEST(CliTheory, PlayAndShowSetTheRunAgainstItsLevel) {
    test::TempDir dir;
    const std::string file = dir.file("run.sim");
    // Seed 11, level 5 and 20000 plays; the same numbers rebuild the run below.
    const std::vector<std::string> run{"play", "--seed", "11", "--level", "5", "--plays", "20000"};
    const auto plain = cli(run);
    auto withTheory = run;
    withTheory.insert(withTheory.end(), {"--theory", "--out", file});
    const auto played = cli(withTheory);
    ASSERT_EQ(played.code, kExitOk) << played.err;
    // --theory and --out only append: the output starts with exactly the plain run's output.
    ASSERT_EQ(played.out.substr(0, plain.out.size()), plain.out);

    const auto block = lines(played.out.substr(plain.out.size()));
    // A blank line, the title and the caption make 3, then BIG and REG count rows, then one row
    // per role and one per trigger.
    ASSERT_EQ(block.size(), 3u + 2 + kRoleCount + kTriggerCount);
    // The plain output ends in a newline and the block begins with another, so lines yields an
    // empty first line.
    EXPECT_EQ(block[0], "");
    EXPECT_EQ(block[1], "理論値との比較（設定5）");
    EXPECT_EQ(block[2], "項目\t実測値\t理論値\tz");

    TSlot slot(11);
    const RunStatistics s = computeStatistics(*RunSimulation(slot, {20000, 5, false}).history);
    const analysis::MachineTheory t = analysis::machineTheory(Level::of(5));
    const auto big = cells(block[3]);
    ASSERT_EQ(big.size(), 4u);
    EXPECT_EQ(big[0], "BIG回数");
    EXPECT_EQ(big[1], std::to_string(s.bigCount));
    // The theory is games times BIG chance per game; with bigPerGame 1/400 it would be 20000 / 400
    // = 50.
    EXPECT_NEAR(std::stod(big[2]), 20000 * t.bigPerGame, 0.005);
    // Binomial z = (observed - n p) / sqrt(n p (1 - p)); with n = 20000 and p = 1/400 the
    // denominator is sqrt(50 * 0.9975), about 7.06.
    const double z =
        (s.bigCount - 20000 * t.bigPerGame) / std::sqrt(20000 * t.bigPerGame * (1 - t.bigPerGame));
    // Printed values are compared within 0.005, so rounding to two decimals passes.
    EXPECT_NEAR(std::stod(big[3]), z, 0.005);
    EXPECT_EQ(cells(block[5])[0], "ベル確率");
    EXPECT_EQ(cells(block.back())[0], "RT解除・リプ3連");
    for (std::size_t i = 3; i < block.size(); ++i) {
        SCOPED_TRACE(block[i]);
        // Every |z| for this seed stays below 5; a larger one would point to run and theory
        // disagreeing.
        EXPECT_LT(std::abs(std::stod(cells(block[i])[3])), 5.0); // a fair run
    }

    // show --theory on the saved file must print exactly what play printed, block included.
    const auto shown = cli({"show", file, "--theory"});
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    EXPECT_EQ(shown.out, played.out);
}

/// One figure, one definition: every row `play --theory` prints has the z the window's theory
/// table gives the same figure in the run's column, the small roles included (both set the
/// roles of the games that released nothing against the role lottery).
TEST(CliTheory, EachRowHasTheZOfTheTheoryTablesRunColumn) {
    constexpr int kLevel = 2;
    constexpr std::int32_t kPlays = 30000;
    const auto played = cli({"play", "--seed", "23", "--level", std::to_string(kLevel), "--plays",
                             std::to_string(kPlays), "--theory"});
    ASSERT_EQ(played.code, kExitOk) << played.err;
    const auto all = lines(played.out);
    // The block is found by its title; the caption follows it, so data rows begin two lines after.
    const auto title = std::find(all.begin(), all.end(), "理論値との比較（設定2）");
    ASSERT_NE(title, all.end());

    TSlot slot(23);
    const PlayedRun run = RunSimulation(slot, {kPlays, kLevel, false});
    const RunStatistics s = computeStatistics(*run.history);
    // observeRun takes the history, its statistics and its bonus records, the inputs runCells uses
    // below.
    const analysis::RunObservation observed =
        analysis::observeRun(*run.history, s, bonusRecords(*run.history));
    const analysis::MachineTheory t = analysis::machineTheory(Level::of(kLevel));
    // rows and column are parallel: column[i] is the run's cell for rows[i]; only cells with a z
    // are kept, keyed by label.
    const auto rows = analysis::theoryRows({t});
    const auto column = analysis::runCells(observed, t);
    std::map<std::string, double> tableZ;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (column[i].z) tableZ[rows[i].label] = *column[i].z;
    // The table names the released bonuses per game and the triggers without "RT解除・".
    const std::map<std::string, std::string> sameFigure{{"BIG回数", "実BIG確率"},
                                                        {"REG回数", "実REG確率"}};
    std::size_t roles = 0;
    // Every line from the first data row to the end of output belongs to the block.
    for (auto line = title + 2; line != all.end(); ++line) {
        const auto c = cells(*line);
        ASSERT_EQ(c.size(), 4u) << *line;
        std::string label = c[0];
        // BIG回数 and REG回数 become the table's labels, and a leading "RT解除・" is dropped; rfind at
        // position 0 tests for the prefix.
        if (sameFigure.count(label)) label = sameFigure.at(label);
        if (label.rfind("RT解除・", 0) == 0) label = label.substr(std::string("RT解除・").size());
        SCOPED_TRACE(label);
        ASSERT_TRUE(tableZ.count(label));
        // The tolerance is just over half a hundredth, so two z values that each round to the same
        // printed hundredth pass.
        EXPECT_NEAR(std::stod(c[3]), tableZ.at(label), 0.0051);
        // Role rows are labels ending in 確率 other than the BIG and REG rows, which are excluded by
        // their printed label, so the count must equal kRoleCount.
        roles += label.ends_with("確率") && !sameFigure.count(c[0]) ? 1 : 0;
    }
    EXPECT_EQ(roles, static_cast<std::size_t>(kRoleCount));
}

TEST(CliTheory, TheoryFlagRefusedWhereThereIsNoLevelOrNoSummary) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // A file from another program's level 9: the summary, then no theory to set it against.
    TSlot slot(5);
    // A real 300-game level-1 history is written under header level 9, a level with no theory.
    const PlayedRun run = RunSimulation(slot, {300, 1, false});
    ASSERT_EQ(
        writeSimFile(dir.file("nine.sim"), SimVariant::Saved, SimHeader{9, 300}, *run.history),
        WriteStatus::Ok);
    // play at level "?" has no level to compare with, a batch of runs has no single summary, and
    // the level-9 file has no theory, with or without --list.
    const Case cases[] = {
        {{"play", "--level", "?", "--plays", "100", "--theory"}, kExitBadInput},
        {{"play", "--plays", "100", "--runs", "2", "--out", dir.file("b.sim"), "--theory"},
         kExitBadInput},
        {{"show", dir.file("nine.sim"), "--theory"}, kExitBadInput},
        {{"show", dir.file("nine.sim"), "--theory", "--list", "roles"}, kExitBadInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back() + " " + c.args[1]);
        const auto r = cli(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err, "");
        // No case may print any part of the comparison block.
        EXPECT_EQ(r.out.find("理論値"), std::string::npos);
    }
    // The refused batch wrote no file; only the prepared file remains.
    EXPECT_TRUE(dir.entries() == std::vector<std::string>{"nine.sim"});
}

} // namespace
} // namespace zenoku
