#pragma once

#include "machine/Bonus.h"
#include "machine/Level.h"
#include "machine/LotteryTables.h"
#include "machine/Outcome.h"
#include "machine/PlainGameTables.h"
#include "machine/PlayRecord.h"
#include "machine/RandomSource.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zenoku {

/// The simulated pachislot machine: a stock machine with replay time (RT). Each call of
/// `Play` plays exactly one game, normal or bonus. Callers read the public fields after
/// every game; `SinceBonus` .. `RegStock` are the nine values a run records.
///
/// All chance comes from the machine's own random source (`RandomSource` in the program, a
/// scripted one in tests), seeded once at construction.
/// `Play` allocates nothing and calls nothing virtual.
///
/// The machine's rules live here and nowhere else: whatever plays games (a recorded run, the
/// analyses' many days) plays them through `StartRun`, `Play` and `PlayUntil`; elsewhere the
/// fields are read, never written.
template <class Random> class BasicSlot {
public:
    static constexpr int kRingSize = 512;
    /// The stock ring: 512 entries (0 = BIG, 1 = REG), then the write cursor, the read cursor
    /// and the count of replays in a row, 515 words in this order.
    struct StockRing {
        std::array<StockedBonus, kRingSize> entries{};
        std::int32_t write = 0;
        std::int32_t read = 0;
        std::int32_t replayRun = 0;

        friend bool operator==(const StockRing&, const StockRing&) = default;
    };
    /// Bonuses of one kind beyond this count are dropped when drawn.
    static constexpr std::int32_t kStockCap = 255;
    /// `ReleaseCountdown` while nothing is stocked.
    static constexpr std::int32_t kNoCountdown = 65535;

    /// Builds the machine in its initial state (level 1, no stock) and seeds its random
    /// source. No draw is made here.
    explicit BasicSlot(std::uint32_t seed) { m_random.Seed(seed); }

    /// Sets the setting level and resets the run; the countdown that `Reset` draws uses the
    /// new level's table.
    void SetFlevel(Level level);
    /// Clears the per-run counters and the bonus state; stock, `Outcome` and the replay run
    /// survive. With stock left, draws a new release countdown.
    void Reset();
    /// Empties the stock queue and the stock counts; the countdown and the replay run stay.
    void ClearStock();
    /// Starts a run: the level played is `level`, or with none given a hidden one drawn as
    /// (Next mod 6) + 1; `SetFlevel` resets the run and a second `Reset` follows (with stock
    /// left each reset draws a countdown, so this order fixes the random sequence a run
    /// consumes); then the stock is emptied when `clearStock` asks. Returns the level played.
    Level StartRun(std::optional<Level> level, bool clearStock = false);
    /// Starts as a bonus that just ended would leave the machine with `kinds` stocked, first
    /// to be released first (0 = BIG, 1 = REG): no bonus, run counters cleared, the replay
    /// run over, the next game takes a bet, and a release countdown drawn if anything is
    /// stocked.
    void StartAfterBonus(std::span<const std::int32_t> kinds);
    /// Plays one game.
    inline void Play();
    /// Plays games until `TotalPlays` reaches `plays` (none when it already has): the one loop
    /// that plays a run. A bonus released on the last normal game is not played. `recorder`
    /// is told of every game, with the nine values a run records after it:
    /// `recorder.plain(record)` for a plain normal game (see `PlayPlainGames`),
    /// `recorder.game(record)` for any other. A run records them into its history, the
    /// analyses into their own figures or not at all.
    template <class Recorder> inline void PlayUntil(std::int32_t plays, Recorder& recorder);
    /// Plays the next normal games for as long as they are plain and `TotalPlays` is below
    /// `plays`, telling `recorder.plain` of each; stops before the first game that is not
    /// plain, which `Play` then plays. Plays nothing during a bonus or the game that closes it.
    ///
    /// A plain normal game draws no bonus flag, sets no RT trigger, makes no one-in-four test
    /// and releases nothing: more than 99 % of the normal games, in runs of about a hundred.
    /// Such a game is `Play`'s own normal game with its branches turned into table look-ups
    /// and the state kept in registers: the values it takes from the source and the fields it
    /// leaves are those of `Play`.
    template <class Recorder> inline void PlayPlainGames(std::int32_t plays, Recorder& recorder);
    /// True when the next `Play` plays a normal game: no bonus, or one that ended on the last
    /// game (the next `Play` closes it first).
    bool NextGameIsNormal() const { return BonusKind == Bonus::None || BonusEnded != 0; }
    /// True when the next game is a normal one let off its bet: the last one was a replay.
    bool NextGameIsFree() const { return NextGameIsNormal() && Outcome == OutcomeCode::Replay; }
    /// The nine values a run records, as they stand after the last game.
    PlayRecord Record() const {
        return PlayRecord{SinceBonus,      Medals,
                          TotalPlays,      bonusCode(BonusKind),
                          codeOf(Outcome), codeOf(RtTrigger),
                          BigGames,        BigStock,
                          RegStock};
    }
    /// Empties the run's medal balance and normal-game count, which nothing in a game reads:
    /// a sample far longer than a run moves them out after every game, before they overflow.
    void ClearRunCounters() {
        Medals = 0;
        TotalPlays = 0;
    }
    std::int32_t GetFlevel() const { return Flevel; }

    Random& random() { return m_random; }

    /// Draw operations: each takes one fresh value (countdown ranges a second one).
    inline BonusDraw DrawBonus();
    inline OutcomeCode DrawRole();
    inline std::int32_t DrawFirstRelease();
    inline std::int32_t DrawPostBonusRelease();
    inline std::int32_t DrawReplayRunRelease();
    inline std::int32_t QuarterDraw();
    inline BigRole DrawBigRole();

    // Machine state, all 32-bit signed, in declaration order.
    std::int32_t Flevel = 1;
    std::int32_t JacGames = 0;
    std::int32_t JacIns = 0;
    std::int32_t InJac = 0;
    std::int32_t BonusEnded = 0;
    StockRing StockQueue{};
    std::int32_t SinceBonus = 0;
    std::int32_t BigGames = 0;
    std::int32_t TotalPlays = 0;
    std::int32_t Medals = 0;
    std::int32_t ReleaseCountdown = kNoCountdown;
    RtTriggerCode RtTrigger = RtTriggerCode::None;
    OutcomeCode Outcome = OutcomeCode::Miss;
    Bonus BonusKind = Bonus::None;
    std::int32_t BigStock = 0;
    std::int32_t RegStock = 0;

private:
    inline void NormalGame();
    inline void BonusGame();
    inline void PushStock(StockedBonus kind);
    inline StockedBonus PopStock();
    inline std::int32_t drawCountdown(std::span<const std::int32_t> table,
                                      const CountdownClass* classes, std::int32_t modulus);
    template <bool Stock, bool Active, class Recorder>
    inline void playPlainRun(std::int32_t until, Recorder& recorder);
    bool hasStock() const { return (BigStock | RegStock) != 0; }
    /// Ends the bonus state: no bonus in progress, no JAC phase, nothing counted.
    void clearBonus() {
        BigGames = 0;
        JacGames = 0;
        JacIns = 0;
        BonusKind = Bonus::None;
        BonusEnded = 0;
        InJac = 0;
    }

    Random m_random;
    std::size_t m_table = 0; ///< index of the per-level tables, 0..5
};

