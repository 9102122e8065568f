#pragma once

// What the estimate and estimate-check commands share: the mode names, the help of --prior,
// and how a ".sim" file that cannot be read is reported.
#include "analysis/SettingEstimate.h"
#include "sim/StartInputs.h"
#include "simfile/SimFile.h"
#include "texts/Messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenoku {

inline constexpr const char* kPriorHelp =
    "what is believed before any game: uniform (default), typical (an everyday hall: 40, 25, "
    "15, 10, 6, 4 % for levels 1..6), event (an event day: 20, 15, 15, 15, 15, 20 %), or six "
    "weights w1,...,w6 (0 or more, not all 0; normalised)";

inline constexpr const char* kEstimateFooter =
    "The posterior is calibrated on simulated days: see estimate-check and docs/estimation.md. "
    "Hall mode reads the released counts against tables of simulated days of this machine "
    "(bonuses are stocked and released later, so the counts are not the flags drawn); with "
    "--gaps, or a file, the bonus list too; history mode reads every flag drawn, every release "
    "countdown and the small roles.";

inline std::optional<analysis::EstimateMode> parseMode(const std::string& text) {
    if (text == "hall") return analysis::EstimateMode::Hall;
    if (text == "gaps") return analysis::EstimateMode::Gaps;
    if (text == "history") return analysis::EstimateMode::History;
    return std::nullopt;
}

/// The gap list "g1,g2,..." of --gaps (empty for an empty text); none when an entry is not a
/// whole number.
inline std::optional<std::vector<std::int32_t>> parseGaps(const std::string& text) {
    std::vector<std::int32_t> gaps;
    if (text.empty()) return gaps;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const auto v = parseInteger(std::string_view(text).substr(start, comma - start));
        if (!v) return std::nullopt;
        gaps.push_back(*v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return gaps;
}

inline std::string readStatusText(ReadStatus status, const std::string& file) {
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::CannotOpen:
        return "cannot open '" + file + "'";
    case ReadStatus::ReadFailed:
        return "cannot read '" + file + "'";
    case ReadStatus::OutOfMemory:
        return std::string(texts::kOutOfMemory);
    case ReadStatus::NotSimFile:
        return std::string(texts::kNotSimFile);
    case ReadStatus::NoRecords:
        return "'" + file + "' holds no game to estimate";
    }
    return {};
}

} // namespace zenoku
