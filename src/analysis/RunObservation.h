#pragma once

#include "analysis/HallEvidence.h"
#include "analysis/HistoryEvidence.h"
#include "history/PlayHistory.h"
#include "results/RunStatistics.h"

#include <vector>

namespace zenoku::analysis {

/// What one played (or opened) run shows of the machine, gathered once for every analysis of
/// it: its statistics and bonuses as the results count them, what a hall would see, the
/// evidence on its level, and a few long-run figures the results do not count.
struct RunObservation {
    RunStatistics statistics;
    std::vector<BonusRecord> bonuses;
    HallEvidence hall;        ///< its normal games, released bonuses and their gaps
    HistoryEvidence evidence; ///< flags, roles and countdowns (its past taken as unknown)
    double stockMean = 0;     ///< BigStock + RegStock after a normal game, over normal games
    /// Share of the normal games after the first that followed a replay and so took no bet.
    double noBetRate = 0;
};

/// The normal games whose small role the history shows as drawn: those that released
/// nothing (a release game drops its role). A small role's rate is its count in
/// `evidence.roles` over these games, set against the role lottery's probability.
std::int64_t drawnRoleGames(const HistoryEvidence& evidence);

/// Gathers the observation of a showable history whose statistics and bonuses are already
/// counted (as the results hold them). A history holds no record of what the machine held
/// before its first game, so that game's flag and the countdown running at the start are
/// left out of the evidence, as for a ".sim" file.
RunObservation observeRun(const PlayHistory& history, const RunStatistics& statistics,
                          std::vector<BonusRecord> bonuses);

} // namespace zenoku::analysis
