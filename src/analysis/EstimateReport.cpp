/*
 * Builds setting-estimate reports and renders them. estimateFromHall and estimateFromHistory
 * combine the prior with the matching log-likelihood, fill in the report, and pass it through
 * finish, which sets the reliability hint. estimateJson and estimateText only read a finished
 * report.
 */
#include "analysis/EstimateReport.h"

#include "analysis/EstimateReliability.h"
#include "texts/EstimateTexts.h"
#include "texts/Messages.h"
#include "texts/TheoryTexts.h"

#include <cstdio>

namespace zenoku::analysis {

namespace {

// Example: 0.1234 gives " 12.3 %", with one decimal in a width of five.
std::string percent(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f %%", 100 * p);
    return text;
}

/// Whether the simulated days behind the hall estimate saw the released count at some level
/// often enough to give its chance, rather than from the continued tails.
bool countSeen(const HallEvidence& hall, MachineStart start) {
    // True as soon as one level saw the count; false only when none did.
    for (const Level level : kAllLevels)
        if (releaseCountSeen(level, start, hall.games, hall.releases())) return true;
    return false;
}

// Only Hall mode is checked for an unseen count. Gaps and History always take the table hint,
// looked up with the hall's games as the day length.
EstimateReport finish(EstimateReport report) {
    // A count no level's simulated days showed is judged by the tails alone; the calibration
    // says nothing of such a day.
    if (report.mode == EstimateMode::Hall && !countSeen(report.hall, report.start))
        report.reliability = texts::kReliabilityUnseenCount;
    else
        report.reliability = reliabilityHint(report.estimate, report.mode, report.hall.games);
    return report;
}

} // namespace

EstimateReport estimateFromHall(const HallEvidence& hall, MachineStart start,
                                const SettingPrior& prior) {
    EstimateReport r;
    r.estimate = combine(prior, hallLogLikelihood(hall, start));
    // The mode follows hall.gapsKnown, so counts-only and gaps evidence share this path.
    r.mode = hall.gapsKnown ? EstimateMode::Gaps : EstimateMode::Hall;
    r.prior = prior;
    r.hall = hall;
    r.start = start;
    return finish(std::move(r));
}

EstimateReport estimateFromHistory(const HistoryEvidence& evidence, const HallEvidence& hall,
                                   const SettingPrior& prior) {
    EstimateReport r;
    r.estimate = combine(prior, historyLogLikelihood(evidence));
    // start keeps its default here; the JSON and the text both skip it in history mode.
    r.mode = EstimateMode::History;
    r.prior = prior;
    r.hall = hall;
    return finish(std::move(r));
}

nlohmann::ordered_json estimateJson(const EstimateReport& r) {
    const SettingEstimate& e = r.estimate;
    nlohmann::ordered_json j;
    j["posterior"] = e.posterior;
    j["best_level"] = e.bestLevel;
    j["p_level_5_or_more"] = e.pLevel5OrMore;
    j["p_level_4_or_more"] = e.pLevel4OrMore;
    j["mode"] = modeName(r.mode);
    j["prior"] = {{"name", r.prior.name}, {"weights", r.prior.weights}};
    j["games"] = r.hall.games;
    j["big"] = r.hall.big;
    j["reg"] = r.hall.reg;
    // The start key is left out in history mode, where the history itself fixes the start.
    if (r.mode != EstimateMode::History)
        j["start"] = r.start == MachineStart::Fresh ? "fresh" : "running";
    j["consistent"] = e.consistent;
    j["reliability"] = r.reliability;
    return j;
}

std::string estimateText(const EstimateReport& r) {
    const SettingEstimate& e = r.estimate;
    const std::string_view from = r.mode == EstimateMode::Hall   ? texts::kFromHallCounts
                                  : r.mode == EstimateMode::Gaps ? texts::kFromHallCountsAndGaps
                                                                 : texts::kFromHistory;
    // History mode gets an empty start text in the heading.
    const std::string_view start = r.mode == EstimateMode::History  ? std::string_view()
                                   : r.start == MachineStart::Fresh ? texts::kFreshMachine
                                                                    : texts::kRunningMachine;
    std::string out = texts::estimateHeading(from, r.hall.games, r.hall.big, r.hall.reg, start,
                                             texts::priorCaption(r.prior.name)) +
                      '\n';
    // One line per level; captions are numbered 1 to kLevelCount from the index.
    for (std::size_t i = 0; i < kLevelCount; ++i)
        out += texts::levelCaption(static_cast<int>(i + 1)) + "  " + percent(e.posterior[i]) + '\n';
    out += texts::bestLevelText(e.bestLevel) + "　" + std::string(texts::kLevel5OrMore) +
           percent(e.pLevel5OrMore) + "　" + std::string(texts::kLevel4OrMore) +
           percent(e.pLevel4OrMore) + '\n';
    // This line appears only when the estimate marks the evidence as contradicting the prior.
    if (!e.consistent) {
        out += texts::kEstimateInconsistent;
        out += '\n';
    }
    out += r.reliability + '\n';
    return out;
}

} // namespace zenoku::analysis
