#pragma once

#include "history/PlayHistory.h"

#include <algorithm>
#include <cstddef>

namespace zenoku {

/// Records the games a machine plays (a recorder for `BasicSlot::PlayUntil`) at the end of a
/// history. The history's spare capacity is taken up front and written record by record, so
/// a game costs one store and one comparison; the history holds exactly the games recorded
/// once the writer is destroyed.
class HistoryWriter {
public:
    explicit HistoryWriter(PlayHistory& history)
        : m_history(history), m_firstIndex(history.size()) {}
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;
    ~HistoryWriter() { m_history.truncate(recorded()); }

    void plain(const PlayRecord& r) { game(r); }
    void game(const PlayRecord& r) {
        if (m_next == m_end) [[unlikely]]
            grow();
        *m_next++ = r;
    }

private:
    std::size_t recorded() const {
        return m_firstIndex + static_cast<std::size_t>(m_next - m_first);
    }
    /// Takes the history's spare capacity, or doubles it when none is left; throws
    /// std::bad_alloc (the history then holds the games recorded so far).
    void grow() {
        const std::size_t used = recorded();
        m_history.truncate(used);
        const std::size_t spare = m_history.capacity() - used;
        const std::size_t room = spare != 0 ? spare : std::max<std::size_t>(1024, used);
        m_firstIndex = used;
        m_first = m_next = m_history.appendUninitialized(room);
        m_end = m_first + room;
    }

    PlayHistory& m_history;
    std::size_t m_firstIndex;
    PlayRecord* m_first = nullptr;
    PlayRecord* m_next = nullptr;
    PlayRecord* m_end = nullptr;
};

} // namespace zenoku
