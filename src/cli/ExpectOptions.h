#pragma once

// What the expect, zones and quit-curve commands share: the options of the machine's start,
// the quit rule and the money, added in one place and read into a PlayRule in one place, and
// the error lines of their bad values, each naming its option.
#include "analysis/Days.h"
#include "analysis/Expectation.h"
#include "machine/Level.h"
#include "results/NumberText.h"
#include "sim/StartInputs.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenoku {

/// The options of the start, the rule and the money, as typed.
struct RuleOptions {
    std::string quitAfter = "0";
    std::string exchange = "5";
    std::string medalsInHand = "0";
    std::string gamesPerHour = "750";
    std::string start = "running";
};

/// Adds --start.
inline void addStartOption(CLI::App* cmd, RuleOptions& o) {
    cmd->add_option("--start", o.start,
                    "running (default: the machine has played for long; its state when a bonus "
                    "ends is at its long-run law) or fresh (朝一 after a reset: nothing stocked, "
                    "G counted from the reset)")
        ->type_name("START");
}

/// Adds the money: --exchange, --medals-in-hand and, with `gamesPerHour`, --games-per-hour.
inline void addMoneyOptions(CLI::App* cmd, RuleOptions& o, bool gamesPerHour) {
    cmd->add_option("--exchange", o.exchange,
                    "交換率: medals per 100 yen when cashing in (default 5, 等価)")
        ->type_name("R");
    cmd->add_option("--medals-in-hand", o.medalsInHand,
                    "medals in hand before any are bought with cash (default 0: all cash)")
        ->type_name("K");
    if (gamesPerHour)
        cmd->add_option("--games-per-hour", o.gamesPerHour,
                        "games of any kind played per hour, for 時給 (default 750, an assumption)")
            ->type_name("H");
}

/// The plays of the figures that are played, as typed: how many and their seed.
struct PlayOptions {
    std::string trials;
    std::string seed = "1";
};

/// Adds --trials (its default and what the plays are for in the help) and --seed.
inline void addPlayOptions(CLI::App* cmd, PlayOptions& o, std::uint64_t trials,
                           const std::string& playedFor) {
    o.trials = std::to_string(trials);
    cmd->add_option("--trials", o.trials,
                    "plays per level for " + playedFor + " (default " + std::to_string(trials) +
                        ")")
        ->type_name("N");
    cmd->add_option("--seed", o.seed,
                    "seed of those plays, 0..4294967295 (default 1: the same request gives the "
                    "same figures)")
        ->type_name("S");
}

/// "--option: message", the form of an error line's text.
inline std::string aboutOption(std::string_view option, std::string_view message) {
    return std::string(option) + ": " + std::string(message);
}

/// A whole number 0..max written in decimal digits only.
inline std::optional<std::uint64_t> readCount(const std::string& text, std::uint64_t max) {
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc{} || ptr != end || v > max) return std::nullopt;
    return v;
}

/// Reads --trials (1..100000000; 0 is left to the request's check) and --seed into `trials`
/// and `seed`; the error line's text of the first bad one, or nothing.
inline std::optional<std::string> readPlays(const PlayOptions& o, std::uint64_t& trials,
                                            std::uint32_t& seed) {
    const auto n = readCount(o.trials, 100000000);
    if (!n) return aboutOption("--trials", texts::notAnInteger(o.trials));
    trials = *n;
    const auto s = readCount(o.seed, UINT32_MAX);
    if (!s) return aboutOption("--seed", texts::notAnInteger(o.seed));
    seed = static_cast<std::uint32_t>(*s);
    return std::nullopt;
}

/// A whole number option, or the error line's text that it is none.
inline std::optional<std::int32_t> readInteger(const std::string& text, std::string_view option,
                                               std::string& error) {
    const auto v = parseInteger(text);
    if (!v) error = aboutOption(option, texts::notAnInteger(text));
    return v;
}

/// Reads the start, the rule and the money into `rule` and `start`: the error line's text of
/// the first bad one, or nothing. Their ranges are the request's check.
inline std::optional<std::string> readRule(const RuleOptions& o, analysis::PlayRule& rule,
                                           analysis::MachineStart& start) {
    std::string error;
    if (o.start == "running")
        start = analysis::MachineStart::Running;
    else if (o.start == "fresh")
        start = analysis::MachineStart::Fresh;
    else
        return aboutOption("--start", texts::kStartInvalid);
    const auto x = readInteger(o.quitAfter, "--quit-after", error);
    if (!x) return error;
    rule.quitAfter = *x;
    const auto rate = analysis::parseExchangeRate(o.exchange);
    if (!rate) return aboutOption("--exchange", texts::kExchangeRateInvalid);
    rule.exchange = *rate;
    const auto k = readInteger(o.medalsInHand, "--medals-in-hand", error);
    if (!k) return error;
    rule.medalsInHand = *k;
    const std::optional<double> h = parseNumber(o.gamesPerHour);
    if (!h || !std::isfinite(*h) || *h <= 0)
        return aboutOption("--games-per-hour", texts::kGamesPerHourNotPositive);
    rule.gamesPerHour = *h;
    return std::nullopt;
}

/// "1".."6", or every level for "all" when `allowAll`; the error line's text otherwise.
inline std::optional<std::vector<Level>> readLevels(const std::string& text, bool allowAll,
                                                    std::string& error) {
    if (allowAll && text == "all") return std::vector<Level>(kAllLevels.begin(), kAllLevels.end());
    const auto n = parseInteger(text);
    const auto level = n ? Level::from(*n) : std::nullopt;
    if (!level) {
        error = aboutOption("--level",
                            allowAll ? texts::kExpectLevelOrAll : texts::kExpectLevelOutOfRange);
        return std::nullopt;
    }
    return std::vector<Level>{*level};
}

/// The error line's text of what a request's check found: its message with the option it is
/// about. The largest X is `--max` on quit-curve and `--quit-after` elsewhere; today's counts
/// are the four options that give them.
inline std::string checkedOption(const std::string& message,
                                 std::string_view quitAfterOption = "--quit-after") {
    const std::pair<std::string, std::string_view> options[] = {
        {std::string(texts::kSinceNegative), "--since"},
        {std::string(texts::kQuitAfterNegative), quitAfterOption},
        {texts::quitAfterTooLarge(analysis::kMaxQuitAfter), quitAfterOption},
        {std::string(texts::kClosingNegative), "--closing"},
        {std::string(texts::kExchangeRateInvalid), "--exchange"},
        {std::string(texts::kMedalsInHandNegative), "--medals-in-hand"},
        {std::string(texts::kGamesPerHourNotPositive), "--games-per-hour"},
        {std::string(texts::kTrialsBelowOne), "--trials"},
        {std::string(texts::kTodayCountsInvalid), "--games/--big/--reg/--gaps"},
        {std::string(texts::kReleasesAboveGames), "--games/--big/--reg"},
        {std::string(texts::kNoLevelGiven), "--level"},
        {std::string(texts::kLevelRepeated), "--level"},
    };
    for (const auto& [text, option] : options)
        if (message == text) return aboutOption(option, message);
    return message;
}

} // namespace zenoku
