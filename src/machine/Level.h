#pragma once

#include "machine/LotteryTables.h"

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace zenoku {

/// A setting level of the machine, 1..6: always valid once made. The one place a number
/// becomes a level (`Level::from`, `Level::of`) and a level becomes a number (`number`) or
/// an index into per-level tables (`index`). Integers stand for levels only where the
/// history and the ".sim" file store them and where a user types them.
class Level {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = kLevelCount;

    /// The level numbered `n`, or nothing when `n` is outside 1..6.
    static constexpr std::optional<Level> from(int n) {
        if (n < kMin || n > kMax) return std::nullopt;
        return Level(n);
    }
    /// The level numbered `n`; throws std::out_of_range when `n` is outside 1..6.
    static Level of(int n) {
        if (auto level = from(n)) return *level;
        throw std::out_of_range("level " + std::to_string(n) + " is outside 1..6");
    }
    /// The level whose per-level tables sit at `i`, 0..5 (unchecked: `i` comes from a loop
    /// over kLevelCount entries).
    static constexpr Level atIndex(std::size_t i) { return Level(static_cast<int>(i) + kMin); }

    /// The level's number, 1..6.
    constexpr int number() const { return m_number; }
    /// Position of the level in arrays of kLevelCount entries, 0..5.
    constexpr std::size_t index() const { return static_cast<std::size_t>(m_number - kMin); }

    constexpr auto operator<=>(const Level&) const = default;

private:
    constexpr explicit Level(int n) : m_number(n) {}
    int m_number;
};

/// Every level, 1 first.
inline constexpr std::array<Level, kLevelCount> kAllLevels = [] {
    std::array<Level, kLevelCount> all{Level::atIndex(0), Level::atIndex(1), Level::atIndex(2),
                                       Level::atIndex(3), Level::atIndex(4), Level::atIndex(5)};
    return all;
}();

} // namespace zenoku
