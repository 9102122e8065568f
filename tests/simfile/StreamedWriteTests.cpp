// Files written from a stream through the file layer: the exports' CSV, JSON and pictures.
#include "simfile/FaultyFileLayer.h"
#include "simfile/FileLayer.h"
#include "simfile/TempDir.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zenoku {
namespace {

using test::FaultyFileLayer;
using test::TempDir;

/// More than one buffer's worth, so that the stream writes in several pieces.
std::string longText() {
    std::string text;
    for (int k = 0; text.size() < 300'000; ++k)
        text += std::to_string(k) + ",ベル,\"a\"\r\n";
    return text;
}

TEST(StreamedWrite, WritesEveryByteInPlaceOfTheTarget) {
    TempDir dir;
    const std::string path = dir.file("list.csv");
    test::writeBytes(path, {'o', 'l', 'd'});
    const std::string text = longText();
    EXPECT_EQ(writeStreamed(
                  path, [&](std::ostream& out) { out << text; }, realFileLayer()),
              WriteStatus::Ok);
    const auto bytes = test::readBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"list.csv"});
}

TEST(StreamedWrite, AFailureIsReportedAndLeavesTheOldFile) {
    using Fault = FaultyFileLayer::Fault;
    struct Case {
        const char* name;
        Fault fault;
        std::size_t budget;
        WriteStatus status;
    };
    const Case cases[] = {
        {"cannot create", Fault::Create, 0, WriteStatus::CannotCreate},
        {"disk full at once", Fault::WriteAfterBytes, 0, WriteStatus::WriteFailed},
        {"disk full in the second buffer", Fault::WriteAfterBytes, 70'000,
         WriteStatus::WriteFailed},
        {"disk full in the last, partial buffer", Fault::WriteAfterBytes, 299'000,
         WriteStatus::WriteFailed},
        {"flush, close or rename fails", Fault::Commit, 0, WriteStatus::WriteFailed},
    };
    const std::string text = longText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("keep.csv");
        const std::vector<unsigned char> old{1, 2, 3};
        test::writeBytes(path, old);
        FaultyFileLayer layer(c.fault, c.budget);
        EXPECT_EQ(writeStreamed(
                      path, [&](std::ostream& out) { out << text; }, layer),
                  c.status);
        EXPECT_EQ(test::readBytes(path), old);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"keep.csv"});
    }
}

/// Output made piece by piece (the days' per-day lines): the stream turns bad at the first
/// failed write, so a writer can stop early, and a file dropped without its commit leaves the
/// old one.
TEST(StreamedWrite, AStreamedOutputStopsAtAFailureAndIsDroppedWithoutACommit) {
    TempDir dir;
    const std::string path = dir.file("days.tsv");
    const std::vector<unsigned char> old{1, 2, 3};
    test::writeBytes(path, old);
    const std::string text = longText();
    {
        FaultyFileLayer layer(FaultyFileLayer::Fault::WriteAfterBytes, 70'000);
        StreamedOutput out(path, layer);
        ASSERT_TRUE(out.created());
        out.stream() << text;
        EXPECT_FALSE(out.stream());
        EXPECT_EQ(out.commit(), WriteStatus::WriteFailed);
    }
    {
        StreamedOutput out(path, realFileLayer());
        out.stream() << text;
        EXPECT_TRUE(out.stream());
    }
    EXPECT_EQ(test::readBytes(path), old);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"days.tsv"});
}

} // namespace
} // namespace zenoku
