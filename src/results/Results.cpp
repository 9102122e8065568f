#include "results/Results.h"

#include "machine/Outcome.h"

#include <array>
#include <cstdint>
#include <utility>

namespace zenoku {

namespace {

/// The marker series an outcome code adds a point to, or Marker::Count for none. A pure
/// miss is marked only outside a bonus (BonusKind 0); plain replays are never marked.
Marker markerOf(const PlayRecord& r) {
    const auto outcome = r.outcome();
    if (!outcome) return Marker::Count;
    switch (*outcome) {
    case OutcomeCode::Bell:
        return Marker::Bell;
    case OutcomeCode::Orange:
        return Marker::Orange;
    case OutcomeCode::Cherry2:
        return Marker::Cherry2;
    case OutcomeCode::Cherry4:
        return Marker::Cherry4;
    case OutcomeCode::RareReplay:
        return Marker::RReplay;
    case OutcomeCode::PureMiss:
        return r.BonusKind == 0 ? Marker::Hazure : Marker::Count;
    case OutcomeCode::BigRelease:
        return Marker::BIG;
    case OutcomeCode::RegRelease:
        return Marker::REG;
    default:
        return Marker::Count;
    }
}

/// A BIG or REG outcome: a bar for the games-between-bonuses chart. In a played run only
/// release entries carry one; a foreign file may put one on a bonus game, which gets its bar
/// like any other.
bool isBonusOutcome(const PlayRecord& r) {
    return r.is(OutcomeCode::BigRelease) || r.is(OutcomeCode::RegRelease);
}

/// One builder per marker series: each lists its markers.
template <std::size_t... M>
std::array<SeriesPoints::Builder, sizeof...(M)> markerBuilders(std::index_sequence<M...>) {
    return {((void)M, SeriesPoints::Builder::listed())...};
}

PieSlice slice(std::string_view label, std::int32_t value, Rgb colour) {
    return {std::string(label), value, colour};
}

} // namespace

std::optional<Results> buildResults(std::shared_ptr<const PlayHistory> shown) {
    // A history without entries or without a normal game has no N to divide by and no axis
    // to span: nothing is shown and nothing outside the history is read.
    if (!shown || !isShowable(*shown)) return std::nullopt;
    const PlayHistory& history = *shown;
    const std::size_t e = history.size();

    // 1. One pass over the entries: the counts, and markers, bars, bonuses and lines, each
    //    only appending in entry order. The slump graph's lines are read from the history
    //    itself later: only the index of each line is built here.
    Results res;
    res.history = shown;
    ChartData& c = res.charts;
    using Builder = SeriesPoints::Builder;
    Builder slump = Builder::line(e, Series::Medals, true);
    Builder stockB = Builder::line(e, Series::BigStock, false);
    Builder stockR = Builder::line(e, Series::RegStock, false);
    auto markers = markerBuilders(std::make_index_sequence<kMarkerCount>());
    StatisticsCounter counter;
    BonusPairing pairing(res.bonuses);
    bool keysInOrder = true;
    std::int32_t lastKey = INT32_MIN;
    for (std::size_t i = 0; i < e; ++i) {
        const PlayRecord& r = history[i];
        counter.add(r);
        keysInOrder = keysInOrder && r.TotalPlays >= lastKey;
        lastKey = r.TotalPlays;

        // Role marker at (TotalPlays, Medals); a bar per release, in play order.
        if (const Marker m = markerOf(r); m != Marker::Count)
            markers[static_cast<std::size_t>(m)].addListed(r.TotalPlays, r.Medals);
        if (isBonusOutcome(r))
            c.bars.push_back({static_cast<std::int32_t>(c.bars.size()), r.SinceBonus,
                              r.is(OutcomeCode::BigRelease) ? Colours::Red : Colours::Black});

        pairing.add(history, i);
        slump.addSlot(r.isNormalGame(), r.Medals);
        stockB.addSlot(true, r.BigStock);
        stockR.addSlot(true, r.RegStock);
    }
    res.statistics = counter.finish(history);
    const RunStatistics& s = res.statistics;
    c.bottomMin = 1;
    c.bottomMax = s.normalGames;

    c.slump = std::move(slump).finish(shown, keysInOrder);
    c.stockB = std::move(stockB).finish(shown, keysInOrder);
    c.stockR = std::move(stockR).finish(shown, keysInOrder);
    for (std::size_t m = 0; m < kMarkerCount; ++m)
        c.markers[m] = std::move(markers[m]).finish(shown, keysInOrder);

    // 4. The per-game texts are made on request from the shared, immutable snapshot.
    res.gameList = ResultListTexts(shown);
    res.bonusRows = bonusRows(res.bonuses);

    // 5. Small roles and RT triggers: rows, then pie slices.
    res.roleRows = roleRows(s);
    static constexpr std::array<Rgb, kRoleCount> kRoleColours{
        Colours::Yellow, Colours::Fuchsia, Colours::Red,  Colours::Purple,
        Colours::Aqua,   Colours::Black,   Colours::White};
    for (std::size_t k = 0; k < kRoleCount; ++k)
        c.rolePie[k] = slice(outcomeLabel(roleAt(k)), s.roleCount[k], kRoleColours[k]);

    res.triggerRows = triggerRows(s);
    static constexpr std::array<Rgb, kTriggerCount> kTriggerColours{Colours::Lime, Colours::Black,
                                                                    Colours::White, Colours::Aqua};
    for (std::size_t t = 0; t < kTriggerCount; ++t)
        c.triggerPie[t] = slice(kTriggerNames[t], s.triggerCount[t], kTriggerColours[t]);

    // 6. The summary.
    res.summary = summaryText(s);
    return res;
}

} // namespace zenoku
