#include "analysis/DayStream.h"

#include "analysis/ReleaseCountLaw.h"
#include "sim/Run.h"

namespace zenoku::analysis {

std::int32_t startDay(TSlot& slot, std::uint32_t seed, std::uint64_t day, std::int32_t level) {
    slot = TSlot(seed);
    // Callers keep day·kDayStride below 2^64 (see kMaxDays), so no two days overlap.
    slot.random().Skip(day * kDayStride);
    return slot.StartRun(runLevel(level)).number();
}

void playLongBefore(TSlot& slot, std::int32_t level) {
    const std::int32_t runGames = kReleaseCountRowStep * kReleaseCountRows;
    const Level runLevel = Level::of(level);
    RecordNothing nothing;
    for (std::int32_t run = 0; run < kRunningWarmUpRuns; ++run) {
        // A bonus released by the run's last game is not played: the next run's start ends it.
        if (run > 0) slot.StartRun(runLevel);
        slot.PlayUntil(runGames, nothing);
    }
    // The day itself starts as a run of the program does.
    slot.StartRun(runLevel);
}

} // namespace zenoku::analysis
