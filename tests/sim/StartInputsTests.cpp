#include "sim/AvailableMemory.h"
#include "sim/StartInputs.h"

#include <gtest/gtest.h>

namespace zenoku {
namespace {

TEST(ParseInteger, AcceptedAndRefusedForms) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"1", 1},
        {"8000", 8000},
        {" 42 ", 42},
        {"+3", 3},
        {"-0", 0},
        {"-5", -5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"+", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"-2147483649", std::nullopt},
        {"１０", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"\t1", std::nullopt},
        {"--1", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInteger(c.text), c.value);
    }
}

/// Every front end reads a seed with this one parser: the whole 32-bit unsigned range, and
/// nothing a careless conversion would let through (a sign, a wrap-around, other digits).
TEST(ParseSeed, AcceptsTheWholeRangeAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"0", 0u},
        {"4294967295", 4294967295u},
        {" 42 ", 42u},
        {"+7", 7u},
        {"0007", 7u},
        {"4294967296", std::nullopt},
        {"18446744073709551617", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"０", std::nullopt},
        {"\t1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSeed(c.text), c.value);
    }
}

TEST(CheckStartInputs, OrderAndMessages) {
    const MemoryBudget plenty;
    struct Case {
        const char* plays;
        const char* level;
        const char* runs;
        std::optional<InputError> error;
    };
    const InputError notInt{InputErrorKind::NotAnInteger, ""};
    auto conv = [](const char* t) {
        return InputError{InputErrorKind::NotAnInteger, texts::notAnInteger(t)};
    };
    auto range = [](std::string_view m) {
        return InputError{InputErrorKind::OutOfRange, std::string(m)};
    };
    (void)notInt;
    const Case cases[] = {
        {"0", "1", "abc", range(texts::kPlaysBelowOne)}, // Sim回数 not looked at
        {"-5", "1", "1", range(texts::kPlaysBelowOne)},
        {"abc", "1", "1", conv("abc")},
        {"1", "1", "0", range(texts::kRunsBelowOne)},
        {"1", "x", "0", range(texts::kRunsBelowOne)}, // level checked after Sim回数
        {"1", "x", "", conv("")},
        {"1", "7", "1", range(texts::kLevelOutOfRange)},
        {"1", "0", "1", range(texts::kLevelOutOfRange)},
        {"1", "? ", "1", conv("? ")},
        {"1", "1.5", "1", conv("1.5")},
        {"8000", "?", "3", std::nullopt},
        {"8000", " 6 ", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plays) + "|" + c.level + "|" + c.runs);
        const auto got = readStartInputs(c.plays, c.level, c.runs, plenty);
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<InputError>(got));
            EXPECT_EQ(std::get<InputError>(got), *c.error);
        } else {
            ASSERT_TRUE(std::holds_alternative<StartInputs>(got));
        }
    }
    const auto ok = std::get<StartInputs>(readStartInputs("8000", "?", "3", plenty));
    EXPECT_EQ(ok.plays, 8000);
    EXPECT_EQ(ok.runs, 3);
    EXPECT_EQ(ok.level, kHiddenLevel);
    EXPECT_EQ(texts::notAnInteger("abc"), "'abc' は整数ではありません");
}

TEST(CheckStartInputs, PlayCountBeyondMemoryIsRefusedFirst) {
    // Room for exactly a million games shown in a window (16 bytes per entry besides the
    // history), or for the runs of a batch of a million and a half.
    const MemoryBudget memory{expectedRunBytes(1000000, 16), expectedRunBytes(1500000, 0), 16};
    struct Case {
        const char* plays;
        const char* runs;
        bool fits;
    };
    const Case cases[] = {
        {"1000000", "1", true},
        {"1000001", "1", false},
        {"1000001", "abc", false}, // refused for Play数 before Sim回数 is looked at
        {"1000001", "0", false},
        {"1500000", "3", true}, // a batch shows nothing: the history alone must fit
        {"1500001", "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plays) + " × " + c.runs);
        const auto got = readStartInputs(c.plays, "1", c.runs, memory);
        const auto* error = std::get_if<InputError>(&got);
        if (c.fits) {
            EXPECT_TRUE(error == nullptr || error->message != texts::kPlaysTooLarge);
        } else {
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->message, texts::kPlaysTooLarge);
        }
    }
    // A display costs more than its history alone; a run costs more than its records.
    EXPECT_GT(expectedRunBytes(1000, 16), expectedRunBytes(1000, 0));
    EXPECT_GT(expectedRunBytes(1000, 0), expectedHistoryBytes(1000));
    // The largest Play数 does not fit this machine.
    EXPECT_GT(expectedHistoryBytes(INT32_MAX), availableMemoryBytes());
}

} // namespace
} // namespace zenoku
