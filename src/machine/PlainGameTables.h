#pragma once

#include "machine/FlagRate.h"
#include "machine/Level.h"
#include "machine/LotteryTables.h"
#include "machine/Outcome.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zenoku::plain {

/// The tables of a plain normal game (see `BasicSlot::PlayPlainGames`): the machine's own
/// lotteries turned into look-ups, so the game does not depend on a branch predictor
/// guessing the small role.

/// The small-role draw of one level as thresholds: outcome i + 1 for a draw value in
/// [cumulative[i - 1], cumulative[i]), outcome 0 at or beyond the last.
struct RoleThresholds {
    std::array<std::int32_t, 7> cumulative;
    std::int32_t flagWeight; ///< BIG + REG weights: a bonus value below it draws a flag
};

inline constexpr std::array<RoleThresholds, kLevelCount> kThresholds = [] {
    std::array<RoleThresholds, kLevelCount> t{};
    for (const Level level : kAllLevels) {
        std::int32_t s = 0;
        for (std::size_t i = 0; i < 7; ++i)
            t[level.index()].cumulative[i] = s += RoleDrawTable[level.index()][i];
        t[level.index()].flagWeight = flagWeight(level, Flag::Either);
    }
    return t;
}();

/// Outcome of a small-role index 0..7 (7: beyond the table, an ordinary miss).
inline constexpr std::array<OutcomeCode, 8> kRoleOfIndex{
    OutcomeCode::Bell,   OutcomeCode::Orange,     OutcomeCode::Cherry2,  OutcomeCode::Cherry4,
    OutcomeCode::Replay, OutcomeCode::RareReplay, OutcomeCode::PureMiss, OutcomeCode::Miss};

/// The code of the small role of draw value `v` (0 ≤ v < 2^25) at level index `table`, by
/// the weights. The plain game keeps its outcome as the code its record stores.
constexpr std::int32_t roleOf(std::size_t table, std::int32_t v) {
    std::size_t index = 0;
    for (std::int32_t c : kThresholds[table].cumulative)
        index += v >= c ? 1 : 0;
    return codeOf(kRoleOfIndex[index]);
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
        const auto& cumulative = kThresholds[table].cumulative;
        std::size_t index = 0;
        for (std::size_t k = 0; k < kBucketCount; ++k) {
            const auto first = static_cast<std::int32_t>(k << kBucketShift);
            const std::int32_t last = first + (std::int32_t{1} << kBucketShift) - 1;
            while (index < cumulative.size() && cumulative[index] <= first)
                ++index;
            const bool mixed = index < cumulative.size() && cumulative[index] <= last;
            b[table][k] =
                mixed ? kMixedBucket : static_cast<std::int8_t>(codeOf(kRoleOfIndex[index]));
        }
    }
    return b;
}();

/// What a normal game's small role pays less the bet, and 1 for the replay, after which
/// the next game is let off its bet; both by the role's code.
inline constexpr std::array<std::int32_t, 8> kNet = [] {
    std::array<std::int32_t, 8> n{};
    for (std::size_t a = 0; a < n.size(); ++a)
        n[a] = kNormalPayout[a] - kNormalBet;
    return n;
}();
inline constexpr std::array<std::int32_t, 8> kIsReplay = [] {
    std::array<std::int32_t, 8> r{};
    r[outcomeIndex(OutcomeCode::Replay)] = 1;
    return r;
}();

} // namespace zenoku::plain
