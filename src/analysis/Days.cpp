#include "analysis/Days.h"

#include "analysis/DayStream.h"
#include "analysis/FastGame.h"
#include "sim/StartInputs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <vector>

namespace zenoku::analysis {

// ---- yen and exchange -------------------------------------------------------------------

std::optional<ExchangeRate> parseExchangeRate(std::string_view text) {
    constexpr std::size_t kMaxDecimals = 6;
    constexpr std::int64_t kMaxWhole = 1'000'000;
    std::int64_t whole = 0, fraction = 0, scale = 1;
    std::size_t i = 0, wholeDigits = 0, decimals = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
        whole = whole * 10 + (text[i] - '0');
        if (whole >= kMaxWhole) return std::nullopt;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++decimals) {
            if (decimals == kMaxDecimals) return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
            scale *= 10;
        }
        if (decimals == 0) return std::nullopt;
    }
    if (i != text.size() || wholeDigits == 0) return std::nullopt;
    const std::int64_t numerator = whole * scale + fraction;
    if (numerator == 0) return std::nullopt;
    const std::int64_t g = std::gcd(numerator, scale);
    return ExchangeRate{numerator / g, scale / g};
}

std::int64_t medalsBought(std::int64_t lowest) {
    return lowest >= 0 ? 0 : (-lowest + kMedalLot - 1) / kMedalLot * kMedalLot;
}

std::int64_t yenOfDay(std::int64_t finalMedals, std::int64_t lowest, ExchangeRate rate) {
    const std::int64_t bought = medalsBought(lowest);
    // Never negative: the medals bought cover the lowest balance, so at least -final.
    __extension__ typedef __int128 Wide;
    const Wide cashedIn = static_cast<Wide>(bought + finalMedals) * 100 * rate.denominator;
    // cashedIn / numerator, halves rounded up (away from zero, the value being ≥ 0).
    const Wide yen = (2 * cashedIn + rate.numerator) / (2 * rate.numerator);
    return static_cast<std::int64_t>(yen) - kYenPerLentMedal * bought;
}

std::int32_t checkpointGame(std::size_t i, std::int32_t plays) {
    const auto p = static_cast<std::int64_t>(plays);
    const auto k = static_cast<std::int64_t>(i + 1);
    return static_cast<std::int32_t>((k * p + kCheckpointCount - 1) / kCheckpointCount);
}

// ---- the request ------------------------------------------------------------------------

std::string checkDaysRequest(const DaysRequest& r) {
    if (r.days < 1 || r.days > kMaxDays)
        return "the number of days must be 1 to " + std::to_string(kMaxDays);
    if (r.plays < 1) return "the games of a day must be 1 or more";
    if (r.level != kHiddenLevel && (r.level < 1 || r.level > kLevelCount))
        return "the level must be 1 to 6 or hidden";
    if (r.shards < 1 || r.shard < 1 || r.shard > r.shards)
        return "the shard must be K/N with 1 <= K <= N";
    if (r.exchange.numerator <= 0 || r.exchange.denominator <= 0)
        return "the exchange rate must be above 0";
    return {};
}

std::uint64_t DaysResult::daysRequested() const {
    const std::uint64_t first = request.shard - 1;
    return request.days > first ? (request.days - first + request.shards - 1) / request.shards : 0;
}

// ---- aggregates -------------------------------------------------------------------------

void DaysAggregate::add(const DayFigures& day,
                        const std::array<std::int32_t, kCheckpointCount>& medals) {
    ++days;
    finalMedals.add(day.finalMedals);
    yen.add(day.yen);
    big.add(day.big);
    reg.add(day.reg);
    for (std::size_t i = 0; i < kCheckpointCount; ++i)
        fan[i].add(medals[i]);
}

void DaysAggregate::merge(const DaysAggregate& other) {
    days += other.days;
    finalMedals.merge(other.finalMedals);
    yen.merge(other.yen);
    big.merge(other.big);
    reg.merge(other.reg);
    for (std::size_t i = 0; i < kCheckpointCount; ++i)
        fan[i].merge(other.fan[i]);
}

