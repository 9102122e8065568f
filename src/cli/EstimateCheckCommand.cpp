/*
 * Registers the estimate-check subcommand, which runs the calibration check of the level estimate
 * on simulated days and prints its scores beside those of the count-only baseline. The callback
 * hands the options, kept as text in a shared CheckOptions, to check. check parses and validates
 * each option, builds a CalibrationRequest and runs runCalibrationCheck while a ProgressLine
 * follows its progress. It then writes the report as JSON through scoresJson or as tab-separated
 * text through printText. A bad option stops the command before the run, with one usage error and
 * kExitBadInput; otherwise the exit code is kExitOk.
 */
#include "analysis/EstimateCalibration.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "cli/EstimateOptions.h"
#include "cli/ProgressLine.h"
#include "sim/StartInputs.h"
#include "texts/CommandLineTexts.h"
#include "texts/EstimateTexts.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

namespace zenoku {

namespace {

using namespace analysis;

// Every option is kept as typed, so check can parse it and name that option in its own error line.
// The defaults here are what runs when an option is not given.
struct CheckOptions {
    std::string plays = "8000";
    std::string days = "1000";
    std::string prior = "uniform";
    std::string mode = "hall";
    std::string seed = "1";
    std::string format = "text";
    bool running = false;
};

// Builds an ordered JSON object, so the fields come out in this insertion order. The reliability
// table holds one entry per bin, running from b/kReliabilityBins to (b+1)/kReliabilityBins. With
// 10 bins, bin 3 runs from 0.3 to 0.4.
nlohmann::ordered_json scoresJson(const CalibrationScores& s) {
    nlohmann::ordered_json j;
    j["log_loss"] = s.logLoss;
    j["brier"] = s.brier;
    j["top_accuracy"] = s.topAccuracy;
    j["level_5_accuracy"] = s.level5Accuracy;
    j["ece"] = s.ece;
    nlohmann::ordered_json bins = nlohmann::ordered_json::array();
    for (std::size_t b = 0; b < kReliabilityBins; ++b) {
        const ReliabilityBin& bin = s.bins[b];
        bins.push_back({{"lower", static_cast<double>(b) / kReliabilityBins},
                        {"upper", static_cast<double>(b + 1) / kReliabilityBins},
                        {"days", bin.days},
                        {"predicted", bin.meanConfidence},
                        {"observed", bin.accuracy}});
    }
    j["reliability"] = bins;
    return j;
}

// Formats v with a fixed number of decimals. snprintf cuts off any text longer than the 32-byte
// buffer instead of writing past it.
std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Writes a heading, then one row per score with the model beside the baseline, then the
// reliability table of each.
void printText(std::ostream& out, const CalibrationReport& r) {
    const CalibrationRequest& q = r.request;
    // Only Hall and Gaps are tested; any other mode gets the history caption.
    const std::string_view from = q.mode == EstimateMode::Hall   ? texts::kFromHallCounts
                                  : q.mode == EstimateMode::Gaps ? texts::kFromHallCountsAndGaps
                                                                 : texts::kFromHistory;
    // The heading shows daysDone rather than the requested day count, and whether the run stopped.
    // On a fresh start the running caption is an empty view.
    out << texts::calibrationHeading(
               from, q.plays, r.daysDone, texts::priorCaption(q.prior.name), q.seed,
               q.start == MachineStart::Running ? texts::kRunningMachine : std::string_view(),
               r.stopped)
        << '\n'
        << texts::kCalibrationColumns << '\n';
    // Writes one tab-separated row: the name, the model's value and the baseline's value, each to
    // the given number of decimals.
    const auto line = [&](std::string_view name, double a, double b, int decimals) {
        out << name << '\t' << fixed(a, decimals) << '\t' << fixed(b, decimals) << '\n';
    };
    line(texts::kLogLoss, r.model.logLoss, r.baseline.logLoss, 4);
    line(texts::kBrier, r.model.brier, r.baseline.brier, 4);
    line(texts::kTopAccuracy, r.model.topAccuracy, r.baseline.topAccuracy, 4);
    line(texts::kLevel5Accuracy, r.model.level5Accuracy, r.baseline.level5Accuracy, 4);
    line(texts::kExpectedCalibrationError, r.model.ece, r.baseline.ece, 4);
    // Pairs each title with a pointer to its scores, so one loop prints both tables. The bin
    // bounds are shown to one decimal, for example 0.2-0.3.
    for (const auto& [title, s] : {std::pair{texts::kReliabilityOfEstimate, &r.model},
                                   std::pair{texts::kReliabilityOfBaseline, &r.baseline}}) {
        out << '\n' << title << '\n';
        for (std::size_t b = 0; b < kReliabilityBins; ++b) {
            const ReliabilityBin& bin = s->bins[b];
            out << fixed(static_cast<double>(b) / kReliabilityBins, 1) << "-"
                << fixed(static_cast<double>(b + 1) / kReliabilityBins, 1) << '\t' << bin.days
                << '\t' << fixed(bin.meanConfidence, 4) << '\t' << fixed(bin.accuracy, 4) << '\n';
        }
    }
}

// Parses the options in order and returns on the first bad one, so at most one usage error is
// printed. Plays and days must each be at least 1.
int check(const CheckOptions& o, CliContext& context) {
    CalibrationRequest request;
    const auto plays = parseInteger(o.plays);
    if (!plays || *plays < 1) {
        context.usageError("estimate-check", "--plays: " + texts::notACount(o.plays, 1));
        return kExitBadInput;
    }
    const auto days = parseInteger(o.days);
    if (!days || *days < 1) {
        context.usageError("estimate-check", "--days: " + texts::notACount(o.days, 1));
        return kExitBadInput;
    }
    const auto seed = parseSeed(o.seed);
    if (!seed) {
        context.usageError("estimate-check", "--seed: " + std::string(texts::kSeedInvalid));
        return kExitBadInput;
    }
    const auto mode = parseMode(o.mode);
    if (!mode) {
        context.usageError("estimate-check",
                           "--mode: " + texts::notAChoice(o.mode, "hall、gaps、history"));
        return kExitBadInput;
    }
    const auto prior = parseSettingPrior(o.prior);
    // parseSettingPrior yields either a SettingPrior or a message; holding a string means the text
    // was rejected.
    if (const auto* bad = std::get_if<std::string>(&prior)) {
        context.usageError("estimate-check", "--prior: " + *bad);
        return kExitBadInput;
    }
    request.plays = *plays;
    // days was checked to be at least 1 above, so the cast to unsigned cannot wrap.
    request.days = static_cast<std::uint64_t>(*days);
    request.seed = *seed;
    request.mode = *mode;
    request.prior = std::get<SettingPrior>(prior);
    request.start = o.running ? MachineStart::Running : MachineStart::Fresh;

    // The progress line is sized from the day count and the plays per day. The callback passes
    // each done count on and always returns true, so this caller never asks the check to stop
    // early.
    ProgressLine progress(context, request.days, static_cast<std::uint64_t>(request.plays));
    const CalibrationReport report = runCalibrationCheck(request, [&progress](std::uint64_t done) {
        progress.update(done);
        return true;
    });
    progress.finish();

    // Any format other than json prints text; formatCheck limits --format when the options are
    // parsed.
    if (o.format == "json") {
        nlohmann::ordered_json j;
        j["plays"] = request.plays;
        // Records report.daysDone, not the requested request.days.
        j["days"] = report.daysDone;
        j["mode"] = modeName(request.mode);
        j["prior"] = {{"name", request.prior.name}, {"weights", request.prior.weights}};
        j["seed"] = request.seed;
        j["start"] = o.running ? "running" : "fresh";
        j["model"] = scoresJson(report.model);
        j["baseline"] = scoresJson(report.baseline);
        context.out << j.dump(2) << '\n';
    } else {
        printText(context.out, report);
    }
    return kExitOk;
}

} // namespace

// The options live in a shared_ptr, so the callback, which CLI11 runs after parsing, still owns
// them after this function returns. context is captured by reference and must outlive the parse.
void addEstimateCheckCommand(CLI::App& app, CliContext& context) {
    auto o = std::make_shared<CheckOptions>();
    CLI::App* cmd = app.add_subcommand(
        "estimate-check", "estimate-check --plays P --days D: how well calibrated 設定判別 is, "
                          "on simulated days whose level is drawn from the prior");
    cmd->add_option("--plays", o->plays, "normal games of each day (default 8000)")->type_name("P");
    cmd->add_option("--days", o->days, "days to play and estimate (default 1000)")->type_name("D");
    cmd->add_option("--prior", o->prior, kPriorHelp)->type_name("PRIOR");
    cmd->add_option("--mode", o->mode,
                    "hall (default: the bonus counts), gaps (counts and the bonus list) or "
                    "history (the whole play history)")
        ->type_name("MODE");
    cmd->add_option("--seed", o->seed, "the days are days 0, 1, ... of this seed (default 1)")
        ->type_name("S");
    cmd->add_flag("--running", o->running,
                  "days on a machine that has played for long (ten runs of 12000 games on the "
                  "day's stream before it), estimated as estimate --running does; default: "
                  "fresh machines");
    cmd->add_option("--format", o->format, "text (default) or json")
        ->type_name("FORMAT")
        ->check(formatCheck());
    cmd->footer("Prints log-loss, Brier score, the share of days whose most probable level was "
                "right, the share on which P(level >= 5) > 1/2 was right, and the expected "
                "calibration error of the most probable level over 10 bins with its reliability "
                "table; the same for the count-only binomial baseline on the same days. The "
                "result does not depend on the number of threads.");
    // The result is stored in context.exitCode, because a CLI11 callback returns nothing.
    cmd->callback([o, &context] { context.exitCode = check(*o, context); });
}

} // namespace zenoku
