#include "analysis/ReleaseCountLaw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace zenoku::analysis {

namespace {

#include "analysis/ReleaseCountTable.inc"

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
/// Rows hold K = 0..kMaxK.
constexpr std::int32_t kMaxK = 255;
/// Counts below this are too few to trust one by one: the tail beyond them is fitted.
constexpr std::uint32_t kTrusted = 20;
/// The tails fall at least this fast per release (log scale).
constexpr double kMinTailSlope = 0.1;
constexpr std::size_t kStartCount = 2;

using Row = std::array<double, kMaxK + 1>; // probabilities of K

/// One table row smoothed: trusted counts as shares, exponential tails beyond.
Row smoothRow(const std::uint32_t* data) {
    const std::uint32_t length = data[0];
    const auto first = static_cast<std::int32_t>(data[1]);
    const std::uint32_t* counts = data + 2;
    double days = 0;
    std::size_t mode = 0;
    for (std::uint32_t j = 0; j < length; ++j) {
        days += counts[j];
        if (counts[j] > counts[mode]) mode = j;
    }
    // The trusted run of counts around the mode.
    std::size_t lo = mode, hi = mode;
    while (lo > 0 && counts[lo - 1] >= kTrusted)
        --lo;
    while (hi + 1 < length && counts[hi + 1] >= kTrusted)
        ++hi;

    Row p{};
    std::array<double, kMaxK + 1> logP{};
    logP.fill(kMinusInfinity);
    for (std::size_t j = lo; j <= hi; ++j)
        logP[static_cast<std::size_t>(first) + j] = std::log(counts[j] / days);
    const auto kLo = static_cast<std::size_t>(first) + lo;
    const auto kHi = static_cast<std::size_t>(first) + hi;
    // Slopes over the last two steps of the trusted run, at least kMinTailSlope.
    const auto slope = [&](std::size_t edge, std::size_t inner) {
        const double s = (logP[edge] - logP[inner]) / 2.0;
        return std::min(s, -kMinTailSlope);
    };
    if (kHi >= kLo + 2) {
        const double up = slope(kHi, kHi - 2);
        for (std::size_t k = kHi + 1; k <= static_cast<std::size_t>(kMaxK); ++k)
            logP[k] = logP[kHi] + up * static_cast<double>(k - kHi);
        if (kLo > 0) {
            const double down = slope(kLo, kLo + 2);
            for (std::size_t k = kLo; k-- > 0;)
                logP[k] = logP[kLo] + down * static_cast<double>(kLo - k);
        }
    }
    double total = 0;
    for (std::size_t k = 0; k <= static_cast<std::size_t>(kMaxK); ++k) {
        p[k] = std::exp(logP[k]);
        total += p[k];
    }
    for (double& x : p)
        x /= total;
    return p;
}

struct Tables {
    /// rows[start][level - 1][row]
    std::array<std::array<std::vector<Row>, kLevelCount>, kStartCount> rows;
};

const Tables& tables() {
    static const Tables t = [] {
        Tables t;
        const std::uint32_t* at = kReleaseCountData;
        for (auto& byLevel : t.rows)
            for (auto& rows : byLevel) {
                rows.reserve(kReleaseCountRows);
                for (std::int32_t r = 0; r < kReleaseCountRows; ++r) {
                    rows.push_back(smoothRow(at));
                    at += 2 + at[0];
                }
            }
        return t;
    }();
    return t;
}

const std::vector<Row>& rowsOf(std::int32_t level, MachineStart start) {
    const auto l = static_cast<std::size_t>(std::clamp(level, 1, kLevelCount) - 1);
    return tables().rows[start == MachineStart::Fresh ? 0 : 1][l];
}

void moments(const Row& row, double& mean, double& variance) {
    mean = 0;
    double second = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
        mean += static_cast<double>(k) * row[k];
        second += static_cast<double>(k * k) * row[k];
    }
    variance = second - mean * mean;
}

} // namespace

const std::vector<double>& runningStartStockLaw(std::int32_t level) {
    static const auto laws = [] {
        std::array<std::vector<double>, kLevelCount> l;
        const std::uint32_t* at = kReleaseCountStartStock;
        for (auto& law : l) {
            const std::uint32_t length = at[0], first = at[1];
            law.assign(first + length, 0.0);
            double total = 0;
            for (std::uint32_t j = 0; j < length; ++j)
                total += at[2 + j];
            for (std::uint32_t j = 0; j < length; ++j)
                law[first + j] = at[2 + j] / total;
            at += 2 + length;
        }
        return l;
    }();
    return laws[static_cast<std::size_t>(std::clamp(level, 1, kLevelCount) - 1)];
}

std::uint32_t releaseCountTableDays() {
    return kReleaseCountDays;
}

double releaseCountLogProbability(std::int32_t level, MachineStart start, std::int32_t games,
                                  std::int32_t releases) {
    if (releases < 0 || games < 0) return kMinusInfinity;
    const std::vector<Row>& rows = rowsOf(level, start);
    const std::int32_t lastGames = kReleaseCountRowStep * kReleaseCountRows;
    if (games > lastGames) {
        // Counts of a renewal process: mean and variance grow on linearly.
        const std::int32_t span = 20;
        double m1, v1, m2, v2;
        moments(rows[static_cast<std::size_t>(kReleaseCountRows - 1 - span)], m1, v1);
        moments(rows[static_cast<std::size_t>(kReleaseCountRows - 1)], m2, v2);
        const double ahead = static_cast<double>(games - lastGames) / (span * kReleaseCountRowStep);
        const double mean = m2 + (m2 - m1) * ahead;
        const double variance = std::max(v2 + (v2 - v1) * ahead, 1.0);
        const double z = (releases - mean) / std::sqrt(variance);
        return -0.5 * z * z - 0.5 * std::log(2 * std::numbers::pi * variance);
    }
    if (releases > kMaxK) return kMinusInfinity;
    const auto k = static_cast<std::size_t>(releases);
    // Between the rows around `games`; below the first row, between it and no game at all.
    const std::int32_t below = games / kReleaseCountRowStep;
    const double w =
        static_cast<double>(games - below * kReleaseCountRowStep) / kReleaseCountRowStep;
    const auto at = [&](std::int32_t row) {
        if (row == 0) return releases == 0 ? 1.0 : 0.0;
        return rows[static_cast<std::size_t>(row - 1)][k];
    };
    const double p = w == 0 ? at(below) : (1 - w) * at(below) + w * at(below + 1);
    return p > 0 ? std::log(p) : kMinusInfinity;
}

std::vector<double> releaseCountLaw(std::int32_t level, MachineStart start, std::int32_t games,
                                    std::int32_t maxReleases) {
    std::vector<double> law(static_cast<std::size_t>(std::max(maxReleases, 0)) + 1);
    for (std::size_t k = 0; k < law.size(); ++k)
        law[k] =
            std::exp(releaseCountLogProbability(level, start, games, static_cast<std::int32_t>(k)));
    return law;
}

} // namespace zenoku::analysis
