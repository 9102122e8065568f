/*
 * Registers the `days` subcommand and runs it. Its options are held as raw strings; readRequest
 * checks them in a fixed order and turns them into a DaysRequest, reporting the first bad one.
 * days then creates the output files, plays the days through playDays, and streams per-day lines
 * while a progress line counts on `err`. After playing it commits the files and prints the report,
 * as text or JSON, or only the part's file name for a shard.
 */
#include "analysis/Days.h"
#include "analysis/DaysPart.h"
#include "analysis/DaysReportFormats.h"
#include "analysis/JsonText.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "cli/ProgressLine.h"
#include "sim/StartInputs.h"
#include "simfile/FileLayer.h"
#include "texts/CommandLineTexts.h"
#include "texts/DaysTexts.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>

namespace zenoku {

namespace {

using namespace analysis;

// Every option is a string so that each can be checked by hand with the command's own messages.
// These defaults are the ones the help texts name.
struct DaysOptions {
    std::string level = "1";
    std::string plays = "8000";
    std::string days;
    std::string seed;
    std::string threads;
    std::string exchange = "5";
    std::string shard;
    std::string out;
    std::string perDay;
    std::string format = "text";
    std::string start = "fresh";
};

/// A decimal number of at most `digits` ASCII digits, nothing else.
std::optional<std::uint64_t> parseDecimal(const std::string& text, std::size_t digits = 19) {
    // Accepts digits only, with no sign or space; leading zeros count toward `digits`, so "0042"
    // is four digits and reads 42. The 19-digit default keeps v below 10^19, under the 2^64 limit
    // of uint64.
    if (text.empty() || text.size() > digits) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
}

/// The options as a request, or false after the first bad one has been reported.
bool readRequest(const DaysOptions& o, CliContext& context, DaysRequest& r) {
    // Each check ends in `return bad(...)`, so only the first failing option is reported and the
    // request is left partly filled.
    const auto bad = [&](const std::string& message) {
        context.usageError("days", message);
        return false;
    };
    // Play数 and the level as the window reads them, with its messages.
    const auto plays = parseInteger(o.plays);
    if (!plays) return bad("--plays: " + texts::notAnInteger(o.plays));
    if (*plays < 1) return bad("--plays: " + std::string(texts::kPlaysBelowOne));
    r.plays = *plays;
    // The hidden-level text leaves r.level empty instead of naming a level.
    if (o.level == kHiddenLevelText) {
        r.level.reset();
    } else {
        const auto number = parseInteger(o.level);
        if (!number) return bad("--level: " + texts::notAnInteger(o.level));
        const std::optional<Level> level = Level::from(*number);
        if (!level) return bad("--level: " + std::string(texts::kLevelOutOfRange));
        r.level = *level;
    }
    // At most 8 digits are read, then the count is held to 1..kMaxDays.
    const auto days = parseDecimal(o.days, 8);
    if (!days || *days < 1 || *days > kMaxDays)
        return bad("--days: " + texts::notACountWithin(o.days, 1, kMaxDays));
    r.days = *days;
    if (o.seed.empty()) {
        // Without --seed, the calendar time in seconds, cut to 32 bits, seeds the run.
        r.seed = static_cast<std::uint32_t>(std::time(nullptr));
    } else {
        const auto seed = parseSeed(o.seed);
        if (!seed) return bad("--seed: " + std::string(texts::kSeedInvalid));
        r.seed = *seed;
    }
    if (!o.threads.empty()) {
        // Four digits bound the threads to 9999. Without the option, r.threads keeps its default.
        const auto threads = parseDecimal(o.threads, 4);
        if (!threads || *threads < 1)
            return bad("--threads: " + texts::notACountWithin(o.threads, 1, 9999));
        r.threads = static_cast<unsigned>(*threads);
    }
    const auto rate = parseExchangeRate(o.exchange);
    if (!rate) return bad("--exchange: " + std::string(texts::kExchangeRateInvalid));
    r.exchange = *rate;
    if (!o.shard.empty()) {
        // "K/N" splits at the slash: "2/4" gives K 2 and N 4. Without a slash N is empty and the
        // shard is rejected. The shard must satisfy 1 ≤ K ≤ N ≤ kMaxDays.
        const auto slash = o.shard.find('/');
        const auto k = parseDecimal(o.shard.substr(0, slash), 8);
        const auto n =
            slash == std::string::npos ? std::nullopt : parseDecimal(o.shard.substr(slash + 1), 8);
        if (!k || !n || *k < 1 || *k > *n || *n > kMaxDays)
            return bad("--shard: " + std::string(texts::kShardInvalid));
        if (o.out.empty()) return bad("--shard: " + texts::goesOnlyWith("--out"));
        r.shard = static_cast<std::uint32_t>(*k);
        r.shards = static_cast<std::uint32_t>(*n);
    }
    const auto start = parseDaysStart(o.start);
    if (!start) return bad("--start: " + std::string(texts::kDaysStartInvalid));
    r.start = *start;
    // The format is only checked here; days reads it after the days have been played.
    if (o.format != "text" && o.format != "json")
        return bad("--format: " + texts::notAChoice(o.format, "text、json"));
    return true;
}

// Returns the exit code. Bad options return kExitBadInput; a file that cannot be created or
// committed returns kExitFailure.
int days(const DaysOptions& options, CliContext& context) {
    DaysRequest request;
    if (!readRequest(options, context, request)) return kExitBadInput;

    // Files are created before the days are played, so a name that cannot be written costs
    // no time; the part is written only once every day is in. Each takes the place of its
    // name only when all of it is written: until then an existing file stays as it was, and
    // one not committed is dropped on the way out.
    std::optional<StreamedOutput> perDay, part;
    // The header goes into the per-day file at once, before any day's line.
    if (!options.perDay.empty()) {
        perDay.emplace(options.perDay, context.files);
        if (!perDay->created())
            return context.writeFailure(WriteStatus::CannotCreate, options.perDay);
        perDay->stream() << perDayHeader();
    }
    if (!options.out.empty()) {
        part.emplace(options.out, context.files);
        if (!part->created()) return context.writeFailure(WriteStatus::CannotCreate, options.out);
    }

    DaysResult result;
    {
        // A DaysResult holding only the request supplies daysRequested, the total for the progress
        // line. The braces end the progress line's life before the files are committed or the
        // report printed.
        DaysResult shape;
        shape.request = request;
        ProgressLine progress(context, shape.daysRequested(),
                              static_cast<std::uint64_t>(request.plays));
        std::string lines;
        result = playDays(
            request,
            [&](std::uint64_t done) {
                // Returns true every time.
                progress.update(done);
                return true;
            },
            [&](std::span<const DayFigures> block) {
                // Nothing is written without a per-day file, or once its stream has failed. Each
                // block is gathered into one reused string and written in one call.
                if (!perDay || !perDay->stream()) return;
                lines.clear();
                for (const DayFigures& d : block)
                    lines += perDayLine(d);
                perDay->stream() << lines;
            });
    }

    if (perDay) {
        // The per-day file is committed before the part is written. A failure here returns before
        // the part is touched.
        if (const WriteStatus status = perDay->commit(); status != WriteStatus::Ok)
            return context.writeFailure(status, options.perDay);
    }
    if (part) {
        part->stream() << daysPartText(result);
        if (const WriteStatus status = part->commit(); status != WriteStatus::Ok)
            return context.writeFailure(status, options.out);
    }
    // Only a run split into more than one shard prints just the part's name. "1/1" still prints
    // the full report.
    if (request.shards > 1) {
        // A shard's figures are only a piece of the whole: `merge` reports them.
        context.out << options.out << '\n';
        return kExitOk;
    }
    if (options.format == "json")
        context.out << jsonText(daysJson(result));
    else
        context.out << daysText(result);
    return kExitOk;
}

} // namespace

void addDaysCommand(CLI::App& app, CliContext& context) {
    // The options live in a shared_ptr captured by the callback, so they outlive this function
    // until parsing fills them and the callback reads them.
    auto options = std::make_shared<DaysOptions>();
    CLI::App* cmd = app.add_subcommand(
        "days", "play many independent days at one setting on every core and report their spread");
    cmd->add_option("--level", options->level,
                    "setting level \"1\"..\"6\", or \"?\" for a level drawn for each day "
                    "(default 1)")
        ->type_name("L");
    cmd->add_option("--plays", options->plays,
                    "Play数: normal games a day, 1 or more (default 8000)")
        ->type_name("P");
    cmd->add_option("--days", options->days, "days to play, 1 to 10000000")
        ->type_name("D")
        ->required();
    cmd->add_option("--seed", options->seed,
                    "seed, 0..4294967295; day d plays on the seed's d-th stream (default: the "
                    "calendar time in seconds)")
        ->type_name("S");
    cmd->add_option("--threads", options->threads,
                    "worker threads (default: one per core); the figures do not depend on it")
        ->type_name("T");
    cmd->add_option("--exchange", options->exchange,
                    "medals per 100 yen when cashing in (default 5, 等価; 5.6 is common)")
        ->type_name("R");
    cmd->add_option("--shard", options->shard,
                    "play only shard K of N: the days d with d mod N = K - 1; needs --out")
        ->type_name("K/N");
    cmd->add_option("--out", options->out,
                    "write the exact counts to PART, for `merge` (with --shard: instead of the "
                    "report)")
        ->type_name("PART");
    cmd->add_option("--per-day", options->perDay,
                    "write one TSV line per day to FILE, in day order: day level final_medals big "
                    "reg final_big_stock final_reg_stock lowest highest yen")
        ->type_name("FILE");
    cmd->add_option("--start", options->start,
                    "fresh (default): each day on a new machine with nothing stocked; kept "
                    "(据え置き): each day's machine has played long before, on the day's own "
                    "stream, so its stock is at its long-run law")
        ->type_name("fresh|kept");
    cmd->add_option("--format", options->format, "report as text (default) or json")
        ->type_name("text|json");
    // The warm-up count in the footer is computed from the same constants the kept start uses, so
    // the help shows the current figure.
    cmd->footer("Day d of seed S is the first run of `play --seed S` on the seed's stream skipped "
                "by d strides, so day 0 is that run game for game (with --start kept, the machine "
                "first plays " +
                std::to_string(kRunningWarmUpRuns * kReleaseCountRowStep * kReleaseCountRows) +
                " normal games on that stream, in " + std::to_string(kRunningWarmUpRuns) +
                " runs). A day's yen: medals are lent "
                "at 20 yen, bought in lots of 50 whenever they run out, and all medals are cashed "
                "in at the rate R.");
    // The callback stores days' exit code in the context, and runCli returns it.
    cmd->callback([options, &context] { context.exitCode = days(*options, context); });
}

} // namespace zenoku