// ---- draws ------------------------------------------------------------------------------

template <class Random> inline BonusDraw BasicSlot<Random>::DrawBonus() {
    const std::int32_t v = m_random.Next() & (kBonusModulus - 1);
    const auto& t = BonusDrawTable[m_table];
    // Almost every draw falls beyond the two weights: test that first.
    if (v >= t[0] + t[1]) return BonusDraw::None;
    return v < t[0] ? BonusDraw::Big : BonusDraw::Reg;
}

template <class Random> inline OutcomeCode BasicSlot<Random>::DrawRole() {
    const std::int32_t v = m_random.Next() & (kRoleModulus - 1);
    // Three draws in four fall beyond the seven weights: an ordinary miss.
    if (v >= kRoleTotals[m_table]) return OutcomeCode::Miss;
    return plain::kRoleOfIndex[static_cast<std::size_t>(LotteryDraw(RoleDrawTable[m_table], v))];
}

template <class Random>
inline std::int32_t BasicSlot<Random>::drawCountdown(std::span<const std::int32_t> table,
                                                     const CountdownClass* classes,
                                                     std::int32_t modulus) {
    const std::int32_t v = m_random.Next() & (modulus - 1);
    const CountdownClass c = classes[LotteryDraw(table, v)];
    if (c.size == 0) return c.base;
    return c.base + m_random.Next() % c.size;
}

