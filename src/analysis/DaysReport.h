#pragma once

#include "analysis/Days.h"
#include "results/ResultLists.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zenoku::analysis {

/// The quantiles every report gives, in percent.
inline constexpr std::array<std::uint32_t, 9> kReportPercents{1, 5, 10, 25, 50, 75, 90, 95, 99};
/// The quantiles of the fan chart, in percent.
inline constexpr std::array<std::uint32_t, 5> kFanPercents{5, 25, 50, 75, 95};

/// Counts gathered into bins of equal width: counts[i] is the number of values in
/// [first + i·binWidth, first + (i + 1)·binWidth).
struct Bins {
    std::int64_t binWidth = 1;
    std::int64_t first = 0;
    std::vector<std::uint64_t> counts;
};
/// The histogram in at most about `targetBins` bins whose width is 1, 2 or 5 times a power
/// of ten and whose edges are multiples of it. Empty for an empty histogram.
Bins binned(const CountHistogram& h, std::size_t targetBins);

/// The yen histogram of a day's result as the window draws it: bins of kYenBinWidth, so 0 is
/// an edge and a bar reads as a round sum, unless that gives fewer than kMinYenBins or more
/// than kMaxYenBins bins; then bins chosen from the range, about kYenTargetBins of them.
inline constexpr std::int64_t kYenBinWidth = 5000;
inline constexpr std::size_t kMinYenBins = 8;
inline constexpr std::size_t kMaxYenBins = 120;
inline constexpr std::size_t kYenTargetBins = 40;
Bins yenBins(const SparseCountHistogram& yen);

/// The figures of a set of days, worked out from its exact counts.
struct DaysFigures {
    std::uint64_t days = 0;
    double payoutMean = 0; ///< mean of the days' 機械割, in percent
    double payoutSd = 0;   ///< their standard deviation (n − 1), in percent
    double payoutSe = 0;   ///< the standard error of the mean, in percent
    double pMedalsBelowZero = 0;
    double pYenBelowZero = 0;
    double pYenAboveZero = 0; ///< 勝率: days that end with more yen than they began
    std::array<std::int64_t, kReportPercents.size()> medalsQuantiles{};
    std::array<std::int64_t, kReportPercents.size()> yenQuantiles{};
    std::array<std::int64_t, kReportPercents.size()> bigQuantiles{};
    std::array<std::int64_t, kReportPercents.size()> regQuantiles{};
    double bigMean = 0, regMean = 0;   ///< bonuses a day
    double bigOneIn = 0, regOneIn = 0; ///< normal games per bonus over all days; 0 without any
};
/// The figures of `a`, days of `plays` normal games each. `a` must hold at least one day.
DaysFigures figuresOf(const DaysAggregate& a, std::int32_t plays);

/// `Medals` over the day at one checkpoint: its normal game and the kFanPercents quantiles.
struct FanPoint {
    std::int32_t game = 0;
    std::array<std::int64_t, kFanPercents.size()> quantiles{};
};
/// The fan chart of `a`, days of `plays` normal games each: one point per checkpoint.
std::vector<FanPoint> fanOf(const DaysAggregate& a, std::int32_t plays);

/// The quantile table: a header row ("分位点", then "1%" … "99%"), then the rows 差枚,
/// 収支(円), BIG and REG, each a label and one whole number per quantile.
std::vector<TextRow> quantileRows(const DaysFigures& f);
/// The figures of each level drawn for a hidden level: a header row (設定, 日数, 勝率,
/// 平均機械割, SE, 差枚中央値), then one row per level that was drawn. Only the header for a
/// fixed level.
std::vector<TextRow> levelRows(const DaysResult& result);
/// The yen histogram as rows: a header row (下限(円), 上限(円), 日数), then one row per bin,
/// its lowest and highest yen and its days.
std::vector<TextRow> binRows(const Bins& bins);
/// The fan chart as rows: a header row ("play", then "5%" … "95%"), then one row per
/// checkpoint, its normal game and the quantiles of `Medals` there.
std::vector<TextRow> fanRows(const std::vector<FanPoint>& fan);
/// The three summary lines: 勝率 with the shares of days below zero, 平均機械割 ± SE with the
/// standard deviation, and the bonuses a day; each ends in a line feed.
std::string summaryText(const DaysFigures& f);

/// Everything a window draws of a set of days, worked out in one go, so it can be done away
/// from the thread that draws it.
struct DaysView {
    DaysFigures figures;            ///< of all days
    Bins yen;                       ///< yenBins of all days
    std::vector<FanPoint> fan;      ///< fanOf all days
    std::vector<TextRow> quantiles; ///< quantileRows
    std::vector<TextRow> levels;    ///< levelRows
    std::string summary;            ///< summaryText
};
/// The view of `result`, which must hold at least one day.
DaysView daysView(const DaysResult& result);

/// The report as JSON, keys in a fixed order: the request (`days`, `level` — a number, or
/// "?" for a hidden level —, `plays`, `seed`, `exchange`, and `start` ("kept") for days on
/// machines that played long before; days on fresh machines have no `start`), the figures of all
/// days, and with a hidden level `levels`, the same figures for each level drawn.
nlohmann::ordered_json daysJson(const DaysResult& result);
/// The report as Japanese text: its request on the first line (据え置き for kept machines), 勝率,
/// 平均機械割 ± SE, a quantile table and a small text histogram of the final medals, per level
/// drawn too when the level was hidden.
std::string daysText(const DaysResult& result);

/// The first line of a per-day TSV file: the names of its columns.
std::string perDayHeader();
/// One day as a line of the per-day TSV file, with its line feed.
std::string perDayLine(const DayFigures& day);

} // namespace zenoku::analysis
