#include "cli/CliRunner.h"
#include "simfile/FileLayer.h"
#include "simfile/TempDir.h"
#include "texts/Messages.h"

#include <gtest/gtest.h>
#include <new>

namespace zenoku {
namespace {

/// A file layer on a machine out of memory: creating a file throws as an allocation would.
class OutOfMemoryFileLayer final : public FileLayer {
public:
    std::unique_ptr<OutputFile> create(const std::string&) override { throw std::bad_alloc(); }
    std::unique_ptr<InputFile> open(const std::string&) override { throw std::bad_alloc(); }
};

/// Memory running out in any command ends it with the window's message and exit 1, not with
/// the program.
TEST(Cli, MemoryRunningOutInAnyCommandEndsWithTheMessage) {
    test::TempDir dir;
    const std::string file = dir.file("x");
    const std::vector<std::string> commands[] = {
        {"play", "--seed", "1", "--plays", "100", "--out", file},
        {"play", "--seed", "1", "--plays", "100", "--runs", "2", "--out", file},
        {"days", "--days", "3", "--plays", "100", "--out", file},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(testing::PrintToString(args));
        OutOfMemoryFileLayer files;
        test::CliResult r{};
        ASSERT_NO_THROW(r = test::cli(args, files));
        EXPECT_EQ(r.code, kExitFailure);
        EXPECT_EQ(r.err, "zenoku-sim-cli: " + std::string(texts::kOutOfMemory) + "\n");
        EXPECT_TRUE(dir.entries().empty());
    }
}

} // namespace
} // namespace zenoku
