/*
 * Registers the zones subcommand, which reads its level, rule, play and step options into a
 * ZonesRequest, computes the table with zones and prints it as text, TSV or JSON. Options are read
 * one after another, and the first failure is reported as a usage error. checkZonesRequest then
 * checks the whole request before the computation starts.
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

struct ZonesOptions {
    std::string level;
    RuleOptions rule;
    PlayOptions plays;
    std::string step = "10";
    std::string format = "text";
};

int zonesCommand(const ZonesOptions& o, CliContext& context) {
    // Every rejection is reported under "zones" and ends with kExitBadInput.
    const auto bad = [&](const std::string& message) {
        context.usageError("zones", message);
        return kExitBadInput;
    };
    std::string error;
    ZonesRequest request;
    const auto levels = readLevels(o.level, true, error);
    if (!levels) return bad(error);
    request.levels = *levels;
    if (const auto e = readRule(o.rule, request.rule, request.start)) return bad(*e);
    if (const auto e = readPlays(o.plays, request.trials, request.seed)) return bad(*e);
    const auto step = readInteger(o.step, "--step", error);
    if (!step) return bad(error);
    // --step is checked for every format, even though only the text output uses it.
    if (*step < 1) return bad(aboutOption("--step", texts::kStepBelowOne));
    // Unlike quit-curve, the request-check error is not tied to a named option.
    if (const auto e = checkZonesRequest(request)) return bad(checkedOption(*e));
    const ZonesResult result = zones(request);
    // CLI11 restricts --format to text, json or tsv, so the final branch is text.
    if (o.format == "json")
        context.out << jsonText(zonesJson(result));
    else if (o.format == "tsv")
        context.out << zonesTsv(result);
    else
        context.out << zonesText(result, *step);
    return kExitOk;
}

} // namespace

void addZonesCommand(CLI::App& app, CliContext& context) {
    auto o = std::make_shared<ZonesOptions>();
    CLI::App* cmd = app.add_subcommand(
        "zones", "zones --level L|all: the 天井・ゾーン table, 期待値 at every G with the best "
                 "quit rule, and the 狙い目 per level");
    cmd->add_option("--level", o->level, "a setting level 1..6, or all")
        ->type_name("L")
        ->required();
    addStartOption(cmd, o->rule);
    // --quit-after writes straight into the rule that readRule reads.
    cmd->add_option("--quit-after", o->rule.quitAfter,
                    "X of the table's 期待値 columns (default 0: quit after the next bonus); "
                    "the best X is searched over 0..512")
        ->type_name("X");
    addMoneyOptions(cmd, o->rule, false);
    addPlayOptions(cmd, o->plays, kDefaultTableTrials,
                   "the yen lost on medals bought with cash off 等価");
    cmd->add_option("--step", o->step, "text: a row every so many games (default 10)")
        ->type_name("N");
    cmd->add_option("--format", o->format, "text (default), json or tsv (every G)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "json", "tsv"}));
    cmd->callback([o, &context] { context.exitCode = zonesCommand(*o, context); });
}

} // namespace zenoku
