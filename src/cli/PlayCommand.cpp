/*
 * Registers the play subcommand, which checks its text options through readStartInputs, seeds one
 * machine and plays the requested runs on it. With several runs and --out, RunBatch writes one
 * file per run and only the file names are printed. Otherwise each run's summary is printed,
 * optionally followed by its theory block, and the last run alone is saved when --out is given.
 * The options object is shared between the registration and the callback, which reads it after
 * parsing.
 */
#include "analysis/TheoryComparison.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "results/RunStatistics.h"
#include "sim/AvailableMemory.h"
#include "sim/Batch.h"
#include "sim/Run.h"
#include "sim/StartInputs.h"
#include "simfile/SimFile.h"
#include "texts/CommandLineTexts.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <variant>

namespace zenoku {

namespace {

// Counts stay strings so that readStartInputs gives the same checks and messages for them.
struct PlayOptions {
    std::string seed;
    std::string level = "1";
    std::string plays = "8000";
    std::string runs = "1";
    bool clearStock = false;
    std::string out;
    bool theory = false;
};

/// The summary of a played run, as the window shows it, and a line feed; with a level, the
/// run against that level's theory after a blank line.
void printRun(std::ostream& out, const PlayHistory& history, std::optional<Level> theoryLevel) {
    // A history that is not showable prints nothing at all, not even the line feed.
    if (!isShowable(history)) return;
    const RunStatistics statistics = computeStatistics(history);
    out << summaryText(statistics) << '\n';
    if (theoryLevel)
        out << '\n' << analysis::theoryBlock(history, statistics, *theoryLevel) << '\n';
}

/// Plays the checked runs: a batch of files, or runs printed one after another and the last
/// saved when asked.
int playRuns(TSlot& slot, const RunRequest& request, std::int32_t runs, const PlayOptions& options,
             CliContext& context) {
    // The batch path needs both several runs and a file name; a single run with --out is saved by
    // the loop below instead.
    if (runs > 1 && !options.out.empty()) {
        const BatchResult result = RunBatch(slot, {request, runs, options.out}, {}, context.files);
        for (const std::string& f : result.files)
            context.out << f << '\n';
        if (!result.completed) {
            return context.failure(texts::kBatchFailed);
        }
        return kExitOk;
    }

    // The run is declared outside the loop so that the last one is still there to be saved after
    // the loop ends.
    PlayedRun run;
    for (std::int32_t i = 1; i <= runs; ++i) {
        // Each run gets the previous run's history through reclaimStorage, so the runs follow one
        // another on one history rather than each starting a fresh one.
        run = RunSimulation(slot, request, reclaimStorage(std::move(run.history)));
        // Blocks are separated by a blank line before every header but the first: "# run 1", then
        // "\n# run 2", and so on.
        if (runs > 1) context.out << (i > 1 ? "\n" : "") << "# run " << i << '\n';
        printRun(context.out, *run.history,
                 options.theory ? Level::from(run.header.level) : std::nullopt);
    }
    // Only the last run is saved, because `run` holds nothing but the most recent one.
    if (!options.out.empty()) {
        const WriteStatus status =
            writeSimFile(options.out, SimVariant::Saved, run.header, *run.history, context.files);
        if (status != WriteStatus::Ok) return context.writeFailure(status, options.out);
    }
    return kExitOk;
}

int play(const PlayOptions& options, CliContext& context) {
    // The command line keeps one history and shows none: a run needs its history only.
    const std::uint64_t available = availableMemoryBytes();
    // The start inputs are checked against the memory available right now.
    const auto checked = readStartInputs(options.plays, options.level, options.runs,
                                         MemoryBudget{available, available, 0});
    if (const auto* bad = std::get_if<InputError>(&checked)) {
        context.usageError("play", bad->message);
        return kExitBadInput;
    }
    const auto& in = std::get<StartInputs>(checked);
    // Refused up front, since a hidden level has no theory to compare against.
    if (options.theory && in.level == kHiddenLevel) {
        context.usageError("play", "--theory: " + std::string(texts::kHiddenLevelHasNoTheory));
        return kExitBadInput;
    }
    // --theory together with a batch is refused, because the batch path prints only file names and
    // never reaches printRun.
    if (options.theory && in.runs > 1 && !options.out.empty()) {
        context.usageError("play", "--theory: " + std::string(texts::kTheoryWithBatch));
        return kExitBadInput;
    }

    // The window seeds its machine from the calendar time in seconds; so does a play
    // without --seed.
    TSlot slot(options.seed.empty() ? static_cast<std::uint32_t>(std::time(nullptr))
                                    : *parseSeed(options.seed));
    const RunRequest request{in.plays, in.level, options.clearStock};
    return playRuns(slot, request, in.runs, options, context);
}

} // namespace

void addPlayCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* cmd =
        app.add_subcommand("play", "play runs of the machine and print their summaries");
    cmd->add_option("--seed", options->seed,
                    "seed of the random source, 0..4294967295 (default: the calendar time in "
                    "seconds, as the window seeds it)")
        ->type_name("S")
        ->check(CLI::Validator(
            [](std::string& s) {
                // An empty string tells CLI11 the value passed the check.
                return parseSeed(s) ? std::string() : std::string(texts::kSeedInvalid);
            },
            ""));
    cmd->add_option("--level", options->level,
                    "setting level \"1\"..\"6\", or \"?\" for a hidden level drawn at random "
                    "(default 1)")
        ->type_name("L");
    cmd->add_option("--plays", options->plays,
                    "Play数: normal games per run, 1 or more (default 8000)")
        ->type_name("N");
    cmd->add_option("--runs", options->runs,
                    "Sim回数: runs played in a row on one machine (default 1); the stock carries "
                    "over from run to run unless --clear-stock is given")
        ->type_name("M");
    cmd->add_flag("--clear-stock", options->clearStock,
                  "empty the machine's stock before every run");
    cmd->add_option("--out", options->out,
                    "with one run: save it to FILE (\".sim\", 12-byte header); with several runs: "
                    "write run i to FILE with L_P_i inserted in front of the first \".\" of the "
                    "file name (level, play count, run number), and print the names of the "
                    "files written")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](std::string& s) { return s.empty() ? std::string(texts::kNeedsFileName) : ""; },
            ""));
    cmd->add_flag("--theory", options->theory,
                  "after each summary, set the run against the theory of its level: observed, "
                  "expected and z-score of the BIG and REG counts, role rates and trigger shares");
    cmd->footer("One run prints its four-line summary as the window shows it. Several runs "
                "without --out print one block per run: \"# run i\", then that run's summary.");
    cmd->callback([options, &context] { context.exitCode = play(*options, context); });
}

} // namespace zenoku
