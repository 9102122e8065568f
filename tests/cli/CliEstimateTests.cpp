/*
 * Drives the estimate and estimate-check commands through the in-process cli helper and checks
 * what they report rather than how they compute it. Each test builds an argument vector, then
 * reads the exit code, stdout and stderr from the result, parsing stdout with nlohmann::json when
 * JSON was asked for. Success exits 0, a file that cannot be opened exits 1, and a refused
 * argument exits 2 with a reason on stderr and nothing on stdout. One test first runs play to
 * write a .sim file into a temporary directory, then estimates from that file in each mode.
 */
#include "cli/CliRunner.h"
#include "simfile/TempDir.h"
#include "texts/Messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zenoku {
namespace {

using test::cli;

// Adds every element of a JSON array as a double. An empty array gives 0, so the tests check the
// posterior's size separately before checking that it sums to 1.
double sum(const nlohmann::json& a) {
    double s = 0;
    for (const auto& x : a)
        s += x.get<double>();
    return s;
}

TEST(CliEstimate, HallCountsAsJson) {
    // The same counts (3000 games, 2 big, 1 reg) are run with four sets of extra options. Only the
    // last set, the one with four strings, adds --gaps, and the mode check below relies on that
    // size.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{},
          {"--running"},
          {"--prior", "event"},
          {"--gaps", "300,250,900", "--prior", "1,1,1,1,1,1"}}) {
        std::vector<std::string> args{"estimate", "--games", "3000",     "--big", "2",
                                      "--reg",    "1",       "--format", "json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = cli(args);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        ASSERT_EQ(j["posterior"].size(), 6u);
        EXPECT_NEAR(sum(j["posterior"]), 1.0, 1e-9);
        // best_level is 1-based, so its posterior sits at index best - 1. Every entry must be at
        // most that one, which makes it a largest value of the distribution.
        const int best = j["best_level"].get<int>();
        for (const auto& p : j["posterior"])
            EXPECT_LE(p.get<double>(), j["posterior"][best - 1].get<double>());
        // Indices 4 and 5 hold levels 5 and 6, so the "5 or more" figure must equal their sum. "4
        // or more" covers more levels and so cannot be smaller.
        EXPECT_NEAR(j["p_level_5_or_more"].get<double>(),
                    j["posterior"][4].get<double>() + j["posterior"][5].get<double>(), 1e-12);
        EXPECT_GE(j["p_level_4_or_more"].get<double>(), j["p_level_5_or_more"].get<double>());
        EXPECT_EQ(j["mode"], extra.size() == 4 ? "gaps" : "hall");
        EXPECT_TRUE(j["prior"].contains("weights"));
        // The prior weights come back summing to 1 even when given as 1,1,1,1,1,1, whose raw sum
        // is 6.
        EXPECT_NEAR(sum(j["prior"]["weights"]), 1.0, 1e-12);
    }
}

