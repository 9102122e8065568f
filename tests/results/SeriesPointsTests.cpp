// The slump graph's series read from the history: the points, their index and the searches a
// view makes on them, checked against plain walks over the history.
#include "results/HistoryBuilder.h"
#include "results/Results.h"
#include "sim/Run.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace zenoku {
namespace {

using enum OutcomeCode;

/// What a series should hold, worked out by walking the history: every point's entry, sorted
/// by key with equal keys in play order.
std::vector<std::size_t> expectedEntries(const PlayHistory& h, bool normalGamesOnly,
                                         std::optional<OutcomeCode> marker = {}) {
    // Collects entry indexes in history order, dropping bonus games when only normal games count
    // and dropping entries without the marker's outcome when a marker is given.
    std::vector<std::size_t> entries;
    for (std::size_t k = 0; k < h.size(); ++k) {
        if (normalGamesOnly && !h[k].isNormalGame()) continue;
        if (marker && !h[k].is(*marker)) continue;
        entries.push_back(k);
    }
    // A stable sort keeps entries with equal TotalPlays in play order, which the series must
    // match: keys 5, 3, 3 at entries 0, 1, 2 give the order 1, 2, 0.
    std::stable_sort(entries.begin(), entries.end(), [&h](std::size_t a, std::size_t b) {
        return h[a].TotalPlays < h[b].TotalPlays;
    });
    return entries;
}

/// Checks every search of `s` against a walk over its slots, at the ends and at random slots.
void checkSearches(const SeriesPoints& s) {
    const std::size_t n = s.slotCount();
    // Slots can outnumber points, so the reference list of point slots comes from testing every
    // slot. Its length must equal size(), and the keys of all slots, whether points or not, must
    // never fall.
    std::vector<std::size_t> pointSlots;
    for (std::size_t slot = 0; slot < n; ++slot)
        if (s.isPoint(slot)) pointSlots.push_back(slot);
    ASSERT_EQ(pointSlots.size(), s.size());
    for (std::size_t slot = 1; slot < n; ++slot)
        ASSERT_LE(s.key(slot - 1), s.key(slot)) << "keys must never fall, slot " << slot;

    std::mt19937 random(7);
    // Slot n, one past the last, is searched as well as the first, the middle and 300 seeded
    // random slots, so any failure repeats from run to run.
    std::vector<std::size_t> slots{0, n, n / 2};
    for (int k = 0; k < 300; ++k)
        slots.push_back(random() % (n + 1));
    for (std::size_t slot : slots) {
        SCOPED_TRACE(slot);
        // The first point slot at or after `slot` gives all three answers. Its position is the
        // count of points before, it is the next point (n when there is none), and the one before
        // it is the previous point (npos when there is none).
        const auto after = std::lower_bound(pointSlots.begin(), pointSlots.end(), slot);
        EXPECT_EQ(s.pointsBefore(slot), static_cast<std::size_t>(after - pointSlots.begin()));
        EXPECT_EQ(s.nextPoint(slot), after == pointSlots.end() ? n : *after);
        EXPECT_EQ(s.previousPoint(slot),
                  after == pointSlots.begin() ? SeriesPoints::npos : *std::prev(after));

        // The end runs from slot up to n inclusive, so both an empty span (to == slot) and a span
        // reaching the end are checked against a Span summed point by point.
        const std::size_t to = slot + random() % (n + 1 - slot);
        SeriesPoints::Span span;
        for (std::size_t k = slot; k < to; ++k)
            if (s.isPoint(k)) span.add(s.value(k));
        EXPECT_EQ(s.span(slot, to), span) << "to " << to;

        // An empty series has no key to search from.
        if (n == 0) continue;
        // A key taken from a slot hits equal keys exactly. Adding 0.5 one time in three lands
        // between whole play counts, so both searches meet ties and gaps, each checked against a
        // linear scan over all slots.
        const double key = s.key(std::min(slot, n - 1)) + (random() % 3 == 0 ? 0.5 : 0.0);
        std::size_t atLeast = 0, above = 0;
        while (atLeast < n && s.key(atLeast) < key)
            ++atLeast;
        while (above < n && s.key(above) <= key)
            ++above;
        EXPECT_EQ(s.firstKeyAtLeast(key, 0, n), atLeast);
        EXPECT_EQ(s.firstKeyAbove(key, 0, n), above);
    }
    for (std::size_t p = 0; p < s.size(); ++p)
        if (s.slotOfPoint(p) != pointSlots[p]) FAIL() << "point " << p;
}

void checkSeries(const SeriesPoints& s, const PlayHistory& h, std::vector<std::size_t> entries,
                 Series value) {
    // The expected points pair each entry's TotalPlays with its value for `value`, in the order
    // expectedEntries gives.
    PointSeries expected;
    for (std::size_t k : entries)
        expected.add(h[k].TotalPlays, h.value(k, value));
    EXPECT_EQ(s.points(), expected);
    checkSearches(s);
}

/// A run with bonuses longer than a block of the index, so whole blocks of the medal line
/// hold no point; and a foreign history whose TotalPlays falls and rises again.
struct Case {
    const char* name;
    std::shared_ptr<const PlayHistory> history;
};

std::vector<Case> cases() {
    TSlot slot(20240611);
    std::vector<Case> c{{"seeded level-6 run", RunSimulation(slot, {20000, 6, false}).history}};

    test::HistoryBuilder longBonus;
    for (std::int32_t k = 1; k <= 100; ++k)
        longBonus.normal(k, -k, k, k % 7 == 0 ? Bell : Miss);
    longBonus.normal(101, -90, 101, BigRelease, 1, 1);
    for (std::int32_t g = 1; g <= 300; ++g)
        longBonus.bonus(g, -90 + g, g % 3 == 0 ? Bell : Jac);
    for (std::int32_t k = 102; k <= 250; ++k)
        longBonus.normal(k - 101, 210 - k, k, k % 5 == 0 ? Cherry2 : Miss);
    c.push_back({"bonus of five blocks", longBonus.shared()});

    test::HistoryBuilder foreign;
    const std::int32_t keys[] = {5, 3, 3, 9, 1, 7, 3, 2, 8, 8, 4, 6};
    for (std::int32_t k = 0; k < 200; ++k) {
        // The key rises by one every 12 games while keys[] falls and rises within each group, so
        // TotalPlays comes out of order and repeats. Every ninth game is followed by a bonus game.
        foreign.normal(1, k * 3 % 17, keys[k % 12] + k / 12, k % 4 == 0 ? Bell : Miss);
        if (k % 9 == 0) foreign.bonus(1, k % 5, Bell);
    }
    c.push_back({"foreign file, keys out of order", foreign.shared()});
    return c;
}

TEST(SeriesPoints, EverySeriesReadsItsPointsFromTheHistoryInKeyOrder) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const PlayHistory& h = *c.history;
        const auto results = buildResults(c.history);
        ASSERT_TRUE(results);
        const ChartData& charts = results->charts;
        {
            SCOPED_TRACE("medal line");
            checkSeries(charts.slump, h, expectedEntries(h, true), Series::Medals);
        }
        {
            SCOPED_TRACE("stock lines");
            checkSeries(charts.stockB, h, expectedEntries(h, false), Series::BigStock);
            checkSeries(charts.stockR, h, expectedEntries(h, false), Series::RegStock);
        }
        {
            SCOPED_TRACE("bell markers");
            checkSeries(charts.markers[static_cast<std::size_t>(Marker::Bell)], h,
                        expectedEntries(h, false, Bell), Series::Medals);
        }
    }
}

TEST(SeriesPoints, AnEmptySeriesHasNoPointAndNoSpan) {
    test::HistoryBuilder b;
    b.normal(1, 5, 1, Miss).normal(2, 8, 2, Miss);
    const auto results = buildResults(b.shared());
    const SeriesPoints& bells = results->charts.markers[static_cast<std::size_t>(Marker::Bell)];
    EXPECT_TRUE(bells.empty());
    EXPECT_EQ(bells.slotCount(), 0u);
    EXPECT_TRUE(bells.span().empty());
    EXPECT_EQ(bells.nextPoint(0), 0u);
    EXPECT_EQ(bells.previousPoint(0), SeriesPoints::npos);
    EXPECT_TRUE(SeriesPoints().points().x.empty());
}

} // namespace
} // namespace zenoku
