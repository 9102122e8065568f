#include "sim/Run.h"

#include "history/HistoryWriter.h"
#include "sim/StartInputs.h"

#include <new>
#include <utility>

namespace zenoku {

namespace {

void playGames(TSlot& slot, std::int32_t plays, PlayHistory& history) {
    // Room for the expected run up front, so the history rarely has to grow mid-run; pages
    // that stay unused are never touched.
    try {
        history.reserve(expectedEntries(plays) + 64);
    } catch (const std::bad_alloc&) {
        history.reserve(static_cast<std::size_t>(plays));
    }
    HistoryWriter writer(history);
    slot.PlayUntil(plays, writer);
}

} // namespace

std::optional<Level> runLevel(std::int32_t level) {
    if (level == kHiddenLevel) return std::nullopt;
    return Level::of(level);
}

PlayedRun RunSimulation(TSlot& slot, const RunRequest& request, PlayHistory storage,
                        const BeforeGames& beforeGames) {
    storage.clear();
    const bool hidden = request.level == kHiddenLevel;
    const Level played = slot.StartRun(runLevel(request.level), request.clearStock);
    if (beforeGames) {
        beforeGames(RunReport{played.number(), hidden}, storage);
        storage.clear();
    }
    playGames(slot, request.plays, storage);
    return PlayedRun{shareHistory(std::move(storage)), SimHeader{slot.GetFlevel(), slot.TotalPlays},
                     hidden};
}

} // namespace zenoku
