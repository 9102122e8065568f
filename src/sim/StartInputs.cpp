#include "sim/StartInputs.h"

#include "history/PlayHistory.h"
#include "machine/LotteryTables.h"

namespace zenoku {

std::optional<std::int32_t> parseInteger(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::uint64_t expectedEntries(std::int32_t plays) {
    // A run records its normal games plus the bonus games in between, about 16 % more at the
    // highest level; a quarter on top leaves room for a lucky run.
    const auto n = static_cast<std::uint64_t>(plays < 0 ? 0 : plays);
    return n + n / 4;
}

std::uint64_t expectedHistoryBytes(std::int32_t plays) {
    return expectedEntries(plays) * sizeof(PlayRecord);
}

std::uint64_t expectedRunBytes(std::int32_t plays, std::uint64_t extraPerEntry) {
    // A flat margin for what does not grow with the run, whoever plays it (the window, the
    // command line, a batch): the program's own code and buffers, and the heap's slack.
    constexpr std::uint64_t kFixed = std::uint64_t{64} << 20;
    return expectedEntries(plays) * (sizeof(PlayRecord) + extraPerEntry) + kFixed;
}

std::variant<StartInputs, InputError> readStartInputs(std::string_view playText,
                                                      std::string_view levelText,
                                                      std::string_view simText,
                                                      const MemoryBudget& memory) {
    StartInputs in{};
    const auto plays = parseInteger(playText);
    if (!plays) return InputError{InputErrorKind::NotAnInteger, texts::notAnInteger(playText)};
    if (*plays < 1)
        return InputError{InputErrorKind::OutOfRange, std::string(texts::kPlaysBelowOne)};
    // The memory Play数 must fit depends on Sim回数: a batch only writes its runs, a single
    // run is shown as well. A Sim回数 that is refused is refused after this check.
    const auto runs = parseInteger(simText);
    const bool batch = runs && *runs > 1;
    if (expectedRunBytes(*plays, batch ? 0 : memory.shownBytesPerEntry) >
        (batch ? memory.batchBytes : memory.singleRunBytes))
        return InputError{InputErrorKind::OutOfRange, std::string(texts::kPlaysTooLarge)};
    in.plays = *plays;

    if (!runs) return InputError{InputErrorKind::NotAnInteger, texts::notAnInteger(simText)};
    if (*runs < 1) return InputError{InputErrorKind::OutOfRange, std::string(texts::kRunsBelowOne)};
    in.runs = *runs;

    if (levelText == kHiddenLevelText) {
        in.level = kHiddenLevel;
    } else {
        const auto level = parseInteger(levelText);
        if (!level) return InputError{InputErrorKind::NotAnInteger, texts::notAnInteger(levelText)};
        if (*level < 1 || *level > kLevelCount)
            return InputError{InputErrorKind::OutOfRange, std::string(texts::kLevelOutOfRange)};
        in.level = *level;
    }
    return in;
}

} // namespace zenoku
