#include "analysis/Days.h"

#include "analysis/BlockPool.h"
#include "analysis/DayStream.h"
#include "sim/StartInputs.h"
#include "texts/DaysTexts.h"
#include "texts/Messages.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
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

std::string exchangeRateText(ExchangeRate rate) {
    // A rate read from a decimal has a denominator of 2^a·5^b: at most 6 decimals end it.
    std::string text = std::to_string(rate.numerator / rate.denominator);
    std::int64_t rest = rate.numerator % rate.denominator;
    if (rest == 0) return text;
    text += '.';
    for (int digits = 0; rest != 0 && digits < 18; ++digits) {
        rest *= 10;
        text += static_cast<char>('0' + rest / rate.denominator);
        rest %= rate.denominator;
    }
    return text;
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

std::string_view daysStartName(MachineStart start) {
    return start == MachineStart::Running ? "kept" : "fresh";
}

std::optional<MachineStart> parseDaysStart(std::string_view name) {
    for (const MachineStart start : {MachineStart::Fresh, MachineStart::Running})
        if (name == daysStartName(start)) return start;
    return std::nullopt;
}

std::optional<std::string> checkDaysRequest(const DaysRequest& r) {
    if (r.days < 1 || r.days > kMaxDays) return texts::daysOutOfRange(kMaxDays);
    if (r.plays < 1) return std::string(texts::kPlaysBelowOne);
    if (r.shards < 1 || r.shards > kMaxDays || r.shard < 1 || r.shard > r.shards)
        return texts::shardOutOfRange(kMaxDays);
    if (r.exchange.numerator <= 0 || r.exchange.denominator <= 0)
        return std::string(texts::kExchangeRateInvalid);
    return std::nullopt;
}

std::uint64_t DaysRequest::daysRequested() const {
    const std::uint64_t first = shard - 1;
    return days > first ? (days - first + shards - 1) / shards : 0;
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
/// stop, large enough that taking them costs nothing.
constexpr std::uint64_t kBlockDays = 64;
/// Days whose figures are kept for the sink before they are handed over in day order.
constexpr std::uint64_t kRoundDays = std::uint64_t{1} << 16;

using Checkpoints = std::array<std::int32_t, kCheckpointCount>;
using LevelAggregates = std::array<DaysAggregate, kLevelCount>;

/// What every day of a request shares.
struct Plan {
    const DaysRequest& request;
    std::array<std::int32_t, kCheckpointCount> checkpointGames;
};

/// What a day keeps of its games: the lowest and highest balance and the releases.
struct DayRecorder {
    std::int32_t lowest = INT32_MAX;
    std::int32_t highest = INT32_MIN;
    std::int32_t big = 0;
    std::int32_t reg = 0;

    void plain(const PlayRecord& r) {
        lowest = std::min(lowest, r.Medals);
        highest = std::max(highest, r.Medals);
    }
    void game(const PlayRecord& r) {
        plain(r);
        // A release entry: a normal game that released a stocked bonus.
        if (r.isNormalGame()) {
            big += r.is(OutcomeCode::BigRelease) ? 1 : 0;
            reg += r.is(OutcomeCode::RegRelease) ? 1 : 0;
        }
    }
};

/// The figures of one day and its `Medals` at the checkpoints. `slot` is the thread's
/// machine, reused from day to day. False when `stop` was set before the day ended: the day
/// is then half played and must not be counted.
bool playDay(TSlot& slot, const Plan& plan, std::uint64_t day, DayFigures& f, Checkpoints& medals,
             const std::atomic<bool>& stop) {
    const DaysRequest& r = plan.request;
    const Level level = startDay(slot, r.seed, day, r.level);
    if (r.start == MachineStart::Running) playLongBefore(slot, level);
    f = DayFigures{};
    f.day = day;
    f.level = level;
    DayRecorder recorder;
    std::size_t next = 0;
    for (;;) {
        const std::int32_t checkpoint = plan.checkpointGames[next];
        slot.PlayUntil(checkpoint, recorder);
        // The checkpoint's value is taken right after its normal game, before any bonus
        // games; days under 100 games have several checkpoints on one game. The last is
        // game P, which ends the day: a bonus released there is counted but not played.
        while (next < kCheckpointCount && plan.checkpointGames[next] == checkpoint)
            medals[next++] = slot.Medals;
        if (next == kCheckpointCount) break;
        // A long day answers a stop at its checkpoints, a hundredth of the day apart, so
        // even days of millions of games stop at once.
        if (stop.load(std::memory_order_relaxed)) return false;
    }
    f.big = recorder.big;
    f.reg = recorder.reg;
    f.finalMedals = slot.Medals;
    f.finalBigStock = slot.BigStock;
    f.finalRegStock = slot.RegStock;
    f.lowest = recorder.lowest;
    f.highest = recorder.highest;
    f.yen = yenOfDay(f.finalMedals, f.lowest, r.exchange);
    return true;
}

/// Plays the shard's days with indices [begin, end), or fewer when `stop` is set. `out`, when
/// given, receives the figures of index j at out[j - outBase]. Returns the days played whole.
std::uint64_t playBlock(const Plan& plan, std::uint64_t begin, std::uint64_t end,
                        LevelAggregates& sums, DayFigures* out, std::uint64_t outBase,
                        const std::atomic<bool>& stop) {
    const DaysRequest& r = plan.request;
    TSlot slot(0);
    DayFigures f;
    Checkpoints medals{};
    for (std::uint64_t j = begin; j < end; ++j) {
        if (!playDay(slot, plan, r.shard - 1 + j * r.shards, f, medals, stop)) return j - begin;
        sums[f.level.index()].add(f, medals);
        if (out != nullptr) out[j - outBase] = f;
    }
    return end - begin;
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
    BlockPool<LevelAggregates> pool(request.threads);
    std::vector<DayFigures> figures(perDay ? std::min(total, kRoundDays) : 0);

    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex progressMutex;

    for (std::uint64_t round = 0; round < total && !stop.load(); round += kRoundDays) {
        const std::uint64_t roundEnd = std::min(total, round + kRoundDays);
        const std::uint64_t blocks = (roundEnd - round + kBlockDays - 1) / kBlockDays;
        pool.run(blocks, [&](std::uint64_t b, LevelAggregates& sums) {
            if (stop.load(std::memory_order_relaxed)) return;
            const std::uint64_t begin = round + b * kBlockDays;
            const std::uint64_t end = std::min(roundEnd, begin + kBlockDays);
            const std::uint64_t played =
                playBlock(plan, begin, end, sums, perDay ? figures.data() : nullptr, round, stop);
            done.fetch_add(played);
            if (played < end - begin) return;
            if (progress) {
                const std::lock_guard lock(progressMutex);
                if (!progress(done.load())) stop.store(true);
            }
        });
        // A stopped round may have gaps: its days are then not handed on.
        if (perDay && done.load() == roundEnd)
            perDay(std::span<const DayFigures>(figures.data(), roundEnd - round));
    }

    // Each thread's counts are moved, not copied, into the first; the order of adding does
    // not change a count.
    bool first = true;
    pool.forEachState([&](LevelAggregates& s) {
        for (std::size_t l = 0; l < kLevelCount; ++l) {
            if (first)
                result.levels[l] = std::move(s[l]);
            else
                result.levels[l].merge(s[l]);
        }
        first = false;
    });
    result.cancelled = done.load() < total;
    return result;
}

} // namespace zenoku::analysis
