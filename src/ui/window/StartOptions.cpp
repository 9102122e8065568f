/*
 * Turns the window program's argument list into start options, or returns a text that names the
 * problem when an option or the file count is wrong.
 */
#include "StartOptions.h"

#include "sim/StartInputs.h"
#include "window/WindowTexts.h"

#include <QCommandLineParser>

namespace zenoku {

std::variant<StartOptions, QString> parseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Seed the random source with S (0..4294967295) instead of the clock."),
        QStringLiteral("S"));
    parser.addOption(seedOption);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A .sim file to open at start."),
                                 QStringLiteral("[file]"));
    // An unknown option, or a --seed given without its value, ends here with the parser's own
    // text.
    if (!parser.parse(arguments)) return parser.errorText();
    // showHelp prints the usage and exits the process, so nothing below runs once help is asked
    // for.
    if (parser.isSet(help)) parser.showHelp(0);

    StartOptions options;
    if (parser.isSet(seedOption)) {
        options.seed = parseSeed(parser.value(seedOption).toStdString());
        if (!options.seed) return QStringLiteral("--seed: ") + qtext(texts::kSeedInvalid);
    }
    const QStringList files = parser.positionalArguments();
    // Two or more files are refused rather than opening just the first.
    if (files.size() > 1) return QStringLiteral("one file at a time, please");
    if (!files.isEmpty()) options.file = files.front();
    return options;
}

} // namespace zenoku
