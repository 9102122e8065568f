#include "analysis/EstimateReliability.h"
#include "analysis/HallEvidence.h"
#include "analysis/HistoryEvidence.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "cli/EstimateOptions.h"
#include "sim/StartInputs.h"
#include "simfile/SimFile.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace zenoku {

namespace {

using namespace analysis;

struct EstimateOptions {
    std::string file;
    std::string games, big, reg, gaps;
    std::string prior = "uniform";
    std::string mode;
    bool running = false;
    std::string format = "text";
};

std::string percent(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.1f %%", 100 * p);
    return text;
}

void printEstimate(std::ostream& out, const SettingEstimate& e, EstimateMode mode,
                   const SettingPrior& prior, const HallEvidence& hall, MachineStart start,
                   bool json) {
    const std::string hint = reliabilityHint(e, mode, hall.games);
    if (json) {
        nlohmann::ordered_json j;
        j["posterior"] = e.posterior;
        j["best_level"] = e.bestLevel;
        j["p_level_5_or_more"] = e.pLevel5OrMore;
        j["p_level_4_or_more"] = e.pLevel4OrMore;
        j["mode"] = modeName(mode);
        j["prior"] = {{"name", prior.name}, {"weights", prior.weights}};
        j["games"] = hall.games;
        j["big"] = hall.big;
        j["reg"] = hall.reg;
        if (mode != EstimateMode::History)
            j["start"] = start == MachineStart::Fresh ? "fresh" : "running";
        j["consistent"] = e.consistent;
        j["reliability"] = hint;
        out << j.dump(2) << '\n';
        return;
    }
    out << "設定判別 (" << modeName(mode) << "): " << hall.games << " normal games, BIG "
        << hall.big << ", REG " << hall.reg;
    if (mode != EstimateMode::History)
        out << ", " << (start == MachineStart::Fresh ? "fresh machine" : "running machine");
    out << ", prior " << prior.name << '\n';
    for (std::size_t i = 0; i < kLevelCount; ++i)
        out << "設定" << i + 1 << "  " << percent(e.posterior[i]) << '\n';
    out << "best level " << e.bestLevel << ", P(level >= 5) " << percent(e.pLevel5OrMore)
        << ", P(level >= 4) " << percent(e.pLevel4OrMore) << '\n';
    if (!e.consistent)
        out << "(no level of the prior can produce what was seen: the prior is shown)\n";
    out << hint << '\n';
}

/// The gap list "g1,g2,...".
std::optional<std::vector<std::int32_t>> parseGaps(const std::string& text) {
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

int estimateFile(const EstimateOptions& o, const SettingPrior& prior, CliContext& context) {
    SimFileContents contents;
    const ReadStatus status = readSimFile(o.file, contents);
    if (status != ReadStatus::Ok) {
        context.err << "zenoku-sim-cli: " << readStatusText(status, o.file) << '\n';
        return kExitFailure;
    }
    const EstimateMode mode = o.mode.empty() ? EstimateMode::History : *parseMode(o.mode);
    const MachineStart start = o.running ? MachineStart::Running : MachineStart::Fresh;
    HallEvidence hall = hallEvidenceOf(contents.history);
    SettingEstimate e;
    if (mode == EstimateMode::History) {
        // A file does not say what the machine held before its first game.
        e = combine(prior, historyLogLikelihood(collectHistoryEvidence(contents.history)));
    } else {
        hall.gapsKnown = mode == EstimateMode::Gaps;
        e = combine(prior, hallLogLikelihood(hall, start));
    }
    printEstimate(context.out, e, mode, prior, hall, start, o.format == "json");
    return kExitOk;
}

int estimate(const EstimateOptions& o, CliContext& context) {
    const auto parsedPrior = parseSettingPrior(o.prior);
    if (const auto* bad = std::get_if<std::string>(&parsedPrior)) {
        context.usageError("estimate", "--prior " + *bad);
        return kExitBadInput;
    }
    const SettingPrior& prior = std::get<SettingPrior>(parsedPrior);
    if (!o.mode.empty() && !parseMode(o.mode)) {
        context.usageError("estimate", "--mode takes hall, gaps or history, not '" + o.mode + "'");
        return kExitBadInput;
    }
    if (!o.file.empty()) {
        if (!o.games.empty() || !o.big.empty() || !o.reg.empty() || !o.gaps.empty()) {
            context.usageError("estimate", "give either FILE.sim or --games/--big/--reg, not both");
            return kExitBadInput;
        }
        return estimateFile(o, prior, context);
    }
    if (o.games.empty() || o.big.empty() || o.reg.empty()) {
        context.usageError("estimate", "estimate needs --games, --big and --reg, or a .sim file");
        return kExitBadInput;
    }
    if (!o.mode.empty()) {
        context.usageError("estimate", "--mode goes with a .sim file");
        return kExitBadInput;
    }
    HallEvidence hall;
    const std::pair<const std::string*, std::int32_t*> counts[] = {
        {&o.games, &hall.games}, {&o.big, &hall.big}, {&o.reg, &hall.reg}};
    const char* names[] = {"--games", "--big", "--reg"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto v = parseInteger(*counts[i].first);
        if (!v) {
            context.usageError("estimate", std::string(names[i]) + " takes a whole number, not '" +
                                               *counts[i].first + "'");
            return kExitBadInput;
        }
        *counts[i].second = *v;
    }
    const auto gaps = parseGaps(o.gaps);
    if (!gaps) {
        context.usageError("estimate",
                           "--gaps takes whole numbers g1,g2,..., not '" + o.gaps + "'");
        return kExitBadInput;
    }
    hall.gaps = *gaps;
    hall.gapsKnown = !o.gaps.empty();
    if (const auto bad = checkHallEvidence(hall)) {
        context.usageError("estimate", *bad);
        return kExitBadInput;
    }
    const MachineStart start = o.running ? MachineStart::Running : MachineStart::Fresh;
    const SettingEstimate e = combine(prior, hallLogLikelihood(hall, start));
    printEstimate(context.out, e, hall.gapsKnown ? EstimateMode::Gaps : EstimateMode::Hall, prior,
                  hall, start, o.format == "json");
    return kExitOk;
}

} // namespace

void addEstimateCommand(CLI::App& app, CliContext& context) {
    auto o = std::make_shared<EstimateOptions>();
    CLI::App* cmd = app.add_subcommand(
        "estimate", "estimate --games N --big B --reg R [--gaps g1,...] | estimate FILE.sim: "
                    "設定判別, the probability of each setting level");
    cmd->add_option("FILE.sim", o->file, "a saved or batch \".sim\" file to estimate")
        ->type_name("");
    cmd->add_option("--games", o->games, "normal games played (1 or more)")->type_name("N");
    cmd->add_option("--big", o->big, "BIGs released (0 or more)")->type_name("B");
    cmd->add_option("--reg", o->reg, "REGs released (0 or more; B + R at most N)")->type_name("R");
    cmd->add_option("--gaps", o->gaps,
                    "the bonus list: the normal games before each bonus, in order, one per "
                    "bonus (the exact likelihood of the whole list is used)")
        ->type_name("g1,g2,...");
    cmd->add_option("--prior", o->prior, kPriorHelp)->type_name("PRIOR");
    cmd->add_flag("--running", o->running,
                  "the machine has played for long before (its stock at its long-run law); "
                  "default: a fresh machine with nothing stocked");
    cmd->add_option("--mode", o->mode,
                    "with FILE.sim: history (default: every flag, countdown and small role the "
                    "file shows), hall (the bonus counts only) or gaps (counts and bonus list)")
        ->type_name("MODE");
    cmd->add_option("--format", o->format, "text (default) or json")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "json"}));
    cmd->footer(kEstimateFooter);
    cmd->callback([o, &context] { context.exitCode = estimate(*o, context); });
}

} // namespace zenoku
