#pragma once

#include "history/PlayHistory.h"
#include "machine/Slot.h"
#include "sim/Batch.h"
#include "sim/Run.h"
#include "sim/StartInputs.h"
#include "simfile/FileLayer.h"
#include "simfile/SimFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <variant>

namespace zenoku {

/// What the start command does between reading its inputs and showing a run: it owns the
/// machine and the last history played or opened, checks a start against the memory it may
/// take, and has every run record into the memory of the runs before it. It knows no
/// widgets: a window tells it which history it shows and lets go of it when asked.
class StartController {
public:
    /// A machine whose random source is seeded once with `seed`. Showing a single run keeps
    /// `shownBytesPerEntry` bytes per history entry besides the history.
    StartController(std::uint32_t seed, std::uint64_t shownBytesPerEntry);

    /// Replaces what is asked for the memory this process can still take
    /// (`availableMemoryBytes` by default), so a test can pretend a machine of any size.
    void setAvailableMemory(std::function<std::uint64_t()> available);

    /// The memory a start may take while `shown` is on screen (null when nothing is): what
    /// the system can still give, with the memory of the runs the start takes over.
    MemoryBudget memoryBudget(const std::shared_ptr<const PlayHistory>& shown) const;

    /// Checks the texts of Play数, 設定 and Sim回数 against that budget (see
    /// `readStartInputs`). Nothing changes, whatever the answer.
    std::variant<StartInputs, InputError>
    checkInputs(std::string_view playText, std::string_view levelText, std::string_view simText,
                const std::shared_ptr<const PlayHistory>& shown) const;

    /// What a single run asks of whoever shows it.
    struct SingleRunHooks {
        /// The run has chosen its level and is about to play its first game.
        std::function<void(const RunReport&)> beforeGames;
        /// Called right after `beforeGames`: lets go of the run on screen and hands over its
        /// history (null when nothing is shown). The new run may record into that memory, so
        /// from here on nothing may read the run that was on screen.
        std::function<std::shared_ptr<const PlayHistory>()> letGoOfShown;
    };

    /// Plays one run and makes it the last history. It records into the larger of the last
    /// history's memory and the shown run's, where nobody else holds them any more. Throws
    /// std::bad_alloc when the history cannot grow; the last history is then gone.
    PlayedRun playSingle(const RunRequest& request, const SingleRunHooks& hooks = {});

    /// Plays and writes a batch; its last run becomes the last history. The run on screen is
    /// left alone: only the last history's memory is reused.
    BatchResult playBatch(const BatchRequest& request, const BatchCallbacks& callbacks,
                          FileLayer& files);

    /// Makes an opened file's history the last history; the machine stays as it is.
    void adoptHistory(std::shared_ptr<const PlayHistory> history);

    TSlot& slot() { return m_slot; }
    const TSlot& slot() const { return m_slot; }
    /// The last run played, the last run of a batch or the file last opened.
    const std::shared_ptr<const PlayHistory>& lastHistory() const { return m_history; }
    /// The last history, empty before any (or after a run that ran out of memory).
    const PlayHistory& history() const;
    /// Level and play count of the last run played: what a save writes for an opened file.
    SimHeader playedHeader() const { return m_playedHeader; }

private:
    /// Memory the next run can record into: the last history's, unless someone else (the
    /// display) still holds it.
    PlayHistory takeStorage();

    TSlot m_slot;
    std::uint64_t m_shownBytesPerEntry;
    std::function<std::uint64_t()> m_availableMemory;
    std::shared_ptr<const PlayHistory> m_history;
    SimHeader m_playedHeader;
};

} // namespace zenoku
