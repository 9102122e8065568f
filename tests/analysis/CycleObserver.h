#pragma once

#include "analysis/ReleaseProcess.h"
#include "machine/Slot.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zenoku::test {

/// The release cycles of a seeded machine, counted game by game: for each kind of cycle, how
/// many lasted g normal games, split by the trigger of their release.
struct ObservedCycles {
    /// counts[kind][trigger][g], kind 0 after a bonus, 1 from a flag entering an empty stock.
    std::array<std::array<std::vector<std::int64_t>, kTriggerCount>, 2> counts;
    std::int64_t normalGames = 0;

    std::int64_t cycles(int kind) const {
        std::int64_t n = 0;
        for (const auto& byG : counts[static_cast<std::size_t>(kind)])
            for (std::int64_t c : byG)
                n += c;
        return n;
    }
};

/// Plays `normalGames` normal games on a fresh machine at `level` seeded with `seed`.
inline ObservedCycles observeCycles(int level, std::uint32_t seed, std::int64_t normalGames) {
    ObservedCycles seen;
    for (auto& byTrigger : seen.counts)
        for (auto& byG : byTrigger)
            byG.assign(2048, 0);
    TSlot slot(seed);
    slot.SetFlevel(Level::of(level));
    int kind = 1;                 // a fresh machine has no stock: its first cycle starts empty
    std::int64_t cycleStart = -1; // normal game that started the current cycle
    std::int64_t games = 0;
    bool stocked = false; // something stocked before the game
    while (games < normalGames) {
        const bool normal = slot.NextGameIsNormal();
        slot.Play();
        if (normal) {
            ++games;
            const bool release = slot.BonusKind != Bonus::None;
            if (!stocked && !release && (slot.BigStock | slot.RegStock) != 0) cycleStart = games;
            if (release && cycleStart > 0) {
                const auto g = static_cast<std::size_t>(games - cycleStart + 1);
                auto& byG =
                    seen.counts[static_cast<std::size_t>(kind)][triggerIndex(slot.RtTrigger)];
                if (g < byG.size()) ++byG[g];
            }
            if (release) cycleStart = -1;
        } else if (slot.BonusEnded != 0) {
            // The next normal game starts a cycle only if the bonus left stock behind.
            kind = (slot.BigStock | slot.RegStock) != 0 ? 0 : 1;
            if (kind == 0) cycleStart = games + 1;
        }
        stocked = slot.BonusKind == Bonus::None && (slot.BigStock | slot.RegStock) != 0;
    }
    seen.normalGames = games;
    return seen;
}

} // namespace zenoku::test
