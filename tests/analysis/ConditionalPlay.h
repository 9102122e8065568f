#pragma once

#include "machine/Slot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zenoku::test {

/// A reference for what sitting down at the machine is worth, found by nothing but playing
/// the real machine (`TSlot::Play`) game by game: no law of the hidden state, no chain, no
/// fast loop, only src/machine. Exact figures are checked against it.
///
/// A *moment* is a normal-game boundary (no bonus in progress, or one that has just ended)
/// at which the data counter shows G: `SinceBonus`, read as 0 once a bonus has ended. At each
/// moment whose G is asked for, a player sits down and follows "quit-after X": play until the
/// next bonus has ended; after each bonus keep playing while a release comes within X normal
/// games; quit right after the X-th normal game without one (X = 0: right after the bonus).
/// With a closing time T the player stops after at most T more games of any kind, inside a
/// bonus too. The gain of a sample is `Medals` on quitting minus `Medals` on sitting down.
/// The machine plays on whether anyone sits down or not, so every sample is read off one
/// path of the machine: samples at one G may overlap in time (at G = 0 and X > 0, a player
/// who sits down at the end of a bonus is still playing at the end of the next one).

/// Sizes that serve a check at G up to 1000 (measured on this 2-core machine, shared):
/// - Running, 64 machines × 200 000 games after a warm-up of 200 000: about 1.5 s a level;
///   at level 6 with X = 64 about 57 000 samples at G = 0 (SE 3 medals), 18 000 at G = 200
///   (SE 5) and 1 800 at G = 1000 (SE 14); level 1 about the same. The stock has forgotten
///   the new machine well within 50 000 games (mean stock 3 to 6, as after 4 000 000).
/// - Fresh, 64 machines × 2 000 starts: about 5 s a level (each start plays to its first
///   release), 128 000 samples at G = 0 (SE 2) and 24 000 at G = 1000 (SE 4); a quarter of
///   the starts serves a quarter of the time with twice the errors.

/// Where the moments are taken.
enum class ConditionalStart {
    /// A machine that has played for long: after `warmUpGames` normal games, every moment
    /// of its next `length` normal games; it is never reset.
    Running,
    /// 朝一: a new machine with nothing stocked, the counter counted from the reset; only the
    /// moments before its first release. Each machine makes `length` such starts in a row on
    /// its own stream, every one on a new machine.
    Fresh,
};

struct ConditionalRequest {
    std::int32_t level = 1; ///< 1..6
    ConditionalStart start = ConditionalStart::Running;
    std::vector<std::int32_t> since;     ///< the G asked for, each 0 or more, in any order
    std::int32_t quitAfter = 0;          ///< X, 0 or more
    std::optional<std::int64_t> closing; ///< T, 0 or more: games of any kind after sitting down
    /// Independent machines, each on its own stream of the seed (2 or more for a standard
    /// error). They are the batches of the standard error, and played in parallel.
    std::uint32_t machines = 64;
    /// Running: normal games each machine takes moments from. Fresh: starts each machine makes.
    std::int64_t length = 100'000;
    /// Running only: normal games each machine plays first, to forget its new-machine state.
    std::int64_t warmUpGames = 200'000;
    std::uint32_t seed = 1;
    /// The n of the release curve: the share of samples whose next release (the first after
    /// sitting down) comes within n normal games.
    std::vector<std::int32_t> releaseWithin{1, 10, 100, 500};
};

/// The figures at one G, over every sample taken there.
struct ConditionalFigures {
    std::int32_t since = 0;
    std::uint64_t samples = 0;
    double meanGain = 0; ///< medals
    /// Standard error of `meanGain` by batch means: each machine is one batch, independent of
    /// the others, however much its own samples overlap; the mean is the ratio of the summed
    /// gains to the summed samples, and this is that ratio's standard error over the
    /// machines. 0 with fewer than two machines that took samples.
    double se = 0;
    double meanGames = 0;       ///< games of any kind from sitting down to quitting
    double meanNormalGames = 0; ///< of which normal games (release games included)
    double meanBonusGames = 0;  ///< of which bonus games
    /// Per n of the request: the share of samples whose next release came within n normal
    /// games of sitting down and before quitting (with a closing time, a release after it
    /// does not count).
    std::vector<double> releaseWithin;
};

/// One sample as it was played, for checking the bookkeeping.
struct ConditionalSample {
    std::uint32_t machine = 0;
    std::int32_t since = 0;
    std::int64_t sitDownGame = 0; ///< games of any kind the machine had played when sat down at
    std::int64_t gain = 0;
    std::int64_t games = 0;
    std::int64_t normalGames = 0;
    /// Normal games from sitting down to the next release, that game included; 0 when none
    /// came before quitting.
    std::int64_t releaseAfter = 0;
};
/// Receives the samples of one machine in the order they ended (machines in any order, from
/// one thread at a time).
using ConditionalSampleSink = std::function<void(const ConditionalSample&)>;

/// Plays the request and returns the figures of each G asked for, in ascending G. The same
/// request gives the same figures whatever the number of threads.
std::vector<ConditionalFigures> playConditional(const ConditionalRequest& request,
                                                const ConditionalSampleSink& sink = {});

/// Values of the random source between two machines of a seed.
inline constexpr std::uint64_t kConditionalMachineStride = std::uint64_t{1} << 40;

/// The machine the request's machine `machine` starts with: seeded with the request's seed,
/// skipped by machine·kConditionalMachineStride values, set to the level.
TSlot conditionalMachine(const ConditionalRequest& request, std::uint32_t machine);

} // namespace zenoku::test