template <class Random> inline std::int32_t BasicSlot<Random>::DrawFirstRelease() {
    return drawCountdown(FirstReleaseTable[m_table], FirstReleaseClasses.data(), kReleaseModulus);
}

template <class Random> inline std::int32_t BasicSlot<Random>::DrawPostBonusRelease() {
    return drawCountdown(PostBonusReleaseTable[m_table], PostBonusReleaseClasses.data(),
                         kReleaseModulus);
}

template <class Random> inline std::int32_t BasicSlot<Random>::DrawReplayRunRelease() {
    return drawCountdown(ReplayRunReleaseTable, ReplayRunReleaseClasses.data(), kReplayRunModulus);
}

template <class Random> inline std::int32_t BasicSlot<Random>::QuarterDraw() {
    return (m_random.Next() & 3) == 0 ? 0 : 1;
}

template <class Random> inline BigRole BasicSlot<Random>::DrawBigRole() {
    static constexpr std::array<BigRole, 5> kRoleOfIndex{
        BigRole::Frog, BigRole::Cherry, BigRole::Bell, BigRole::JacIn, BigRole::None};
    return kRoleOfIndex[static_cast<std::size_t>(
        LotteryDraw(BigRoleDrawTable, m_random.Next() & (kBigRoleModulus - 1)))];
}

// ---- game cycle -------------------------------------------------------------------------

template <class Random> inline void BasicSlot<Random>::PushStock(StockedBonus kind) {
    std::int32_t& count = kind == StockedBonus::Big ? BigStock : RegStock;
    // The cap keeps the ring from ever filling: at most 510 of its 512 slots are in use.
    if (count >= kStockCap) return;
    ++count;
    std::int32_t& write = StockQueue.write;
    StockQueue.entries[static_cast<std::size_t>(write)] = kind;
    if (write == StockQueue.read) ReleaseCountdown = DrawFirstRelease();
    write = (write + 1) & (kRingSize - 1);
}

template <class Random> inline StockedBonus BasicSlot<Random>::PopStock() {
    std::int32_t& read = StockQueue.read;
    const StockedBonus entry = StockQueue.entries[static_cast<std::size_t>(read)];
    read = (read + 1) & (kRingSize - 1);
    return entry;
}

