/*
 * Turns the exact counts of a days request into figures and reports. figuresOf derives the payout
 * mean, spread, shares, quantiles and bonus rates from the histograms of a DaysAggregate. binned
 * and yenBins group histograms into bins of round width, and fanOf gives quantiles at each
 * checkpoint. daysView gathers these for a window, while daysJson and daysText build the reports.
 * Both reports first sum every level with result.total() and stop after the request's keys when
 * there are no days, because figuresOf needs at least one day.
 */
#include "analysis/DaysReport.h"

#include "results/TextTable.h"
#include "sim/StartInputs.h"
#include "texts/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zenoku::analysis {

namespace {

using Wide = CountHistogram::Wide;
using Json = nlohmann::ordered_json;

/// Bins the JSON report and the text histogram aim at.
constexpr std::size_t kJsonBins = 60;
constexpr std::size_t kTextBins = 12;
/// The keys of a fan chart's quantiles.
constexpr std::array<const char*, kFanPercents.size()> kFanKeys{"q5", "q25", "q50", "q75", "q95"};
/// Width of the longest bar of the text histogram, in characters.
constexpr std::size_t kBarWidth = 30;

// Integer division rounded toward minus infinity, where C++ division truncates toward zero: for
// floorDiv(-7, 5), -7/5 is -1, the remainder -2 is nonzero and the signs differ, so the result is
// -2. Bin edges rely on this, so a negative value lands in the bin below it and not in the one
// toward zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Share of part in whole; 0 when whole is 0, so an empty set of days or an empty bin never divides
// by zero.
double ratio(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// Counts the values greater than `value` as everything not counted below value + 1, so
// countAbove(yen, 0) counts the days that end at least one yen up.
template <class Histogram> std::uint64_t countAbove(const Histogram& h, std::int64_t value) {
    return h.total() - h.countBelow(value + 1);
}

// Gives one quantile per entry of `percents`, in the same order, so index 4 of a kReportPercents
// array is the 50% quantile.
template <class Histogram, std::size_t N>
std::array<std::int64_t, N> quantiles(const Histogram& h,
                                      const std::array<std::uint32_t, N>& percents) {
    std::array<std::int64_t, N> q{};
    for (std::size_t i = 0; i < N; ++i)
        q[i] = h.quantile(percents[i]);
    return q;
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
    // The figures are worked out afresh from `a`, which must hold a day, since figuresOf divides
    // by the number of days.
    const DaysFigures f = figuresOf(a, plays);
    j["payout_mean"] = f.payoutMean;
    j["payout_sd"] = f.payoutSd;
    j["payout_se"] = f.payoutSe;
    j["p_medals_below_zero"] = f.pMedalsBelowZero;
    j["p_yen_below_zero"] = f.pYenBelowZero;
    j["p_yen_above_zero"] = f.pYenAboveZero;
    j["medals_quantiles"] = quantileJson(f.medalsQuantiles);
    j["yen_quantiles"] = quantileJson(f.yenQuantiles);
    // Final medals in about kJsonBins bins; with first and bin_width, a reader can recover each
    // bin's range from its index.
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

// Formats one double with a printf pattern; snprintf cuts off any output longer than the 64-byte
// buffer.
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
    // The fullest bin sets the scale of every bar.
    const std::uint64_t most = *std::max_element(bins.counts.begin(), bins.counts.end());
    out += "差枚の分布\n";
    for (std::size_t i = 0; i < bins.counts.size(); ++i) {
        const std::int64_t low = bins.first + static_cast<std::int64_t>(i) * bins.binWidth;
        // Width-1 bins show a single value; wider ones show the inclusive range low to low + width
        // − 1.
        const std::string range = bins.binWidth == 1
                                      ? alignRight(std::to_string(low), 7)
                                      : alignRight(std::to_string(low), 7) + "〜" +
                                            alignRight(std::to_string(low + bins.binWidth - 1), 7);
        // A bar's length is proportional to the fullest bin: with most = 200, a bin of 50 gives
        // llround(0.25 · 30) = 8 characters, because 7.5 rounds away from zero.
        const std::size_t bar = static_cast<std::size_t>(
            std::llround(ratio(bins.counts[i], most) * static_cast<double>(kBarWidth)));
        out += range + " " + alignRight(percentText(ratio(bins.counts[i], h.total())), 7) + " ";
        for (std::size_t k = 0; k < bar; ++k)
            out += "█";
        out += "\n";
    }
}

/// The least width 1, 2 or 5 times a power of ten that covers the histogram's range in
/// `targetBins` bins.
template <class Histogram> std::int64_t niceWidth(const Histogram& h, std::size_t targetBins) {
    // An empty histogram has no min or max, so it gets width 1.
    if (h.empty()) return 1;
    // The span counts both ends: values from −13 to 123 span 137.
    const std::int64_t span = h.max() - h.min() + 1;
    const auto target = static_cast<std::int64_t>(std::max<std::size_t>(targetBins, 1));
    std::int64_t width = 1;
    // Tries widths 1, 2, 5, 10, 20, 50 and so on until targetBins bins of that width cover the
    // span. For a span of 137 and a target of 12, width 5 covers only 60, then 10 covers 120, and
    // 20 covers 240, so the result is 20. The inner break ends only the step loop, and the outer
    // condition then stops the search.
    for (std::int64_t scale = 1; width * target < span; scale *= 10)
        for (std::int64_t step : {1, 2, 5}) {
            width = step * scale;
            if (width * target >= span) break;
        }
    return width;
}

template <class Histogram> Bins binnedInto(const Histogram& h, std::int64_t width) {
    Bins b;
    if (h.empty()) return b;
    const std::int64_t lo = h.min(), hi = h.max();
    b.binWidth = width;
    // The first edge is the multiple of width at or below the minimum: lo = −13 with width 20
    // gives −20.
    b.first = floorDiv(lo, b.binWidth) * b.binWidth;
    // With first = −20, hi = 123 and width 20, there are floorDiv(143, 20) + 1 = 8 bins, covering
    // −20 to 139.
    const auto bins = static_cast<std::size_t>(floorDiv(hi - b.first, b.binWidth) + 1);
    b.counts.assign(bins, 0);
    h.forEach([&](std::int64_t v, std::uint64_t count) {
        // v − first is never negative, so plain division gives the bin index here.
        b.counts[static_cast<std::size_t>((v - b.first) / b.binWidth)] += count;
    });
    return b;
}

/// The number of bins binnedInto gives for values from `lo` to `hi`: its edges lie on
/// multiples of `width`, so a range can touch one bin more than its span fills.
std::int64_t binCount(std::int64_t lo, std::int64_t hi, std::int64_t width) {
    // With lo = −1, hi = 1 and width 5000, this is 0 − (−1) + 1 = 2 bins, although the span of 3
    // is far less than one width.
    return floorDiv(hi, width) - floorDiv(lo, width) + 1;
}

} // namespace

Bins binned(const CountHistogram& h, std::size_t targetBins) {
    return binnedInto(h, niceWidth(h, targetBins));
}

Bins yenBins(const SparseCountHistogram& yen) {
    if (yen.empty()) return {};
    // Counts the 5000-yen bins first: a range from −30000 to 12000 gives 2 − (−6) + 1 = 9 bins.
    const auto bins = static_cast<std::size_t>(binCount(yen.min(), yen.max(), kYenBinWidth));
    // Nine bins lie within 8 to 120, so they stay at 5000 yen with 0 on an edge; outside those
    // limits, the width is chosen from the range for about kYenTargetBins bins.
    return bins >= kMinYenBins && bins <= kMaxYenBins
               ? binnedInto(yen, kYenBinWidth)
               : binnedInto(yen, niceWidth(yen, kYenTargetBins));
}

DaysFigures figuresOf(const DaysAggregate& a, std::int32_t plays) {
    DaysFigures f;
    const std::uint64_t n = a.days;
    f.days = n;
    // The day's 機械割 is 100 + 100·final / (3·P): a linear function of the final medals,
    // so its mean and spread follow from theirs, computed exactly in integers first.
    const double perMedal = 100.0 / (3.0 * static_cast<double>(plays));
    // The sum is exact in Wide integers, and the division to a mean happens only in long double.
    const Wide sum = a.finalMedals.sum();
    f.payoutMean = 100.0 + perMedal * static_cast<double>(static_cast<long double>(sum) /
                                                          static_cast<long double>(n));
    // With a single day there is no sample spread, so the SD and SE stay 0.
    if (n > 1) {
        // Sample variance as (n·Σx² − (Σx)²) / (n(n − 1)), taken exactly before any division. For
        // final medals 0, 3 and 6: 3·45 − 81 = 54, and 54 / 6 = 9, so the SD is 3 medals, then
        // scaled by perMedal.
        const Wide spread = static_cast<Wide>(n) * a.finalMedals.sumOfSquares() - sum * sum;
        const long double variance =
            static_cast<long double>(spread) /
            (static_cast<long double>(n) * static_cast<long double>(n - 1));
        f.payoutSd = perMedal * static_cast<double>(std::sqrt(variance));
        f.payoutSe = f.payoutSd / std::sqrt(static_cast<double>(n));
    }
    // Each share is over the n days of `a`.
    f.pMedalsBelowZero = ratio(a.finalMedals.countBelow(0), n);
    f.pYenBelowZero = ratio(a.yen.countBelow(0), n);
    f.pYenAboveZero = ratio(countAbove(a.yen, 0), n);
    f.medalsQuantiles = quantiles(a.finalMedals, kReportPercents);
    f.yenQuantiles = quantiles(a.yen, kReportPercents);
    f.bigQuantiles = quantiles(a.big, kReportPercents);
    f.regQuantiles = quantiles(a.reg, kReportPercents);
    const auto bonus = [&](const CountHistogram& h, double& mean, double& oneIn) {
        const auto count = static_cast<long double>(h.sum());
        mean = static_cast<double>(count / static_cast<long double>(n));
        // Normal games per bonus over all days: plays 8000, 10 days and 300 bonuses give 8000 · 10
        // / 300 ≈ 266.7. Without any bonus it is 0 rather than a division by zero.
        oneIn = count == 0 ? 0.0
                           : static_cast<double>(static_cast<long double>(plays) *
                                                 static_cast<long double>(n) / count);
    };
    bonus(a.big, f.bigMean, f.bigOneIn);
    bonus(a.reg, f.regMean, f.regOneIn);
    return f;
}

std::vector<FanPoint> fanOf(const DaysAggregate& a, std::int32_t plays) {
    // One point per checkpoint, each with the normal game that checkpointGame gives for that index
    // and the fan quantiles of that checkpoint's histogram.
    std::vector<FanPoint> fan(kCheckpointCount);
    for (std::size_t i = 0; i < kCheckpointCount; ++i) {
        fan[i].game = checkpointGame(i, plays);
        fan[i].quantiles = quantiles(a.fan[i], kFanPercents);
    }
    return fan;
}

std::vector<TextRow> quantileRows(const DaysFigures& f) {
    std::vector<TextRow> rows(1, TextRow{"分位点"});
    for (std::uint32_t p : kReportPercents)
        rows[0].push_back(std::to_string(p) + "%");
    // Labels paired with their quantile arrays, so the rows come out in this order, each with one
    // value per kReportPercents entry.
    const std::pair<const char*, const std::array<std::int64_t, kReportPercents.size()>*> of[] = {
        {"差枚", &f.medalsQuantiles},
        {"収支(円)", &f.yenQuantiles},
        {"BIG", &f.bigQuantiles},
        {"REG", &f.regQuantiles}};
    for (const auto& [label, q] : of) {
        TextRow row{label};
        for (std::int64_t v : *q)
            row.push_back(std::to_string(v));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TextRow> levelRows(const DaysResult& result) {
    std::vector<TextRow> rows{{"設定", "日数", "勝率", "平均機械割", "SE", "差枚中央値"}};
    // A fixed level has nothing to break down, so only the header is returned.
    if (result.request.level != kHiddenLevel) return rows;
    for (std::size_t l = 0; l < kLevelCount; ++l) {
        const DaysAggregate& a = result.levels[l];
        // Levels never drawn are left out, and figuresOf needs at least one day.
        if (a.days == 0) continue;
        const DaysFigures g = figuresOf(a, result.request.plays);
        // Level index l is shown as l + 1; medalsQuantiles[4] is the 50% quantile, the median.
        rows.push_back({std::to_string(l + 1), std::to_string(a.days), percentText(g.pYenAboveZero),
                        format("%.2f%%", g.payoutMean), format("%.2f%%", g.payoutSe),
                        std::to_string(g.medalsQuantiles[4])});
    }
    return rows;
}

std::vector<TextRow> binRows(const Bins& bins) {
    std::vector<TextRow> rows{{"下限(円)", "上限(円)", "日数"}};
    for (std::size_t i = 0; i < bins.counts.size(); ++i) {
        // Each row gives the inclusive yen range of its bin, low to low + width − 1.
        const std::int64_t low = bins.first + static_cast<std::int64_t>(i) * bins.binWidth;
        rows.push_back({std::to_string(low), std::to_string(low + bins.binWidth - 1),
                        std::to_string(bins.counts[i])});
    }
    return rows;
}

std::vector<TextRow> fanRows(const std::vector<FanPoint>& fan) {
    TextRow header{"play"};
    for (std::uint32_t p : kFanPercents)
        header.push_back(std::to_string(p) + "%");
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
    return "勝率 " + percentText(f.pYenAboveZero) + "　差枚マイナス " +
           percentText(f.pMedalsBelowZero) + "　収支マイナス " + percentText(f.pYenBelowZero) +
           "\n" + "平均機械割 " + format("%.2f", f.payoutMean) + "% ± " +
           format("%.2f", f.payoutSe) + "%（標準偏差 " + format("%.2f", f.payoutSd) + "%）\n" +
           "BIG 平均 " + format("%.2f", f.bigMean) + "回（1/" + format("%.1f", f.bigOneIn) +
           "）　REG 平均 " + format("%.2f", f.regMean) + "回（1/" + format("%.1f", f.regOneIn) +
           "）\n";
}

DaysView daysView(const DaysResult& result) {
    // Sums the levels into one aggregate of all days.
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
    // ordered_json keeps insertion order, so the request's keys come first, then the figures.
    j["days"] = all.days;
    if (r.level == kHiddenLevel)
        j["level"] = std::string(kHiddenLevelText);
    else
        j["level"] = r.level;
    j["plays"] = r.plays;
    j["seed"] = r.seed;
    j["exchange"] = r.exchange.value();
    // Days on fresh machines keep the report they always had.
    if (r.start == MachineStart::Running) j["start"] = daysStartName(r.start);
    // No figures without days: the report keeps only the request.
    if (all.days == 0) return j;
    addFigures(j, all, r.plays);
    // For a hidden level, each level drawn gets its own figures, under its number l + 1.
    if (r.level == kHiddenLevel) {
        Json levels = Json::array();
        for (std::size_t l = 0; l < kLevelCount; ++l) {
            if (result.levels[l].days == 0) continue;
            Json one = Json::object();
            one["level"] = l + 1;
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
    // The first line holds the request; the kept-start note appears only for Running machines.
    std::string out =
        "設定" +
        (r.level == kHiddenLevel ? std::string(kHiddenLevelText) : std::to_string(r.level)) + "　" +
        std::to_string(r.plays) + "G × " + std::to_string(all.days) + "日　seed " +
        std::to_string(r.seed) + "　交換率 " + format("%g", r.exchange.value()) + "枚/100円" +
        (r.start == MachineStart::Running ? "　" + std::string(texts::kDaysKeptStart) : "") + "\n";
    // With no days, the text holds only the request line.
    if (all.days == 0) return out;
    const DaysFigures f = figuresOf(all, r.plays);
    out += summaryText(f);
    out += "\n";
    appendAlignedTable(out, quantileRows(f), {8, 9});
    out += "\n";
    histogramText(out, all.finalMedals);
    if (r.level == kHiddenLevel) {
        out += "\n設定別\n";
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
    // Every field is widened to int64 so that one loop prints them all, tab-separated, in the same
    // order as perDayHeader's columns.
    for (const std::int64_t v :
         {static_cast<std::int64_t>(d.day), std::int64_t{d.level}, std::int64_t{d.finalMedals},
          std::int64_t{d.big}, std::int64_t{d.reg}, std::int64_t{d.finalBigStock},
          std::int64_t{d.finalRegStock}, std::int64_t{d.lowest}, std::int64_t{d.highest}, d.yen}) {
        if (!line.empty()) line += '\t';
        line += std::to_string(v);
    }
    line += '\n';
    return line;
}

} // namespace zenoku::analysis
