#pragma once

#include "history/PlayHistory.h"
#include "machine/Slot.h"
#include "simfile/SimFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zenoku {

/// One single run as the start command asks for it.
struct RunRequest {
    std::int32_t plays = 1;  ///< N, the normal games to play (1 or more)
    std::int32_t level = 1;  ///< 1..6, or kHiddenLevel to draw one
    bool clearStock = false; ///< empty the stock before the first game
};

/// What a run chose before its first game.
struct RunReport {
    std::int32_t level; ///< the level played, 1..6
    bool hidden;        ///< the level was drawn and is not to be shown
};

/// What a run played: everything a caller needs afterwards, so nobody reads the machine
/// back to describe the run.
struct PlayedRun {
    /// Every game of the run, in play order; shared and never changed once played.
    std::shared_ptr<const PlayHistory> history;
    /// The machine's level and `TotalPlays` after the run: the header a saved file gets.
    SimHeader header;
    /// The level was drawn and is not to be shown.
    bool hidden = false;
};

/// Called once a run has chosen its level, before its first game: where a window lets
/// pending events through once. `storage` is the memory the games will be recorded into;
/// the caller may hand the run other memory there instead (memory it no longer reads).
using BeforeGames = std::function<void(const RunReport&, PlayHistory& storage)>;

/// Plays one run on `slot`: starts it (`StartRun`: the level, a hidden one drawn from the
/// machine's random source, and the stock cleared when asked), calls `beforeGames` with the
/// level chosen, and plays until `TotalPlays` reaches N, recording every game. A bonus
/// released on the N-th normal game is not played.
///
/// The games are recorded into `storage` (or what `beforeGames` put there), whose old
/// entries are dropped but whose memory is reused (see `reclaimStorage`). Throws
/// std::bad_alloc when the history cannot grow.
PlayedRun RunSimulation(TSlot& slot, const RunRequest& request, PlayHistory storage = {},
                        const BeforeGames& beforeGames = {});

/// The level `StartRun` is given for a requested level 1..6, or none for kHiddenLevel;
/// throws std::out_of_range for any other number.
std::optional<Level> runLevel(std::int32_t level);

/// The machine's nine recorded fields after a game.
inline PlayRecord recordOf(const TSlot& s) {
    return s.Record();
}

} // namespace zenoku
