#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>

namespace zenoku {

/// What the command line of the window program asks for: `zenoku-sim [--seed S] [FILE.sim]`.
struct StartOptions {
    /// Seeds the random source instead of the clock.
    std::optional<std::uint32_t> seed;
    /// A ".sim" file to open once the window is up, as 開く would; empty for none.
    QString file;
};

/// Reads the program's arguments, the program's name first. A bad option gives the text
/// that says what is wrong. --help prints the usage and ends the program.
std::variant<StartOptions, QString> parseStartOptions(const QStringList& arguments);

} // namespace zenoku