template <class Random> inline void BasicSlot<Random>::NormalGame() {
    // 1. Countdown, only while something is stocked.
    if (hasStock()) --ReleaseCountdown;

    // 2. Bonus lottery.
    switch (DrawBonus()) {
    case BonusDraw::Big:
        PushStock(StockedBonus::Big);
        break;
    case BonusDraw::Reg:
        PushStock(StockedBonus::Reg);
        break;
    case BonusDraw::None:
        break;
    }

    // 3. Bet, unless the previous game was a replay.
    std::int32_t& replayRun = StockQueue.replayRun;
    if (Outcome != OutcomeCode::Replay) {
        Medals -= kNormalBet;
        replayRun = 0;
    }

    // 4., 5. Small role.
    Outcome = OutcomeCode::Miss;
    const OutcomeCode a = DrawRole();

    // 6. RT release triggers. A bonus stocked in step 2 of this game already counts.
    if (RtTrigger == RtTriggerCode::None && hasStock()) {
        if (a == OutcomeCode::Replay) {
            if (++replayRun >= 3 && QuarterDraw() == 0) {
                ReleaseCountdown = DrawReplayRunRelease();
                RtTrigger = RtTriggerCode::ReplayRun;
            }
        } else if (a == OutcomeCode::RareReplay) {
            ReleaseCountdown = 1;
            RtTrigger = RtTriggerCode::RareReplay;
        } else if (a == OutcomeCode::PureMiss) {
            ReleaseCountdown = 1;
            RtTrigger = RtTriggerCode::PureMiss;
        }
    }

    // 7. Release. Order matters: a trigger drawn in this game may postpone a release that
    //    the countdown just reached.
    if (ReleaseCountdown != 0) {
        Outcome = a;
    } else {
        if (hasStock()) {
            BonusKind = released(PopStock());
            --(BonusKind == Bonus::Big ? BigStock : RegStock);
        }
        if (BonusKind != Bonus::None) {
            if (RtTrigger == RtTriggerCode::None) RtTrigger = RtTriggerCode::Countdown;
            // The small role of a release game is dropped: neither recorded nor paid.
            Outcome = BonusKind == Bonus::Big ? OutcomeCode::BigRelease : OutcomeCode::RegRelease;
        } else {
            Outcome = a;
        }
    }

    // 8. Payout.
    Medals += normalPayout(Outcome);
}

template <class Random> inline void BasicSlot<Random>::BonusGame() {
    Outcome = OutcomeCode::Miss;
    if (BonusKind == Bonus::Big) {
        if (InJac != 0) {
            ++JacGames;
            Medals += kJacPay - kJacBet;
            Outcome = OutcomeCode::Jac;
            if (JacGames % kJacPhaseGames == 0) {
                InJac = 0;
                if (JacGames == kBigMaxJacGames || BigGames == kBigSmallRoleGames) BonusEnded = 1;
            }
        } else {
            ++BigGames;
            Medals -= kBigGameBet;
            switch (DrawBigRole()) {
            case BigRole::Frog:
                Medals += kFrogPay;
                Outcome = OutcomeCode::Frog;
                break;
            case BigRole::Cherry:
                Medals += kBigCherryPay;
                Outcome = OutcomeCode::Cherry4;
                break;
            case BigRole::Bell:
                Medals += kBigBellPay;
                Outcome = OutcomeCode::Bell;
                break;
            case BigRole::JacIn:
                // The first two JAC-INs are always taken, a third only from game 21 on.
                if (BigGames > kDodgeUntilGame || JacIns < kAlwaysTakenJacIns) {
                    Medals += kJacInPay;
                    InJac = 1;
                    ++JacIns;
                    Outcome = OutcomeCode::JacIn;
                } else {
                    Outcome = OutcomeCode::ReplayDodge;
                }
                break;
            case BigRole::None:
                break;
            }
            if (BigGames == kBigSmallRoleGames && Outcome != OutcomeCode::JacIn) BonusEnded = 1;
        }
        if (BonusEnded != 0) ReleaseCountdown = hasStock() ? DrawPostBonusRelease() : kNoCountdown;
    } else {
        InJac = 1;
        BigGames = 1;
        ++JacGames;
        if (JacGames <= kRegGames) {
            Medals += kJacPay - kJacBet;
            Outcome = OutcomeCode::Jac;
        }
        if (JacGames == kRegGames) {
            BonusEnded = 1;
            ReleaseCountdown = hasStock() ? DrawPostBonusRelease() : kNoCountdown;
        }
    }
}

