#pragma once

#include "simfile/FileLayer.h"
#include "simfile/SimFile.h"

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

    /// "zenoku-sim-cli: <message>" and a pointer to the command's help, on `err`; the message
    /// names the option it is about ("--seed: …").
    void usageError(std::string_view command, std::string_view message);
    /// "zenoku-sim-cli: <name>: <message>" on `err`, for the file `name`; returns
    /// kExitFailure.
    int fileError(const std::string& name, std::string_view message);
    /// Why writing the file `name` failed, as the window says it, as a fileError.
    int writeFailure(WriteStatus status, const std::string& name);
    /// Why reading the file `name` failed, as a fileError.
    int readFailure(ReadStatus status, const std::string& name);
    /// "zenoku-sim-cli: <message>" on `err`, for a failure no file or option is named in;
    /// returns kExitFailure.
    int failure(std::string_view message);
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
