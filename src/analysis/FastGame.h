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

/// Plays the next game of `slot` (a `BasicSlot` on `RandomSource`) when it is a plain normal
/// game and returns true; otherwise changes nothing and returns false, and the caller plays
/// the game with `Play`.
///
/// A plain normal game is one that draws no bonus flag, sets no RT trigger, makes no
/// one-in-four test and releases nothing: more than 99 % of the normal games. Such a game
/// is the machine's own normal game with its branches turned into arithmetic, so it
/// does not depend on the branch predictor guessing the small role: the values it takes
/// from the source, the fields it sets and their order are those of `Play`. Everything
/// else (bonus games, stocking, triggers, releases) is left to `Play` itself, from the
/// untouched state. `table` is the level's index 0..5.
template <class Slot> inline bool tryPlainNormalGame(Slot& slot, int table) {
    if ((slot.BonusEnded | slot.BonusKind) != 0) return false;
    const FastRoleTable& t = kFastTables[static_cast<std::size_t>(table)];
    auto random = slot.random();
    // 2. Bonus lottery: a flag means stocking, left to Play.
    if ((random.Next() & (kBonusModulus - 1)) < t.bonusTotal) return false;

    // 5. Small role, its index counted by comparisons instead of a scan.
    const std::int32_t v = random.Next() & (kRoleModulus - 1);
    std::int32_t index = 0;
    for (std::int32_t c : t.cumulative)
        index += v >= c ? 1 : 0;
    const std::int32_t a = kRoleOfIndex[static_cast<std::size_t>(index)];

    const std::int32_t stock = (slot.BigStock | slot.RegStock) != 0 ? 1 : 0;
    const std::int32_t active = slot.RtTrigger == RtTriggerCode::None ? stock : 0;
    // 6. A rare replay or a pure miss while triggers act sets one: left to Play.
    if ((active & (a >= OutcomeCode::RareReplay ? 1 : 0)) != 0) return false;

    // 3. Bet, unless the previous game was a replay; a bet ends the run of replays.
    const std::int32_t bet = slot.Outcome != OutcomeCode::Replay ? 1 : 0;
    std::int32_t& replayRunWord = slot.StockQueue[Slot::kReplayRunCount];
    const std::int32_t counted = active & (a == OutcomeCode::Replay ? 1 : 0);
    const std::int32_t replayRun = (bet != 0 ? 0 : replayRunWord) + counted;
    // 6. The third replay in a row makes a one-in-four test, which takes a value: left to Play.
    if ((counted & (replayRun >= 3 ? 1 : 0)) != 0) return false;

    // 1. Countdown; reaching 0 releases a bonus: left to Play.
    const std::int32_t countdown = slot.ReleaseCountdown - stock;
    if (countdown == 0) return false;

    // What Play would leave, in one go: 7.1 and 8.
    slot.random() = random;
    slot.ReleaseCountdown = countdown;
    ++slot.SinceBonus;
    ++slot.TotalPlays;
    replayRunWord = replayRun;
    slot.Outcome = a;
    slot.Medals += kNormalPayout[static_cast<std::size_t>(a)] - bet * kNormalBet;
    return true;
}

} // namespace zenoku::analysis
