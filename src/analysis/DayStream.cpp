#include "analysis/DayStream.h"

#include "analysis/ReleaseCountLaw.h"

namespace zenoku::analysis {

Level startDay(TSlot& slot, std::uint32_t seed, std::uint64_t day, std::optional<Level> level) {
    slot = TSlot(seed);
    // Callers keep day·kDayStride below 2^64 (see kMaxDays), so no two days overlap.
    slot.random().Skip(day * kDayStride);
    return slot.StartRun(level);
}

void playLongBefore(TSlot& slot, Level level) {
    const std::int32_t runGames = kReleaseCountRowStep * kReleaseCountRows;
    RecordNothing nothing;
    for (std::int32_t run = 0; run < kRunningWarmUpRuns; ++run) {
        // A bonus released by the run's last game is not played: the next run's start ends it.
        if (run > 0) slot.StartRun(level);
        slot.PlayUntil(runGames, nothing);
    }
    // The day itself starts as a run of the program does.
    slot.StartRun(level);
}

} // namespace zenoku::analysis
