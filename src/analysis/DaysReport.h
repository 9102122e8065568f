#pragma once

#include "analysis/Days.h"

#include <array>
#include <cstdint>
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

} // namespace zenoku::analysis
