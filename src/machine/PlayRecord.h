#pragma once

#include "machine/Outcome.h"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace zenoku {

/// The nine values recorded after one game, in the fixed order of the history's series
/// (the same order as a record of a ".sim" file).
struct PlayRecord {
    std::int32_t SinceBonus; ///< normal games since the last bonus ended, counting this one
    std::int32_t Medals;     ///< medal balance of the run so far
    std::int32_t TotalPlays; ///< normal games of the run so far
    std::int32_t BonusKind;  ///< 0 none, 1 BIG, 2 REG
    std::int32_t Outcome;    ///< outcome code 0..13
    std::int32_t RtTrigger;  ///< 0 none, 1..4 the RT release trigger
    std::int32_t BigGames;   ///< 0 on a normal game, 1 or more on a bonus game
    std::int32_t BigStock;   ///< stocked BIGs after this game
    std::int32_t RegStock;   ///< stocked REGs after this game

    /// The outcome recorded, or nothing for a code outside 0..13 (a file may hold one).
    std::optional<OutcomeCode> outcome() const { return outcomeOfCode(Outcome); }
    /// The trigger recorded, or nothing for a code outside 0..4 (a file may hold one).
    std::optional<RtTriggerCode> trigger() const { return triggerOfCode(RtTrigger); }
    /// True when the record's outcome is `o`.
    bool is(OutcomeCode o) const { return Outcome == codeOf(o); }
    /// True when the record's trigger is `t`.
    bool is(RtTriggerCode t) const { return RtTrigger == codeOf(t); }

    bool isNormalGame() const { return BigGames == 0; }
    bool isBonusGame() const { return BigGames != 0; }
    /// A normal game on which a stocked bonus was released.
    bool isRelease() const {
        return BigGames == 0 && (is(OutcomeCode::BigRelease) || is(OutcomeCode::RegRelease));
    }

    friend bool operator==(const PlayRecord&, const PlayRecord&) = default;
};
static_assert(sizeof(PlayRecord) == 36, "a history record is nine packed 32-bit values");
static_assert(std::is_trivially_copyable_v<PlayRecord>);

} // namespace zenoku
