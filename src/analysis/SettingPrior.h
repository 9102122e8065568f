#pragma once

#include "machine/LotteryTables.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zenoku::analysis {

/// What is believed about a machine's setting level before any game is seen: one weight per
/// level 1..6, normalised to sum 1 (a level of weight 0 can never be the answer).
struct SettingPrior {
    /// "uniform", "typical", "event" or "custom" (weights given by the user).
    std::string name = "uniform";
    /// Probability of each level, index level - 1; non-negative, sum 1.
    std::array<double, kLevelCount> weights{1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6};

    friend bool operator==(const SettingPrior&, const SettingPrior&) = default;
};

/// Every level equally likely.
SettingPrior uniformPrior();
/// An everyday hall: most machines at the low levels, 40, 25, 15, 10, 6, 4 per cent for levels
/// 1 to 6.
SettingPrior typicalPrior();
/// An event day: the top and the bottom levels are put out more often, 20, 15, 15, 15, 15, 20
/// per cent.
SettingPrior eventPrior();

/// A prior of the user's own weights (named "custom"), normalised here; none when a weight is
/// negative or not finite, or when they are all zero or too large to add up.
std::optional<SettingPrior> customPrior(const std::array<double, kLevelCount>& weights);

/// Parses a prior as the command line takes it: "uniform", "typical", "event", or six
/// non-negative weights "w1,w2,w3,w4,w5,w6" (decimal numbers, normalised here). Returns the
/// prior, or a message saying what is wrong (a negative weight, all weights zero, not six
/// weights, a text that is not a number).
std::variant<SettingPrior, std::string> parseSettingPrior(std::string_view text);

} // namespace zenoku::analysis
