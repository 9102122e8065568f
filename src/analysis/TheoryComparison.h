#pragma once

#include "analysis/MachineTheory.h"
#include "analysis/RunObservation.h"
#include "history/PlayHistory.h"
#include "results/RunStatistics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zenoku::analysis {

/// One figure of a run set against the theory.
struct FigureComparison {
    std::string label;        ///< as a player reads it ("BIG回数", "ベル", …)
    double observed = 0;      ///< the run's value
    double expected = 0;      ///< the theory's value for the run's size
    double standardError = 0; ///< of the observed value, 0 when it cannot be told
    bool isCount = false;     ///< a count of the run (shown whole) rather than a rate
    /// (observed - expected) / standardError; 0 without a standard error.
    double z() const { return standardError > 0 ? (observed - expected) / standardError : 0.0; }
};

/// A played run against the theory of its level: the BIG and REG counts, the rate of each
/// small role as drawn (on the normal games that released nothing, against the role
/// lottery's probability) and the share of each release trigger, each with the binomial
/// standard error of its count (rows without releases have no trigger shares). Each row's z
/// is the one the theory table's run column gives the row of the same label.
std::vector<FigureComparison> compareRun(const RunObservation& run, const MachineTheory& theory);

/// The comparison block printed after a run's summary: a title line naming the level, a
/// header line, then one tab-separated line per figure (label, observed, expected, z), no
/// final line feed.
std::string comparisonText(const std::vector<FigureComparison>& rows, Level level);

/// The comparison block of the run `history` holds, `statistics` counted from it, played at
/// `level` 1..6.
std::string theoryBlock(const PlayHistory& history, const RunStatistics& statistics, Level level);

/// A long run of the machine measured without a history, in equal batches of normal games,
/// each figure with its batch-means standard error: 機械割, BIGs and REGs per normal game,
/// the trigger shares, the recorded role rates, the share of games without a bet, the mean
/// stock, the mean `SinceBonus` of a release, and the net medals and games of a BIG (over its
/// BIGs, which are independent).
struct MachineSample {
    std::int64_t normalGames = 0;
    std::int64_t bigs = 0;
    std::vector<FigureComparison> figures;
};

/// Plays `normalGames` normal games at `level` from a fresh machine seeded with `seed`
/// (no `Reset` in between), in `batches` batches, and sets them against `theory`.
MachineSample sampleMachine(const MachineTheory& theory, std::uint32_t seed,
                            std::int64_t normalGames, int batches);

} // namespace zenoku::analysis
