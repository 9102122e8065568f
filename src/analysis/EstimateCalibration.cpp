/*
 * Measures how well the setting estimates do on simulated days whose true level is known.
 * runCalibrationCheck splits the day numbers into fixed blocks and hands them to a BlockPool. Each
 * block plays its days with playDay, which draws the day's level with drawDayLevel, plays the day
 * on a TSlot, and turns the recorded games into two posteriors: one for the request's mode and one
 * count-only baseline. Both go into per-block CalibrationTally objects, which are merged in block
 * order and turned into CalibrationScores. A progress callback that returns false sets a shared
 * stop flag, checked before each day.
 */
#include "analysis/EstimateCalibration.h"

#include "analysis/BlockPool.h"
#include "analysis/DayStream.h"
#include "analysis/HallEvidence.h"
#include "analysis/HistoryEvidence.h"
#include "sim/Run.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace zenoku::analysis {

namespace {

/// A 64-bit mix of the seed and the day (the finaliser of SplitMix64).
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The true level of one day and the two posteriors estimated from its games, indexed by level
// index.
struct DayResult {
    Level level = Level::atIndex(0);
    std::array<double, kLevelCount> model{};
    std::array<double, kLevelCount> baseline{};
};

// The caller passes in one TSlot and reuses it for every day of a block; startDay is called first
// each time with this seed, day and level.
DayResult playDay(const CalibrationRequest& request, TSlot& slot, std::uint64_t day) {
    DayResult result;
    result.level = drawDayLevel(request.prior, request.seed, day);
    startDay(slot, request.seed, day, result.level);
    // With a running start the warm-up is played on the level just drawn, before any game is
    // recorded.
    if (request.start == MachineStart::Running) playLongBefore(slot, result.level);
    HallEvidenceCollector hall;
    const bool history = request.mode == EstimateMode::History;
    // The collector starts from the machine's state before the counted games; it is fed only in
    // History mode.
    HistoryEvidenceCollector collector(
        MachineBefore{true, slot.BigStock, slot.RegStock, slot.Outcome, slot.StockQueue.replayRun});
    // Every recorded game goes to the hall counts, and to the history collector only in History
    // mode.
    RecordEach recorder{[&](const PlayRecord& r) {
        hall.add(r);
        if (history) collector.add(r);
    }};
    slot.PlayUntil(request.plays, recorder);
    const HallEvidence seen = hall.finish();
    // Hall mode and the baseline see counts only, through a copy with gapsKnown cleared; Gaps mode
    // uses `seen` as collected.
    HallEvidence counts = seen;
    counts.gapsKnown = false;
    // The baseline is worked out in every mode, so the model and the baseline are scored on the
    // same games.
    result.baseline = combine(request.prior, binomialBaselineLogLikelihood(counts)).posterior;
    switch (request.mode) {
    case EstimateMode::Hall:
        result.model = combine(request.prior, hallLogLikelihood(counts, request.start)).posterior;
        break;
    case EstimateMode::Gaps:
        result.model = combine(request.prior, hallLogLikelihood(seen, request.start)).posterior;
        break;
    case EstimateMode::History:
        result.model = combine(request.prior, historyLogLikelihood(collector.finish())).posterior;
        break;
    }
    return result;
}

} // namespace

// Inverse-CDF draw over the levels with positive weight, in index order. Example: weights {0, 0.5,
// 0.5, rest 0} with u = 0.7 skip index 0, reach 0.5 at index 1, then 1.0 at index 2, so index 2 is
// drawn. If the weights add up to no more than u, the last positive-weight level is returned; with
// no positive weight, index 0.
Level drawDayLevel(const SettingPrior& prior, std::uint32_t seed, std::uint64_t day) {
    const std::uint64_t bits = mix(mix(seed) ^ day);
    // Keeping 53 bits and scaling by 2^-53 gives u in [0, 1).
    const double u = static_cast<double>(bits >> 11) * 0x1.0p-53;
    double cumulative = 0;
    Level last = Level::atIndex(0);
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        if (prior.weights[i] <= 0) continue;
        last = Level::atIndex(i);
        cumulative += prior.weights[i];
        if (u < cumulative) return last;
    }
    return last;
}

