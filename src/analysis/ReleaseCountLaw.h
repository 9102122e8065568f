#pragma once

#include "machine/Level.h"
#include "machine/LotteryTables.h"

#include <cstdint>
#include <vector>

namespace zenoku::analysis {

/// How a day starts for the hall estimate.
enum class MachineStart {
    Fresh,   ///< a machine with nothing stocked
    Running, ///< a machine that has played for long: its stock at its long-run law, then the
             ///< day starts as a run of the program starts (the level set and the machine reset)
};

/// The release-count tables the program ships with (src/analysis/ReleaseCountTable.inc, made
/// by tools/estimation): rows at every kReleaseCountRowStep normal games up to
/// kReleaseCountRowStep × kReleaseCountRows.
inline constexpr std::int32_t kReleaseCountRowStep = 100;
inline constexpr std::int32_t kReleaseCountRows = 120;
/// Seeds of the simulated days behind the tables; the calibration check plays other seeds.
inline constexpr std::uint32_t kReleaseCountFreshSeed = 0x5EED7AB1u;
inline constexpr std::uint32_t kReleaseCountRunningSeed = 0x5EED7AB2u;
/// A running machine in the tables is a chain of runs of kReleaseCountRowStep ×
/// kReleaseCountRows games on one machine; its first kRunningWarmUpRuns runs only bring the
/// stock to its long-run law.
inline constexpr std::int32_t kRunningWarmUpRuns = 10;
/// Days behind each table row.
std::uint32_t releaseCountTableDays();

/// log P(K bonuses are released in the first `games` normal games | level, start), from the
/// simulated days of the tables: the observed share of days where at least 20 days saw K,
/// linear interpolation between rows, and beyond the last row a normal law whose mean and
/// variance grow on linearly. Beyond what the days saw (or 3.5 standard deviations of the
/// normal law) the tails fall as those of the level's flags do, at least e^-0.1 a release,
/// so that in the tails the levels keep the order of their flag rates.
double releaseCountLogProbability(Level level, MachineStart start, std::int32_t games,
                                  std::int32_t releases);

/// Whether the simulated days saw K releases in `games` games often enough to give its chance
/// (not from the continued tails).
bool releaseCountSeen(Level level, MachineStart start, std::int32_t games, std::int32_t releases);

/// The law of the stock (BIGs and REGs together) at the start of a day on a running machine at
/// `level`, index = stock, from the same simulated days.
const std::vector<double>& runningStartStockLaw(Level level);

/// How the tails of the release count fall, from the flags drawn in `games` games,
/// Binomial(games, q). Releases follow flags (a day releases no more than its stock and its
/// flags, and a flag waits at most a countdown), so a level with more flags has the heavier
/// upper tail and the lighter lower one, as the flags do; a tail fitted to the few days at the
/// edge of a table would order the levels by chance. A tail falls at least kMinTailSlope a
/// release, and no day releases more than it plays.
struct ReleaseTailSteps {
    /// The tails fall at least this fast per release (log scale).
    static constexpr double kMinTailSlope = 0.1;

    std::int32_t games; ///< N, normal games (1 or more)
    double q;           ///< the chance of a flag in one normal game, in (0, 1)

    /// log P(k) − log P(k − 1) above the body, for k from 1.
    double up(std::int32_t k) const;
    /// log P(k) − log P(k + 1) below the body, for k from 0 to N − 1.
    double down(std::int32_t k) const;
    /// up(k) summed over k = first..last (1 <= first; 0 when last < first), in constant time:
    /// a tail beyond a count in the millions is as quick as one next to the body.
    double upSum(std::int32_t first, std::int32_t last) const;
    /// down(k) summed over k = first..last (0 <= first, last < N; 0 when last < first).
    double downSum(std::int32_t first, std::int32_t last) const;

private:
    /// log Bin(k; N, q) − log Bin(k − 1; N, q), for k in 1..N; falls as k grows.
    double binomialStep(std::int32_t k) const;
    /// binomialStep summed over k = first..last, 1 <= first <= last <= N.
    double binomialStepSum(std::int32_t first, std::int32_t last) const;
    /// The last k in 0..N with binomialStep(k) >= t (0 when there is none from 1 on).
    std::int32_t lastStepAtLeast(double t) const;
};

/// The law of K over 0..maxReleases at `games` normal games, as above (for charts and tests).
std::vector<double> releaseCountLaw(Level level, MachineStart start, std::int32_t games,
                                    std::int32_t maxReleases);

} // namespace zenoku::analysis
