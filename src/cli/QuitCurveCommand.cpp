/*
 * Registers the quit-curve subcommand, which turns its text options into a QuitCurveRequest,
 * computes the curve with quitCurve and prints it as text, TSV or JSON. Each option is read in
 * turn and the first failure ends the command with a usage error. The request is checked as a
 * whole by checkQuitCurveRequest before any computation starts.
 */
#include "analysis/ExpectationReport.h"
#include "analysis/JsonText.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "cli/ExpectOptions.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

namespace zenoku {

namespace {

using namespace analysis;

struct QuitCurveOptions {
    std::string level;
    // The default is the largest allowed X, kept as text like the other options.
    std::string max = std::to_string(kMaxQuitAfter);
    RuleOptions rule;
    PlayOptions plays;
    std::string step = "8";
    std::string format = "text";
};

int quitCurveCommand(const QuitCurveOptions& o, CliContext& context) {
    // Every rejection is reported under "quit-curve" and ends with kExitBadInput.
    const auto bad = [&](const std::string& message) {
        context.usageError("quit-curve", message);
        return kExitBadInput;
    };
    std::string error;
    QuitCurveRequest request;
    const auto levels = readLevels(o.level, true, error);
    if (!levels) return bad(error);
    request.levels = *levels;
    if (const auto e = readRule(o.rule, request.rule, request.start)) return bad(*e);
    if (const auto e = readPlays(o.plays, request.trials, request.seed)) return bad(*e);
    const auto max = readInteger(o.max, "--max", error);
    if (!max) return bad(error);
    request.maxQuitAfter = *max;
    const auto step = readInteger(o.step, "--step", error);
    if (!step) return bad(error);
    // --step is checked for every format, even though only the text output uses it.
    if (*step < 1) return bad(aboutOption("--step", texts::kStepBelowOne));
    // Errors from the request check are reported against --max.
    if (const auto e = checkQuitCurveRequest(request)) return bad(checkedOption(*e, "--max"));
    const QuitCurveResult result = quitCurve(request);
    // CLI11 restricts --format to text, json or tsv, so the final branch is text.
    if (o.format == "json")
        context.out << jsonText(quitCurveJson(result));
    else if (o.format == "tsv")
        context.out << quitCurveTsv(result);
    else
        context.out << quitCurveText(result, *step);
    return kExitOk;
}

} // namespace

void addQuitCurveCommand(CLI::App& app, CliContext& context) {
    auto o = std::make_shared<QuitCurveOptions>();
    CLI::App* cmd = app.add_subcommand(
        "quit-curve", "quit-curve --level L|all: the ヤメ時 curve, 期待値 of --quit-after X "
                      "against X, sitting down right after a bonus");
    cmd->add_option("--level", o->level, "a setting level 1..6, or all")
        ->type_name("L")
        ->required();
    cmd->add_option("--max", o->max, "the largest X (0..512, default 512)")->type_name("X");
    addStartOption(cmd, o->rule);
    addMoneyOptions(cmd, o->rule, false);
    addPlayOptions(cmd, o->plays, kDefaultTableTrials,
                   "the yen lost on medals bought with cash off 等価");
    cmd->add_option("--step", o->step, "text: a row every so many X (default 8)")->type_name("N");
    cmd->add_option("--format", o->format, "text (default), json or tsv (every X)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "json", "tsv"}));
    // The command's result reaches the caller only through context.exitCode.
    cmd->callback([o, &context] { context.exitCode = quitCurveCommand(*o, context); });
}

} // namespace zenoku