DaysAggregate DaysResult::total() const {
    DaysAggregate all;
    for (const DaysAggregate& a : levels)
        all.merge(a);
    return all;
}

// ---- the engine -------------------------------------------------------------------------

namespace {

/// Days a thread takes at a time: small enough for a lively progress line and an early
/// stop, large enough that the lanes rarely run dry.
constexpr std::uint64_t kBlockDays = 64;
/// Days whose figures are kept for the sink before they are handed over in day order.
constexpr std::uint64_t kRoundDays = std::uint64_t{1} << 16;
/// Days a thread plays side by side. Each game's values come from a long chain of 64-bit
/// multiplications; four independent chains keep the multiplier busy while each waits.
constexpr int kLanes = 4;

using Checkpoints = std::array<std::int32_t, kCheckpointCount>;
using LevelAggregates = std::array<DaysAggregate, kLevelCount>;

/// What every block of a request shares.
struct Plan {
    const DaysRequest& request;
    std::array<std::int32_t, kCheckpointCount> checkpointGames;
};

/// One day in progress on one lane of a thread.
struct Lane {
    TSlot slot{0};
    DayFigures figures;
    Checkpoints medals{};
    std::size_t nextCheckpoint = 0;
    std::int32_t nextCheckpointGame = 0;
    int table = 0;
    bool active = false;
};

void startLane(Lane& lane, const Plan& plan, std::uint64_t day) {
    const DaysRequest& r = plan.request;
    const std::int32_t level = startDay(lane.slot, r.seed, day, r.level);
    lane.figures = DayFigures{};
    lane.figures.day = day;
    lane.figures.level = level;
    lane.figures.lowest = INT32_MAX;
    lane.figures.highest = INT32_MIN;
    lane.nextCheckpoint = 0;
    lane.nextCheckpointGame = plan.checkpointGames[0];
    lane.table = level - 1;
    lane.active = true;
}

/// The figures of a finished day; a day ends on the normal game that reaches P, so a bonus
/// released there is counted but not played.
void finishLane(Lane& lane, const Plan& plan, LevelAggregates& sums, DayFigures* out) {
    DayFigures& f = lane.figures;
    f.finalMedals = lane.slot.Medals;
    f.finalBigStock = lane.slot.BigStock;
    f.finalRegStock = lane.slot.RegStock;
    f.yen = yenOfDay(f.finalMedals, f.lowest, plan.request.exchange);
    sums[static_cast<std::size_t>(lane.table)].add(f, lane.medals);
    if (out != nullptr) *out = f;
    lane.active = false;
}

/// One game of a lane. Returns true when the lane's day has ended.
inline bool playLaneGame(Lane& lane, const Plan& plan) {
    TSlot& s = lane.slot;
    if (!tryPlainNormalGame(s, lane.table)) {
        s.Play();
        // A release entry: a normal game that released a stocked bonus.
        if (s.BigGames == 0) {
            lane.figures.big += s.Outcome == OutcomeCode::BigRelease ? 1 : 0;
            lane.figures.reg += s.Outcome == OutcomeCode::RegRelease ? 1 : 0;
        }
    }
    lane.figures.lowest = std::min(lane.figures.lowest, s.Medals);
    lane.figures.highest = std::max(lane.figures.highest, s.Medals);
    if (s.TotalPlays != lane.nextCheckpointGame) return false;
    // The checkpoint's value is taken right after its normal game, before any bonus games.
    // Days under 100 games have several checkpoints on one game.
    while (lane.nextCheckpoint < kCheckpointCount &&
           plan.checkpointGames[lane.nextCheckpoint] == s.TotalPlays)
        lane.medals[lane.nextCheckpoint++] = s.Medals;
    if (lane.nextCheckpoint == kCheckpointCount) return true;
    lane.nextCheckpointGame = plan.checkpointGames[lane.nextCheckpoint];
    return false;
}

/// Plays the shard's days with indices [begin, end) on kLanes lanes: a lane whose day ends
/// starts the next unplayed day of the block. `out`, when given, receives the figures of
/// index j at out[j - outBase].
void playBlock(const Plan& plan, std::uint64_t begin, std::uint64_t end, LevelAggregates& sums,
               DayFigures* out, std::uint64_t outBase) {
    const DaysRequest& r = plan.request;
    const auto dayOf = [&](std::uint64_t index) { return r.shard - 1 + index * r.shards; };
    std::array<Lane, kLanes> lanes;
    std::array<std::uint64_t, kLanes> indexOf{};
    std::uint64_t next = begin;
    for (int k = 0; k < kLanes && next < end; ++k, ++next) {
        indexOf[k] = next;
        startLane(lanes[k], plan, dayOf(next));
    }
    for (int running = static_cast<int>(std::min<std::uint64_t>(kLanes, end - begin));
         running > 0;) {
        for (int k = 0; k < kLanes; ++k) {
            Lane& lane = lanes[k];
            if (!lane.active || !playLaneGame(lane, plan)) continue;
            finishLane(lane, plan, sums, out != nullptr ? out + (indexOf[k] - outBase) : nullptr);
            if (next < end) {
                indexOf[k] = next;
                startLane(lane, plan, dayOf(next++));
            } else {
                --running;
            }
        }
    }
}

} // namespace