template <class Random> inline void BasicSlot<Random>::Play() {
    // 1. A bonus that ended on the last game is closed now, so its last record still shows it.
    if (BonusEnded != 0) {
        clearBonus();
        SinceBonus = 0;
    }
    if (BonusKind != Bonus::None) {
        // 2. Bonus game.
        RtTrigger = RtTriggerCode::None;
        BonusGame();
    } else {
        // 3. Normal game.
        ++SinceBonus;
        ++TotalPlays;
        NormalGame();
    }
}

template <class Random> void BasicSlot<Random>::SetFlevel(Level level) {
    Flevel = level.number();
    m_table = level.index();
    Reset();
}

template <class Random> void BasicSlot<Random>::Reset() {
    SinceBonus = 0;
    TotalPlays = 0;
    Medals = 0;
    ReleaseCountdown = hasStock() ? DrawPostBonusRelease() : kNoCountdown;
    RtTrigger = RtTriggerCode::None;
    clearBonus();
}

template <class Random> void BasicSlot<Random>::ClearStock() {
    StockQueue.read = 0;
    StockQueue.write = 0;
    BigStock = 0;
    RegStock = 0;
}

template <class Random>
Level BasicSlot<Random>::StartRun(std::optional<Level> level, bool clearStock) {
    const Level played =
        level ? *level : Level::atIndex(static_cast<std::size_t>(m_random.Next() % kLevelCount));
    SetFlevel(played);
    Reset();
    if (clearStock) ClearStock();
    return played;
}

template <class Random>
void BasicSlot<Random>::StartAfterBonus(std::span<const std::int32_t> kinds) {
    ClearStock();
    for (const std::int32_t kind : kinds) {
        std::int32_t& count = kind == 0 ? BigStock : RegStock;
        if (count >= kStockCap) continue;
        ++count;
        StockQueue.entries[static_cast<std::size_t>(StockQueue.write)] =
            kind == 0 ? StockedBonus::Big : StockedBonus::Reg;
        StockQueue.write = (StockQueue.write + 1) & (kRingSize - 1);
    }
    StockQueue.replayRun = 0;
    Outcome = OutcomeCode::Miss;
    Reset();
}

// ---- the loop -----------------------------------------------------------------------------

template <class Random>
template <bool Stock, bool Active, class Recorder>
inline void BasicSlot<Random>::playPlainRun(std::int32_t until, Recorder& recorder) {
    const auto& buckets = plain::kRoleBuckets[m_table];
    const std::int32_t flagWeight = plain::kThresholds[m_table].flagWeight;
    auto random = m_random;
    std::int32_t medals = Medals;
    // 1 when the previous game was a replay. Kept as a number, not a condition: as a
    // condition the compiler jumps on it, and no predictor guesses a replay.
    std::int32_t letOff = Outcome == OutcomeCode::Replay ? 1 : 0;
    std::int32_t outcome = codeOf(Outcome);
    std::int32_t replayRun = StockQueue.replayRun;
    const std::int32_t start = TotalPlays;
    // What a plain game leaves as it is, held apart from the fields the records are written
    // over.
    const std::int32_t sinceBefore = SinceBonus - start;
    const std::int32_t trigger = codeOf(RtTrigger), bigStock = BigStock, regStock = RegStock;
    // 1. With stock, the game whose countdown reaches 0 releases: it is not plain.
    if constexpr (Stock)
        until = static_cast<std::int32_t>(
            std::min<std::int64_t>(until, std::int64_t{start} + ReleaseCountdown - 1));
    std::int32_t plays = start;
    while (plays < until) {
        auto next = random;
        // 2. A bonus flag means stocking.
        if ((next.Next() & (kBonusModulus - 1)) < flagWeight) [[unlikely]]
            break;
        // 5. Small role.
        const std::int32_t v = next.Next() & (kRoleModulus - 1);
        std::int32_t a = buckets[static_cast<std::size_t>(v >> plain::kBucketShift)];
        if (a == plain::kMixedBucket) [[unlikely]]
            a = plain::roleOf(m_table, v);
        if constexpr (Active) {
            // 6. A rare replay or a pure miss would set a trigger; a third replay in a row
            //    would make the one-in-four test, which takes a value.
            const std::int32_t replay = plain::kIsReplay[static_cast<std::size_t>(a)];
            const std::int32_t run = (replayRun & -letOff) + replay;
            if (a >= codeOf(OutcomeCode::RareReplay) || (replay & (run >= 3 ? 1 : 0)) != 0)
                [[unlikely]]
                break;
            replayRun = run;
        } else {
            // No trigger acts: a bet still ends the run of replays.
            replayRun &= -letOff;
        }
        // 3. and 8. Bet (unless let off) and payout.
        medals += plain::kNet[static_cast<std::size_t>(a)] + letOff * kNormalBet;
        letOff = plain::kIsReplay[static_cast<std::size_t>(a)];
        outcome = a;
        random = next;
        ++plays;
        recorder.plain(
            PlayRecord{sinceBefore + plays, medals, plays, 0, a, trigger, 0, bigStock, regStock});
    }
    const std::int32_t played = plays - start;
    if (played == 0) return;
    m_random = random;
    Medals = medals;
    // The tables hold the small roles as the codes a record stores: one of 0..7.
    Outcome = static_cast<OutcomeCode>(outcome);
    StockQueue.replayRun = replayRun;
    TotalPlays = plays;
    SinceBonus += played;
    if constexpr (Stock) ReleaseCountdown -= played;
}

