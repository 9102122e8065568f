/*
 * Registers the estimate subcommand, which prints the posterior probability of each setting level,
 * from either a .sim file or hall counts typed as options. estimate validates the prior and the
 * mode first, then accepts exactly one of the two inputs. estimateFile reads the file and
 * estimates from its whole history, or from hall evidence taken from that history. The typed path
 * parses games, big, reg and gaps into a HallEvidence and checks it before estimating. Both paths
 * print through printEstimate as JSON or text, and each rejected input returns kExitBadInput after
 * one usage error.
 */
#include "analysis/EstimateReport.h"
#include "analysis/JsonText.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "cli/EstimateOptions.h"
#include "sim/StartInputs.h"
#include "simfile/SimFile.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

namespace zenoku {

namespace {

using namespace analysis;

// An empty string means the option was not given. estimate relies on this to choose between the
// file path and the counts path, and to default the mode.
struct EstimateOptions {
    std::string file;
    std::string games, big, reg, gaps;
    std::string prior = "uniform";
    std::string mode;
    bool running = false;
    std::string format = "text";
};

// Renders the same report as JSON or as text; no newline is added here.
void printEstimate(std::ostream& out, const EstimateReport& report, bool json) {
    out << (json ? jsonText(estimateJson(report)) : estimateText(report));
}

// A file that cannot be read is reported on the error stream and returns kExitFailure, which
// differs from the kExitBadInput of option errors.
int estimateFile(const EstimateOptions& o, const SettingPrior& prior, CliContext& context) {
    SimFileContents contents;
    const ReadStatus status = readSimFile(o.file, contents);
    if (status != ReadStatus::Ok) {
        context.err << "zenoku-sim-cli: " << readStatusText(status, o.file) << '\n';
        return kExitFailure;
    }
    // parseMode is dereferenced without a check because estimate has already rejected any
    // non-empty mode it cannot parse. For files, an empty mode means History.
    const EstimateMode mode = o.mode.empty() ? EstimateMode::History : *parseMode(o.mode);
    const MachineStart start = o.running ? MachineStart::Running : MachineStart::Fresh;
    // The hall evidence is built for every mode, because history mode passes it to
    // estimateFromHistory as well.
    HallEvidence hall = hallEvidenceOf(contents.history);
    EstimateReport report;
    if (mode == EstimateMode::History) {
        // A file does not say what the machine held before its first game.
        report = estimateFromHistory(collectHistoryEvidence(contents.history), hall, prior);
    } else {
        // Hall and gaps modes share the same evidence and differ only in whether the gap list is
        // marked as known.
        hall.gapsKnown = mode == EstimateMode::Gaps;
        // The --running start is used only on this branch, not in history mode.
        report = estimateFromHall(hall, start, prior);
    }
    printEstimate(context.out, report, o.format == "json");
    return kExitOk;
}

// The checks run in this order: prior, mode, then the choice of input. A file together with any
// count option is rejected. Counts need all three of games, big and reg. --mode is accepted only
// with a file.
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
    // Pairs each option's text with the HallEvidence field it fills, so one loop parses all three.
    // names at the same index gives the option for the error line.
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
    // gapsKnown is set only when --gaps was given, so a missing --gaps means the bonus list is
    // unknown, not that it is empty.
    hall.gapsKnown = !o.gaps.empty();
    // checkHallEvidence returns a message when the counts are rejected and nothing when they pass.
    if (const auto bad = checkHallEvidence(hall)) {
        context.usageError("estimate", *bad);
        return kExitBadInput;
    }
    const MachineStart start = o.running ? MachineStart::Running : MachineStart::Fresh;
    printEstimate(context.out, estimateFromHall(hall, start, prior), o.format == "json");
    return kExitOk;
}

} // namespace

// FILE.sim is a positional option and may be left out, so one subcommand accepts either a file or
// the count options.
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
    // The result is stored in context.exitCode, because the callback returns nothing.
    cmd->callback([o, &context] { context.exitCode = estimate(*o, context); });
}

} // namespace zenoku
