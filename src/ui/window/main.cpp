// zenoku-sim: the window program.
#include "Application.h"
#include "LayoutFonts.h"
#include "MainForm.h"
#include "QtDialogs.h"
#include "StartOptions.h"
#include "ToolkitTranslation.h"
#include "WindowTexts.h"
#include "about/AboutBox.h"
#include "about/ProgramIcon.h"
#include "analysiswindow/AnalysisForm.h"
#include "shell/HelpCommands.h"
#include "shell/QtShell.h"

#include <QApplication>
#include <QStandardPaths>
#include <ctime>
#include <variant>

int main(int argc, char* argv[]) {
    zenoku::QtDialogs dialogs;
    zenoku::Application app(argc, argv, dialogs);
    zenoku::installToolkitTranslation(app);
    QApplication::setApplicationName(zenoku::qtext(zenoku::texts::kApplicationTitle));
    QApplication::setWindowIcon(zenoku::programIcon());
    // Lets a desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zenoku-sim"));
    zenoku::substituteLayoutFonts();

    const auto parsed = zenoku::parseStartOptions(QCoreApplication::arguments());
    if (const auto* error = std::get_if<QString>(&parsed)) {
        qCritical("zenoku-sim: %s", qPrintable(*error));
        return 2;
    }
    const zenoku::StartOptions& options = std::get<zenoku::StartOptions>(parsed);
    // The random source is seeded once, from the calendar time in seconds unless a seed is
    // given; every run, batch and opened file then continues that one sequence.
    const auto seed = options.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));

    zenoku::QtShell shell;
    zenoku::HelpCommands help(shell, zenoku::HelpCommands::executableFolder(),
                              zenoku::HelpCommands::defaultHomepage());
    zenoku::TMainForm window(dialogs, seed);
    // The about box is created after the window, hidden, and shown on request.
    zenoku::TAboutBox about(help, &window);
    window.setHelp(help, about);
    // The analysis window stands beside the main window, hidden until the 分析 menu opens it.
    zenoku::TAnalysisForm analysis(dialogs, zenoku::realFileLayer(), &window);
    analysis.keepPlaceIn(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                         QStringLiteral("/analysis-window.ini"));
    analysis.follow(window);
    window.show();
    // The file named on the command line (a file manager's "open with") opens once the window
    // is up, so that an error about it shows over the window.
    if (!options.file.isEmpty())
        QMetaObject::invokeMethod(
            &window, [&window, &options] { window.openSimFile(options.file); },
            Qt::QueuedConnection);
    QApplication::exec();
    return 0;
}
