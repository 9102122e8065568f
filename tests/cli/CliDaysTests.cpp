/*
 * Tests the days and merge commands through test::cli, which returns the exit code, standard
 * output and error text. days simulates many seeded days and prints a report; it can also write a
 * per-day TSV and, with --out, a part file that merge combines with the others of a --shard set.
 * The tests require bytes that do not depend on thread count or sharding, and a fixed JSON key
 * order. They also require that bad options are refused before any file is written, that old files
 * survive a failed write, and that merge refuses parts of different runs or damaged files.
 */
#include "cli/CliRunner.h"
#include "sim/Run.h"
#include "simfile/FaultyFileLayer.h"
#include "simfile/TempDir.h"
#include "texts/DaysTexts.h"
#include "texts/Messages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zenoku {
namespace {

using test::cli;

std::string readText(const std::string& path) {
    // Reads through test::readBytes so file contents are compared byte for byte.
    const auto bytes = test::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

/// `days` with the options of `base`, each replaced by its value in `changes` if there.
std::vector<std::string> daysArgs(std::vector<std::pair<std::string, std::string>> base,
                                  const std::vector<std::string>& changes) {
    // A change replaces an option already in base in place, keeping its position, and a new option
    // goes at the end. Example: base --days 10 --plays 100 with change --days 0 gives days --days
    // 0 --plays 100. A trailing change with no value is ignored by the loop bound.
    std::vector<std::string> args{"days"};
    for (std::size_t i = 0; i + 1 < changes.size(); i += 2) {
        auto same = [&](const auto& o) { return o.first == changes[i]; };
        if (auto it = std::find_if(base.begin(), base.end(), same); it != base.end())
            it->second = changes[i + 1];
        else
            base.emplace_back(changes[i], changes[i + 1]);
    }
    for (const auto& [option, value] : base) {
        args.push_back(option);
        args.push_back(value);
    }
    return args;
}

std::vector<std::string> withArgs(std::vector<std::string> args,
                                  const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CliDays, SameBytesForOneAndTwoThreads) {
    test::TempDir dir;
    struct Case {
        const char* format;
        const char* start;
        const char* days;
    };
    // Kept machines play long before each day: fewer days keep the test short.
    const Case cases[] = {{"text", "fresh", "700"},
                          {"json", "fresh", "700"},
                          {"text", "kept", "150"},
                          {"json", "kept", "150"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.start);
        // --level ? is accepted as a level; threads and output files are added per run so both
        // runs differ only in --threads.
        const std::vector<std::string> base{"days",   "--level",    "?",      "--plays", "1200",
                                            "--days", c.days,       "--seed", "42",      "--format",
                                            c.format, "--exchange", "5.6",    "--start", c.start};
        std::string outputs[2], perDay[2], parts[2];
        // One run with --threads 1 and one with 2; the report, the per-day file and the part must
        // then match byte for byte.
        for (int t = 0; t < 2; ++t) {
            const std::string tsv = dir.file("days" + std::to_string(t) + ".tsv");
            const std::string part = dir.file("days" + std::to_string(t) + ".part");
            const auto r = cli(withArgs(
                base, {"--threads", std::to_string(t + 1), "--per-day", tsv, "--out", part}));
            ASSERT_EQ(r.code, kExitOk) << r.err;
            EXPECT_EQ(r.err, ""); // no progress line: the error stream is no terminal
            outputs[t] = r.out;
            perDay[t] = readText(tsv);
            parts[t] = readText(part);
        }
        EXPECT_EQ(outputs[0], outputs[1]);
        EXPECT_EQ(perDay[0], perDay[1]);
        EXPECT_EQ(parts[0], parts[1]);
        const bool json = std::string(c.format) == "json";
        // A marker of the level breakdown must be present, so the comparison is not between two
        // empty or broken outputs.
        EXPECT_NE(outputs[0].find(json ? "\"levels\"" : "設定別"), std::string::npos);
        // Only kept days say how they started: fresh ones keep the report they always had.
        const bool kept = std::string(c.start) == "kept";
        // The report's JSON has a space after the colon while the part's JSON, checked below, has
        // none.
        const std::string mark = json ? "\"start\": \"kept\"" : std::string(texts::kDaysKeptStart);
        EXPECT_EQ(outputs[0].find(mark) != std::string::npos, kept);
        EXPECT_EQ(parts[0].find("\"start\":\"kept\"") != std::string::npos, kept);
    }
}

TEST(CliDays, ShardsMergedGiveTheUnshardedBytes) {
    test::TempDir dir;
    struct Case {
        const char* format;
        const char* start;
        const char* days;
    };
    const Case cases[] = {{"text", "fresh", "500"},
                          {"json", "fresh", "500"},
                          {"text", "kept", "100"},
                          {"json", "kept", "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.start);
        const std::vector<std::string> base{"days",   "--level", "4",      "--plays", "900",
                                            "--days", c.days,    "--seed", "7",       "--exchange",
                                            "5.6",    "--start", c.start};
        // The unsharded run is the reference report; the merged shards must reproduce its standard
        // output exactly.
        const auto whole = cli(withArgs(base, {"--format", c.format}));
        ASSERT_EQ(whole.code, kExitOk) << whole.err;
        std::vector<std::string> merge{"merge", "--format", c.format};
        // Given in any order.
        for (int k : {3, 1, 2}) {
            const std::string part = dir.file("p" + std::to_string(k));
            const auto r =
                cli(withArgs(base, {"--shard", std::to_string(k) + "/3", "--out", part}));
            ASSERT_EQ(r.code, kExitOk) << r.err;
            // With --out, a shard prints only the part's path and a newline, not a report.
            EXPECT_EQ(r.out, part + "\n");
            merge.push_back(part);
        }
        const auto merged = cli(merge);
        ASSERT_EQ(merged.code, kExitOk) << merged.err;
        EXPECT_EQ(merged.out, whole.out);
    }
}

TEST(CliDays, JsonKeysAndThePerDayFile) {
    test::TempDir dir;
    const std::string tsv = dir.file("d.tsv");
    const auto r = cli({"days", "--level", "6", "--plays", "3000", "--days", "40", "--seed", "11",
                        "--format", "json", "--per-day", tsv});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    // ordered_json keeps keys in the order they were read, so comparing the list checks the order
    // the report writes them in, not just their presence.
    const auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    const std::vector<std::string> expected{"days",
                                            "level",
                                            "plays",
                                            "seed",
                                            "exchange",
                                            "payout_mean",
                                            "payout_sd",
                                            "payout_se",
                                            "p_medals_below_zero",
                                            "p_yen_below_zero",
                                            "p_yen_above_zero",
                                            "medals_quantiles",
                                            "yen_quantiles",
                                            "histogram",
                                            "fan",
                                            "big",
                                            "reg"};
    EXPECT_EQ(keys, expected);
    // Nine medal quantiles, a yen quantile keyed 99, a fan of 100 points whose last is at the
    // final game, and histogram counts that add up to the 40 days.
    EXPECT_EQ(j["medals_quantiles"].size(), 9u);
    EXPECT_TRUE(j["yen_quantiles"].contains("99"));
    EXPECT_EQ(j["fan"].size(), 100u);
    EXPECT_EQ(j["fan"][99]["game"], 3000);
    std::uint64_t histogramDays = 0;
    for (const auto& c : j["histogram"]["counts"])
        histogramDays += c.get<std::uint64_t>();
    EXPECT_EQ(histogramDays, 40u);

    // One line per day in day order after the column names; day 0 is the seed's first run.
    std::istringstream lines(readText(tsv));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "day\tlevel\tfinal_medals\tbig\treg\tfinal_big_stock\tfinal_reg_stock\tlowest"
                    "\thighest\tyen");
    TSlot slot(11);
    // The same seed, level and plays reproduce day 0 alone, so its final medals must equal the
    // last record's Medals.
    const PlayedRun run = RunSimulation(slot, {3000, 6, false});
    int day = 0;
    for (; std::getline(lines, line); ++day) {
        std::istringstream fields(line);
        int d = -1, level = 0, finalMedals = 0;
        fields >> d >> level >> finalMedals;
        EXPECT_EQ(d, day);
        EXPECT_EQ(level, 6);
        if (day == 0) {
            EXPECT_EQ(finalMedals, run.history->back().Medals);
        }
    }
    EXPECT_EQ(day, 40);
}

TEST(CliDays, BadInputIsRefusedAndWritesNothing) {
    test::TempDir dir;
    const std::string out = dir.file("x.part"), tsv = dir.file("x.tsv");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case changes one option of a valid base. It must exit with kExitBadInput and a message
    // naming the option, print nothing, and leave the directory empty, so checks run before any
    // file is created. 4294967296 is one past the largest 32-bit unsigned value.
    const Case cases[] = {
        {{"--days", "0"}, "--days"},
        {{"--days", "10000001"}, "--days"},
        {{"--days", "x"}, "--days"},
        {{"--plays", "0"}, "Play数は、1以上にしてください。"},
        {{"--plays", "1.5"}, "'1.5' は整数ではありません"},
        {{"--level", "0"}, "設定は、1～6または?にしてください。"},
        {{"--level", "?6"}, "'?6' は整数ではありません"},
        {{"--threads", "0"}, "--threads"},
        {{"--threads", "-2"}, "--threads"},
        {{"--exchange", "0"}, "--exchange"},
        {{"--exchange", "-5"}, "--exchange"},
        {{"--exchange", "abc"}, "--exchange"},
        {{"--shard", "0/3"}, "--shard"},
        {{"--shard", "4/3"}, "--shard"},
        {{"--shard", "3"}, "--shard"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--format", "xml"}, "--format"},
        {{"--start", "running"}, "--start"},
        {{"--start", ""}, "--start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = cli(daysArgs(
            {{"--days", "10"}, {"--plays", "100"}, {"--out", out}, {"--per-day", tsv}}, c.args));
        EXPECT_EQ(r.code, kExitBadInput);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(dir.entries().empty());
    }
    // Missing --days, and a shard without a file for its part.
    EXPECT_EQ(cli({"days", "--plays", "100"}).code, kExitBadInput);
    const auto noOut = cli({"days", "--days", "10", "--shard", "1/2"});
    EXPECT_EQ(noOut.code, kExitBadInput);
    EXPECT_NE(noOut.err.find("--out"), std::string::npos);
    // A file that cannot be created: exit 1, and the other file is not left behind.
    const auto r = cli({"days", "--days", "10", "--plays", "100", "--per-day", tsv, "--out",
                        dir.file("no/such/folder.part")});
    // A file that cannot be created gives kExitFailure rather than bad input, and the per-day file
    // is not kept either.
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_NE(r.err.find("ファイルを作成できませんでした。"), std::string::npos);
    EXPECT_TRUE(dir.entries().empty());
}

/// A file the command fails to write keeps what it held before: the message says so, and
/// nothing is left beside it. Files are created per-day first, then the part.
TEST(CliDays, AFailedWriteLeavesTheOldFileAsItWas) {
    using Fault = test::FaultyFileLayer::Fault;
    // healthyFiles is 0 where the per-day file fails and 1 where the part fails, matching the
    // order per-day then part. budget is nonzero only in the disk-full cases.
    struct Case {
        const char* name;
        Fault fault;
        std::size_t budget;
        int healthyFiles;
        bool perDayFails; ///< else the part fails
        std::string_view message;
    };
    const Case cases[] = {
        {"per-day cannot be created", Fault::Create, 0, 0, true, texts::kCannotCreate},
        {"part cannot be created", Fault::Create, 0, 1, false, texts::kCannotCreate},
        {"per-day disk full", Fault::WriteAfterBytes, 100, 0, true, texts::kWriteFailed},
        {"part disk full", Fault::WriteAfterBytes, 100, 1, false, texts::kWriteFailed},
        {"per-day rename fails", Fault::Commit, 0, 0, true, texts::kWriteFailed},
        {"part rename fails", Fault::Commit, 0, 1, false, texts::kWriteFailed},
    };
    const std::vector<unsigned char> old{'o', 'l', 'd'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string tsv = dir.file("x.tsv"), part = dir.file("x.part");
        test::writeBytes(tsv, old);
        test::writeBytes(part, old);
        test::FaultyFileLayer files(c.fault, c.budget, c.healthyFiles);
        // The FaultyFileLayer is passed to cli so every file the command opens goes through it.
        const auto r = cli({"days", "--days", "50", "--plays", "100", "--seed", "1", "--per-day",
                            tsv, "--out", part},
                           files);
        EXPECT_EQ(r.code, kExitFailure);
        const std::string& failed = c.perDayFails ? tsv : part;
        // The error is exactly one line: the program name, the failing file's path, then the
        // message.
        EXPECT_EQ(r.err, "zenoku-sim-cli: " + failed + ": " + std::string(c.message) + "\n");
        EXPECT_EQ(test::readBytes(part), old);
        // The per-day file takes its place before the part is written, and only then.
        if (!c.perDayFails && c.fault != Fault::Create)
            EXPECT_EQ(readText(tsv).rfind("day\t", 0), 0u);
        else
            EXPECT_EQ(test::readBytes(tsv), old);
        // Only the two original names remain afterwards, so nothing else is left beside them by a
        // failed write.
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"x.part", "x.tsv"}));
    }
}

