#pragma once

#include <cstdint>
#include <optional>

namespace zenoku {

/// A bonus as the stock ring holds it: the two words a stocked flag is written as.
enum class StockedBonus : std::int32_t { Big = 0, Reg = 1 };

/// The bonus a machine plays or has just released (`BonusKind`): none, a BIG or a REG.
/// The history and the ".sim" file store it as its code 0, 1, 2.
enum class Bonus : std::int32_t { None = 0, Big = 1, Reg = 2 };

/// The bonus a stocked entry becomes once released.
constexpr Bonus released(StockedBonus stocked) {
    return stocked == StockedBonus::Big ? Bonus::Big : Bonus::Reg;
}

/// The code a record stores for `bonus`, 0..2.
constexpr std::int32_t bonusCode(Bonus bonus) {
    return static_cast<std::int32_t>(bonus);
}
/// The bonus a record's code 0..2 stands for, or nothing for any other code.
constexpr std::optional<Bonus> bonusOfCode(std::int32_t code) {
    if (code < bonusCode(Bonus::None) || code > bonusCode(Bonus::Reg)) return std::nullopt;
    return static_cast<Bonus>(code);
}

/// What the bonus lottery of a normal game drew: a BIG flag, a REG flag, or none.
enum class BonusDraw { Big, Reg, None };

/// What the small-role lottery of a BIG small-role game drew.
enum class BigRole { None, Frog, Cherry, Bell, JacIn };

} // namespace zenoku
