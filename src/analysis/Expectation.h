#pragma once

#include "analysis/Days.h"
#include "analysis/HallEvidence.h"
#include "analysis/ReleaseCountLaw.h"
#include "analysis/SettingPrior.h"
#include "machine/Level.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// 期待値: what sitting down at a machine is worth, from what its data counter shows.
///
/// Behind the counter (G normal games since the last bonus ended) the machine's state is
/// hidden: the stock, the countdown left, whether a trigger is set, the replay run and whether
/// the next game takes a bet. Its law given G is exact from the machine's own tables; so are
/// every figure linear in the gain (medals, 等価 yen, games, the release curve). Figures that
/// depend on the path (P(yen > 0), yen quantiles, cash bought at a rate other than 等価) are
/// played by the machine itself from states drawn from that law, from a seed, with their
/// standard errors.
namespace zenoku::analysis {

/// Normal games per hour assumed for 時給 unless told otherwise (games of any kind).
inline constexpr double kDefaultGamesPerHour = 750.0;
/// The quit rules searched for the best one: --quit-after 0..kMaxQuitAfter.
inline constexpr std::int32_t kMaxQuitAfter = 512;
/// Beyond the G where an interval between bonuses lasts that long with a chance below this,
/// the counter's law is taken as its limit (nothing stocked, waiting for a flag).
inline constexpr double kSinceTailLimit = 1e-9;
/// Plays a level behind the zone table's and the ヤメ時 curve's yen off 等価.
inline constexpr std::uint64_t kDefaultTableTrials = 4000;
/// The quantile levels of the yen, in percent: 5, 25, 50, 75, 95.
inline constexpr std::array<int, 5> kYenQuantilePercents{5, 25, 50, 75, 95};

/// How the player plays and what it is worth in money.
struct PlayRule {
    /// X, 0 or more: after each bonus keep playing while a release comes within X normal
    /// games; quit right after the X-th normal game without one. 0 is 当たりまで・即ヤメ.
    std::int32_t quitAfter = 0;
    /// T: at most so many more games of any kind before the hall closes (none: no closing).
    /// Play stops there, inside a bonus too. Only `expect` plays it (from drawn states).
    std::optional<std::int32_t> closing;
    /// 交換率: medals per 100 yen when cashing in (5 is 等価).
    ExchangeRate exchange{};
    /// K, 0 or more: medals in hand before any are bought (0: all cash).
    std::int64_t medalsInHand = 0;
    /// H, above 0: games of any kind per hour, for 時給.
    double gamesPerHour = kDefaultGamesPerHour;
};

/// One `expect` question: the counter, the start, the level or what was seen today, the rule.
struct ExpectRequest {
    /// G, 0 or more: normal games since the last bonus ended, as the data counter shows.
    std::int32_t since = 0;
    /// Running: the machine has played for long (its state at the end of a bonus is at its
    /// long-run law); Fresh: 朝一 after a reset, nothing stocked, G counted from the reset.
    MachineStart start = MachineStart::Running;
    /// The level when known; otherwise the posterior from `prior`, `today` and G.
    std::optional<Level> level;
    SettingPrior prior;
    /// Today's counts (and perhaps the bonus list) when seen; must pass checkHallEvidence.
    std::optional<HallEvidence> today;
    PlayRule rule;
    /// Play the path-dependent figures (P(yen > 0), quantiles, cash bought off 等価, the
    /// figures with a closing time, which are played whatever this says). Without them those
    /// figures are NaN.
    bool pathFigures = true;
    /// Plays from drawn states for the path-dependent figures, 1 or more, shared out over the
    /// mixed levels by weight, and their
    /// seed: the same request gives the same figures.
    std::uint64_t trials = 20000;
    std::uint32_t seed = 1;
};

/// The figures of one level, or mixed over levels.
struct ExpectFigures {
    double evMedals = 0;   ///< expected gain in medals (exact; played with a closing time)
    double evMedalsSe = 0; ///< standard error of `evMedals`, 0 when exact
    double evYen = 0;   ///< expected yen (exact at 等価 or when no cash is bought; else played)
    double evYenSe = 0; ///< standard error of `evYen`, 0 when exact
    double yenPerHour = 0; ///< 時給: evYen per hour at the rule's games per hour
    double meanGames = 0;  ///< expected games of any kind (exact; played with a closing time)
    double meanNormalGames = 0;
    double meanBonusGames = 0;
    double pWin = 0;   ///< P(yen > 0), played
    double pWinSe = 0; ///< its standard error
    /// Yen at kYenQuantilePercents, played (NaN when the path figures were not asked for).
    std::array<double, kYenQuantilePercents.size()> yenQuantiles{};
    /// Chance that the next release comes within n more normal games, index n - 1, n = 1.. up
    /// to where it reaches 1 - kSinceTailLimit (exact).
    std::vector<double> releaseWithin;
    /// Plays the path figures rest on (copies that reached G), and the copies whose stretch
    /// released before the counter reached G.
    std::uint64_t paths = 0;
    std::uint64_t refused = 0;
};

/// One play from sitting down to quitting.
struct Path {
    std::int64_t gain = 0;   ///< medals when quitting less medals when sitting down
    std::int64_t lowest = 0; ///< the lowest running gain after a game, 0 or less
    std::int64_t normal = 0; ///< normal games played (a release game among them)
    std::int64_t bonus = 0;  ///< bonus games played
};

/// Plays the rule with `slot` from its present state: until the next bonus has ended, then on
/// while a release comes within X normal games; at most T games in all with a closing time,
/// which may cut a bonus short (it then pays the games played).
template <class Slot> Path playRule(Slot& slot, const PlayRule& rule) {
    Path p;
    const std::int64_t sat = slot.Medals;
    bool bonusSeen = false;
    std::int32_t dry = 0; // normal games without a release since the last bonus ended
    for (;;) {
        if (rule.closing && p.normal + p.bonus >= *rule.closing) break;
        const bool bonusGame = !slot.NextGameIsNormal();
        slot.Play();
        ++(bonusGame ? p.bonus : p.normal);
        p.gain = slot.Medals - sat;
        p.lowest = std::min(p.lowest, p.gain);
        if (slot.BonusEnded != 0) {
            bonusSeen = true;
            dry = 0;
            if (rule.quitAfter == 0) break;
        } else if (slot.NextGameIsNormal() && bonusSeen && ++dry >= rule.quitAfter) {
            break;
        }
    }
    return p;
}

/// Medals bought with cash, in lots of 50, on a path whose running gain fell to `lowest`
/// (0 or less) with `medalsInHand` medals in hand before any were bought.
std::int64_t medalsBought(std::int64_t lowest, std::int64_t medalsInHand);

/// Yen of a path with final gain `gain` and lowest running gain `lowest`: the medals bought at
/// 20 yen each, everything cashed in at the rule's exchange rate.
double pathYen(std::int64_t gain, std::int64_t lowest, const PlayRule& rule);

/// The answer to one ExpectRequest.
struct ExpectResult {
    ExpectRequest request;
    /// Posterior over levels 1..6 (index level - 1) when the level was not given.
    std::optional<std::array<double, kLevelCount>> posterior;
    /// Mixed by the posterior, or the given level's figures.
    ExpectFigures mixed;
    /// Every level's figures, level 1 first.
    std::array<ExpectFigures, kLevelCount> perLevel;
    /// The largest G shown exactly per level (see kSinceTailLimit); a request beyond it used
    /// the limit law at that level.
    std::array<std::int32_t, kLevelCount> sinceLimit{};
    /// What is exact and what is played, with the played figures' standard errors, in words.
    std::string method;
    /// The progress callback asked to stop: the played figures are missing.
    bool cancelled = false;
};

/// Told the share of the work done (0..1); returns false to stop soon.
using ExpectProgress = std::function<bool(double done)>;

/// What is wrong with a request (a Japanese message from texts), or nothing.
std::optional<std::string> checkExpectRequest(const ExpectRequest& request);

/// The figures of a request that passes checkExpectRequest.
ExpectResult expect(const ExpectRequest& request, const ExpectProgress& progress = {});

/// The posterior over levels from the prior, today's counts (if any) and the counter G: the
/// likelihoods of `estimate` times the chance of the counter showing G at each level.
std::array<double, kLevelCount> expectPosterior(const SettingPrior& prior,
                                                const std::optional<HallEvidence>& today,
                                                std::int32_t since, MachineStart start);

/// The largest G shown exactly at `level` and `start` (see kSinceTailLimit).
std::int32_t sinceLimit(Level level, MachineStart start);

/// From this G on, the hidden state behind the counter has its limit law at `level` (nothing
/// stocked, waiting for a flag): no cycle lasts so long. Every figure of a larger G is the
/// figure of this one.
std::int32_t sinceSettled(Level level);

// ---- 天井・ゾーン table ----------------------------------------------------------------

/// One `zones` question: levels, start and rule; every G from 0 to the level's limit.
struct ZonesRequest {
    /// The levels to tabulate, each once, in order (all six for `--level all`).
    std::vector<Level> levels;
    MachineStart start = MachineStart::Running;
    /// The rule of the `ev_*` columns (0: 当たりまで); closing is not used here.
    PlayRule rule;
    /// The best X is searched over 0..maxQuitAfter.
    std::int32_t maxQuitAfter = kMaxQuitAfter;
    /// Off 等価, the yen lost on medals bought with cash is played: so many plays a level from
    /// the end of a bonus (split along long stretches), from this seed.
    std::uint64_t trials = kDefaultTableTrials;
    std::uint32_t seed = 1;
};

/// One row of a zone table: sitting down at counter G.
struct ZoneRow {
    std::int32_t since = 0;
    double evMedals = 0; ///< with the request's rule
    /// With the request's rule and money: exact at 等価, else the exact medals at the rate and
    /// the played loss on medals bought with cash.
    double evYen = 0;
    double evYenSe = 0; ///< standard error of `evYen`, 0 when exact
    double meanGames = 0;
    std::int32_t bestQuitAfter = 0; ///< the X in 0..maxQuitAfter with the largest evMedals
    double evMedalsBest = 0;
};

/// The table of one level.
struct ZoneTable {
    Level level = Level::atIndex(0);
    MachineStart start = MachineStart::Running;
    std::int32_t quitAfter = 0;
    ExchangeRate exchange{};
    /// 狙い目: the least G from which every row has a positive evYen, none when no row does.
    std::optional<std::int32_t> targetFrom;
    /// Every G from 0 to sinceLimit(level, start), in order.
    std::vector<ZoneRow> rows;
    /// Plays behind the played part of evYen (0: every figure exact).
    std::uint64_t paths = 0;
};

struct ZonesResult {
    ZonesRequest request;
    std::vector<ZoneTable> tables;
    bool cancelled = false;
};

/// What is wrong with a request (a Japanese message), or nothing.
std::optional<std::string> checkZonesRequest(const ZonesRequest& request);
ZonesResult zones(const ZonesRequest& request, const ExpectProgress& progress = {});

// ---- ヤメ時 curve ----------------------------------------------------------------------

/// The expected gain of `--quit-after X` against X, right after a bonus (G = 0).
struct QuitCurveRequest {
    std::vector<Level> levels;
    MachineStart start = MachineStart::Running;
    /// X runs over 0..maxQuitAfter.
    std::int32_t maxQuitAfter = kMaxQuitAfter;
    /// The money side of the rule (its quitAfter and closing are not used).
    PlayRule rule;
    /// Off 等価: plays a level for the loss on medals bought with cash, and their seed.
    std::uint64_t trials = kDefaultTableTrials;
    std::uint32_t seed = 1;
};

struct QuitCurvePoint {
    std::int32_t quitAfter = 0;
    double evMedals = 0;
    double evYen = 0;
    double evYenSe = 0; ///< 0 when exact (at 等価)
    double meanGames = 0;
};

struct QuitCurve {
    Level level = Level::atIndex(0);
    /// One point per X = 0..maxQuitAfter.
    std::vector<QuitCurvePoint> points;
    /// The X with the largest evMedals.
    std::int32_t bestQuitAfter = 0;
    /// Plays behind the played part of evYen (0: exact).
    std::uint64_t paths = 0;
};

struct QuitCurveResult {
    QuitCurveRequest request;
    std::vector<QuitCurve> curves;
    bool cancelled = false;
};

/// What is wrong with a request (a Japanese message), or nothing.
std::optional<std::string> checkQuitCurveRequest(const QuitCurveRequest& request);
QuitCurveResult quitCurve(const QuitCurveRequest& request, const ExpectProgress& progress = {});

} // namespace zenoku::analysis
