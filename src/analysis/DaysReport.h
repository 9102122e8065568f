#pragma once

#include "analysis/Days.h"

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
