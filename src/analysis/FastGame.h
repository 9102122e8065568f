#pragma once

#include "machine/LotteryTables.h"
#include "machine/Outcome.h"

#include <array>
#include <cstdint>

namespace zenoku::analysis {

/// The small-role draw of one level as thresholds: outcome i + 1 for a draw value in
/// [cumulative[i - 1], cumulative[i]), outcome 0 at or beyond the last.
struct FastRoleTable {
    std::array<std::int32_t, 7> cumulative;
    std::int32_t bonusTotal; ///< BIG + REG weights: a bonus value below it draws a flag
};

inline constexpr std::array<FastRoleTable, kLevelCount> kFastTables = [] {
    std::array<FastRoleTable, kLevelCount> t{};
    for (int level = 0; level < kLevelCount; ++level) {
        std::int32_t s = 0;
        for (std::size_t i = 0; i < 7; ++i)
            t[level].cumulative[i] = s += RoleDrawTable[level][i];
        t[level].bonusTotal = tableTotal(BonusDrawTable[level]);
    }
    return t;
}();

/// Outcome code of a small-role index 0..7 (7: beyond the table, an ordinary miss).
inline constexpr std::array<std::int32_t, 8> kRoleOfIndex{
    OutcomeCode::Bell,   OutcomeCode::Orange,     OutcomeCode::Cherry2,  OutcomeCode::Cherry4,
    OutcomeCode::Replay, OutcomeCode::RareReplay, OutcomeCode::PureMiss, OutcomeCode::Miss};

/// The small role of draw value `v` (0 ≤ v < 2^25) at level index `table`, by the weights.
constexpr std::int32_t plainRoleOf(int table, std::int32_t v) {
    std::size_t index = 0;
    for (std::int32_t c : kFastTables[static_cast<std::size_t>(table)].cumulative)
        index += v >= c ? 1 : 0;
    return kRoleOfIndex[index];
}

/// The small-role draw as a look-up: the top 12 bits of the draw value pick a bucket of
/// 8192 values, and all but the few buckets that hold a boundary between two roles give
/// the role at once (kMixedBucket: look closer).
inline constexpr int kBucketShift = 13;
inline constexpr std::size_t kBucketCount = std::size_t{1} << (25 - kBucketShift);
inline constexpr std::int8_t kMixedBucket = -1;
static_assert(kRoleModulus == std::int32_t{1} << 25);
inline constexpr std::array<std::array<std::int8_t, kBucketCount>, kLevelCount> kRoleBuckets = [] {
    // One walk along the sorted thresholds per level: a full search per bucket costs more
    // steps than some compilers allow a constant expression.
    std::array<std::array<std::int8_t, kBucketCount>, kLevelCount> b{};
    for (std::size_t table = 0; table < static_cast<std::size_t>(kLevelCount); ++table) {
        const auto& cumulative = kFastTables[table].cumulative;
        std::size_t index = 0;
        for (std::size_t k = 0; k < kBucketCount; ++k) {
            const auto first = static_cast<std::int32_t>(k << kBucketShift);
            const std::int32_t last = first + (std::int32_t{1} << kBucketShift) - 1;
            while (index < cumulative.size() && cumulative[index] <= first)
                ++index;
            const bool mixed = index < cumulative.size() && cumulative[index] <= last;
            b[table][k] = mixed ? kMixedBucket : static_cast<std::int8_t>(kRoleOfIndex[index]);
        }
    }
    return b;
}();

/// What a normal game's small role pays less the bet, and 1 for the replay, after which
/// the next game is let off its bet.
inline constexpr std::array<std::int32_t, 8> kPlainNet = [] {
    std::array<std::int32_t, 8> n{};
    for (std::size_t a = 0; a < n.size(); ++a)
        n[a] = kNormalPayout[a] - kNormalBet;
    return n;
}();
inline constexpr std::array<std::int32_t, 8> kIsReplay = [] {
    std::array<std::int32_t, 8> r{};
    r[OutcomeCode::Replay] = 1;
    return r;
}();

/// A run of plain games; the state it changes is held in registers while it plays.
template <bool Stock, bool Active, class Slot>
inline void playPlainRun(Slot& slot, int table, std::int32_t until, std::int32_t& lowest,
                         std::int32_t& highest) {
    const auto& buckets = kRoleBuckets[static_cast<std::size_t>(table)];
    const std::int32_t bonusTotal = kFastTables[static_cast<std::size_t>(table)].bonusTotal;
    auto random = slot.random();
    std::int32_t medals = slot.Medals;
    // 1 when the previous game was a replay. Kept as a number, not a condition: as a
    // condition the compiler jumps on it, and no predictor guesses a replay.
    std::int32_t letOff = slot.Outcome == OutcomeCode::Replay ? 1 : 0;
    std::int32_t outcome = slot.Outcome;
    std::int32_t replayRun = slot.StockQueue[Slot::kReplayRunCount];
    std::int32_t low = lowest, high = highest;
    const std::int32_t start = slot.TotalPlays;
    // 1. With stock, the game whose countdown reaches 0 releases: it is not plain.
    if constexpr (Stock)
        until = static_cast<std::int32_t>(
            std::min<std::int64_t>(until, std::int64_t{start} + slot.ReleaseCountdown - 1));
    std::int32_t plays = start;
    while (plays < until) {
        auto next = random;
        // 2. A bonus flag means stocking.
        if ((next.Next() & (kBonusModulus - 1)) < bonusTotal) [[unlikely]]
            break;
        // 5. Small role.
        const std::int32_t v = next.Next() & (kRoleModulus - 1);
        std::int32_t a = buckets[static_cast<std::size_t>(v >> kBucketShift)];
        if (a == kMixedBucket) [[unlikely]]
            a = plainRoleOf(table, v);
        if constexpr (Active) {
            // 6. A rare replay or a pure miss would set a trigger; a third replay in a row
            //    would make the one-in-four test, which takes a value.
            const std::int32_t replay = kIsReplay[static_cast<std::size_t>(a)];
            const std::int32_t run = (replayRun & -letOff) + replay;
            if (a >= OutcomeCode::RareReplay || (replay & (run >= 3 ? 1 : 0)) != 0) [[unlikely]]
                break;
            replayRun = run;
        } else {
            // No trigger acts: a bet still ends the run of replays.
            replayRun &= -letOff;
        }
        // 3. and 8. Bet (unless let off) and payout.
        medals += kPlainNet[static_cast<std::size_t>(a)] + letOff * kNormalBet;
        letOff = kIsReplay[static_cast<std::size_t>(a)];
        outcome = a;
        random = next;
        ++plays;
        low = std::min(low, medals);
        high = std::max(high, medals);
    }
    const std::int32_t played = plays - start;
    if (played == 0) return;
    slot.random() = random;
    slot.Medals = medals;
    slot.Outcome = outcome;
    slot.StockQueue[Slot::kReplayRunCount] = replayRun;
    slot.TotalPlays = plays;
    slot.SinceBonus += played;
    if constexpr (Stock) slot.ReleaseCountdown -= played;
    lowest = low;
    highest = high;
}

/// Plays the next normal games of `slot` (a `BasicSlot` on `RandomSource`) for as long as
/// they are plain and `TotalPlays` is below `until`, lowering `lowest` and raising
/// `highest` to the `Medals` after each; stops before the first game that is not plain,
/// which the caller then plays with `Play`. Returns at once during a bonus.
///
/// A plain normal game draws no bonus flag, sets no RT trigger, makes no one-in-four test
/// and releases nothing: more than 99 % of the normal games, in runs of about a hundred.
/// Such a game is the machine's own normal game with its branches turned into table
/// look-ups and the state kept in registers, so it does not depend on a branch predictor
/// guessing the small role: the values it takes from the source and the fields it leaves
/// are those of `Play`. `table` is the level's index 0..5.
template <class Slot>
inline void playPlainGames(Slot& slot, int table, std::int32_t until, std::int32_t& lowest,
                           std::int32_t& highest) {
    if ((slot.BonusEnded | slot.BonusKind) != 0) return;
    const bool stock = (slot.BigStock | slot.RegStock) != 0;
    // With no stock the countdown stands still, and no trigger acts.
    if (!stock)
        playPlainRun<false, false>(slot, table, until, lowest, highest);
    else if (slot.RtTrigger != RtTriggerCode::None)
        playPlainRun<true, false>(slot, table, until, lowest, highest);
    else
        playPlainRun<true, true>(slot, table, until, lowest, highest);
}

} // namespace zenoku::analysis
