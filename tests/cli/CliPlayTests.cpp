#include "cli/CliRunner.h"
#include "sim/AvailableMemory.h"
#include "sim/Run.h"
#include "simfile/SimFile.h"
#include "simfile/TempDir.h"
#include "texts/Messages.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zenoku {
namespace {

using test::cli;

/// Bytes of address space this process has mapped (VmSize).
std::uint64_t mappedBytes() {
    return kernelTableField(readKernelFile("/proc/self/status").value_or(""), "VmSize")
               .value_or(0) *
           1024;
}

/// How a command line run in a child process ended.
struct ChildRun {
    bool exited = false; ///< ended by returning, not killed by a signal
    int code = -1;
    std::string err;
};

/// Runs the command line in a child process that may map only `room` bytes more than this
/// process has mapped now, as a memory limit set on the program would allow.
ChildRun cliWithAddressRoom(const std::vector<std::string>& args, std::uint64_t room) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {};
    const std::uint64_t limit = mappedBytes() + room;
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        rlimit rl{};
        getrlimit(RLIMIT_AS, &rl);
        rl.rlim_cur = limit;
        if (setrlimit(RLIMIT_AS, &rl) != 0) _exit(120);
        std::ostringstream out, err;
        int code = 0;
        try {
            code = runCli(args, out, err);
        } catch (...) {
            // Escaping the command line would end the program; the test hears of it here.
            err << "uncaught exception";
            code = 122;
        }
        const std::string text = err.str();
        if (::write(pipe[1], text.data(), text.size()) < 0) _exit(121);
        _exit(code);
    }
    ::close(pipe[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        run.err.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exited = WIFEXITED(status);
    run.code = run.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    return run;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(CliPlay, WritesTheRunReproducibly) {
    test::TempDir dir;
    const std::string a = dir.file("a.sim"), b = dir.file("b.sim");
    ASSERT_EQ(cli({"play", "--seed", "1", "--level", "6", "--plays", "100000", "--out", a}).code,
              kExitOk);
    ASSERT_EQ(cli({"play", "--seed=1", "--level=6", "--plays=100000", "--out=" + b}).code, kExitOk);
    const auto bytes = test::readBytes(a);
    EXPECT_EQ(bytes, test::readBytes(b));

    // The file holds exactly the run a machine seeded with 1 plays.
    TSlot slot(1);
    const PlayHistory expected = *RunSimulation(slot, {100000, 6, false}).history;
    ASSERT_EQ(bytes.size(), 12 + 36 * expected.size());
    SimFileContents c;
    ASSERT_EQ(readSimFile(a, c), ReadStatus::Ok);
    EXPECT_EQ(c.header, (SimHeader{6, 100000}));
    EXPECT_TRUE(c.history == expected);
}

TEST(CliPlay, SeveralRunsWriteBatchFilesAndPrintTheirNames) {
    test::TempDir dir;
    const auto r = cli({"play", "--seed", "9", "--level", "2", "--plays", "1000", "--runs", "3",
                        "--clear-stock", "--out", dir.file("runs.sim")});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    for (int i = 1; i <= 3; ++i) {
        const std::string name = dir.file("runs2_1000_" + std::to_string(i) + ".sim");
        EXPECT_NE(r.out.find(name + "\n"), std::string::npos) << r.out;
        SimFileContents c;
        ASSERT_EQ(readSimFile(name, c), ReadStatus::Ok);
        EXPECT_EQ(c.variant, SimVariant::Batch);
        // --clear-stock: every run starts without stock unless its first game draws one.
        EXPECT_LE(c.history[0].BigStock + c.history[0].RegStock, 1);
    }
}

TEST(CliPlay, BadInputIsRefusedWithTheWindowsMessagesAndWritesNothing) {
    test::TempDir dir;
    const std::string out = dir.file("x.sim");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"play", "--plays", "0"}, "Play数は、1以上にしてください。"},
        {{"play", "--plays", "abc"}, "'abc' は整数ではありません"},
        {{"play", "--runs", "0"}, "Sim回数は、1以上にしてください。"},
        {{"play", "--level", "7"}, "設定は、1～6または?にしてください。"},
        {{"play", "--level", "x"}, "'x' は整数ではありません"},
        {{"play", "--plays", "2147483647"}, "Play数が大きすぎます"},
        {{"play", "--seed", "-1"}, "--seed"},
        {{"play", "--seed", "4294967296"}, "--seed"},
        {{"play", "--seed", "x"},
         "zenoku-sim-cli: --seed: シードは、0～4294967295の整数にしてください。"},
        {{"play", "--frobnicate"}, "zenoku-sim-cli: '--frobnicate' というオプションはありません。"},
        {{"play", "--plays"}, "zenoku-sim-cli: --plays: 値を指定してください。"},
        {{"play", "extra"}, "zenoku-sim-cli: 余分な引数 'extra' があります。"},
        {{"replay"}, "zenoku-sim-cli: 'replay' というコマンドはありません。"},
        {{}, "Usage"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (!args.empty() && args[0] == "play") args.insert(args.begin() + 1, {"--out", out});
        SCOPED_TRACE(testing::PrintToString(args));
        const auto r = cli(args);
        EXPECT_EQ(r.code, kExitBadInput);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(dir.entries().empty());
    }
}

TEST(CliPlay, PlayCountBeyondAMemoryLimitIsRefusedBeforeAnythingStarts) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: a process under it "
                        "cannot be given an address-space limit";
    // Half a gigabyte more than the test has mapped: 90 million games (about 4 GB of
    // history) are refused with the window's message; a million games fit and are played.
    struct Case {
        const char* plays;
        int code;
        std::string err;
    };
    const Case cases[] = {
        {"90000000", kExitBadInput,
         "zenoku-sim-cli: " + std::string(texts::kPlaysTooLarge) +
             "\n（使い方: zenoku-sim-cli play --help）\n"},
        {"1000000", kExitOk, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plays);
        const ChildRun run = cliWithAddressRoom({"play", "--seed", "1", "--plays", c.plays},
                                                std::uint64_t{512} << 20);
        ASSERT_TRUE(run.exited) << "killed by signal " << -run.code;
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliPlay, UnwritableFileEndsWithTheFailureOfASaveOrOfABatch) {
    const std::string file = "/nonexistent-zenoku/a.sim";
    // One run is a save, as in the window; several runs are a batch.
    const std::pair<std::string, std::string> cases[] = {
        {"1", "zenoku-sim-cli: " + file + ": ファイルを作成できませんでした。\n"},
        {"2", "zenoku-sim-cli: エラーにより強制終了しました。\n"},
    };
    for (const auto& [runs, message] : cases) {
        SCOPED_TRACE(runs);
        const auto r =
            cli({"play", "--seed", "1", "--plays", "100", "--runs", runs, "--out", file});
        EXPECT_EQ(r.code, kExitFailure);
        EXPECT_EQ(r.err, message);
    }
}

TEST(CliPlay, HelpExplainsEveryOption) {
    const auto r = cli({"--help"});
    EXPECT_EQ(r.code, kExitOk);
    for (const char* option : {"--seed", "--level", "--plays", "--runs", "--clear-stock", "--out"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

} // namespace
} // namespace zenoku
