#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zenoku {

/// Outcome codes: what a game produced. The single definition of the codes, their labels,
/// the bets and payouts of the machine and the shape of its bonuses; the machine, the
/// results and the analyses all read them from here. The history and the ".sim" file store
/// an outcome as its code 0..13 (`codeOf`, `outcomeOfCode`).
enum class OutcomeCode : std::int32_t {
    Miss = 0,         ///< ordinary miss (normal or BIG game)
    Bell = 1,         ///< pays 8 in a normal game, 10 in a BIG
    Orange = 2,       ///< pays 10
    Cherry2 = 3,      ///< pays 2
    Cherry4 = 4,      ///< pays 4 (normal game or BIG)
    Replay = 5,       ///< pays 0; the next normal game is free
    RareReplay = 6,   ///< pays 0; RT trigger
    PureMiss = 7,     ///< pays 0; RT trigger
    BigRelease = 8,   ///< "777": a stocked BIG is released, pays 15
    RegRelease = 9,   ///< a stocked REG is released, pays 15
    Frog = 10,        ///< BIG small-role game, pays 15
    Jac = 11,         ///< JAC game, pays 15 for a bet of 1
    ReplayDodge = 12, ///< a dodged JAC-IN, pays 0
    JacIn = 13,       ///< a taken JAC-IN, pays 15
};
inline constexpr std::size_t kOutcomeCount = 14;

/// The code the history stores for `outcome`, 0..13.
constexpr std::int32_t codeOf(OutcomeCode outcome) {
    return static_cast<std::int32_t>(outcome);
}
/// Position of `outcome` in arrays of kOutcomeCount entries.
constexpr std::size_t outcomeIndex(OutcomeCode outcome) {
    return static_cast<std::size_t>(outcome);
}
/// The outcome a stored code 0..13 stands for, or nothing for any other code.
constexpr std::optional<OutcomeCode> outcomeOfCode(std::int32_t code) {
    if (code < 0 || code >= static_cast<std::int32_t>(kOutcomeCount)) return std::nullopt;
    return static_cast<OutcomeCode>(code);
}

/// The label shown for each outcome.
inline constexpr std::array<std::string_view, kOutcomeCount> kOutcomeLabels{
    "",         "ベル", "オレンジ", "2枚チェリー", "4枚チェリー", "リプレイ",       "レアリプレイ",
    "純ハズレ", "777",  "REG",      "かえる",      "JAC",         "リプレイはずし", "JAC-IN",
};

constexpr std::string_view outcomeLabel(OutcomeCode outcome) {
    return kOutcomeLabels[outcomeIndex(outcome)];
}
/// The label of a stored code; codes outside 0..13 show the empty text.
constexpr std::string_view outcomeLabel(std::int32_t code) {
    const auto outcome = outcomeOfCode(code);
    return outcome ? outcomeLabel(*outcome) : std::string_view{};
}

/// The small roles of a normal game are the outcomes Bell .. PureMiss: the results count
/// them per normal game, in this order.
inline constexpr OutcomeCode kFirstRole = OutcomeCode::Bell;
inline constexpr OutcomeCode kLastRole = OutcomeCode::PureMiss;
inline constexpr std::size_t kRoleCount = codeOf(kLastRole) - codeOf(kFirstRole) + 1;
/// Position of a small role in arrays of kRoleCount entries.
constexpr std::size_t roleIndex(OutcomeCode outcome) {
    return static_cast<std::size_t>(codeOf(outcome) - codeOf(kFirstRole));
}
/// The small role at position `i` of arrays of kRoleCount entries (unchecked).
constexpr OutcomeCode roleAt(std::size_t i) {
    return static_cast<OutcomeCode>(codeOf(kFirstRole) + static_cast<std::int32_t>(i));
}
constexpr bool isRole(OutcomeCode outcome) {
    return outcome >= kFirstRole && outcome <= kLastRole;
}

/// What ended an RT countdown (`RtTrigger`): nothing yet, then the four release triggers.
/// The history and the ".sim" file store it as its code 0..4 (`codeOf`, `triggerOfCode`).
enum class RtTriggerCode : std::int32_t {
    None = 0,
    Countdown = 1,  ///< the countdown ran out
    RareReplay = 2, ///< a rare replay set the countdown to 1
    PureMiss = 3,   ///< a pure miss set the countdown to 1
    ReplayRun = 4,  ///< a run of replays drew a new countdown
};
inline constexpr std::size_t kTriggerCount = 4;

