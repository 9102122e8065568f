/*
 * Registers the show subcommand, which reads a .sim file, builds its results and prints either the
 * summary or one result list as TSV or CSV. The summary can be followed by a theory block for the
 * file's level. Option combinations are checked in the callback before show runs: a file is
 * required, --csv needs --list, and --theory excludes --list. The ListName-to-ResultList map is
 * copied into both the option function and its validator.
 */
#include "analysis/TheoryComparison.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "results/ResultListExport.h"
#include "results/Results.h"
#include "results/TableWriter.h"
#include "simfile/SimFile.h"
#include "texts/CommandLineTexts.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

namespace zenoku {

namespace {

struct ShowOptions {
    std::string file;
    // Empty unless --list is given; when set, the list replaces the summary.
    std::optional<ResultList> list;
    bool csv = false;
    bool theory = false;
};

int show(const ShowOptions& options, CliContext& context) {
    const std::string& file = options.file;
    SimFileContents contents;
    // A failed read goes through readFailure, which sets the message and the exit code.
    if (const ReadStatus status = readSimFile(file, contents); status != ReadStatus::Ok)
        return context.readFailure(status, file);
    // The reader hands over showable histories only.
    const auto results = buildResults(shareHistory(std::move(contents.history)));
    if (options.list)
        writeResultList(context.out, *results, *options.list,
                        options.csv ? TableWriter::Format::Csv : TableWriter::Format::Tsv);
    else
        context.out << results->summary << '\n';
    if (options.theory) {
        // The level comes from the file header and may not map to a Level, for example a hidden
        // one. In that case the summary has already been printed when the error is reported.
        const std::optional<Level> level = Level::from(contents.header.level);
        if (!level) {
            context.fileError(file, texts::levelHasNoTheory(contents.header.level));
            return kExitBadInput;
        }
        context.out << '\n'
                    << analysis::theoryBlock(*results->history, results->statistics, *level)
                    << '\n';
    }
    return kExitOk;
}

} // namespace

void addShowCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<ShowOptions>();
    CLI::App* cmd = app.add_subcommand(
        "show", "show FILE.sim [--list LIST [--csv]]: print the results of a saved or batch "
                "\".sim\" file (saved in the window, or written by play --plays N --out FILE)");
    // Not marked as required; an empty name is caught in the callback with its own message.
    cmd->add_option("FILE.sim", options->file, "the file to show")->type_name("");
    const std::map<std::string, ResultList> lists{{"games", ResultList::Games},
                                                  {"bonuses", ResultList::Bonuses},
                                                  {"roles", ResultList::Roles},
                                                  {"triggers", ResultList::Triggers}};
    cmd->add_option_function<std::string>(
           "--list", [options, lists](const std::string& name) { options->list = lists.at(name); },
           "print a result list instead of the summary: games (PLAY情報), bonuses "
           "(ボーナス情報), roles (小役出現率) or triggers (RT解除情報). Tab-separated: the "
           "column captions, then one line per row with the cells as the window shows them (a "
           "bonus whose medals are not known yet has four cells)")
        ->type_name("LIST")
        ->check(CLI::Validator(
            [lists](std::string& s) {
                return lists.count(s) ? std::string()
                                      : texts::notAChoice(s, "games、bonuses、roles、triggers");
            },
            ""));
    cmd->add_flag("--csv", options->csv,
                  "with --list: CSV instead (RFC 4180: comma-separated, fields quoted where "
                  "needed, CRLF line ends, UTF-8 without a byte-order mark)");
    cmd->add_flag("--theory", options->theory,
                  "after the summary, set the run against the theory of the file's level: "
                  "observed, expected and z-score of the BIG and REG counts, role rates and "
                  "trigger shares");
    cmd->callback([options, &context] {
        // Only one message is given, for the first broken rule in this order.
        if (options->file.empty())
            context.usageError("show", texts::kNeedsSimFile);
        else if (options->csv && !options->list)
            context.usageError("show", "--csv: " + texts::goesOnlyWith("--list"));
        else if (options->theory && options->list)
            context.usageError("show", "--theory: " + texts::doesNotGoWith("--list"));
        else
            context.exitCode = show(*options, context);
    });
}

} // namespace zenoku
