#include "analysis/DayStream.h"

#include "sim/Run.h"

namespace zenoku::analysis {

std::int32_t startDay(TSlot& slot, std::uint32_t seed, std::uint64_t day, std::int32_t level) {
    slot = TSlot(seed);
    // Callers keep day·kDayStride below 2^64 (see kMaxDays), so no two days overlap.
    slot.random().Skip(day * kDayStride);
    return slot.StartRun(runLevel(level)).number();
}

} // namespace zenoku::analysis
