#pragma once

#include "analysis/DaysReport.h"
#include "results/ResultLists.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// The figures of a set of days written out: as the rows of the window's tables and exports,
/// as the command line's Japanese text, as JSON and as per-day TSV lines.
namespace zenoku::analysis {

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
/// "?" for a hidden level —, `plays`, `seed`, `exchange`), the figures of all days, and with
/// a hidden level `levels`, the same figures for each level drawn.
nlohmann::ordered_json daysJson(const DaysResult& result);
/// The report as Japanese text: 勝率, 平均機械割 ± SE, a quantile table and a small text
/// histogram of the final medals, per level drawn too when the level was hidden.
std::string daysText(const DaysResult& result);

/// The first line of a per-day TSV file: the names of its columns.
std::string perDayHeader();
/// One day as a line of the per-day TSV file, with its line feed.
std::string perDayLine(const DayFigures& day);

} // namespace zenoku::analysis
