/*
 * Builds the point series of the slump graph and answers range and position queries over them. A
 * Builder grows one Block per kBlock slots during the results' single walk of the history. finish
 * either keeps that index as built, or, when keys fall somewhere, turns a line into sorted listed
 * points and rebuilds the index. The queries use each block's point count and y span to step over
 * whole blocks, and scan slots one by one only at the edges of a range. Every query reads slots
 * through isPoint, key and value.
 */
#include "results/SeriesPoints.h"

#include <algorithm>
#include <utility>

namespace zenoku {

SeriesPoints::Builder SeriesPoints::Builder::line(std::size_t entries, Series value,
                                                  bool normalGamesOnly) {
    Builder b(value, normalGamesOnly, false);
    // One block per kBlock entries, plus one so a partial last block needs no regrowth: 130
    // entries reserve 3 blocks.
    b.m_blocks.reserve(entries / kBlock + 1);
    return b;
}

SeriesPoints::Builder SeriesPoints::Builder::listed() {
    return Builder(Series::Medals, false, true);
}

SeriesPoints SeriesPoints::Builder::finish(std::shared_ptr<const PlayHistory> history,
                                           bool keysInOrder) && {
    SeriesPoints s;
    s.m_member = kSeriesMembers[static_cast<std::size_t>(m_value)];
    s.m_normalGamesOnly = m_normalGamesOnly;
    s.m_listed = m_listed;
    s.m_history = std::move(history);
    if (keysInOrder) {
        // The lists grew by doubling; what stays on screen keeps only what it uses.
        m_listedPoints.shrink_to_fit();
        // A line never calls addListed, so it moves an empty vector and keeps reading its points
        // from the history.
        s.m_listedPoints = std::move(m_listedPoints);
        s.m_blocks = std::move(m_blocks);
        s.m_size = m_points;
        return s;
    }

    // Keys out of order: the points are listed and sorted by key, as a plot would sort them,
    // equal keys keeping their play order.
    if (!m_listed) {
        // A line's points are read back from the history here with the same normal-game filter
        // that addSlot was given, so m_points still gives the count.
        const PlayHistory& h = *s.m_history;
        m_listedPoints.clear();
        m_listedPoints.reserve(m_points);
        for (const PlayRecord& r : h)
            if (!m_normalGamesOnly || r.isNormalGame())
                m_listedPoints.push_back({r.TotalPlays, r.*s.m_member});
    }
    std::stable_sort(m_listedPoints.begin(), m_listedPoints.end(),
                     [](const Point& a, const Point& b) { return a.x < b.x; });
    // After sorting, every slot holds a point, so the index below counts each slot and reads y
    // from the listed points.
    s.m_listed = true;
    s.m_listedPoints = std::move(m_listedPoints);
    s.m_size = s.m_listedPoints.size();
    s.m_blocks.clear();
    s.m_blocks.reserve(s.m_size / kBlock + 1);
    for (std::size_t slot = 0; slot < s.m_size; ++slot) {
        if (slot % kBlock == 0) s.m_blocks.push_back(Block{Span{}, slot});
        s.m_blocks.back().span.add(s.value(slot));
    }
    return s;
}

std::size_t SeriesPoints::pointsBefore(std::size_t slot) const {
    const std::size_t b = slot / kBlock;
    // A slot at or past the last block can only be slotCount() at a block boundary, for example
    // 128 of 128 slots, which has every point before it.
    if (b >= m_blocks.size()) return m_size;
    std::size_t n = m_blocks[b].before;
    // Slot 70 takes block 1's count of points before slot 64, plus the points in slots 64 to 69.
    for (std::size_t s = b * kBlock; s < slot; ++s)
        n += isPoint(s) ? 1 : 0;
    return n;
}

std::size_t SeriesPoints::slotOfPoint(std::size_t p) const {
    // The last block with no more than p points before it holds point p.
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), p,
                                        [](std::size_t n, const Block& b) { return n < b.before; });
    // Block 0 has no points before it, so for any p the bound is past the first block and the
    // subtraction stays in range.
    const std::size_t b = static_cast<std::size_t>(after - m_blocks.begin()) - 1;
    std::size_t seen = m_blocks[b].before;
    // No end test: the precondition p < size() means that point p lies in this block or a later
    // one.
    for (std::size_t slot = b * kBlock;; ++slot) {
        if (!isPoint(slot)) continue;
        if (seen == p) return slot;
        ++seen;
    }
}

std::size_t SeriesPoints::nextPoint(std::size_t slot) const {
    const std::size_t n = slotCount();
    while (slot < n) {
        // A block without points (a long bonus in a line of normal games) is passed whole.
        if (m_blocks[slot / kBlock].span.empty()) {
            slot = (slot / kBlock + 1) * kBlock;
            continue;
        }
        if (isPoint(slot)) return slot;
        ++slot;
    }
    return n;
}

std::size_t SeriesPoints::previousPoint(std::size_t slot) const {
    slot = std::min(slot, slotCount());
    while (slot > 0) {
        // A block whose span is empty holds no points, so from slot 70 in an empty block 1 the
        // search jumps straight to slot 64.
        const std::size_t b = (slot - 1) / kBlock;
        if (m_blocks[b].span.empty()) {
            slot = b * kBlock;
            continue;
        }
        --slot;
        if (isPoint(slot)) return slot;
    }
    return npos;
}

std::size_t SeriesPoints::firstKeyAtLeast(double key, std::size_t from, std::size_t to) const {
    while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        // A binary search that relies on keys never falling from slot to slot, including slots
        // without a point.
        if (this->key(mid) < key)
            from = mid + 1;
        else
            to = mid;
    }
    return from;
}

std::size_t SeriesPoints::firstKeyAbove(double key, std::size_t from, std::size_t to) const {
    while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        if (this->key(mid) <= key)
            from = mid + 1;
        else
            to = mid;
    }
    return from;
}

SeriesPoints::Span SeriesPoints::span(std::size_t from, std::size_t to) const {
    Span s;
    to = std::min(to, slotCount());
    auto scan = [&](std::size_t a, std::size_t b) {
        for (std::size_t k = a; k < b; ++k)
            if (isPoint(k)) s.add(value(k));
    };
    // For from 10 and to 200: whole blocks 1 and 2 (slots 64 to 191) give their stored spans, and
    // only slots 10 to 63 and 192 to 199 are scanned.
    const std::size_t firstWhole = (from + kBlock - 1) / kBlock, endWhole = to / kBlock;
    if (from >= to) return s;
    // The range fits within one block, or covers no whole block, so a direct scan is enough.
    if (firstWhole >= endWhole) {
        scan(from, to);
        return s;
    }
    scan(from, firstWhole * kBlock);
    for (std::size_t b = firstWhole; b < endWhole; ++b)
        s.add(m_blocks[b].span);
    scan(endWhole * kBlock, to);
    return s;
}

PointSeries SeriesPoints::points() const {
    PointSeries p;
    p.x.reserve(m_size);
    p.y.reserve(m_size);
    for (std::size_t slot = 0; slot < slotCount(); ++slot)
        if (isPoint(slot)) p.add(key(slot), value(slot));
    return p;
}

} // namespace zenoku