DaysResult playDays(const DaysRequest& request, const DaysProgress& progress,
                    const DaysSink& perDay) {
    DaysResult result;
    result.request = request;
    Plan plan{request, {}};
    for (std::size_t i = 0; i < kCheckpointCount; ++i)
        plan.checkpointGames[i] = checkpointGame(i, request.plays);

    const std::uint64_t total = result.daysRequested();
    // More threads than cores would only wait for one another (and make the pool warn).
    const int cores = tbb::info::default_concurrency();
    const int threads =
        request.threads == 0 ? cores : std::min(cores, static_cast<int>(request.threads));
    tbb::task_arena arena(threads);
    tbb::enumerable_thread_specific<LevelAggregates> sums;
    std::vector<DayFigures> figures(perDay ? std::min(total, kRoundDays) : 0);

    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex progressMutex;

    for (std::uint64_t round = 0; round < total && !stop.load(); round += kRoundDays) {
        const std::uint64_t roundEnd = std::min(total, round + kRoundDays);
        const std::uint64_t blocks = (roundEnd - round + kBlockDays - 1) / kBlockDays;
        arena.execute([&] {
            tbb::parallel_for(
                tbb::blocked_range<std::uint64_t>(0, blocks, 1),
                [&](const tbb::blocked_range<std::uint64_t>& range) {
                    for (std::uint64_t b = range.begin(); b != range.end(); ++b) {
                        if (stop.load(std::memory_order_relaxed)) return;
                        const std::uint64_t begin = round + b * kBlockDays;
                        const std::uint64_t end = std::min(roundEnd, begin + kBlockDays);
                        playBlock(plan, begin, end, sums.local(), perDay ? figures.data() : nullptr,
                                  round);
                        done.fetch_add(end - begin);
                        if (progress) {
                            const std::lock_guard lock(progressMutex);
                            if (!progress(done.load())) stop.store(true);
                        }
                    }
                },
                tbb::simple_partitioner());
        });
        // A stopped round may have gaps: its days are then not handed on.
        if (perDay && done.load() == roundEnd)
            perDay(std::span<const DayFigures>(figures.data(), roundEnd - round));
    }

    sums.combine_each([&](const LevelAggregates& s) {
        for (std::size_t l = 0; l < kLevelCount; ++l)
            result.levels[l].merge(s[l]);
    });
    result.cancelled = done.load() < total;
    return result;
}

} // namespace zenoku::analysis
