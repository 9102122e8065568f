#pragma once

#include "analysis/ReleaseCountLaw.h"
#include "analysis/SettingEstimate.h"

#include <array>
#include <cstdint>
#include <functional>

namespace zenoku::analysis {

/// A calibration check: days whose level is drawn from the prior, each played from its own day
/// stream and then estimated, as a player would estimate it.
struct CalibrationRequest {
    std::int32_t plays = 8000; ///< normal games of each day (1 or more)
    std::uint64_t days = 1000; ///< days played (1 or more)
    SettingPrior prior;        ///< the levels are drawn from it, and the estimate assumes it
    EstimateMode mode = EstimateMode::Hall;
    std::uint32_t seed = 1; ///< the days are days 0, 1, ... of this seed
    /// Fresh: each day on a new machine. Running: each day's machine first plays the warm-up
    /// runs of the release-count tables on the day's stream, then the day starts as a run does.
    MachineStart start = MachineStart::Fresh;
};

inline constexpr std::size_t kReliabilityBins = 10;

/// Days whose most probable level had a posterior in [bin/10, (bin+1)/10).
struct ReliabilityBin {
    std::int64_t days = 0;
    double meanConfidence = 0; ///< mean posterior of the most probable level
    double accuracy = 0;       ///< share of these days on which it was the true level
};

/// How good the estimates of a check were.
struct CalibrationScores {
    double logLoss = 0;        ///< mean of -ln P(true level)
    double brier = 0;          ///< mean of the sum over levels of (P - [true])², 0..2
    double topAccuracy = 0;    ///< share of days whose most probable level was the true one
    double level5Accuracy = 0; ///< share of days on which "P(level >= 5) > 1/2" was right
    /// Expected calibration error of the most probable level over the ten bins: the days'
    /// share of each bin times |accuracy - mean confidence|, summed.
    double ece = 0;
    std::array<ReliabilityBin, kReliabilityBins> bins{};
};

struct CalibrationReport {
    CalibrationRequest request;
    std::uint64_t daysDone = 0; ///< every day unless the check was stopped
    bool stopped = false;
    CalibrationScores model;    ///< the estimate of the request's mode
    CalibrationScores baseline; ///< the count-only binomial estimate on the same days
};

/// Called now and then with the days done so far, possibly from several threads at once;
/// returning false stops the check (the report then covers the days done).
using CalibrationProgress = std::function<bool(std::uint64_t daysDone)>;

/// Runs the check on the thread pool. The days and their levels depend only on the seed and
/// the day's number, and the scores are summed in blocks fixed by the day count, in order, so
/// the report is the same for any number of threads. A stopped check reports the days it
/// finished.
CalibrationReport runCalibrationCheck(const CalibrationRequest& request,
                                      const CalibrationProgress& progress = {});

/// The level of day `day` of `seed`, drawn from `prior` (from its own stream, apart from the
/// day's games).
Level drawDayLevel(const SettingPrior& prior, std::uint32_t seed, std::uint64_t day);

/// Scores of estimates against the true levels (index level - 1 of each posterior).
class CalibrationTally {
public:
    void add(const std::array<double, kLevelCount>& posterior, Level trueLevel);
    /// Adds the days of another tally (the sums in the order of the calls).
    void merge(const CalibrationTally& other);
    CalibrationScores scores() const;
    std::uint64_t days() const { return m_days; }

private:
    std::uint64_t m_days = 0;
    double m_logLoss = 0, m_brier = 0;
    std::uint64_t m_top = 0, m_level5 = 0;
    std::array<std::int64_t, kReliabilityBins> m_binDays{};
    std::array<double, kReliabilityBins> m_binConfidence{};
    std::array<std::int64_t, kReliabilityBins> m_binRight{};
};

} // namespace zenoku::analysis
