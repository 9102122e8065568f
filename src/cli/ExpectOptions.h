#pragma once

// What the expect, zones and quit-curve commands share: reading the counter, the rule, the
// money and the levels from their options, with the core's messages for bad values.
#include "analysis/Days.h"
#include "analysis/Expectation.h"
#include "machine/Level.h"
#include "results/NumberText.h"
#include "sim/StartInputs.h"
#include "texts/Messages.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zenoku {

/// The options of the money and the rule, as typed.
struct RuleOptions {
    std::string quitAfter = "0";
    std::string exchange = "5";
    std::string medalsInHand = "0";
    std::string gamesPerHour = "750";
    std::string start = "running";
};

inline constexpr const char* kStartHelp =
    "running (default: the machine has played for long; its state when a bonus ends is at its "
    "long-run law) or fresh (朝一 after a reset: nothing stocked, G counted from the reset)";
inline constexpr const char* kExchangeHelp =
    "交換率: medals per 100 yen when cashing in (default 5, 等価)";
inline constexpr const char* kMedalsInHandHelp =
    "medals in hand before any are bought with cash (default 0: all cash)";
inline constexpr const char* kGamesPerHourHelp =
    "games of any kind played per hour, for 時給 (default 750, an assumption)";

/// A whole number option, or the message that it is none.
inline std::optional<std::int32_t> readInteger(const std::string& text, std::string& error) {
    const auto v = parseInteger(text);
    if (!v) error = texts::notAnInteger(text);
    return v;
}

/// Reads the rule's options into `rule` and `start`; the message of the first bad one, or "".
inline std::string readRule(const RuleOptions& o, analysis::PlayRule& rule,
                            analysis::MachineStart& start) {
    std::string error;
    if (o.start == "running")
        start = analysis::MachineStart::Running;
    else if (o.start == "fresh")
        start = analysis::MachineStart::Fresh;
    else
        return std::string(texts::kStartInvalid);
    const auto x = readInteger(o.quitAfter, error);
    if (!x) return error;
    rule.quitAfter = *x;
    const auto rate = analysis::parseExchangeRate(o.exchange);
    if (!rate) return std::string(texts::kExchangeRateInvalid);
    rule.exchange = *rate;
    const auto k = readInteger(o.medalsInHand, error);
    if (!k) return error;
    rule.medalsInHand = *k;
    const std::optional<double> h = parseNumber(o.gamesPerHour);
    if (!h || !std::isfinite(*h) || *h <= 0) return std::string(texts::kGamesPerHourNotPositive);
    rule.gamesPerHour = *h;
    return {};
}

/// "1".."6", or every level for "all" when `allowAll`.
inline std::optional<std::vector<Level>> readLevels(const std::string& text, bool allowAll,
                                                    std::string& error) {
    if (allowAll && text == "all") return std::vector<Level>(kAllLevels.begin(), kAllLevels.end());
    const auto n = parseInteger(text);
    const auto level = n ? Level::from(*n) : std::nullopt;
    if (!level) {
        error = std::string(allowAll ? texts::kExpectLevelOrAll : texts::kExpectLevelOutOfRange);
        return std::nullopt;
    }
    return std::vector<Level>{*level};
}

} // namespace zenoku