template <class Random>
template <class Recorder>
inline void BasicSlot<Random>::PlayPlainGames(std::int32_t plays, Recorder& recorder) {
    if (BonusEnded != 0 || BonusKind != Bonus::None) return;
    // With no stock the countdown stands still, and no trigger acts.
    if (!hasStock())
        playPlainRun<false, false>(plays, recorder);
    else if (RtTrigger != RtTriggerCode::None)
        playPlainRun<true, false>(plays, recorder);
    else
        playPlainRun<true, true>(plays, recorder);
}

template <class Random>
template <class Recorder>
inline void BasicSlot<Random>::PlayUntil(std::int32_t plays, Recorder& recorder) {
    while (TotalPlays < plays) {
        PlayPlainGames(plays, recorder);
        if (TotalPlays >= plays) break;
        Play();
        recorder.game(Record());
        // A released bonus is played through in one go: its games then follow one another,
        // which lets the branch predictor follow the bonus.
        if (TotalPlays < plays) {
            while (BonusKind != Bonus::None && BonusEnded == 0) {
                Play();
                recorder.game(Record());
            }
        }
    }
}

/// A recorder for `PlayUntil` that hands every game's record to one callable, plain or not.
template <class F> struct RecordEach {
    F f;
    void plain(const PlayRecord& r) { f(r); }
    void game(const PlayRecord& r) { f(r); }
};
template <class F> RecordEach(F) -> RecordEach<F>;

/// A recorder for `PlayUntil` that keeps nothing.
struct RecordNothing {
    void plain(const PlayRecord&) {}
    void game(const PlayRecord&) {}
};

/// The machine of the program.
using TSlot = BasicSlot<RandomSource>;
extern template class BasicSlot<RandomSource>;
static_assert(sizeof(TSlot::StockRing) == (512 + 3) * sizeof(std::int32_t),
              "the stock ring and its three words");
static_assert(offsetof(TSlot::StockRing, write) == 512 * sizeof(std::int32_t) &&
                  offsetof(TSlot::StockRing, read) == 513 * sizeof(std::int32_t) &&
                  offsetof(TSlot::StockRing, replayRun) == 514 * sizeof(std::int32_t),
              "the ring's cursors and replay run follow its entries, in this order");

} // namespace zenoku
