#pragma once

#include "analysis/CountHistogram.h"
#include "analysis/DayStream.h"
#include "analysis/ReleaseCountLaw.h"
#include "analysis/SparseCountHistogram.h"
#include "machine/LotteryTables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zenoku::analysis {

/// Medals a player gets for 100 yen when cashing in, as an exact fraction: R =
/// `numerator` / `denominator`, in lowest terms (5.6 is 28/5; 5 is 等価 at 20 yen a medal).
struct ExchangeRate {
    std::int64_t numerator = 5;
    std::int64_t denominator = 1;
    double value() const {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    friend bool operator==(const ExchangeRate&, const ExchangeRate&) = default;
};

/// Reads a rate written as a positive decimal ("5", "5.6", "5.60"; at most 6 decimals and
/// below 10^6). Anything else, 0 included, is not a rate.
std::optional<ExchangeRate> parseExchangeRate(std::string_view text);

/// The rate as a user writes it: "5.6", "5", "5.125" (the shortest decimal that is exact).
std::string exchangeRateText(ExchangeRate rate);

/// Yen a medal costs to borrow, and the lot medals are bought in.
inline constexpr std::int64_t kYenPerLentMedal = 20;
inline constexpr std::int64_t kMedalLot = 50;

/// Medals a player buys over a day whose lowest `Medals` was `lowest`: whole lots of 50,
/// just enough that the balance never goes below 0.
std::int64_t medalsBought(std::int64_t lowest);
/// The cash result of a day in whole yen: the medals bought and won cashed in at `rate`,
/// less the yen the bought medals cost (20 each); halves rounded away from zero.
std::int64_t yenOfDay(std::int64_t finalMedals, std::int64_t lowest, ExchangeRate rate);

/// Checkpoints of a day: `Medals` after normal game ⌈i·P/100⌉, i = 1..100.
inline constexpr std::size_t kCheckpointCount = 100;
/// The normal game of checkpoint i (0-based) of a day of `plays` games.
std::int32_t checkpointGame(std::size_t i, std::int32_t plays);

/// The most days one request plays: their streams stay apart within the source's period.
inline constexpr std::uint64_t kMaxDays = 10'000'000;
static_assert(kDayStride <= ~std::uint64_t{0} / (kMaxDays - 1), "days must not wrap around");

/// The name of a day's start in the command line, the report and the part files: "fresh"
/// or "kept" (MachineStart::Running: the stock a machine has played into is kept).
std::string_view daysStartName(MachineStart start);
/// The start named `name`, as daysStartName writes it; nothing for any other text.
std::optional<MachineStart> parseDaysStart(std::string_view name);

/// Many independent days at one setting, each on its own stream of the seed (see
/// `startDay`), optionally only one shard of them.
struct DaysRequest {
    std::uint32_t seed = 0;
    /// The level, or none for a hidden one: each day draws its own.
    std::optional<Level> level = Level::atIndex(5);
    std::int32_t plays = 1;   ///< P, normal games a day, 1 or more
    std::uint64_t days = 1;   ///< D, 1..kMaxDays
    ExchangeRate exchange{};  ///< medals per 100 yen when cashing in
    std::uint32_t shard = 1;  ///< K: this request plays the days d with d mod N = K − 1
    std::uint32_t shards = 1; ///< N, 1 or more
    unsigned threads = 0;     ///< worker threads, 0 for one per core
    /// Fresh: each day on a new machine. Running (据え置き, "kept"): each day's machine has
    /// played long before on the day's own stream (see playLongBefore).
    MachineStart start = MachineStart::Fresh;

    /// Days the request covers: those of its shard.
    std::uint64_t daysRequested() const;
};

/// What is wrong with a request, or nothing when it can be played (the convention of every
/// check of an input value, as checkHallEvidence).
std::optional<std::string> checkDaysRequest(const DaysRequest& request);

/// What one day leaves: the figures a per-day line shows.
struct DayFigures {
    std::uint64_t day = 0;           ///< d, 0-based
    Level level = Level::atIndex(0); ///< the level played
    std::int32_t finalMedals = 0;
    std::int32_t big = 0; ///< release entries of a BIG
    std::int32_t reg = 0; ///< release entries of a REG
    std::int32_t finalBigStock = 0;
    std::int32_t finalRegStock = 0;
    std::int32_t lowest = 0;  ///< lowest `Medals` after any game of the day
    std::int32_t highest = 0; ///< highest `Medals` after any game of the day
    std::int64_t yen = 0;     ///< cash result, see yenOfDay
    friend bool operator==(const DayFigures&, const DayFigures&) = default;
};

/// Exact counts over the days of one level: every figure of the report follows from them,
/// and two aggregates of disjoint days add up to the aggregate of all of them.
struct DaysAggregate {
    std::uint64_t days = 0;
    CountHistogram finalMedals;
    SparseCountHistogram yen;
    CountHistogram big;
    CountHistogram reg;
    /// `Medals` at each checkpoint.
    std::array<CountHistogram, kCheckpointCount> fan;

    void add(const DayFigures& day, const std::array<std::int32_t, kCheckpointCount>& medals);
    void merge(const DaysAggregate& other);
    friend bool operator==(const DaysAggregate&, const DaysAggregate&) = default;
};

/// The days played for a request.
struct DaysResult {
    DaysRequest request;
    /// Per level played (index level − 1); only the requested level's entry for a fixed one.
    std::array<DaysAggregate, kLevelCount> levels;
    /// The progress callback asked to stop: only some of the days were played.
    bool cancelled = false;

    /// All days, whatever their level.
    DaysAggregate total() const;
    /// Days the request covers: those of its shard.
    std::uint64_t daysRequested() const { return request.daysRequested(); }
};

/// Told `daysDone` of the request's days are played (growing, from one thread at a time);
/// returns false to stop soon.
using DaysProgress = std::function<bool(std::uint64_t daysDone)>;
/// Receives the days' figures in day order, a block at a time (from one thread at a time).
using DaysSink = std::function<void(std::span<const DayFigures>)>;

/// Plays the request's days on its threads. The result, and every block the sink gets,
/// are the same for every thread count. The request must pass checkDaysRequest.
DaysResult playDays(const DaysRequest& request, const DaysProgress& progress = {},
                    const DaysSink& perDay = {});

} // namespace zenoku::analysis