// Adds one day. The log loss is floored at 1e-300, so a zero posterior on the true level adds a
// large finite loss instead of infinity.
void CalibrationTally::add(const std::array<double, kLevelCount>& posterior, Level trueLevel) {
    const std::size_t truth = trueLevel.index();
    ++m_days;
    m_logLoss -= std::log(std::max(posterior[truth], 1e-300));
    std::size_t best = 0;
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const double y = i == truth ? 1.0 : 0.0;
        m_brier += (posterior[i] - y) * (posterior[i] - y);
        // A strict comparison keeps the lowest index on ties.
        if (posterior[i] > posterior[best]) best = i;
    }
    const bool right = best == truth;
    m_top += right;
    // Indices 4 and 5 are levels 5 and 6 (index = level - 1).
    const bool high = posterior[4] + posterior[5] > 0.5;
    m_level5 += high == (trueLevel.number() >= 5);
    const double confidence = posterior[best];
    // Example: confidence 0.37 goes to bin 3; 1.0 would give 10 and is capped to bin 9.
    const auto bin = std::min<std::size_t>(static_cast<std::size_t>(confidence * kReliabilityBins),
                                           kReliabilityBins - 1);
    ++m_binDays[bin];
    m_binConfidence[bin] += confidence;
    m_binRight[bin] += right;
}

// With no days every score stays zero. Empty bins keep zero figures and add nothing to ece.
CalibrationScores CalibrationTally::scores() const {
    CalibrationScores s;
    if (m_days == 0) return s;
    const auto n = static_cast<double>(m_days);
    s.logLoss = m_logLoss / n;
    s.brier = m_brier / n;
    s.topAccuracy = static_cast<double>(m_top) / n;
    s.level5Accuracy = static_cast<double>(m_level5) / n;
    for (std::size_t b = 0; b < kReliabilityBins; ++b) {
        ReliabilityBin& bin = s.bins[b];
        bin.days = m_binDays[b];
        if (bin.days == 0) continue;
        bin.meanConfidence = m_binConfidence[b] / static_cast<double>(bin.days);
        bin.accuracy = static_cast<double>(m_binRight[b]) / static_cast<double>(bin.days);
        // Example: 200 of 1000 days in a bin with mean confidence 0.45 and accuracy 0.40 add 0.2 ×
        // 0.05 = 0.01.
        s.ece += static_cast<double>(bin.days) / n * std::abs(bin.accuracy - bin.meanConfidence);
    }
    return s;
}

// Plain sums. Floating-point results depend on the merge order, so callers merge in a fixed order.
void CalibrationTally::merge(const CalibrationTally& other) {
    m_days += other.m_days;
    m_logLoss += other.m_logLoss;
    m_brier += other.m_brier;
    m_top += other.m_top;
    m_level5 += other.m_level5;
    for (std::size_t b = 0; b < kReliabilityBins; ++b) {
        m_binDays[b] += other.m_binDays[b];
        m_binConfidence[b] += other.m_binConfidence[b];
        m_binRight[b] += other.m_binRight[b];
    }
}

CalibrationReport runCalibrationCheck(const CalibrationRequest& request,
                                      const CalibrationProgress& progress) {
    // Blocks of days fixed by the day count alone; each block is tallied in day order and the
    // blocks are merged in block order, so the sums come out the same on any thread count.
    const std::uint64_t blockDays = std::max<std::uint64_t>(64, request.days / 4096 + 1);
    // Example: 1000 days give blockDays = max(64, 0 + 1) = 64 and 16 blocks, the last holding 1000
    // − 15 × 64 = 40 days.
    const std::uint64_t blocks = (request.days + blockDays - 1) / blockDays;
    struct Block {
        CalibrationTally model, baseline;
    };
    std::vector<Block> tallies(blocks);
    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> stop{false};
    struct NoState {};
    BlockPool<NoState> pool;
    // Each block builds its own TSlot; the pool's per-worker NoState is unused.
    pool.run(blocks, [&](std::uint64_t b, NoState&) {
        TSlot slot(0);
        const std::uint64_t first = b * blockDays;
        const std::uint64_t last = std::min(request.days, first + blockDays);
        Block& block = tallies[b];
        for (std::uint64_t day = first; day != last; ++day) {
            // A block abandoned here keeps the days it tallied; they count in daysDone even though
            // progress never heard of them.
            if (stop.load(std::memory_order_relaxed)) return;
            const DayResult d = playDay(request, slot, day);
            block.model.add(d.model, d.level);
            block.baseline.add(d.baseline, d.level);
        }
        // Progress counts whole blocks only and may be called from several workers at once.
        const std::uint64_t now = done += last - first;
        if (progress && !progress(now)) stop = true;
    });

    CalibrationReport report;
    report.request = request;
    CalibrationTally model, baseline;
    for (const Block& b : tallies) {
        model.merge(b.model);
        baseline.merge(b.baseline);
    }
    // daysDone comes from the merged tallies, so a stopped check is one that tallied fewer days
    // than requested.
    report.daysDone = model.days();
    report.stopped = report.daysDone < request.days;
    report.model = model.scores();
    report.baseline = baseline.scores();
    return report;
}

} // namespace zenoku::analysis
