/*
 * Checks the expect, zones and quit-curve commands through the in-process cli helper, mostly by
 * parsing their JSON output. The checks tie figures to one another rather than to fixed values:
 * per-level expectations against their posterior-weighted mixture, quantiles and cumulative
 * chances that never decrease, the row where the yen expectation first turns positive, and the
 * best point of each quit curve. Simulated figures must be byte-identical for a repeated command
 * and must differ under another seed. Bad input must exit 2 with a first stderr line of the form
 * "program: option: message", followed by a pointer to the command's help.
 */
#include "cli/CliRunner.h"
#include "texts/Messages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zenoku {
namespace {

using test::cli;

TEST(CliExpect, JsonHasTheFiguresOfEveryLevelAndTheMixture) {
    const auto r = cli({"expect", "--since", "350", "--games", "2500", "--big", "8", "--reg", "4",
                        "--prior", "typical", "--quit-after", "32", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["since"], 350);
    EXPECT_EQ(j["start"], "running");
    EXPECT_EQ(j["quit_after"], 32);
    // The exchange defaults to 5.0 medals per 100 yen, and 100 / 5.0 gives the 20 yen per medal
    // checked for each level below.
    EXPECT_EQ(j["exchange"], 5.0);
    ASSERT_EQ(j["posterior"].size(), 6u);
    ASSERT_EQ(j["per_level"].size(), 6u);
    double mixed = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& level = j["per_level"][i];
        EXPECT_EQ(level["level"], i + 1);
        // The mixture is the sum, over levels, of each posterior probability times that level's
        // expected medals. The top-level ev_medals must match it within 1e-9.
        mixed += j["posterior"][i].get<double>() * level["ev_medals"].get<double>();
        // 等価: a medal is 20 yen.
        EXPECT_NEAR(level["ev_yen"].get<double>(), 20 * level["ev_medals"].get<double>(), 1e-9);
    }
    EXPECT_NEAR(j["ev_medals"].get<double>(), mixed, 1e-9);
    for (const char* key : {"yen_per_hour", "mean_games", "p_win", "yen_quantiles", "method"})
        EXPECT_TRUE(j.contains(key)) << key;
    for (const char* q : {"5", "25", "50", "75", "95"})
        EXPECT_TRUE(j["yen_quantiles"].contains(q)) << q;
    const auto& within = j["release_within"];
    // release_within must hold more than 100 entries and never decrease from one entry to the
    // next, as a cumulative chance would behave.
    ASSERT_GT(within.size(), 100u);
    for (std::size_t n = 1; n < within.size(); ++n)
        ASSERT_GE(within[n].get<double>(), within[n - 1].get<double>());
}

TEST(CliExpect, BadInputIsRefusedWithExitTwoOnOneErrorLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string option;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"expect", "--since", "-1", "--level", "1"},
         "--since",
         std::string(texts::kSinceNegative)},
        {{"expect", "--since", "x", "--level", "1"}, "--since", texts::notAnInteger("x")},
        {{"expect", "--since", "10", "--level", "7"},
         "--level",
         std::string(texts::kExpectLevelOutOfRange)},
        {{"expect", "--since", "10", "--level", "0"},
         "--level",
         std::string(texts::kExpectLevelOutOfRange)},
        {{"expect", "--since", "10", "--quit-after", "-3"},
         "--quit-after",
         std::string(texts::kQuitAfterNegative)},
        {{"expect", "--since", "10", "--exchange", "0"},
         "--exchange",
         std::string(texts::kExchangeRateInvalid)},
        {{"expect", "--since", "10", "--exchange", "-5"},
         "--exchange",
         std::string(texts::kExchangeRateInvalid)},
        {{"expect", "--since", "10", "--medals-in-hand", "-1"},
         "--medals-in-hand",
         std::string(texts::kMedalsInHandNegative)},
        {{"expect", "--since", "10", "--games-per-hour", "0"},
         "--games-per-hour",
         std::string(texts::kGamesPerHourNotPositive)},
        {{"expect", "--since", "10", "--start", "warm"},
         "--start",
         std::string(texts::kStartInvalid)},
        {{"expect", "--since", "10", "--closing", "-1"},
         "--closing",
         std::string(texts::kClosingNegative)},
        {{"expect", "--since", "10", "--trials", "0"},
         "--trials",
         std::string(texts::kTrialsBelowOne)},
        {{"expect", "--since", "10", "--games", "100", "--big", "80", "--reg", "30"},
         "--games/--big/--reg",
         std::string(texts::kReleasesAboveGames)},
        {{"expect", "--since", "10", "--games", "100", "--big", "1"},
         "--games/--big/--reg",
         std::string(texts::kCountsIncomplete)},
        {{"expect", "--since", "10", "--games", "100", "--big", "1", "--reg", "x"},
         "--reg",
         texts::notAnInteger("x")},
        {{"expect", "--since", "10", "--level", "3", "--prior", "event"},
         "--level",
         std::string(texts::kLevelAndPrior)},
        {{"zones", "--level", "9"}, "--level", std::string(texts::kExpectLevelOrAll)},
        {{"zones", "--level", "all", "--quit-after", "-1"},
         "--quit-after",
         std::string(texts::kQuitAfterNegative)},
        {{"zones", "--level", "2", "--exchange", "0"},
         "--exchange",
         std::string(texts::kExchangeRateInvalid)},
        {{"zones", "--level", "2", "--step", "0"}, "--step", std::string(texts::kStepBelowOne)},
        {{"zones", "--level", "2", "--trials", "0"},
         "--trials",
         std::string(texts::kTrialsBelowOne)},
        {{"quit-curve", "--level", "2", "--seed", "-3"}, "--seed", texts::notAnInteger("-3")},
        {{"quit-curve", "--level", "x"}, "--level", std::string(texts::kExpectLevelOrAll)},
        {{"quit-curve", "--level", "1", "--max", "513"}, "--max", texts::quitAfterTooLarge(512)},
        {{"quit-curve", "--level", "1", "--max", "-1"},
         "--max",
         std::string(texts::kQuitAfterNegative)},
    };
    for (const Case& c : cases) {
        // Every case has at least three arguments, so args[2] exists. The trace shows the command,
        // the first option's value and the last argument.
        SCOPED_TRACE(c.args[0] + " " + c.args[2] + " " + c.args.back());
        const auto r = cli(c.args);
        EXPECT_EQ(r.code, 2);
        const std::string line = "zenoku-sim-cli: " + c.option + ": " + c.message + "\n";
        // Only the first line of stderr is compared exactly. After it, stderr must still mention
        // the command followed by --help, for example "zones --help".
        EXPECT_EQ(r.err.substr(0, line.size()), line) << r.err;
        EXPECT_NE(r.err.find(c.args[0] + " --help"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// --closing and --medals-in-hand change the figures; the played figures come with their
// standard errors and the same command gives the same bytes.
TEST(CliExpect, ClosingAndMedalsInHandAct) {
    // Fixes since 100, level 2 and 3000 trials in JSON, then appends the case's options. A failed
    // exit check does not abort, so the caller still parses whatever was printed.
    const auto run = [](std::vector<std::string> extra) {
        std::vector<std::string> args{"expect",   "--since", "100",      "--level", "2",
                                      "--trials", "3000",    "--format", "json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = cli(args);
        EXPECT_EQ(r.code, 0) << r.err;
        return r;
    };
    const auto plain = run({"--exchange", "5.6"});
    const auto j = nlohmann::json::parse(plain.out);
    EXPECT_EQ(run({"--exchange", "5.6"}).out, plain.out);
    ASSERT_TRUE(j["p_win"].is_number());
    EXPECT_GT(j["p_win_se"].get<double>(), 0);
    EXPECT_GT(j["ev_yen_se"].get<double>(), 0);
    double previous = -1e300;
    for (const char* q : {"5", "25", "50", "75", "95"}) {
        ASSERT_TRUE(j["yen_quantiles"][q].is_number()) << q;
        EXPECT_GE(j["yen_quantiles"][q].get<double>(), previous);
        previous = j["yen_quantiles"][q].get<double>();
    }
    // At 5.6 medals per 100 yen, converting the medal expectation directly gives ev_medals * 100 /
    // 5.6; for example, 56 medals convert to 1000 yen. The yen found by play must fall short of
    // that conversion.
    EXPECT_LT(j["ev_yen"].get<double>(), j["ev_medals"].get<double>() * 100 / 5.6);

    // With 100000 medals already in hand, the yen figure has a standard error of zero and equals
    // the direct conversion within 1e-6.
    const auto inHand =
        nlohmann::json::parse(run({"--exchange", "5.6", "--medals-in-hand", "100000"}).out);
    EXPECT_EQ(inHand["ev_yen_se"].get<double>(), 0);
    EXPECT_NEAR(inHand["ev_yen"].get<double>(), j["ev_medals"].get<double>() * 100 / 5.6, 1e-6);

    // With --closing 0 the mean number of games is exactly 0, and so is the medal expectation.
    // With --closing 50 the mean stays at or below 50 games, and the medal figure keeps a positive
    // standard error.
    const auto closed = nlohmann::json::parse(run({"--closing", "0"}).out);
    EXPECT_EQ(closed["closing"], 0);
    EXPECT_EQ(closed["ev_medals"].get<double>(), 0);
    EXPECT_EQ(closed["mean_games"].get<double>(), 0);
    const auto late = nlohmann::json::parse(run({"--closing", "50"}).out);
    EXPECT_LE(late["mean_games"].get<double>(), 50);
    EXPECT_GT(late["ev_medals_se"].get<double>(), 0);

    const auto bad = cli({"expect", "--since", "10", "--closing", "-1"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find(texts::kClosingNegative), std::string::npos) << bad.err;
}

TEST(CliZones, JsonTableAndItsTextAndTsvForms) {
    const auto r = cli({"zones", "--level", "6", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // --level 6 yields a list holding one table, whose defaults are a running start and quit_after
    // 0.
    ASSERT_EQ(j.size(), 1u);
    const auto& t = j[0];
    EXPECT_EQ(t["level"], 6);
    EXPECT_EQ(t["start"], "running");
    EXPECT_EQ(t["quit_after"], 0);
    const auto& rows = t["rows"];
    ASSERT_GT(rows.size(), 1000u);
    // Rows are indexed by since, so row g has since g. Checking every 97th row, the best-play
    // expectation must be at least the plain one.
    for (std::size_t g = 0; g < rows.size(); g += 97) {
        EXPECT_EQ(rows[g]["since"], g);
        EXPECT_GE(rows[g]["ev_medals_best"].get<double>(), rows[g]["ev_medals"].get<double>());
    }
    // target_from is the first since whose yen expectation is above 0. For example, a target of
    // 400 means row 400 is positive and row 399 is at most 0.
    const int target = t["target_from"].get<int>();
    EXPECT_GT(rows[static_cast<std::size_t>(target)]["ev_yen"].get<double>(), 0);
    EXPECT_LE(rows[static_cast<std::size_t>(target) - 1]["ev_yen"].get<double>(), 0);

    const auto tsv = cli({"zones", "--level", "6", "--format", "tsv"});
    ASSERT_EQ(tsv.code, 0);
    // TSV prints one line per row plus one extra line, so 1200 rows would give 1201 newlines.
    EXPECT_EQ(std::count(tsv.out.begin(), tsv.out.end(), '\n'),
              static_cast<std::ptrdiff_t>(rows.size()) + 1);
    const auto text = cli({"zones", "--level", "6", "--step", "100"});
    ASSERT_EQ(text.code, 0);
    // The text form, stepped every 100 games, must still quote the same target_from through the
    // shared text.
    EXPECT_NE(text.out.find(texts::targetFromText(target)), std::string::npos);
}

// Off 等価 with cash the tables play the loss on bought medals: --trials and --seed choose the
// plays, the same command gives the same bytes, and the text says the yen was played.
TEST(CliZones, CashOffEvenRateIsPlayedFromTheGivenPlays) {
    // An exchange of 5.6 with 300 trials makes the yen figures come from simulated plays. The same
    // arguments must repeat byte for byte, while adding --seed 2 must change the output.
    const std::vector<std::string> args{"zones",    "--level", "6",        "--exchange", "5.6",
                                        "--trials", "300",     "--format", "json"};
    const auto a = cli(args);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(cli(args).out, a.out);
    auto other = args;
    other.insert(other.end(), {"--seed", "2"});
    EXPECT_NE(cli(other).out, a.out);
    // Row 300 is since 300. Its yen expectation has a positive standard error and falls below the
    // direct conversion at 5.6.
    const auto row = nlohmann::json::parse(a.out)[0]["rows"][300];
    EXPECT_GT(row["ev_yen_se"].get<double>(), 0);
    EXPECT_LT(row["ev_yen"].get<double>(), row["ev_medals"].get<double>() * 100 / 5.6);
    const auto text = cli({"zones", "--level", "6", "--exchange", "5.6", "--trials", "300"});
    EXPECT_NE(text.out.find("シミュレーション（"), std::string::npos) << text.out;
    const auto curve = cli({"quit-curve", "--level", "6", "--exchange", "5.6", "--trials", "300",
                            "--max", "16", "--format", "json"});
    ASSERT_EQ(curve.code, 0) << curve.err;
    // --max 16 gives points 0 through 16, so index 16 is the last quit rule, and it too carries a
    // positive yen error.
    EXPECT_GT(nlohmann::json::parse(curve.out)[0]["points"][16]["ev_yen_se"].get<double>(), 0);
}

TEST(CliQuitCurve, OnePointPerQuitRule) {
    // --level all yields six curves, and --max 40 gives each curve 41 quit rules, from 0 to 40.
    const auto r = cli({"quit-curve", "--level", "all", "--max", "40", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j.size(), 6u);
    for (const auto& c : j) {
        ASSERT_EQ(c["points"].size(), 41u);
        double best = -1e300;
        for (const auto& p : c["points"])
            best = std::max(best, p["ev_medals"].get<double>());
        // best_quit_after must index the point with the greatest medal expectation. Exact equality
        // is expected because both sides read the same JSON numbers.
        EXPECT_EQ(c["points"][c["best_quit_after"].get<std::size_t>()]["ev_medals"].get<double>(),
                  best);
    }
}

} // namespace
} // namespace zenoku