/// The code the history stores for `trigger`, 0..4.
constexpr std::int32_t codeOf(RtTriggerCode trigger) {
    return static_cast<std::int32_t>(trigger);
}
/// The trigger a stored code 0..4 stands for, or nothing for any other code.
constexpr std::optional<RtTriggerCode> triggerOfCode(std::int32_t code) {
    if (code < codeOf(RtTriggerCode::None) || code > codeOf(RtTriggerCode::ReplayRun))
        return std::nullopt;
    return static_cast<RtTriggerCode>(code);
}
/// True for the four release triggers (not None).
constexpr bool isTrigger(RtTriggerCode trigger) {
    return trigger != RtTriggerCode::None;
}
/// Position of a release trigger in arrays of kTriggerCount entries.
constexpr std::size_t triggerIndex(RtTriggerCode trigger) {
    return static_cast<std::size_t>(codeOf(trigger) - codeOf(RtTriggerCode::Countdown));
}
/// The release trigger at position `i` of arrays of kTriggerCount entries (unchecked).
constexpr RtTriggerCode triggerAt(std::size_t i) {
    return static_cast<RtTriggerCode>(codeOf(RtTriggerCode::Countdown) +
                                      static_cast<std::int32_t>(i));
}

/// The name of each release trigger, as the lists and pies show it.
inline constexpr std::array<std::string_view, kTriggerCount> kTriggerNames{
    "規定RT消化", "レアリプレイ", "純ハズレ", "リプ3連"};
/// Name of a trigger; the empty text for None.
constexpr std::string_view triggerName(RtTriggerCode trigger) {
    return isTrigger(trigger) ? kTriggerNames[triggerIndex(trigger)] : std::string_view{};
}
/// Name of a stored trigger code; the empty text for 0 and any code outside 1..4.
constexpr std::string_view triggerName(std::int32_t code) {
    const auto trigger = triggerOfCode(code);
    return trigger ? triggerName(*trigger) : std::string_view{};
}

// ---- medals ------------------------------------------------------------------------------

/// Bets: a normal game (none after a replay), a BIG small-role game, a JAC game.
inline constexpr std::int32_t kNormalBet = 3;
inline constexpr std::int32_t kBigGameBet = 3;
inline constexpr std::int32_t kJacBet = 1;

/// What a normal game pays for its outcome.
inline constexpr std::int32_t kBellPay = 8;
inline constexpr std::int32_t kOrangePay = 10;
inline constexpr std::int32_t kCherry2Pay = 2;
inline constexpr std::int32_t kCherry4Pay = 4;
/// The release game of a BIG or REG.
inline constexpr std::int32_t kReleasePay = 15;
/// What a BIG small-role game pays: frog, 4-medal cherry, bell, taken JAC-IN.
inline constexpr std::int32_t kFrogPay = 15;
inline constexpr std::int32_t kBigCherryPay = 4;
inline constexpr std::int32_t kBigBellPay = 10;
inline constexpr std::int32_t kJacInPay = 15;
/// A JAC game (BIG or REG).
inline constexpr std::int32_t kJacPay = 15;

/// Medals a normal game pays for its outcome, by `outcomeIndex` (codes 0..9 arise there).
inline constexpr std::array<std::int32_t, kOutcomeCount> kNormalPayout{
    0, kBellPay,    kOrangePay,  kCherry2Pay, kCherry4Pay, 0, 0,
    0, kReleasePay, kReleasePay, 0,           0,           0, 0};
/// Medals a normal game pays for `outcome`.
constexpr std::int32_t normalPayout(OutcomeCode outcome) {
    return kNormalPayout[outcomeIndex(outcome)];
}

// ---- the shape of a bonus ----------------------------------------------------------------

/// A JAC phase is 8 JAC games; a REG is one such phase.
inline constexpr std::int32_t kJacPhaseGames = 8;
/// A BIG: at most 3 JAC phases (24 JAC games) and 30 small-role games.
inline constexpr std::int32_t kBigJacPhases = 3;
inline constexpr std::int32_t kBigMaxJacGames = kBigJacPhases * kJacPhaseGames;
inline constexpr std::int32_t kBigSmallRoleGames = 30;
/// The first two JAC-INs of a BIG are always taken; a further one only after the 20th
/// small-role game, and dodged before that.
inline constexpr std::int32_t kAlwaysTakenJacIns = 2;
inline constexpr std::int32_t kDodgeUntilGame = 20;
/// A REG is 8 JAC games, each counted as BigGames 1.
inline constexpr std::int32_t kRegGames = kJacPhaseGames;
/// Net medals of a REG's games: 8 × (15 − 1) = 112.
inline constexpr std::int32_t kRegNetMedals = kRegGames * (kJacPay - kJacBet);

} // namespace zenoku
