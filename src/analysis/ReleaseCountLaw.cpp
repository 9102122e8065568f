#include "analysis/ReleaseCountLaw.h"

#include "machine/FlagRate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace zenoku::analysis {

namespace {

#include "analysis/ReleaseCountTable.inc"

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
/// Rows hold K = 0..kMaxK.
constexpr std::int32_t kMaxK = 255;
/// Counts below this are too few to trust one by one: the tail beyond them is continued.
constexpr std::uint32_t kTrusted = 20;
/// Beyond the last row, the normal law holds this many standard deviations either side of its
/// mean; the tails beyond are continued as the tables' are.
constexpr double kNormalBody = 3.5;
constexpr std::size_t kStartCount = 2;

using Row = std::array<double, kMaxK + 1>; // probabilities of K

/// A table row smoothed, and the releases its days saw often enough to trust.
struct SmoothRow {
    Row p{};
    std::int32_t seenLo = 0, seenHi = -1;
};

/// Continues a law given on [lo, hi] (log scale) over 0..last by the tail steps.
void continueTails(std::span<double> logP, std::int32_t lo, std::int32_t hi,
                   const ReleaseTailSteps& steps) {
    const auto last = static_cast<std::int32_t>(logP.size()) - 1;
    for (std::int32_t k = hi + 1; k <= last; ++k)
        logP[static_cast<std::size_t>(k)] = logP[static_cast<std::size_t>(k - 1)] + steps.up(k);
    for (std::int32_t k = lo - 1; k >= 0; --k)
        logP[static_cast<std::size_t>(k)] = logP[static_cast<std::size_t>(k + 1)] + steps.down(k);
}

/// One table row smoothed: trusted counts as shares, the tails beyond continued.
SmoothRow smoothRow(const std::uint32_t* data, const ReleaseTailSteps& steps) {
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

    SmoothRow row;
    std::array<double, kMaxK + 1> logP{};
    logP.fill(kMinusInfinity);
    for (std::size_t j = lo; j <= hi; ++j)
        logP[static_cast<std::size_t>(first) + j] = std::log(counts[j] / days);
    row.seenLo = first + static_cast<std::int32_t>(lo);
    row.seenHi = first + static_cast<std::int32_t>(hi);
    continueTails(logP, row.seenLo, row.seenHi, steps);
    double total = 0;
    for (std::size_t k = 0; k <= static_cast<std::size_t>(kMaxK); ++k) {
        row.p[k] = std::exp(logP[k]);
        total += row.p[k];
    }
    for (double& x : row.p)
        x /= total;
    return row;
}

struct Tables {
    /// rows[start][level.index()][row]
    std::array<std::array<std::vector<SmoothRow>, kLevelCount>, kStartCount> rows;
};

const Tables& tables() {
    static const Tables t = [] {
        Tables t;
        const std::uint32_t* at = kReleaseCountData;
        for (auto& byLevel : t.rows)
            for (const Level level : kAllLevels) {
                auto& rows = byLevel[level.index()];
                rows.reserve(kReleaseCountRows);
                for (std::int32_t r = 0; r < kReleaseCountRows; ++r) {
                    rows.push_back(smoothRow(
                        at, {(r + 1) * kReleaseCountRowStep, flagRate(level, Flag::Either)}));
                    at += 2 + at[0];
                }
            }
        return t;
    }();
    return t;
}

const std::vector<SmoothRow>& rowsOf(Level level, MachineStart start) {
    return tables().rows[start == MachineStart::Fresh ? 0 : 1][level.index()];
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

const std::vector<double>& runningStartStockLaw(Level level) {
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
    return laws[level.index()];
}

std::uint32_t releaseCountTableDays() {
    return kReleaseCountDays;
}

namespace {

/// Beyond the last row: a normal law whose mean and variance grow on linearly, as the counts
/// of a renewal process do.
struct NormalAhead {
    double mean, variance;
};

NormalAhead normalAhead(const std::vector<SmoothRow>& rows, std::int32_t games) {
    const std::int32_t lastGames = kReleaseCountRowStep * kReleaseCountRows;
    const std::int32_t span = 20;
    double m1, v1, m2, v2;
    moments(rows[static_cast<std::size_t>(kReleaseCountRows - 1 - span)].p, m1, v1);
    moments(rows[static_cast<std::size_t>(kReleaseCountRows - 1)].p, m2, v2);
    const double ahead = static_cast<double>(games - lastGames) / (span * kReleaseCountRowStep);
    return {m2 + (m2 - m1) * ahead, std::max(v2 + (v2 - v1) * ahead, 1.0)};
}

double normalLogProbability(const NormalAhead& law, const ReleaseTailSteps& steps,
                            std::int32_t releases) {
    const double sd = std::sqrt(law.variance);
    const auto density = [&](std::int32_t k) {
        const double z = (k - law.mean) / sd;
        return -0.5 * z * z - 0.5 * std::log(2 * std::numbers::pi * law.variance);
    };
    const auto lo = static_cast<std::int32_t>(std::ceil(law.mean - kNormalBody * sd));
    const auto hi = static_cast<std::int32_t>(std::floor(law.mean + kNormalBody * sd));
    // The tails continued from the edges of the body, as the tables' are.
    if (releases > hi) return density(hi) + steps.upSum(hi + 1, releases);
    if (releases < lo) return density(lo) + steps.downSum(releases, lo - 1);
    return density(releases);
}

} // namespace

double ReleaseTailSteps::up(std::int32_t k) const {
    if (k > games) return kMinusInfinity;
    return std::min(binomialStep(k), -kMinTailSlope);
}

double ReleaseTailSteps::down(std::int32_t k) const {
    return std::min(-binomialStep(k + 1), -kMinTailSlope);
}

double ReleaseTailSteps::binomialStep(std::int32_t k) const {
    return std::log(static_cast<double>(games - k + 1) / k) + std::log(q / (1 - q));
}

double ReleaseTailSteps::binomialStepSum(std::int32_t first, std::int32_t last) const {
    // The steps telescope: log Bin(last) − log Bin(first − 1), the binomial coefficients as
    // log-gamma differences.
    const auto g = [](std::int32_t x) { return std::lgamma(static_cast<double>(x)); };
    return g(first) - g(last + 1) + g(games - first + 2) - g(games - last + 1) +
           (last - first + 1) * std::log(q / (1 - q));
}

std::int32_t ReleaseTailSteps::lastStepAtLeast(double t) const {
    // Where the step crosses t, solved for a real k; then settled on the step itself, so that
    // the crossing is where a walk comparing step by step would find it.
    const double x = (games + 1.0) / (1.0 + std::exp(t - std::log(q / (1 - q))));
    auto k = static_cast<std::int32_t>(std::clamp(std::floor(x), 0.0, static_cast<double>(games)));
    while (k >= 1 && binomialStep(k) < t)
        --k;
    while (k < games && binomialStep(k + 1) >= t)
        ++k;
    return k;
}

double ReleaseTailSteps::upSum(std::int32_t first, std::int32_t last) const {
    if (last < first) return 0;
    if (last > games) return kMinusInfinity;
    // The step falls as k grows: up to the crossing the tail falls by the least slope, beyond
    // it as the flags do.
    const std::int32_t crossing = lastStepAtLeast(-kMinTailSlope);
    const std::int32_t flatEnd = std::min(last, crossing);
    const double flat = flatEnd >= first ? -kMinTailSlope * (flatEnd - first + 1) : 0.0;
    const std::int32_t from = std::max(first, crossing + 1);
    return flat + (from <= last ? binomialStepSum(from, last) : 0.0);
}

double ReleaseTailSteps::downSum(std::int32_t first, std::int32_t last) const {
    if (last < first) return 0;
    // down(k) = min(−binomialStep(k + 1), −kMinTailSlope): as the flags do far below, by the
    // least slope from the crossing up to the body.
    const std::int32_t crossing = lastStepAtLeast(kMinTailSlope);
    const std::int32_t binomialEnd = std::min(last + 1, crossing);
    const double binomial =
        binomialEnd >= first + 1 ? -binomialStepSum(first + 1, binomialEnd) : 0.0;
    const std::int32_t flatFrom = std::max(first + 1, crossing + 1);
    return binomial + (flatFrom <= last + 1 ? -kMinTailSlope * (last + 1 - flatFrom + 1) : 0.0);
}

double releaseCountLogProbability(Level level, MachineStart start, std::int32_t games,
                                  std::int32_t releases) {
    if (releases < 0 || games < 0 || releases > games) return kMinusInfinity;
    const std::vector<SmoothRow>& rows = rowsOf(level, start);
    if (games > kReleaseCountRowStep * kReleaseCountRows)
        return normalLogProbability(normalAhead(rows, games),
                                    {games, flagRate(level, Flag::Either)}, releases);
    if (releases > kMaxK) return kMinusInfinity;
    const auto k = static_cast<std::size_t>(releases);
    // Between the rows around `games`; below the first row, between it and no game at all.
    const std::int32_t below = games / kReleaseCountRowStep;
    const double w =
        static_cast<double>(games - below * kReleaseCountRowStep) / kReleaseCountRowStep;
    const auto at = [&](std::int32_t row) {
        if (row == 0) return releases == 0 ? 1.0 : 0.0;
        return rows[static_cast<std::size_t>(row - 1)].p[k];
    };
    const double p = w == 0 ? at(below) : (1 - w) * at(below) + w * at(below + 1);
    return p > 0 ? std::log(p) : kMinusInfinity;
}

bool releaseCountSeen(Level level, MachineStart start, std::int32_t games, std::int32_t releases) {
    if (releases < 0 || games < 0 || releases > games) return false;
    const std::vector<SmoothRow>& rows = rowsOf(level, start);
    if (games > kReleaseCountRowStep * kReleaseCountRows) {
        const NormalAhead law = normalAhead(rows, games);
        return std::abs(releases - law.mean) <= kNormalBody * std::sqrt(law.variance);
    }
    const auto seenIn = [&](std::int32_t row) {
        if (row == 0) return releases == 0;
        const SmoothRow& r = rows[static_cast<std::size_t>(row - 1)];
        return releases >= r.seenLo && releases <= r.seenHi;
    };
    const std::int32_t below = games / kReleaseCountRowStep;
    return seenIn(below) || (below < kReleaseCountRows && seenIn(below + 1));
}

std::vector<double> releaseCountLaw(Level level, MachineStart start, std::int32_t games,
                                    std::int32_t maxReleases) {
    std::vector<double> law(static_cast<std::size_t>(std::max(maxReleases, 0)) + 1);
    for (std::size_t k = 0; k < law.size(); ++k)
        law[k] =
            std::exp(releaseCountLogProbability(level, start, games, static_cast<std::int32_t>(k)));
    return law;
}

} // namespace zenoku::analysis