TEST(CliEstimate, TextNamesEveryLevel) {
    const auto r = cli({"estimate", "--games", "8000", "--big", "25", "--reg", "12"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Text output must label all six levels, with the label followed by 1 through 6, and must
    // contain the fixed heading searched for below.
    for (int level = 1; level <= 6; ++level)
        EXPECT_NE(r.out.find("設定" + std::to_string(level)), std::string::npos);
    EXPECT_NE(r.out.find("信頼度"), std::string::npos);
}

TEST(CliEstimate, ReadsAFileInEveryMode) {
    test::TempDir dir;
    const std::string file = dir.file("day.sim");
    // Writes a 6000-game run at level 6 with seed 3, so every mode below must report 6000 games
    // read from the same file.
    ASSERT_EQ(cli({"play", "--seed", "3", "--level", "6", "--plays", "6000", "--out", file}).code,
              0);
    for (const char* mode : {"history", "hall", "gaps"}) {
        SCOPED_TRACE(mode);
        const auto r = cli({"estimate", file, "--mode", mode, "--format", "json"});
        ASSERT_EQ(r.code, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["mode"], mode);
        EXPECT_EQ(j["games"], 6000);
        EXPECT_NEAR(sum(j["posterior"]), 1.0, 1e-9);
    }
    // A missing file ends with exit 1 and exactly one stderr line made of the program name, the
    // path and the cannot-open text.
    const auto missing = cli({"estimate", dir.file("none.sim")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "zenoku-sim-cli: " + dir.file("none.sim") + ": " +
                               std::string(texts::kCannotOpen) + "\n");
}

TEST(CliEstimate, BadInputsExitTwoWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {{"estimate", "--games", "100", "--big", "-1", "--reg", "0"}, "0以上"},
        {{"estimate", "--games", "100", "--big", "1", "--reg", "-2"}, "0以上"},
        {{"estimate", "--games", "10", "--big", "6", "--reg", "5"}, "BIGとREGの合計"},
        {{"estimate", "--games", "0", "--big", "0", "--reg", "0"}, "ゲーム数は、1以上"},
        {{"estimate", "--games", "abc", "--big", "0", "--reg", "0"},
         "--games: 'abc' は整数ではありません"},
        {{"estimate", "--games", "100", "--big", "0"}, "--games、--big、--reg の3つ"},
        {{"estimate", "--games", "100", "--big", "0", "--reg", "0", "--prior", "1,1,1,-1,1,1"},
         "--prior: 設定4の重み -1 は負の数です"},
        {{"estimate", "--games", "100", "--big", "0", "--reg", "0", "--prior", "0,0,0,0,0,0"},
         "--prior: 事前分布の重みは"},
        {{"estimate", "--games", "100", "--big", "0", "--reg", "0", "--prior", "1,1"}, "6つの重み"},
        {{"estimate", "--games", "900", "--big", "1", "--reg", "1", "--gaps", "100"},
         "ボーナス1回に1つずつ"},
        {{"estimate", "--games", "900", "--big", "1", "--reg", "1", "--gaps", "100,x"},
         "--gaps: ボーナス間ゲーム数を"},
        {{"estimate", "--games", "900", "--big", "1", "--reg", "1", "--gaps", "500,401"},
         "合計は、ゲーム数以下"},
        {{"estimate", "--games", "100", "--big", "0", "--reg", "0", "--format", "xml"},
         "--format: 'xml' は使えません"},
        {{"estimate", "x.sim", "--games", "100"}, "とは一緒に指定できません"},
        {{"estimate", "x.sim", "--mode", "guess"}, "--mode: 'guess' は使えません"},
        {{"estimate-check", "--plays", "0"}, "--plays"},
        {{"estimate-check", "--days", "-5"}, "--days"},
        {{"estimate-check", "--mode", "window"}, "--mode"},
        {{"estimate-check", "--prior", "typicall"}, "--prior"},
        {{"estimate-check", "--seed", "-1"}, "--seed"},
    };
    for (const Case& c : cases) {
        // Every case has at least three arguments, so indices 1 and 2 are in range for the trace.
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const auto r = cli(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(CliEstimateCheck, PrintsScoresForModelAndBaseline) {
    const auto r = cli({"estimate-check", "--plays", "1500", "--days", "64", "--mode", "history",
                        "--seed", "9", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["days"], 64);
    EXPECT_EQ(j["mode"], "history");
    for (const char* side : {"model", "baseline"}) {
        SCOPED_TRACE(side);
        const auto& s = j[side];
        // The model and the baseline must each report the same five scores and ten reliability
        // bins. The days in the bins must add up to the 64 requested, so each day is counted in
        // exactly one bin.
        for (const char* key : {"log_loss", "brier", "top_accuracy", "level_5_accuracy", "ece"})
            EXPECT_TRUE(s.contains(key)) << key;
        ASSERT_EQ(s["reliability"].size(), 10u);
        int days = 0;
        for (const auto& bin : s["reliability"])
            days += bin["days"].get<int>();
        EXPECT_EQ(days, 64);
    }
    // The same seed gives the same figures, in text too.
    const auto text = cli({"estimate-check", "--plays", "1500", "--days", "64", "--seed", "9"});
    ASSERT_EQ(text.code, 0);
    EXPECT_EQ(text.out,
              cli({"estimate-check", "--plays", "1500", "--days", "64", "--seed", "9"}).out);
    // These runs leave out --mode and --format, so the default mode and the text form are the ones
    // compared. The calibration label must appear in that text.
    EXPECT_NE(text.out.find("ECE"), std::string::npos);
}

} // namespace
} // namespace zenoku
