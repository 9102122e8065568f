#include "cli/Cli.h"

#include "cli/Command.h"
#include "texts/CommandLineTexts.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <new>
#include <ostream>

namespace zenoku {

namespace {

constexpr const char* kProgram = "zenoku-sim-cli";

constexpr const char* kFooter = R"(
Exit codes: 0 done, 1 a file could not be written or read or memory ran out, 2 bad options or
input values.)";

/// The subcommand the parse reached last, or the application itself.
const CLI::App& deepestCommand(const CLI::App& app) {
    const CLI::App* at = &app;
    for (;;) {
        const auto parsed = at->get_subcommands();
        if (parsed.empty()) return *at;
        at = parsed.front();
    }
}

/// The option name a CLI11 message starts with ("--plays: 1 required TEXT missing", "--days
/// is required"), or nothing.
std::string optionOf(const std::string& message) {
    if (message.rfind("-", 0) != 0) return {};
    return message.substr(0, message.find_first_of(": "));
}

/// A CLI11 parse error as the command line's own error message, in Japanese: the option or
/// argument it is about, then what is wrong with it. The checks the commands add write their
/// messages in Japanese already; CLI11 puts the option in front of them.
std::string translated(const CLI::ParseError& e, const CLI::App& command) {
    const std::string what = e.what();
    const std::string option = optionOf(what);
    const auto about = [&](std::string_view message) {
        return option.empty() ? std::string(message) : option + ": " + std::string(message);
    };
    if (dynamic_cast<const CLI::ExtrasError*>(&e) && !command.remaining().empty()) {
        const std::string extra = command.remaining().front();
        return extra.rfind("-", 0) == 0 ? texts::unknownOption(extra)
                                        : texts::unexpectedArgument(extra);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return about(texts::kNeedsValue);
    if (dynamic_cast<const CLI::RequiredError*>(&e)) return about(texts::kRequired);
    if (dynamic_cast<const CLI::ValidationError*>(&e) && !option.empty()) return what;
    return about(texts::kBadOption);
}

} // namespace

void CliContext::usageError(std::string_view command, std::string_view message) {
    err << kProgram << ": " << message << '\n' << texts::seeHelp(kProgram, command) << '\n';
    exitCode = kExitBadInput;
}

int CliContext::fileError(const std::string& name, std::string_view message) {
    err << kProgram << ": " << name << ": " << message << '\n';
    return kExitFailure;
}

int CliContext::writeFailure(WriteStatus status, const std::string& name) {
    return fileError(name, writeStatusMessage(status));
}

int CliContext::readFailure(ReadStatus status, const std::string& name) {
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::CannotOpen:
        return fileError(name, texts::kCannotOpen);
    case ReadStatus::ReadFailed:
        return fileError(name, texts::kReadFailed);
    case ReadStatus::OutOfMemory:
        return failure(texts::kOutOfMemory);
    case ReadStatus::NotSimFile:
        return fileError(name, texts::kNotSimFile);
    case ReadStatus::NoRecords:
        return fileError(name, texts::kNoRecords);
    }
    return kExitFailure;
}

int CliContext::failure(std::string_view message) {
    err << kProgram << ": " << message << '\n';
    return kExitFailure;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal, FileLayer& files) {
    CliContext context{out, err, kExitOk, errIsTerminal, files};
    CLI::App app{"ゼノクsim on the command line: play runs of the machine and show their results.",
                 kProgram};
    app.require_subcommand(1);
    app.footer(kFooter);
    addPlayCommand(app, context);
    addShowCommand(app, context);
    addTheoryCommand(app, context);
    addDaysCommand(app, context);
    addMergeCommand(app, context);
    addEstimateCommand(app, context);
    addEstimateCheckCommand(app, context);
    addExpectCommand(app, context);
    addZonesCommand(app, context);
    addQuitCurveCommand(app, context);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // The application's help shows every command with its options; a command's help,
        // reached through the application, names the program in its usage line.
        const bool top = &deepestCommand(app) == &app;
        out << app.help("", top ? CLI::AppFormatMode::All : CLI::AppFormatMode::Normal);
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        const CLI::App& command = deepestCommand(app);
        const std::string name = &command == &app ? "" : command.get_name();
        if (&command == &app) {
            // No command was recognised: say so and show what there is.
            if (!app.remaining().empty())
                err << kProgram << ": " << texts::unknownCommand(app.remaining().front()) << '\n';
            err << app.help("", CLI::AppFormatMode::All);
            return kExitBadInput;
        }
        context.usageError(name, translated(e, command));
        return kExitBadInput;
    } catch (const std::bad_alloc&) {
        // Memory ran short in a command (a play taken short by something else since its check,
        // a file or a count too large for what is left): it ends with the message rather than
        // with the program.
        return context.failure(texts::kOutOfMemory);
    }
    return context.exitCode;
}

} // namespace zenoku
