#include "analysis/DayStream.h"

#include "analysis/FastGame.h"
#include "analysis/ReleaseCountLaw.h"
#include "sim/Run.h"

namespace zenoku::analysis {

std::int32_t startDay(TSlot& slot, std::uint32_t seed, std::uint64_t day, std::int32_t level) {
    slot = TSlot(seed);
    // Callers keep day·kDayStride below 2^64 (see kMaxDays), so no two days overlap.
    slot.random().Skip(day * kDayStride);
    // The single run's order: the level, a reset by SetFlevel, a second reset. A new
    // machine has no stock, so neither reset draws.
    const std::int32_t played = drawRunLevel(slot, level);
    slot.SetFlevel(played);
    slot.Reset();
    return played;
}

void playLongBefore(TSlot& slot, std::int32_t level) {
    const std::int32_t runGames = kReleaseCountRowStep * kReleaseCountRows;
    const int table = level - 1;
    std::int32_t lowest = 0, highest = 0; // wanted by the fast loop, not here
    for (std::int32_t run = 0; run < kRunningWarmUpRuns; ++run) {
        if (run > 0) {
            slot.SetFlevel(level);
            slot.Reset();
        }
        // The fast loop plays the plain games; `Play` the rest. A bonus released by the
        // run's last game is not played: the next run's reset ends it.
        for (;;) {
            playPlainGames(slot, table, runGames, lowest, highest);
            if (slot.TotalPlays >= runGames) break;
            slot.Play();
        }
    }
    slot.SetFlevel(level);
    slot.Reset();
}

} // namespace zenoku::analysis
