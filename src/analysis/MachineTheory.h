#pragma once

#include "analysis/ReleaseProcess.h"
#include "machine/Outcome.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zenoku::analysis {

/// A BIG's own games (the release game not included), exact from the BIG role table and the
/// taken/dodged rule of the JAC-INs.
struct BigTheory {
    double netMedals = 0;         ///< expected medals paid minus bet in its games
    double netMedalsVariance = 0; ///< variance of that net
    double games = 0;             ///< expected games: small-role games plus JAC games
    /// Law of the JAC phases it plays, 0..3 (no JAC-IN in 30 games is possible, if rare).
    std::array<double, kBigJacPhases + 1> jacPhases{};
    /// Law of its games, index = games (at most 30 + 24).
    std::vector<double> length;
    /// Law of its net medals: netLaw[i] is the chance of a net of i + netOffset.
    std::vector<double> netLaw;
    int netOffset = 0;
};

/// The 10 %, 50 % and 90 % quantiles of a law on the normal games: the least g whose
/// cumulative chance reaches the level.
inline constexpr std::array<double, 3> kQuantileLevels{0.1, 0.5, 0.9};

/// The machine's exact figures at one setting level. Per-game rates assume ideal draws
/// (see ReleaseProcess.h); the long-run figures are those of the machine's stationary
/// chain between normal games, which a run's summary converges to as its play count grows
/// without a `Reset`.
struct MachineTheory {
    Level level = Level::atIndex(0);

    // ---- one normal game, exact ----
    ExactRate bigFlag, regFlag, bonusFlag;
    /// Chance of each small role drawn, by outcome code 0..7 (0 the ordinary miss).
    std::array<ExactRate, kRoleCount + 1> roleDraw{};

    // ---- a bonus ----
    BigTheory big;
    double regNetMedals = kRegNetMedals;
    double regGames = kRegGames;
    /// "Medals won" as the bonus list shows it: the bonus's net plus the release game's 15.
    double bigMedalsWon() const { return big.netMedals + kReleasePay; }
    double regMedalsWon() const { return regNetMedals + kReleasePay; }

    // ---- the running machine, long run (per normal game) ----
    /// 機械割 in percent, by the summary's formula 100 + 100 × E[medals per normal game] / 3.
    double payoutRate = 0;
    double medalsPerGame = 0; ///< expected medals (all games) per normal game
    double bigPerGame = 0;    ///< released BIGs per normal game
    double regPerGame = 0;    ///< released REGs per normal game
    /// Share of each release trigger among releases (index triggerIndex(code)).
    std::array<double, kTriggerCount> triggerShare{};
    /// Small roles recorded per normal game, bell .. pure miss (index roleIndex(code)), as a
    /// run counts them: the role drawn in a release game is dropped and not counted.
    std::array<double, kRoleCount> roleRate{};
    double noBetRate = 0; ///< share of normal games that take no bet (after a replay)
    /// `SinceBonus` of a release entry: its mean and the quantiles at kQuantileLevels.
    double sinceBonusMean = 0;
    std::array<int, kQuantileLevels.size()> sinceBonusQuantile{};
    /// Stocked bonuses (`BigStock` + `RegStock` after a normal game), averaged over normal
    /// games.
    double stockMean = 0;
    /// Load of the stock queue: expected flags per release cycle after a bonus; below 1 the
    /// queue is stable.
    double load = 0;

    // ---- how the long run was solved ----
    /// The chain embedded at release epochs (stock left after the release) is truncated at
    /// this stock; the states above it are dropped.
    int stockLimit = 0;
    /// A proven upper bound on the stationary mass of the dropped states. It also bounds the
    /// share of release cycles in which a kind could reach the cap of 255 (a cycle that does
    /// ends with more than `stockLimit` bonuses left).
    double droppedMass = 0;
    /// The stationary law of the stock left after a release (index = stock, 0..stockLimit),
    /// normalised over the kept states.
    std::vector<double> stockAfterRelease;
    /// Largest violation of a balance equation of the embedded chain by the solution.
    double balanceResidual = 0;
};

/// The figures of `level`. Pure: built from the machine's constexpr tables every time (a few
/// milliseconds).
MachineTheory machineTheory(Level level);

/// The BIG of the machine (the same at every level).
BigTheory bigTheory();

} // namespace zenoku::analysis
