/*
 * Checks the show command, and the summary that play prints, against what the library computes
 * directly. Each test runs the command in-process through cli, which returns the exit code and
 * both streams as strings, so expectations compare whole texts. Runs are made reproducible by
 * seeding a TSlot and RunSimulation with the same numbers the command line is given. The
 * CliShowLists fixture writes one saved .sim file from test::shortRun before each test. Its list
 * tests pin the exact tab or CSV text, and its refusal tests check the exit code, an empty out and
 * a fragment of err.
 */
#include "cli/CliRunner.h"
#include "results/HistoryBuilder.h"
#include "results/RunStatistics.h"
#include "sim/Run.h"
#include "simfile/SimFile.h"
#include "simfile/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace zenoku {
namespace {

using test::cli;

/// The summary the window shows for the run a machine seeded with `seed` plays.
std::string summaryOfRun(std::uint32_t seed, std::int32_t level, std::int32_t plays) {
    // A fresh TSlot with the same seed replays the run the command plays, so this summary is the
    // one the command must print.
    TSlot slot(seed);
    // The options go in as {plays, level, false}; summaryText has no trailing newline, which
    // callers append.
    return summaryText(computeStatistics(*RunSimulation(slot, {plays, level, false}).history));
}

TEST(CliShow, PlayPrintsTheSummaryOfThatRunAndShowPrintsTheSameFromItsFile) {
    test::TempDir dir;
    const std::string file = dir.file("run.sim");
    // The command prints the summary and one newline; seed 7, level 6 and 8000 plays must match
    // the options passed below.
    const std::string expected = summaryOfRun(7, 6, 8000) + "\n";

    const auto played = cli({"play", "--seed", "7", "--level", "6", "--plays", "8000"});
    EXPECT_EQ(played.code, kExitOk);
    EXPECT_EQ(played.out, expected);

    // Writing the run with --out must leave the printed text unchanged.
    const auto saved =
        cli({"play", "--seed", "7", "--level", "6", "--plays", "8000", "--out", file});
    EXPECT_EQ(saved.out, expected);
    // show reads the file back and must reproduce exactly the summary of the play that wrote it.
    const auto shown = cli({"show", file});
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    EXPECT_EQ(shown.out, expected);
}

TEST(CliShow, SeveralRunsPrintOneBlockEachAndBatchFilesShowTheirRun) {
    // One slot plays both runs in turn, so the second run starts from the machine state the first
    // left, as the command's second run must.
    TSlot slot(3);
    std::string blocks;
    for (int i = 1; i <= 2; ++i) {
        const PlayedRun run = RunSimulation(slot, {500, 2, false});
        // Every block after the first is preceded by a blank line, e.g. "# run 1\n<s1>\n\n# run
        // 2\n<s2>\n".
        blocks += (i > 1 ? "\n# run " : "# run ") + std::to_string(i) + "\n" +
                  summaryText(computeStatistics(*run.history)) + "\n";
    }
    EXPECT_EQ(cli({"play", "--seed", "3", "--level", "2", "--plays", "500", "--runs", "2"}).out,
              blocks);

    // The second batch file holds the second run: its summary is the second block.
    test::TempDir dir;
    // With several runs the given name b.sim is not the file read back; the second run's file is
    // b2_500_2.sim for these options.
    ASSERT_EQ(cli({"play", "--seed", "3", "--level", "2", "--plays", "500", "--runs", "2", "--out",
                   dir.file("b.sim")})
                  .code,
              kExitOk);
    const auto shown = cli({"show", dir.file("b2_500_2.sim")});
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    // show prints no "# run" header, so the expected text is the second block from just past "#
    // run 2\n", which is 8 characters, to the end.
    EXPECT_EQ(shown.out, blocks.substr(blocks.find("# run 2\n") + 8));
}

class CliShowLists : public testing::Test {
protected:
    void SetUp() override {
        // Every test in the fixture reads this one file with header {1, 7} and the history of
        // test::shortRun; the expected lists below depend on that history.
        ASSERT_EQ(writeSimFile(m_file, SimVariant::Saved, {1, 7}, test::shortRun().history()),
                  WriteStatus::Ok);
    }
    // Declared before m_file so it is constructed first, since m_file's initializer calls
    // m_dir.file.
    test::TempDir m_dir;
    std::string m_file = m_dir.file("short.sim");
};

TEST_F(CliShowLists, ListsPrintCaptionsThenTheCellsAsTheWindowShowsThem) {
    struct Case {
        const char* list;
        std::string text;
    };
    // Each text is a caption row, then one tab-separated row per entry, each ending in a newline;
    // a row may have fewer cells than the caption, as the last bonus has no medal cell. Rates
    // print to 15 significant digits, so 1/7 is 0.142857142857143, and a zero count prints 0 in
    // both rate columns.
    const Case cases[] = {
        {"bonuses", "PLAY数\tPLAY数2\t確定役\tRT解除契機\t獲得メダル\n"
                    "4\t4\t777\tレアリプレイ\t41\n"
                    "5\t1\tREG\t純ハズレ\t43\n"
                    "7\t2\tREG\t規定RT消化\n"},
        {"roles", "絵柄\t出現回数\t出現率\t出現率(1/X)\n"
                  "ベル\t1\t0.142857142857143\t1/7\n"
                  "オレンジ\t0\t0\t0\n"
                  "2枚チェリー\t0\t0\t0\n"
                  "4枚チェリー\t0\t0\t0\n"
                  "リプレイ\t0\t0\t0\n"
                  "レアリプレイ\t1\t0.142857142857143\t1/7\n"
                  "純ハズレ\t1\t0.142857142857143\t1/7\n"},
        {"triggers", "種別\t解除回数\t割合\n"
                     "規定RT消化\t1\t0.333333333333333\n"
                     "レアリプレイ解除\t1\t0.333333333333333\n"
                     "純ハズレ解除\t1\t0.333333333333333\n"
                     "リプ3連\t0\t0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const auto r = cli({"show", m_file, "--list", c.list});
        EXPECT_EQ(r.code, kExitOk) << r.err;
        EXPECT_EQ(r.out, c.text);
    }

    // The --list=games form placed before the file is accepted as well as the separated form.
    const auto games = cli({"show", "--list=games", m_file});
    EXPECT_EQ(games.code, kExitOk);
    std::istringstream lines(games.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // The caption plus twelve rows; rows[4] is the 777 row, and rows[5] has "-" in both play-count
    // cells and an empty release cell.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "PLAY数\tPLAY数2\t確定役\tメダル数\tRT解除状態\tBIG Stock\tREG Stock");
    EXPECT_EQ(rows[4], "4\t4\t777\t14\tRT解除[レアリプレイ]\t0\t1");
    EXPECT_EQ(rows[5], "-\t-\tかえる\t26\t\t0\t1");
}

TEST_F(CliShowLists, CsvIsCommaSeparatedWithCrLf) {
    // --csv replaces tabs with commas and ends every line, the last included, with CRLF; the cells
    // are unchanged.
    const auto r = cli({"show", m_file, "--list", "bonuses", "--csv"});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.out, "PLAY数,PLAY数2,確定役,RT解除契機,獲得メダル\r\n"
                     "4,4,777,レアリプレイ,41\r\n"
                     "5,1,REG,純ハズレ,43\r\n"
                     "7,2,REG,規定RT消化\r\n");
}

TEST_F(CliShowLists, BadOptionsAndUnreadableFilesAreRefused) {
    test::TempDir dir;
    // Beside a missing file: one of plain text bytes, and a valid sim file whose history is empty.
    const std::string text = dir.file("notes.sim"), empty = dir.file("empty.sim");
    test::writeBytes(text, {'h', 'e', 'l', 'l', 'o'});
    ASSERT_EQ(writeSimFile(empty, SimVariant::Saved, {1, 0}, PlayHistory{}), WriteStatus::Ok);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Usage errors exit with kExitBadInput and file problems with kExitFailure. Messages are
    // matched as substrings of err, so text that follows them does not matter; file errors include
    // the path and the closing newline.
    const Case cases[] = {
        {{"show"}, kExitBadInput, "zenoku-sim-cli: .simファイルを指定してください。"},
        {{"show", m_file, "--list"},
         kExitBadInput,
         "zenoku-sim-cli: --list: 値を指定してください。"},
        {{"show", m_file, "--list", "charts"},
         kExitBadInput,
         "zenoku-sim-cli: --list: 'charts' は使えません。games、bonuses、roles、triggers"},
        {{"show", m_file, "--csv"}, kExitBadInput, "zenoku-sim-cli: --csv: --list と一緒に"},
        {{"show", m_file, m_file}, kExitBadInput, "余分な引数"},
        {{"show", m_file, "--verbose"},
         kExitBadInput,
         "zenoku-sim-cli: '--verbose' というオプションはありません。"},
        {{"show", dir.file("missing.sim")},
         kExitFailure,
         "zenoku-sim-cli: " + dir.file("missing.sim") + ": ファイルを開けませんでした。\n"},
        {{"show", text},
         kExitFailure,
         "zenoku-sim-cli: " + text + ": このファイルは、ゼノクsimファイルではありません。\n"},
        {{"show", empty},
         kExitFailure,
         "zenoku-sim-cli: " + empty + ": このファイルには、表示できるプレイ記録がありません。\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(c.args);
        EXPECT_EQ(r.code, c.code);
        // No refusal may write anything to out.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CliShow, HelpExplainsShowAndItsOptions) {
    // show --help exits ok and prints to out, naming the usage line, each option and each list
    // value, --plays included.
    const auto r = cli({"show", "--help"});
    EXPECT_EQ(r.code, kExitOk);
    for (const char* text :
         {"show FILE.sim", "--list", "games", "bonuses", "roles", "triggers", "--csv", "--plays"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

} // namespace
} // namespace zenoku
