#include "analysis/DayStream.h"

#include "sim/Run.h"

namespace zenoku::analysis {

std::int32_t startDay(TSlot& slot, std::uint32_t seed, std::uint64_t day, std::int32_t level) {
    slot = TSlot(seed);
    // Days past 2^24 wrap around the source's period of 2^64 values; they still differ from
    // every other day of the same seed below that count.
    slot.random().Skip(day * kDayStride);
    // The single run's order: the level, a reset by SetFlevel, a second reset. A new
    // machine has no stock, so neither reset draws.
    const std::int32_t played = drawRunLevel(slot, level);
    slot.SetFlevel(played);
    slot.Reset();
    return played;
}

} // namespace zenoku::analysis
