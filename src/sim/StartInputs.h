#pragma once

#include "texts/Messages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zenoku {

/// The setting-level text that asks for a hidden level drawn at random.
inline constexpr std::string_view kHiddenLevelText = "?";
/// Level value of a `RunRequest` that asks for a hidden level.
inline constexpr std::int32_t kHiddenLevel = 0;

/// Converts the text of an input box to an integer. Accepted: surrounding spaces, an
/// optional "+" or "-", then one or more ASCII decimal digits, within the 32-bit signed
/// range. Anything else (the empty text, "1.5", full-width digits, 2147483648) is not an
/// integer.
std::optional<std::int32_t> parseInteger(std::string_view text);

/// Reads the seed of the random source, wherever it is typed: surrounding spaces, an
/// optional "+", then one or more ASCII decimal digits, 0..4294967295. Anything else is not a
/// seed (the message is texts::kSeedInvalid).
std::optional<std::uint32_t> parseSeed(std::string_view text);

/// The three inputs of the start command, checked.
struct StartInputs {
    std::int32_t plays; ///< Play数: normal games per run, 1 or more
    std::int32_t runs;  ///< Sim回数: 1 plays and shows one run, more plays a batch
    std::int32_t level; ///< 1..6, or kHiddenLevel for "?"
};

/// How an input error is presented: a conversion failure in the toolkit's general error
/// box, a value out of range in the program's own error dialog.
enum class InputErrorKind { NotAnInteger, OutOfRange };

struct InputError {
    InputErrorKind kind;
    std::string message;
    friend bool operator==(const InputError&, const InputError&) = default;
};

/// The memory a start may take: what the system can still give, together with the memory of
/// earlier runs that the start takes over. A single run that is shown afterwards takes more
/// per entry than a batch, whose runs are only written.
struct MemoryBudget {
    /// Bytes a single run and its display may take.
    std::uint64_t singleRunBytes = UINT64_MAX;
    /// Bytes a run of a batch may take.
    std::uint64_t batchBytes = UINT64_MAX;
    /// What showing a single run keeps per history entry besides the history (0 where the
    /// run is not shown).
    std::uint64_t shownBytesPerEntry = 0;
};

/// Reads the texts of Play数, 設定 and Sim回数 in the start command's order: Play数 (an
/// integer, at least 1, and small enough that its run, and for a single run its display,
/// fit in `memory`), then Sim回数, then the level ("?" or an integer 1..6). Returns the
/// inputs, or the first failure. (A read yields values or what is wrong; a `check*` says only
/// what is wrong, or nothing.)
std::variant<StartInputs, InputError> readStartInputs(std::string_view playText,
                                                      std::string_view levelText,
                                                      std::string_view simText,
                                                      const MemoryBudget& memory);

/// Entries a run of `plays` normal games is expected to record at most, bonus games included.
std::uint64_t expectedEntries(std::int32_t plays);

/// Bytes the history of a run of `plays` normal games is expected to need.
std::uint64_t expectedHistoryBytes(std::int32_t plays);

/// Bytes a run of `plays` normal games is expected to need in all: its history,
/// `extraPerEntry` bytes per entry besides (what a display keeps), and room for everything
/// else a run and its display take whatever their length.
std::uint64_t expectedRunBytes(std::int32_t plays, std::uint64_t extraPerEntry);

} // namespace zenoku
