#pragma once

#include "simfile/FileLayer.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace zenoku {

/// What every subcommand of the command line writes to and reports back.
struct CliContext {
    std::ostream& out;
    std::ostream& err;
    int exitCode = 0;
    /// `err` is a terminal, so a command may redraw a progress line on it (never in tests).
    bool errIsTerminal = false;
    /// Where the files the commands write go (tests put one here that fails on purpose).
    FileLayer& files = realFileLayer();

    /// "zenoku-sim-cli: <message>" and a pointer to the command's help, on `err`.
    void usageError(std::string_view command, std::string_view message);
    /// Why writing the file `name` failed, as the window says it, with the name on the next
    /// line, on `err`; returns kExitFailure.
    int writeFailure(WriteStatus status, const std::string& name);
};

/// Each subcommand registers itself on the application: its options, their checks and the
/// callback that runs it and sets `CliContext::exitCode`. One file per command.
void addPlayCommand(CLI::App& app, CliContext& context);
void addShowCommand(CLI::App& app, CliContext& context);
void addTheoryCommand(CLI::App& app, CliContext& context);
void addDaysCommand(CLI::App& app, CliContext& context);
void addMergeCommand(CLI::App& app, CliContext& context);
void addEstimateCommand(CLI::App& app, CliContext& context);
void addEstimateCheckCommand(CLI::App& app, CliContext& context);
void addExpectCommand(CLI::App& app, CliContext& context);
void addZonesCommand(CLI::App& app, CliContext& context);
void addQuitCurveCommand(CLI::App& app, CliContext& context);

} // namespace zenoku
