/*
 * Registers the merge subcommand, which reads each named part file whole, parses it into a
 * DaysResult and passes all parts, with their file names, to mergeDaysParts. The merged result is
 * printed as text or JSON. The shared MergeOptions is filled by CLI11 while the command line is
 * parsed and is read only in the callback, so it is held by shared_ptr to outlive this function. A
 * part that cannot be opened, read or parsed stops the command with a file error before any
 * merging happens, and a refused merge is reported as a usage error.
 */
#include "analysis/DaysPart.h"
#include "analysis/DaysReportFormats.h"
#include "analysis/JsonText.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "texts/CommandLineTexts.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

namespace zenoku {

namespace {

using namespace analysis;

struct MergeOptions {
    std::vector<std::string> parts;
    std::string format = "text";
};

int merge(const MergeOptions& options, CliContext& context) {
    // --format has no CLI11 check, so it is checked here, before any part file is opened.
    if (options.format != "text" && options.format != "json") {
        context.usageError("merge", "--format: " + texts::notAChoice(options.format, "text、json"));
        return kExitBadInput;
    }
    std::vector<DaysResult> parts;
    for (const std::string& name : options.parts) {
        // Binary mode, so the parser gets the bytes unchanged.
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            context.fileError(name, texts::kCannotOpen);
            return kExitFailure;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Only a read error fails here; reaching the end of the file is the normal way the copy
        // ends.
        if (in.bad()) {
            context.fileError(name, texts::kReadFailed);
            return kExitFailure;
        }
        auto part = parseDaysPart(text.str());
        if (const auto* why = std::get_if<std::string>(&part)) {
            context.fileError(name, *why);
            return kExitFailure;
        }
        parts.push_back(std::move(std::get<DaysResult>(part)));
    }
    // The file names go along in the same order as the parsed parts.
    auto merged = mergeDaysParts(parts, options.parts);
    if (const auto* why = std::get_if<std::string>(&merged)) {
        context.usageError("merge", *why);
        return kExitBadInput;
    }
    const DaysResult& result = std::get<DaysResult>(merged);
    if (options.format == "json")
        context.out << jsonText(daysJson(result));
    else
        context.out << daysText(result);
    return kExitOk;
}

} // namespace

void addMergeCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<MergeOptions>();
    CLI::App* cmd = app.add_subcommand(
        "merge", "add up the parts that `days --shard K/N --out PART` wrote, into the report of "
                 "the whole run");
    cmd->add_option("parts", options->parts, "the part files, one of each shard 1..N")
        ->type_name("PART")
        ->required();
    cmd->add_option("--format", options->format, "report as text (default) or json")
        ->type_name("text|json");
    cmd->footer("The report is the one the unsharded `days` run prints, byte for byte. Parts of "
                "different runs (level, plays, seed, exchange, days or shard count), a shard "
                "given twice and a missing shard are refused.");
    // The command's result reaches the caller only through context.exitCode.
    cmd->callback([options, &context] { context.exitCode = merge(*options, context); });
}

} // namespace zenoku
