#pragma once

#include "machine/Slot.h"

#include <cstdint>
#include <optional>

namespace zenoku::analysis {

/// Values of the random source between the starts of two neighbouring days of a seed:
/// 2^40 + 0x9E3779B97F, about 1.618·2^40. No day comes near using them all (a day of 10^7
/// normal games takes about 3·10^7 values).
///
/// The odd part matters. The source is a linear congruential generator modulo 2^64, so
/// streams 2^40 apart share the low 40 bits of their state at every position: the low 8
/// bits of each value would be the same on every day, every hidden level would have the
/// parity of day 0's, and the first games of all days would be drawn alike. An odd stride
/// puts neighbouring days far apart in those low bits too; the golden-ratio fraction
/// spreads the days of a seed evenly over them.
inline constexpr std::uint64_t kDayStride = (std::uint64_t{1} << 40) + 0x9E3779B97Full;

/// Sets `slot` (constructed with any seed) up for day `day` of seed `seed`: a new machine
/// whose source is seeded as `Seed` does and skipped by day·kDayStride values, then exactly what
/// the first run of `zenoku-sim-cli play --seed S --level L --plays P` does before its first
/// game (a hidden level is drawn from the day's own stream when `level` is none).
/// Playing until `TotalPlays` reaches P then plays that run's games. Returns the day's level.
Level startDay(TSlot& slot, std::uint32_t seed, std::uint64_t day, std::optional<Level> level);

/// Makes `slot`, just set up by `startDay` at `level`, a machine that has played long before
/// the day (据え置き): it plays the warm-up runs of the release-count tables on the day's
/// stream (kRunningWarmUpRuns runs of kReleaseCountRowStep × kReleaseCountRows normal games,
/// each begun as a run is: the level set, two resets), which brings its stock to the
/// long-run law; then the day starts as a run does. Stock, the replay run and the last
/// outcome carry over; the counters, `Medals` and the bonus state start anew.
void playLongBefore(TSlot& slot, Level level);

} // namespace zenoku::analysis