TEST(CliMerge, RefusesPartsThatDoNotBelongTogether) {
    test::TempDir dir;
    // Builds a part of a fixed run (level 2, 300 plays, 60 days, seed 5), with more changing or
    // adding options, and returns its path.
    const auto part = [&](const std::string& name, std::vector<std::string> more) {
        const auto r = cli(daysArgs({{"--level", "2"},
                                     {"--plays", "300"},
                                     {"--days", "60"},
                                     {"--seed", "5"},
                                     {"--out", dir.file(name)}},
                                    more));
        EXPECT_EQ(r.code, kExitOk) << name << r.err;
        return dir.file(name);
    };
    const std::string a1 = part("a1", {"--shard", "1/2"}), a2 = part("a2", {"--shard", "2/2"});
    test::writeBytes(dir.file("junk"), {'{', '"', 'x'});
    test::writeBytes(dir.file("other.json"), {'{', '}'});
    // Copies a file with each listed text replaced at its first occurrence; the text must be
    // present, since replace at npos throws.
    const auto edited = [&](const std::string& from, const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& edits) {
        std::string text = readText(from);
        for (const auto& [what, by] : edits)
            text.replace(text.find(what), what.size(), by);
        test::writeBytes(dir.file(name), {text.begin(), text.end()});
        return dir.file(name);
    };
    // The part now claims 61 days while its contents stay those of 60; merge must call it damaged.
    const std::string tampered = edited(a1, "tampered", {{"\"days\":60", "\"days\":61"}});
    const std::string k2 = part("k2", {"--shard", "2/2", "--start", "kept"});
    const std::string v2 = "\"version\":2", keptStart = ",\"start\":\"kept\"";

    struct Case {
        std::vector<std::string> parts;
        int code;
        std::string message;
    };
    const std::string kAnotherRun = "とは別の実行", kDamaged = "パートファイルが壊れています";
    // Differing level, plays, seed, days or shard count makes another run. So does giving
    // --exchange 5.6 where a1 gave none. A repeated shard and an incomplete set are also bad
    // input, while unreadable, foreign or altered files exit with kExitFailure.
    const Case cases[] = {
        {{a1, part("level", {"--shard", "2/2", "--level", "3"})}, kExitBadInput, kAnotherRun},
        {{a1, part("plays", {"--shard", "2/2", "--plays", "301"})}, kExitBadInput, kAnotherRun},
        {{a1, part("seed", {"--shard", "2/2", "--seed", "6"})}, kExitBadInput, kAnotherRun},
        {{a1, part("rate", {"--shard", "2/2", "--exchange", "5.6"})}, kExitBadInput, kAnotherRun},
        {{a1, part("days", {"--shard", "2/2", "--days", "61"})}, kExitBadInput, kAnotherRun},
        {{a1, part("n", {"--shard", "2/3"})}, kExitBadInput, kAnotherRun},
        {{a1, a1}, kExitBadInput, "と同じシャード 1/2 です。"},
        {{a2}, kExitBadInput, texts::shardMissing(1, 2)},
        {{a1, dir.file("missing")}, kExitFailure, "ファイルを開けませんでした。"},
        {{a1, dir.file("junk")}, kExitFailure, std::string(texts::kNotDaysPart)},
        {{a1, dir.file("other.json")}, kExitFailure, std::string(texts::kNotDaysPart)},
        {{tampered, a2}, kExitFailure, kDamaged},
        {{a1, edited(a2, "level9", {{"\"level\":2", "\"level\":9"}})},
         kExitFailure,
         texts::damagedDaysPart(texts::kLevelOutOfRange)},
        // Days on kept machines are another run, whichever part comes first.
        {{a1, k2}, kExitBadInput, kAnotherRun},
        {{k2, a1}, kExitBadInput, "据え置き"},
        {{a1, edited(k2, "nostart", {{keptStart, ""}})}, kExitFailure, kDamaged},
        {{a1, edited(k2, "badstart", {{"\"kept\"", "\"warm\""}})}, kExitFailure, kDamaged},
        {{a1, edited(k2, "v3", {{v2, "\"version\":3"}})}, kExitFailure, "版 3 は読めません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.parts));
        std::vector<std::string> args{"merge"};
        args.insert(args.end(), c.parts.begin(), c.parts.end());
        const auto r = cli(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One error line: the program, then the part it is about where there is one.
        EXPECT_EQ(r.err.rfind("zenoku-sim-cli: ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // merge with no parts at all is bad input.
    EXPECT_EQ(cli({"merge"}).code, kExitBadInput);
    // Parts of fresh days are written as they always were, so the parts of older programs
    // read as fresh; a part that names its fresh start merges with them.
    EXPECT_EQ(readText(a1).rfind("{\"format\":\"zenoku-days-part\",\"version\":1,\"seed\"", 0), 0u);
    EXPECT_EQ(readText(a1).find("start"), std::string::npos);
    // a2 rewritten with version 2 and an explicit fresh start must merge with a1 to the same
    // report as the plain a2.
    const std::string named = edited(
        a2, "named", {{"\"version\":1", v2}, {"\"shards\":2", "\"shards\":2,\"start\":\"fresh\""}});
    const auto fresh = cli({"merge", a1, a2});
    EXPECT_EQ(fresh.code, kExitOk);
    EXPECT_EQ(cli({"merge", a1, named}).out, fresh.out);
    // Two kept parts of the same run merge, and the report says the days started on kept machines.
    const auto kept = cli({"merge", part("k1", {"--shard", "1/2", "--start", "kept"}), k2});
    EXPECT_EQ(kept.code, kExitOk) << kept.err;
    EXPECT_NE(kept.out.find(texts::kDaysKeptStart), std::string::npos);
}

TEST(CliDays, HelpExplainsEveryOption) {
    // Each option of days must appear in its help text, and merge's help must name its PART
    // arguments.
    const auto days = cli({"days", "--help"});
    EXPECT_EQ(days.code, kExitOk);
    for (const char* option : {"--level", "--plays", "--days", "--seed", "--threads", "--exchange",
                               "--shard", "--out", "--per-day", "--format", "--start"})
        EXPECT_NE(days.out.find(option), std::string::npos) << option;
    const auto merge = cli({"merge", "--help"});
    EXPECT_EQ(merge.code, kExitOk);
    EXPECT_NE(merge.out.find("PART"), std::string::npos);
}

} // namespace
} // namespace zenoku
