#include "analysis/DaysReport.h"

#include <algorithm>
#include <cmath>

namespace zenoku::analysis {

namespace {

using Wide = CountHistogram::Wide;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

double ratio(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

template <class Histogram> std::uint64_t countAbove(const Histogram& h, std::int64_t value) {
    return h.total() - h.countBelow(value + 1);
}

/// The least width 1, 2 or 5 times a power of ten that covers the histogram's range in
/// `targetBins` bins.
template <class Histogram> std::int64_t niceWidth(const Histogram& h, std::size_t targetBins) {
    if (h.empty()) return 1;
    const std::int64_t span = h.max() - h.min() + 1;
    const auto target = static_cast<std::int64_t>(std::max<std::size_t>(targetBins, 1));
    std::int64_t width = 1;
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
    b.first = floorDiv(lo, b.binWidth) * b.binWidth;
    const auto bins = static_cast<std::size_t>(floorDiv(hi - b.first, b.binWidth) + 1);
    b.counts.assign(bins, 0);
    h.forEach([&](std::int64_t v, std::uint64_t count) {
        b.counts[static_cast<std::size_t>((v - b.first) / b.binWidth)] += count;
    });
    return b;
}

/// The number of bins binnedInto gives for values from `lo` to `hi`: its edges lie on
/// multiples of `width`, so a range can touch one bin more than its span fills.
std::int64_t binCount(std::int64_t lo, std::int64_t hi, std::int64_t width) {
    return floorDiv(hi, width) - floorDiv(lo, width) + 1;
}

template <class Histogram, std::size_t N>
std::array<std::int64_t, N> quantiles(const Histogram& h,
                                      const std::array<std::uint32_t, N>& percents) {
    std::array<std::int64_t, N> q{};
    for (std::size_t i = 0; i < N; ++i)
        q[i] = h.quantile(percents[i]);
    return q;
}

} // namespace

Bins binned(const CountHistogram& h, std::size_t targetBins) {
    return binnedInto(h, niceWidth(h, targetBins));
}

Bins yenBins(const SparseCountHistogram& yen) {
    if (yen.empty()) return {};
    const auto bins = static_cast<std::size_t>(binCount(yen.min(), yen.max(), kYenBinWidth));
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
    const Wide sum = a.finalMedals.sum();
    f.payoutMean = 100.0 + perMedal * static_cast<double>(static_cast<long double>(sum) /
                                                          static_cast<long double>(n));
    if (n > 1) {
        const Wide spread = static_cast<Wide>(n) * a.finalMedals.sumOfSquares() - sum * sum;
        const long double variance =
            static_cast<long double>(spread) /
            (static_cast<long double>(n) * static_cast<long double>(n - 1));
        f.payoutSd = perMedal * static_cast<double>(std::sqrt(variance));
        f.payoutSe = f.payoutSd / std::sqrt(static_cast<double>(n));
    }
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
        oneIn = count == 0 ? 0.0
                           : static_cast<double>(static_cast<long double>(plays) *
                                                 static_cast<long double>(n) / count);
    };
    bonus(a.big, f.bigMean, f.bigOneIn);
    bonus(a.reg, f.regMean, f.regOneIn);
    return f;
}

std::vector<FanPoint> fanOf(const DaysAggregate& a, std::int32_t plays) {
    std::vector<FanPoint> fan(kCheckpointCount);
    for (std::size_t i = 0; i < kCheckpointCount; ++i) {
        fan[i].game = checkpointGame(i, plays);
        fan[i].quantiles = quantiles(a.fan[i], kFanPercents);
    }
    return fan;
}

} // namespace zenoku::analysis
