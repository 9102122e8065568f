#pragma once

#include "history/PlayHistory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zenoku {

/// Points of one series written out, as 32-bit x and y in two parallel arrays.
struct PointSeries {
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;
    std::size_t size() const { return x.size(); }
    void add(std::int32_t px, std::int32_t py) {
        x.push_back(px);
        y.push_back(py);
    }
    friend bool operator==(const PointSeries&, const PointSeries&) = default;
};

/// The points of one series of the slump graph: x is `TotalPlays` and y one value of some
/// entries of the shown history.
///
/// The points lie in slots, in the order of their x (the key); a key never falls from one
/// slot to the next. A line's slots are the history's entries themselves, read from the
/// shared, immutable history when they are asked for and never copied out of it; where the
/// line skips an entry (the medal line skips bonus games) the slot holds no point. A marker
/// series lists its points, one per slot: a marker is found in a few bytes of its own rather
/// than in the history's records (a repaint with every marker shown walks all of them), for
/// what an entry's index would cost. A history whose `TotalPlays` falls somewhere (only a
/// foreign file can hold one) has its lines listed too, sorted by key, as a plot sorts points
/// it is given.
///
/// For each block of kBlock slots the index keeps the lowest and highest y and the number of
/// points before the block, so the value span of any range of slots and a point's position
/// are found in a few steps per block. A line thus costs 16 bytes per 64 entries, a marker
/// series 8 bytes per marker (a run marks about one entry in nine).
class SeriesPoints {
public:
    /// Slots per block of the index.
    static constexpr std::size_t kBlock = 64;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    /// Lowest and highest y of some points; empty when there are none.
    struct Span {
        std::int32_t min = INT32_MAX;
        std::int32_t max = INT32_MIN;
        bool empty() const { return min > max; }
        void add(std::int32_t v) {
            min = v < min ? v : min;
            max = v > max ? v : max;
        }
        void add(const Span& s) {
            min = s.min < min ? s.min : min;
            max = s.max > max ? s.max : max;
        }
        friend bool operator==(const Span&, const Span&) = default;
    };

    /// A listed point.
    struct Point {
        std::int32_t x, y;
    };

    /// One block of the index.
    struct Block {
        Span span;          ///< y of the block's points
        std::size_t before; ///< points in the slots before the block
    };

    /// Builds a series while the results walk the history once, in play order.
    class Builder {
    public:
        /// A line with a slot per entry: a point on every entry, or only on normal games.
        static Builder line(std::size_t entries, Series value, bool normalGamesOnly);
        /// A series of listed points: one for each call of `addListed`.
        static Builder listed();

        /// The next entry of a line: whether it gives a point, and its y.
        void addSlot(bool point, std::int32_t y) {
            if (m_slots % kBlock == 0) m_blocks.push_back(Block{Span{}, m_points});
            if (point) {
                m_blocks.back().span.add(y);
                ++m_points;
            }
            ++m_slots;
        }
        /// The next listed point, from the next marked entry in play order.
        void addListed(std::int32_t x, std::int32_t y) {
            m_listedPoints.push_back({x, y});
            addSlot(true, y);
        }
        /// The series over `history`, the history the entries were taken from.
        /// `keysInOrder`: no entry's TotalPlays is below the one before it.
        SeriesPoints finish(std::shared_ptr<const PlayHistory> history, bool keysInOrder) &&;

    private:
        Builder(Series value, bool normalGamesOnly, bool listed)
            : m_value(value), m_normalGamesOnly(normalGamesOnly), m_listed(listed) {}

        Series m_value;
        bool m_normalGamesOnly;
        bool m_listed;
        std::vector<Point> m_listedPoints;
        std::vector<Block> m_blocks;
        std::size_t m_slots = 0;
        std::size_t m_points = 0;
    };

    SeriesPoints() = default;

    /// Number of points.
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    /// Number of slots: the history's entries for a line, the listed points otherwise.
    std::size_t slotCount() const {
        return m_listed ? m_listedPoints.size() : m_history ? m_history->size() : 0;
    }
    bool isPoint(std::size_t slot) const {
        return m_listed || !m_normalGamesOnly || (*m_history)[slot].isNormalGame();
    }
    /// x of the slot: its entry's TotalPlays.
    std::int32_t key(std::size_t slot) const {
        return m_listed ? m_listedPoints[slot].x : (*m_history)[slot].TotalPlays;
    }
    /// y of the slot.
    std::int32_t value(std::size_t slot) const {
        return m_listed ? m_listedPoints[slot].y : (*m_history)[slot].*m_member;
    }

    /// Points in the slots before `slot` (slot ≤ slotCount()).
    std::size_t pointsBefore(std::size_t slot) const;
    /// Slot of point `p` (p < size()).
    std::size_t slotOfPoint(std::size_t p) const;
    /// The first slot at or after `slot` that holds a point; slotCount() when there is none.
    std::size_t nextPoint(std::size_t slot) const;
    /// The last slot before `slot` that holds a point; npos when there is none.
    std::size_t previousPoint(std::size_t slot) const;
    /// The first slot in [from, to) whose key is at least `key`; `to` when there is none.
    std::size_t firstKeyAtLeast(double key, std::size_t from, std::size_t to) const;
    /// The first slot in [from, to) whose key is above `key`; `to` when there is none.
    std::size_t firstKeyAbove(double key, std::size_t from, std::size_t to) const;

    /// Lowest and highest y of the points in the slots [from, to).
    Span span(std::size_t from, std::size_t to) const;
    /// Lowest and highest y of all points.
    Span span() const { return span(0, slotCount()); }

    /// Every point written out, in slot order.
    PointSeries points() const;

private:
    std::shared_ptr<const PlayHistory> m_history;
    std::int32_t PlayRecord::*m_member = &PlayRecord::Medals;
    bool m_normalGamesOnly = false;
    bool m_listed = false;
    std::vector<Point> m_listedPoints;
    std::vector<Block> m_blocks;
    std::size_t m_size = 0;
};

} // namespace zenoku
