#pragma once

#include "machine/Level.h"
#include "machine/LotteryTables.h"

#include <cstdint>

namespace zenoku {

/// Which bonus flag a chance is asked for: a BIG, a REG, or either.
enum class Flag { Big, Reg, Either };

/// Draw values, out of kBonusModulus, that raise `flag` in one normal game at `level`.
constexpr std::int32_t flagWeight(Level level, Flag flag) {
    const auto& weights = BonusDrawTable[level.index()];
    switch (flag) {
    case Flag::Big:
        return weights[0];
    case Flag::Reg:
        return weights[1];
    case Flag::Either:
        break;
    }
    return weights[0] + weights[1];
}

/// The chance of `flag` in one normal game at `level`.
constexpr double flagRate(Level level, Flag flag) {
    return static_cast<double>(flagWeight(level, flag)) / kBonusModulus;
}

} // namespace zenoku
