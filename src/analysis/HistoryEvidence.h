#pragma once

#include "analysis/SettingEstimate.h"
#include "history/PlayHistory.h"
#include "machine/Outcome.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zenoku::analysis {

/// The release tables whose countdowns a history shows.
enum class CountdownTable {
    FirstRelease, ///< drawn when a flag enters an empty stock
    PostBonus,    ///< drawn when a bonus ends (or a run starts) with stock left
    Count
};
inline constexpr std::size_t kCountdownTableCount = static_cast<std::size_t>(CountdownTable::Count);

/// What is known of the machine before the first game of a history.
struct MachineBefore {
    /// False for a history of unknown past (a ".sim" file): its first game's flag and the
    /// countdown running at its start cannot be read, and are left out.
    bool known = false;
    std::int32_t bigStock = 0; ///< `BigStock` before the first game
    std::int32_t regStock = 0; ///< `RegStock` before the first game
    OutcomeCode outcome =
        OutcomeCode::Miss;      ///< `Outcome` of the game before (a replay: the first game is free)
    std::int32_t replayRun = 0; ///< `ReplayRunCount` before the first game

    /// A new machine: nothing stocked, no replay run.
    static MachineBefore fresh() { return {true, 0, 0, OutcomeCode::Miss, 0}; }
};

/// Everything in a play history whose chance depends on the setting level, as counts: the
/// bonus flags drawn, the small roles, and the release countdowns.
///
/// A flag is read from the stock counts: on a normal game, BigStock (RegStock) after the game
/// minus before, plus 1 when that game released a BIG (REG), is 1 exactly when a BIG (REG)
/// flag was drawn. A flag drawn while its kind is at the cap of 255 is lost and looks like no
/// flag, so such games count apart.
///
/// A countdown is read from the release it leads to: a release that no trigger preceded
/// (`RtTrigger` 1) came exactly when the countdown ran out, so the cycle's length is the
/// countdown; a trigger in game m of the cycle shows only that the countdown was at least m
/// (it was still running), and a history that ends during a cycle that games 1..m have not
/// released shows at least m + 1. Game 0 of a first-release cycle is the game whose flag
/// entered the empty stock; game 1 of a post-bonus cycle is the first normal game after the
/// bonus (or of the run).
struct HistoryEvidence {
    std::int64_t normalGames = 0; ///< normal games seen
    std::int64_t games = 0;       ///< all games seen

    /// Flags drawn on normal games whose stock before the game is known.
    std::int64_t bigFlags = 0;
    std::int64_t regFlags = 0;
    std::int64_t noFlags = 0; ///< no flag, neither kind at its cap
    /// No flag seen while BIGs, REGs or both were at the cap (a lost flag looks the same).
    std::int64_t noFlagsBigCapped = 0;
    std::int64_t noFlagsRegCapped = 0;
    std::int64_t noFlagsBothCapped = 0;

    /// Small roles by outcome code 0..7 on the normal games that released nothing (a release
    /// game drops its role).
    std::array<std::int64_t, kRoleCount + 1> roles{};
    /// Release games that no trigger preceded: their dropped role was no trigger. Apart, those
    /// where two or more replays in a row came before, so a replay would have been tested too.
    std::int64_t quietReleases = 0;
    std::int64_t quietReleasesAfterReplays = 0;

    /// Countdowns seen exactly, and lower bounds of countdowns cut short or still running at
    /// the end (bounds of 1 or less, which every countdown meets, are not kept).
    std::array<std::vector<std::int32_t>, kCountdownTableCount> exactCountdowns;
    std::array<std::vector<std::int32_t>, kCountdownTableCount> countdownsAtLeast;

    /// Normal games whose flag could not be read (the first game of a history of unknown
    /// past, or records that contradict the machine's rules).
    std::int64_t unreadGames = 0;
    /// Records that contradict the machine's rules (a damaged file); what they would show is
    /// left out.
    std::int64_t inconsistentRecords = 0;
};

/// Reads the evidence of a history record by record, as the games are played or read, so a
/// long run needs no stored history.
class HistoryEvidenceCollector {
public:
    explicit HistoryEvidenceCollector(const MachineBefore& before = {});

    /// The next record of the history.
    void add(const PlayRecord& record);
    /// Closes the history: a cycle still running at its end gives its lower bound. Returns the
    /// evidence; the collector is spent.
    HistoryEvidence finish();

    const HistoryEvidence& evidence() const { return m_evidence; }

private:
    enum class Cycle { None, Unknown, AfterBonusPending, FirstStock, AfterBonus };

    void addNormal(const PlayRecord& r);
    void startUnknown();
    void observeExact(CountdownTable table, std::int32_t length);
    void observeAtLeast(CountdownTable table, std::int32_t bound);
    CountdownTable cycleTable() const {
        return m_cycle == Cycle::FirstStock ? CountdownTable::FirstRelease
                                            : CountdownTable::PostBonus;
    }

    HistoryEvidence m_evidence;
    bool m_stockKnown = false;
    std::int32_t m_big = 0;
    std::int32_t m_reg = 0;
    bool m_outcomeKnown = false;
    std::int32_t m_outcome = 0; ///< the code the last record stored
    bool m_runKnown = false;
    std::int32_t m_run = 0;
    bool m_previousNormal = false;
    std::int32_t m_previousTrigger = 0;
    Cycle m_cycle = Cycle::Unknown;
    bool m_cut = false;
    std::int32_t m_elapsed = 0; ///< games of the running cycle so far
};

/// The evidence of a whole history.
HistoryEvidence collectHistoryEvidence(const PlayHistory& history,
                                       const MachineBefore& before = {});

/// The exact log-likelihood of the evidence at each level: the bonus and small-role lotteries
/// as multinomials over their tables, and each countdown as the chance of its value (or of a
/// value at least its bound) under that level's release table. Terms common to all levels
/// are left out.
LevelLogLikelihood historyLogLikelihood(const HistoryEvidence& evidence);

} // namespace zenoku::analysis
