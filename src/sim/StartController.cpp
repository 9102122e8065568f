#include "sim/StartController.h"

#include "sim/AvailableMemory.h"

#include <utility>

namespace zenoku {

namespace {

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::uint64_t historyBytes(const std::shared_ptr<const PlayHistory>& h) {
    return h ? std::uint64_t{h->size()} * sizeof(PlayRecord) : 0;
}

} // namespace

StartController::StartController(std::uint32_t seed, std::uint64_t shownBytesPerEntry)
    : m_slot(seed), m_shownBytesPerEntry(shownBytesPerEntry),
      m_availableMemory([] { return availableMemoryBytes(); }),
      m_history(shareHistory(PlayHistory{})) {}

void StartController::setAvailableMemory(std::function<std::uint64_t()> available) {
    m_availableMemory = std::move(available);
}

MemoryBudget StartController::memoryBudget(const std::shared_ptr<const PlayHistory>& shown) const {
    // A run takes over the memory of the last history unless that one is on screen; a single
    // run takes over the shown run's as well, a batch leaves it alone.
    const std::uint64_t free = m_availableMemory();
    const std::uint64_t last = m_history == shown ? 0 : historyBytes(m_history);
    return MemoryBudget{saturatingAdd(free, saturatingAdd(last, historyBytes(shown))),
                        saturatingAdd(free, last), m_shownBytesPerEntry};
}

std::variant<StartInputs, InputError>
StartController::checkInputs(std::string_view playText, std::string_view levelText,
                             std::string_view simText,
                             const std::shared_ptr<const PlayHistory>& shown) const {
    return readStartInputs(playText, levelText, simText, memoryBudget(shown));
}

PlayedRun StartController::playSingle(const RunRequest& request, const SingleRunHooks& hooks) {
    auto beforeGames = [&hooks](const RunReport& report, PlayHistory& storage) {
        if (hooks.beforeGames) hooks.beforeGames(report);
        if (!hooks.letGoOfShown) return;
        PlayHistory reclaimed = reclaimStorage(hooks.letGoOfShown());
        // The smaller block goes back to the system.
        if (reclaimed.capacity() > storage.capacity()) storage = std::move(reclaimed);
    };
    PlayedRun run = RunSimulation(m_slot, request, takeStorage(), beforeGames);
    m_history = run.history;
    m_playedHeader = run.header;
    return run;
}

BatchResult StartController::playBatch(const BatchRequest& request, const BatchCallbacks& callbacks,
                                       FileLayer& files) {
    BatchResult result = RunBatch(m_slot, request, callbacks, files, takeStorage());
    m_history = result.lastRun.history;
    m_playedHeader = result.lastRun.header;
    return result;
}

void StartController::adoptHistory(std::shared_ptr<const PlayHistory> history) {
    m_history = std::move(history);
}

const PlayHistory& StartController::history() const {
    static const PlayHistory kNone;
    return m_history ? *m_history : kNone;
}

PlayHistory StartController::takeStorage() {
    // While the last history is on screen the display keeps its own reference to it, so its
    // memory is not taken here; a single run takes it over through `letGoOfShown` once
    // nothing is drawn any more.
    return reclaimStorage(std::move(m_history));
}

} // namespace zenoku
