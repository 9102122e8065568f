/*
 * Builds the preset priors and user-weighted ones, always dividing the weights by their sum so
 * they add to 1. Also parses the command-line form: a preset name, or six comma-separated weights.
 * Each weight is checked to be a number and not negative before their sum is checked to be
 * positive and finite.
 */
#include "analysis/SettingPrior.h"

#include "results/NumberText.h"

#include <cmath>
#include <optional>
#include <vector>

namespace zenoku::analysis {

namespace {

// Divides each weight by their sum, e.g. typical's weights add to 100, so 40 becomes 0.40. The
// callers pass sums that are positive and finite; a zero sum would give NaN weights.
SettingPrior normalised(std::string name, const std::array<double, kLevelCount>& w) {
    double total = 0;
    for (double x : w)
        total += x;
    SettingPrior p;
    p.name = std::move(name);
    for (int i = 0; i < kLevelCount; ++i)
        p.weights[static_cast<std::size_t>(i)] = w[static_cast<std::size_t>(i)] / total;
    return p;
}

// Strips only space characters from both ends; tabs and other white space stay.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

SettingPrior uniformPrior() {
    return normalised("uniform", {1, 1, 1, 1, 1, 1});
}

SettingPrior typicalPrior() {
    return normalised("typical", {40, 25, 15, 10, 6, 4});
}

SettingPrior eventPrior() {
    return normalised("event", {20, 15, 15, 15, 15, 20});
}

std::optional<SettingPrior> customPrior(const std::array<double, kLevelCount>& weights) {
    double total = 0;
    for (double w : weights) {
        // !(w >= 0) rejects NaN as well as negative weights.
        if (!(w >= 0) || !std::isfinite(w)) return std::nullopt;
        total += w;
    }
    if (!(total > 0) || !std::isfinite(total)) return std::nullopt;
    return normalised("custom", weights);
}

std::variant<SettingPrior, std::string> parseSettingPrior(std::string_view text) {
    const std::string_view name = trimmed(text);
    if (name == "uniform") return uniformPrior();
    if (name == "typical") return typicalPrior();
    if (name == "event") return eventPrior();

    std::vector<std::string_view> fields;
    // When no comma is left, comma is npos, and substr takes the rest of the text. A trailing
    // comma therefore adds an empty last field, so "1,2,3,4,5,6," counts seven fields.
    for (std::size_t start = 0;;) {
        const std::size_t comma = name.find(',', start);
        fields.push_back(trimmed(name.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() != kLevelCount)
        return "takes uniform, typical, event or six weights w1,...,w6, not '" + std::string(text) +
               "' (" + std::to_string(fields.size()) +
               (fields.size() == 1 ? " field)" : " fields)");

    std::array<double, kLevelCount> w{};
    double total = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view f = fields[i];
        const std::optional<double> parsed = parseNumber(f);
        if (!parsed)
            return "weight " + std::to_string(i + 1) + " '" + std::string(f) + "' is not a number";
        const double v = *parsed;
        if (v < 0)
            return "weight " + std::to_string(i + 1) + " is negative (" + std::string(f) +
                   "); weights are 0 or more";
        w[i] = v;
        total += v;
    }
    // Checked only after every field has parsed, so the message for a bad or negative field comes
    // first.
    if (!(total > 0)) return "the weights are all zero; at least one level needs a weight above 0";
    if (!std::isfinite(total)) return "the weights are too large to add up";
    // Every input customPrior would refuse has already returned a message above, so its optional
    // holds a value here.
    return *customPrior(w);
}

} // namespace zenoku::analysis
