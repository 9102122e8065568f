#pragma once

#include "machine/Level.h"
#include "machine/LotteryTables.h"
#include "machine/Outcome.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// Exact laws of the machine's release process, computed from the lottery tables the machine
/// plays with. "Exact" assumes ideal draws: every value of the random source uniform on
/// 0..2^31-1 and independent of every other; a countdown range base + (r' mod size) then has
/// the slightly uneven weights that 2^31 values give each remainder.
namespace zenoku::analysis {

/// An exact probability: numerator / denominator.
struct ExactRate {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    double value() const {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    /// One in so many games; infinity for a zero rate.
    double oneIn() const;
};

/// Flag probabilities of one normal game at `level` 1..6, over 65536.
ExactRate bigFlag(Level level);
ExactRate regFlag(Level level);
ExactRate bonusFlag(Level level); ///< either flag
double bigFlagRate(Level level);
double regFlagRate(Level level);

/// Probability of each small role of a normal game at `level`, over 2^25, by outcome code
/// 0..7 (0 the ordinary miss, beyond the table).
std::array<ExactRate, kRoleCount + 1> roleRates(Level level);

/// The law of a countdown drawn from a release table: law[c] for c = 0..max (law[0] = 0).
/// The class takes the draw value v = r mod `modulus` (a class reached only beyond
/// `modulus` is never drawn); a range class adds r' mod size with 2^31 uniform values r'.
std::vector<double> countdownLaw(std::span<const std::int32_t> weights,
                                 std::span<const CountdownClass> classes, std::int32_t modulus);

/// Where a release cycle starts: after a bonus that ended with stock left (the countdown
/// from `PostBonusReleaseTable`), or with a flag entering an empty stock (`FirstReleaseTable`).
enum class ServiceKind { AfterBonus, FirstStock };

/// Law of the number of normal games g >= 1 of one release cycle.
///
/// AfterBonus: counted from the first normal game after a bonus that ended with stock left, up
/// to and including the release game; g is the `SinceBonus` of the release record.
/// FirstStock: counted from the normal game whose flag entered an empty stock (game 1) up to
/// and including the release game.
///
/// The RT triggers cut the countdown short (a rare replay or pure miss: release on the next
/// game; the one-in-four test on the third and every further replay in a row: a new countdown
/// of 1..64). The replay run starts at 0 in game 1 of both kinds, exactly: the count is never
/// raised while nothing is stocked, and the first normal game after a bonus always takes a
/// bet, which clears it. So neither kind depends on the games before the cycle (only a run
/// that starts with stock after `Reset` or `ClearStock` can differ).
struct ServiceTimeLaw {
    /// pmf[g] for g = 0..size-1; pmf[0] = 0.
    std::vector<double> pmf;
    /// Mass beyond the vector; 0 here, the support is finite (at most 1850 + 64 games).
    double tail = 0;
    /// The cycle's law split by the trigger recorded on its release game (index
    /// triggerIndex(code)); each vector has the size of `pmf` and they sum to it.
    std::array<std::vector<double>, kTriggerCount> pmfByTrigger;
    /// Share of each trigger among the cycle's releases (index triggerIndex(code)).
    std::array<double, kTriggerCount> triggerShare{};
    double mean = 0;
    double secondMoment = 0; ///< E[g^2]
    /// Law of the small role drawn in the release game, by outcome code 0..7 (the machine
    /// drops it; a countdown release is never a trigger role or a successful replay test).
    std::array<double, kRoleCount + 1> releaseRole{};
};

/// The chances the release triggers act with, per normal game.
struct TriggerOdds {
    double replay = 0;
    double rareReplay = 0;
    double pureMiss = 0;
    /// Chance that the test on the third or a further replay in a row succeeds.
    double quarter = 0.25;
    /// Law of the countdown a successful test sets, index = countdown.
    std::vector<double> replayRunCountdown;
    /// Law of every small role by outcome code 0..7 (for `releaseRole`); must agree with the
    /// three chances above.
    std::array<double, kRoleCount + 1> roles{};
};

/// The release-cycle law for any countdown law and trigger odds: the trigger-eligible games
/// of the cycle are games 1..c + `extraGames` for a countdown c (0 after a bonus, 1 when the
/// cycle starts with a flag entering an empty stock, whose game lowers no countdown).
ServiceTimeLaw computeServiceTimeLaw(const std::vector<double>& countdown, int extraGames,
                                     const TriggerOdds& odds);

/// The trigger odds of the machine at `level`.
TriggerOdds machineTriggerOdds(Level level);

/// The machine's release-cycle law at `level` 1..6; computed once, thread-safe.
const ServiceTimeLaw& serviceTimeLaw(Level level, ServiceKind kind);

} // namespace zenoku::analysis
