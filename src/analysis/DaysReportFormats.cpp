/*
 * Builds the days reports and their table rows for a DaysResult, taking every caption and line
 * from texts and each level's number from Level. figuresOf, fanOf, binned and yenBins supply the
 * numbers. daysView works out everything a window draws in one go, while daysJson and daysText
 * write the two reports from the total of all levels. With a hidden level, both reports add the
 * figures of each level that was drawn. perDayHeader and perDayLine write matching TSV columns.
 */
#include "analysis/DaysReportFormats.h"

#include "results/TextTable.h"
#include "sim/StartInputs.h"
#include "texts/DaysTexts.h"
#include "texts/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zenoku::analysis {

namespace {

using Json = nlohmann::ordered_json;

/// Bins the JSON report and the text histogram aim at.
constexpr std::size_t kJsonBins = 60;
constexpr std::size_t kTextBins = 12;
/// The keys of a fan chart's quantiles.
constexpr std::array<const char*, kFanPercents.size()> kFanKeys{"q5", "q25", "q50", "q75", "q95"};
/// Width of the longest bar of the text histogram, in characters.
constexpr std::size_t kBarWidth = 30;

// Share of part in whole; 0 for an empty whole, so empty bins and zero days never divide by zero.
double ratio(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

Json quantileJson(const std::array<std::int64_t, kReportPercents.size()>& q) {
    Json j = Json::object();
    for (std::size_t i = 0; i < q.size(); ++i)
        j[std::to_string(kReportPercents[i])] = q[i];
    return j;
}

Json bonusJson(double mean, double oneIn,
               const std::array<std::int64_t, kReportPercents.size()>& q) {
    Json j = Json::object();
    j["mean"] = mean;
    j["one_in"] = oneIn;
    j["quantiles"] = quantileJson(q);
    return j;
}

/// The figures of one set of days, after the request's keys.
void addFigures(Json& j, const DaysAggregate& a, std::int32_t plays) {
    // Works out the figures afresh from `a`; figuresOf needs `a` to hold at least one day.
    const DaysFigures f = figuresOf(a, plays);
    j["payout_mean"] = f.payoutMean;
    j["payout_sd"] = f.payoutSd;
    j["payout_se"] = f.payoutSe;
    j["p_medals_below_zero"] = f.pMedalsBelowZero;
    j["p_yen_below_zero"] = f.pYenBelowZero;
    j["p_yen_above_zero"] = f.pYenAboveZero;
    j["medals_quantiles"] = quantileJson(f.medalsQuantiles);
    j["yen_quantiles"] = quantileJson(f.yenQuantiles);
    // Final medals in about kJsonBins round-width bins; first and bin_width give each bin's range
    // from its index.
    const Bins bins = binned(a.finalMedals, kJsonBins);
    j["histogram"] =
        Json{{"bin_width", bins.binWidth}, {"first", bins.first}, {"counts", bins.counts}};
    Json fan = Json::array();
    for (const FanPoint& p : fanOf(a, plays)) {
        Json point = Json::object();
        point["game"] = p.game;
        for (std::size_t k = 0; k < kFanPercents.size(); ++k)
            point[kFanKeys[k]] = p.quantiles[k];
        fan.push_back(std::move(point));
    }
    j["fan"] = std::move(fan);
    j["big"] = bonusJson(f.bigMean, f.bigOneIn, f.bigQuantiles);
    j["reg"] = bonusJson(f.regMean, f.regOneIn, f.regQuantiles);
}

// Formats one double with a printf pattern; snprintf truncates anything beyond the 64-byte buffer.
std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string percentText(double fraction) {
    return format("%.2f%%", fraction * 100.0);
}

void histogramText(std::string& out, const CountHistogram& h) {
    const Bins bins = binned(h, kTextBins);
    // The fullest bin sets the scale: its bar is kBarWidth characters long.
    const std::uint64_t most = *std::max_element(bins.counts.begin(), bins.counts.end());
    out += texts::kMedalsHistogramTitle;
    out += "\n";
    for (std::size_t i = 0; i < bins.counts.size(); ++i) {
        const std::int64_t low = bins.first + static_cast<std::int64_t>(i) * bins.binWidth;
        // Width-1 bins show one value; wider ones show the inclusive range low to low + width − 1.
        const std::string range = bins.binWidth == 1
                                      ? alignRight(std::to_string(low), 7)
                                      : alignRight(std::to_string(low), 7) + "〜" +
                                            alignRight(std::to_string(low + bins.binWidth - 1), 7);
        // With most = 200, a bin of 50 gets llround(0.25 · 30) = 8 characters, because llround
        // rounds 7.5 away from zero.
        const std::size_t bar = static_cast<std::size_t>(
            std::llround(ratio(bins.counts[i], most) * static_cast<double>(kBarWidth)));
        out += range + " " + alignRight(percentText(ratio(bins.counts[i], h.total())), 7) + " ";
        for (std::size_t k = 0; k < bar; ++k)
            out += "█";
        out += "\n";
    }
}

} // namespace

std::vector<TextRow> quantileRows(const DaysFigures& f) {
    std::vector<TextRow> rows(1, TextRow{std::string(texts::kQuantileCaption)});
    for (std::uint32_t p : kReportPercents)
        rows[0].push_back(texts::percentCaption(p));
    // Labels paired with their quantile arrays fix the row order, each row holding one value per
    // kReportPercents entry.
    const std::pair<std::string_view, const std::array<std::int64_t, kReportPercents.size()>*>
        of[] = {{texts::kMedalsRow, &f.medalsQuantiles},
                {texts::kYenRow, &f.yenQuantiles},
                {texts::kBigRow, &f.bigQuantiles},
                {texts::kRegRow, &f.regQuantiles}};
    for (const auto& [label, q] : of) {
        TextRow row{std::string(label)};
        for (std::int64_t v : *q)
            row.push_back(std::to_string(v));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TextRow> levelRows(const DaysResult& result) {
    std::vector<TextRow> rows{
        {std::string(texts::kLevelColumn), std::string(texts::kDaysColumn),
         std::string(texts::kWinRateColumn), std::string(texts::kPayoutMeanColumn),
         std::string(texts::kStandardErrorColumn), std::string(texts::kMedalsMedianColumn)}};
    // A set level means a fixed level, so only the header is returned; an empty level means a
    // hidden one, which is broken down by level.
    if (result.request.level) return rows;
    for (std::size_t l = 0; l < kLevelCount; ++l) {
        const DaysAggregate& a = result.levels[l];
        // Levels never drawn are skipped, as figuresOf needs at least one day.
        if (a.days == 0) continue;
        const DaysFigures g = figuresOf(a, result.request.plays);
        // Level::atIndex maps the array index to the level's number; medalsQuantiles[4] is the 50%
        // quantile, the median.
        rows.push_back({std::to_string(Level::atIndex(l).number()), std::to_string(a.days),
                        percentText(g.pYenAboveZero), format("%.2f%%", g.payoutMean),
                        format("%.2f%%", g.payoutSe), std::to_string(g.medalsQuantiles[4])});
    }
    return rows;
}

std::vector<TextRow> binRows(const Bins& bins) {
    std::vector<TextRow> rows{{std::string(texts::kYenLowColumn),
                               std::string(texts::kYenHighColumn),
                               std::string(texts::kDaysColumn)}};
    for (std::size_t i = 0; i < bins.counts.size(); ++i) {
        // Each row gives its bin's inclusive yen range, low to low + width − 1.
        const std::int64_t low = bins.first + static_cast<std::int64_t>(i) * bins.binWidth;
        rows.push_back({std::to_string(low), std::to_string(low + bins.binWidth - 1),
                        std::to_string(bins.counts[i])});
    }
    return rows;
}

std::vector<TextRow> fanRows(const std::vector<FanPoint>& fan) {
    TextRow header{std::string(texts::kFanGameColumn)};
    for (std::uint32_t p : kFanPercents)
        header.push_back(texts::percentCaption(p));
    std::vector<TextRow> rows{header};
    for (const FanPoint& point : fan) {
        TextRow row{std::to_string(point.game)};
        for (std::int64_t q : point.quantiles)
            row.push_back(std::to_string(q));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string summaryText(const DaysFigures& f) {
    return texts::winRateLine(percentText(f.pYenAboveZero), percentText(f.pMedalsBelowZero),
                              percentText(f.pYenBelowZero)) +
           "\n" +
           texts::payoutLine(format("%.2f", f.payoutMean), format("%.2f", f.payoutSe),
                             format("%.2f", f.payoutSd)) +
           "\n" +
           texts::bonusesLine(format("%.2f", f.bigMean), format("%.1f", f.bigOneIn),
                              format("%.2f", f.regMean), format("%.1f", f.regOneIn)) +
           "\n";
}

DaysView daysView(const DaysResult& result) {
    // Sums all levels into one aggregate.
    const DaysAggregate all = result.total();
    const std::int32_t plays = result.request.plays;
    DaysView v;
    v.figures = figuresOf(all, plays);
    v.yen = yenBins(all.yen);
    v.fan = fanOf(all, plays);
    v.quantiles = quantileRows(v.figures);
    v.levels = levelRows(result);
    v.summary = summaryText(v.figures);
    return v;
}

nlohmann::ordered_json daysJson(const DaysResult& result) {
    const DaysRequest& r = result.request;
    const DaysAggregate all = result.total();
    Json j = Json::object();
    // ordered_json keeps insertion order, so the request's keys come before the figures.
    j["days"] = all.days;
    // A fixed level is written as its number, and a hidden one as kHiddenLevelText.
    if (r.level)
        j["level"] = r.level->number();
    else
        j["level"] = std::string(kHiddenLevelText);
    j["plays"] = r.plays;
    j["seed"] = r.seed;
    j["exchange"] = r.exchange.value();
    // Days on fresh machines keep the report they always had.
    if (r.start == MachineStart::Running) j["start"] = daysStartName(r.start);
    // Without days there are no figures, so the report keeps only the request.
    if (all.days == 0) return j;
    addFigures(j, all, r.plays);
    // For a hidden level, each level drawn gets its figures under its own number.
    if (!r.level) {
        Json levels = Json::array();
        for (std::size_t l = 0; l < kLevelCount; ++l) {
            if (result.levels[l].days == 0) continue;
            Json one = Json::object();
            one["level"] = Level::atIndex(l).number();
            one["days"] = result.levels[l].days;
            addFigures(one, result.levels[l], r.plays);
            levels.push_back(std::move(one));
        }
        j["levels"] = std::move(levels);
    }
    return j;
}

std::string daysText(const DaysResult& result) {
    const DaysRequest& r = result.request;
    const DaysAggregate all = result.total();
    // The heading holds the request; the kept-start note follows only for Running machines.
    std::string out = texts::daysHeading(r.level ? std::to_string(r.level->number())
                                                 : std::string(kHiddenLevelText),
                                         r.plays, all.days, r.seed, exchangeRateText(r.exchange)) +
                      (r.start == MachineStart::Running ? "　" + std::string(texts::kDaysKeptStart)
                                                        : std::string()) +
                      "\n";
    // With no days, the text ends after the heading.
    if (all.days == 0) return out;
    const DaysFigures f = figuresOf(all, r.plays);
    out += summaryText(f);
    out += "\n";
    appendAlignedTable(out, quantileRows(f), {8, 9});
    out += "\n";
    histogramText(out, all.finalMedals);
    if (!r.level) {
        out += "\n";
        out += texts::kByLevelTitle;
        out += "\n";
        // Every column right-aligned, the level's too.
        std::vector<TextRow> rows = levelRows(result);
        for (TextRow& row : rows)
            row[0] = alignRight(row[0], 4);
        appendAlignedTable(out, rows, {4, 9, 9, 12, 8, 12});
    }
    return out;
}

std::string perDayHeader() {
    return "day\tlevel\tfinal_medals\tbig\treg\tfinal_big_stock\tfinal_reg_stock\tlowest\thighest"
           "\tyen\n";
}

std::string perDayLine(const DayFigures& d) {
    std::string line;
    // Every field is widened to int64 so that one loop prints them tab-separated, in the same
    // order as perDayHeader's columns.
    for (const std::int64_t v :
         {static_cast<std::int64_t>(d.day), std::int64_t{d.level.number()},
          std::int64_t{d.finalMedals}, std::int64_t{d.big}, std::int64_t{d.reg},
          std::int64_t{d.finalBigStock}, std::int64_t{d.finalRegStock}, std::int64_t{d.lowest},
          std::int64_t{d.highest}, d.yen}) {
        if (!line.empty()) line += '\t';
        line += std::to_string(v);
    }
    line += '\n';
    return line;
}

} // namespace zenoku::analysis
