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
    EXPECT_EQ(j["exchange"], 5.0);
    ASSERT_EQ(j["posterior"].size(), 6u);
    ASSERT_EQ(j["per_level"].size(), 6u);
    double mixed = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& level = j["per_level"][i];
        EXPECT_EQ(level["level"], i + 1);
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
    ASSERT_GT(within.size(), 100u);
    for (std::size_t n = 1; n < within.size(); ++n)
        ASSERT_GE(within[n].get<double>(), within[n - 1].get<double>());
}

TEST(CliExpect, BadInputIsRefusedWithExitTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"expect", "--since", "-1", "--level", "1"}, std::string(texts::kSinceNegative)},
        {{"expect", "--since", "x", "--level", "1"}, texts::notAnInteger("x")},
        {{"expect", "--since", "10", "--level", "7"}, std::string(texts::kExpectLevelOutOfRange)},
        {{"expect", "--since", "10", "--level", "0"}, std::string(texts::kExpectLevelOutOfRange)},
        {{"expect", "--since", "10", "--quit-after", "-3"}, std::string(texts::kQuitAfterNegative)},
        {{"expect", "--since", "10", "--exchange", "0"}, std::string(texts::kExchangeRateInvalid)},
        {{"expect", "--since", "10", "--exchange", "-5"}, std::string(texts::kExchangeRateInvalid)},
        {{"expect", "--since", "10", "--medals-in-hand", "-1"},
         std::string(texts::kMedalsInHandNegative)},
        {{"expect", "--since", "10", "--games-per-hour", "0"},
         std::string(texts::kGamesPerHourNotPositive)},
        {{"expect", "--since", "10", "--start", "warm"}, std::string(texts::kStartInvalid)},
        {{"expect", "--since", "10", "--games", "100", "--big", "80", "--reg", "30"},
         std::string(texts::kReleasesAboveGames)},
        {{"expect", "--since", "10", "--games", "100", "--big", "1"},
         std::string(texts::kCountsIncomplete)},
        {{"expect", "--since", "10", "--level", "3", "--prior", "event"},
         std::string(texts::kLevelAndPrior)},
        {{"zones", "--level", "9"}, std::string(texts::kExpectLevelOrAll)},
        {{"zones", "--level", "all", "--quit-after", "-1"}, std::string(texts::kQuitAfterNegative)},
        {{"zones", "--level", "2", "--exchange", "0"}, std::string(texts::kExchangeRateInvalid)},
        {{"zones", "--level", "2", "--step", "0"}, std::string(texts::kStepBelowOne)},
        {{"quit-curve", "--level", "x"}, std::string(texts::kExpectLevelOrAll)},
        {{"quit-curve", "--level", "1", "--max", "513"}, texts::quitAfterTooLarge(512)},
        {{"quit-curve", "--level", "1", "--max", "-1"}, std::string(texts::kQuitAfterNegative)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2] + " " + c.args.back());
        const auto r = cli(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliZones, JsonTableAndItsTextAndTsvForms) {
    const auto r = cli({"zones", "--level", "6", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j.size(), 1u);
    const auto& t = j[0];
    EXPECT_EQ(t["level"], 6);
    EXPECT_EQ(t["start"], "running");
    EXPECT_EQ(t["quit_after"], 0);
    const auto& rows = t["rows"];
    ASSERT_GT(rows.size(), 1000u);
    for (std::size_t g = 0; g < rows.size(); g += 97) {
        EXPECT_EQ(rows[g]["since"], g);
        EXPECT_GE(rows[g]["ev_medals_best"].get<double>(), rows[g]["ev_medals"].get<double>());
    }
    const int target = t["target_from"].get<int>();
    EXPECT_GT(rows[static_cast<std::size_t>(target)]["ev_yen"].get<double>(), 0);
    EXPECT_LE(rows[static_cast<std::size_t>(target) - 1]["ev_yen"].get<double>(), 0);

    const auto tsv = cli({"zones", "--level", "6", "--format", "tsv"});
    ASSERT_EQ(tsv.code, 0);
    EXPECT_EQ(std::count(tsv.out.begin(), tsv.out.end(), '\n'),
              static_cast<std::ptrdiff_t>(rows.size()) + 1);
    const auto text = cli({"zones", "--level", "6", "--step", "100"});
    ASSERT_EQ(text.code, 0);
    EXPECT_NE(text.out.find(texts::targetFromText(target)), std::string::npos);
}

TEST(CliQuitCurve, OnePointPerQuitRule) {
    const auto r = cli({"quit-curve", "--level", "all", "--max", "40", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j.size(), 6u);
    for (const auto& c : j) {
        ASSERT_EQ(c["points"].size(), 41u);
        double best = -1e300;
        for (const auto& p : c["points"])
            best = std::max(best, p["ev_medals"].get<double>());
        EXPECT_EQ(c["points"][c["best_quit_after"].get<std::size_t>()]["ev_medals"].get<double>(),
                  best);
    }
}

} // namespace
} // namespace zenoku
