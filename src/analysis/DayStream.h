#pragma once

#include "machine/Slot.h"

#include <cstdint>

namespace zenoku::analysis {

/// Values of the random source set aside for each day: day d of a seed starts d·2^40 values
/// into the seed's sequence. No day comes near using them all (a day of 10^7 normal games
/// takes about 3·10^7 values).
inline constexpr std::uint64_t kDayStride = std::uint64_t{1} << 40;

/// Sets `slot` (constructed with any seed) up for day `day` of seed `seed`: a new machine
/// whose source is seeded as `Seed` does and skipped by day·2^40 values, then exactly what
/// the first run of `zenoku-sim-cli play --seed S --level L --plays P` does before its first
/// game (a hidden level is drawn from the day's own stream when `level` is kHiddenLevel).
/// Playing until `TotalPlays` reaches P then plays that run's games. Returns the day's
/// level, 1..6.
std::int32_t startDay(TSlot& slot, std::uint32_t seed, std::uint64_t day, std::int32_t level);

} // namespace zenoku::analysis
