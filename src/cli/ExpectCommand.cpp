/*
 * Registers the expect subcommand, which works out the outcome of sitting down at a machine whose
 * counter shows a given number of games since its last bonus. expectCommand fills an ExpectRequest
 * in this order: --since, the start, quit rule and money through readRule, --closing, the plays,
 * then either a known level or a prior with today's counts. The shared readers and option adders
 * come from ExpectOptions.h. The finished request must pass checkExpectRequest, whose message
 * checkedOption ties to an option. Only then does expect run, and its result is printed as JSON or
 * text.
 */
#include "analysis/ExpectationReport.h"
#include "analysis/JsonText.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "cli/EstimateOptions.h"
#include "cli/ExpectOptions.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>
#include <tuple>

namespace zenoku {

namespace {

using namespace analysis;

// Empty strings mark options that were not given, so level, prior, closing and the counts are
// applied only when present.
struct ExpectOptions {
    std::string since;
    std::string level;
    std::string prior;
    std::string games, big, reg, gaps;
    RuleOptions rule;
    std::string closing;
    PlayOptions plays;
    std::string format = "text";
};

int expectCommand(const ExpectOptions& o, CliContext& context) {
    // Each rejection goes through bad, which prints the usage line and yields kExitBadInput, so
    // every check returns in one line.
    const auto bad = [&](const std::string& message) {
        context.usageError("expect", message);
        return kExitBadInput;
    };
    // readInteger and readLevels fill error only when they fail, and it is read only right after
    // such a failure.
    std::string error;
    ExpectRequest request;
    const auto since = readInteger(o.since, "--since", error);
    if (!since) return bad(error);
    request.since = *since;
    // readRule also sets request.start from --start.
    if (const auto e = readRule(o.rule, request.rule, request.start)) return bad(*e);
    // Without --closing, request.rule.closing keeps the value of a default ExpectRequest, because
    // readRule does not set it.
    if (!o.closing.empty()) {
        const auto closing = readInteger(o.closing, "--closing", error);
        if (!closing) return bad(error);
        request.rule.closing = *closing;
    }
    if (const auto e = readPlays(o.plays, request.trials, request.seed)) return bad(*e);

    // Any one of the four options, --gaps included, selects the counts path.
    const bool counts = !o.games.empty() || !o.big.empty() || !o.reg.empty() || !o.gaps.empty();
    if (!o.level.empty()) {
        // A known level rules out both a prior and today's counts.
        if (!o.prior.empty() || counts) return bad(aboutOption("--level", texts::kLevelAndPrior));
        // With allowAll false, readLevels yields exactly one level on success, so front is that
        // level.
        const auto levels = readLevels(o.level, false, error);
        if (!levels) return bad(error);
        request.level = levels->front();
    }
    if (!o.prior.empty()) {
        const auto prior = parseSettingPrior(o.prior);
        if (const auto* message = std::get_if<std::string>(&prior))
            return bad(aboutOption("--prior", *message));
        request.prior = std::get<SettingPrior>(prior);
    }
    if (counts) {
        // --gaps given alone reaches this point and is rejected, because games, big and reg are
        // all required.
        if (o.games.empty() || o.big.empty() || o.reg.empty())
            return bad(aboutOption("--games/--big/--reg", texts::kCountsIncomplete));
        HallEvidence today;
        // Each tuple ties an option's text, its name for error lines and the HallEvidence field it
        // fills.
        const std::tuple<const std::string*, std::string_view, std::int32_t*> fields[] = {
            {&o.games, "--games", &today.games},
            {&o.big, "--big", &today.big},
            {&o.reg, "--reg", &today.reg}};
        for (const auto& [text, option, value] : fields) {
            const auto v = readInteger(*text, option, error);
            if (!v) return bad(error);
            *value = *v;
        }
        const auto gaps = parseGaps(o.gaps);
        if (!gaps) return bad(aboutOption("--gaps", texts::notAnInteger(o.gaps)));
        today.gaps = *gaps;
        // gapsKnown is set only when --gaps was given, so an empty list is never taken as a known
        // bonus list.
        today.gapsKnown = !o.gaps.empty();
        request.today = today;
    }
    // Range checks are left to checkExpectRequest. checkedOption puts the option name before a
    // message it recognises and returns any other message unchanged.
    if (const auto e = checkExpectRequest(request)) return bad(checkedOption(*e));
    const ExpectResult result = expect(request);
    context.out << (o.format == "json" ? jsonText(expectJson(result)) : expectText(result));
    return kExitOk;
}

} // namespace

// --since is the only required option. ExpectRequest{}.trials gives addPlayOptions the default
// that it both shows in the help and fills in.
void addExpectCommand(CLI::App& app, CliContext& context) {
    auto o = std::make_shared<ExpectOptions>();
    CLI::App* cmd = app.add_subcommand(
        "expect", "expect --since G [--level L | --prior P --games N --big B --reg R]: 期待値 of "
                  "sitting down at a machine whose counter shows G games since the last bonus");
    cmd->add_option("--since", o->since, "G: normal games since the last bonus (0 or more)")
        ->type_name("G")
        ->required();
    addStartOption(cmd, o->rule);
    cmd->add_option("--level", o->level, "the setting level 1..6, when known")->type_name("L");
    cmd->add_option("--prior", o->prior, kPriorHelp)->type_name("PRIOR");
    cmd->add_option("--games", o->games, "today's normal games (with --big and --reg)")
        ->type_name("N");
    cmd->add_option("--big", o->big, "today's BIGs")->type_name("B");
    cmd->add_option("--reg", o->reg, "today's REGs")->type_name("R");
    cmd->add_option("--gaps", o->gaps, "today's bonus list: the normal games before each bonus")
        ->type_name("g1,g2,...");
    // Writes into the same RuleOptions that addStartOption and addMoneyOptions fill, so readRule
    // reads all of them together.
    cmd->add_option("--quit-after", o->rule.quitAfter,
                    "X: after each bonus keep playing while a bonus comes within X normal "
                    "games (default 0: quit after the next bonus)")
        ->type_name("X");
    cmd->add_option("--closing", o->closing,
                    "T: at most T more games of any kind before the hall closes; play stops "
                    "there, inside a bonus too (default: no closing)")
        ->type_name("T");
    addMoneyOptions(cmd, o->rule, true);
    addPlayOptions(cmd, o->plays, ExpectRequest{}.trials,
                   "P(yen > 0), the yen quantiles, cash bought off 等価 and the closing time");
    cmd->add_option("--format", o->format, "text (default) or json")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "json"}));
    cmd->footer("The posterior over levels (without --level) uses the same likelihoods as "
                "estimate, times the chance of the counter showing G at each level. The method "
                "and its checks: docs/expectation.md.");
    cmd->callback([o, &context] { context.exitCode = expectCommand(*o, context); });
}

} // namespace zenoku
