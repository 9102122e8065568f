#pragma once

#include "ScriptedExportDialogs.h"
#include "WindowFixture.h"
#include "analysis/AnalysisForm.h"
#include "analysis/DaysPanel.h"
#include "analysis/EstimatePanel.h"
#include "analysis/ExportMenu.h"
#include "analysis/TheoryPanel.h"
#include "cli/CliRunner.h"
#include "window/WindowTexts.h"

#include <QFile>
#include <QSignalSpy>
#include <nlohmann/json.hpp>
#include <string>

namespace zenoku::test {

/// A main window with the analysis window following it, both with scripted dialogs.
struct AnalysisFixture {
    AnalysisFixture() { analysis.follow(main.form); }

    template <class T = QWidget> T* find(const char* name) const {
        T* w = analysis.findChild<T*>(QString::fromLatin1(name));
        if (w == nullptr) qFatal("no control named %s in the analysis window", name);
        return w;
    }
    /// The export menu of the view named `name`.
    ExportMenu* menuOf(const char* name) const {
        ExportMenu* menu = find(name)->findChild<ExportMenu*>();
        if (menu == nullptr) qFatal("%s has no export menu", name);
        return menu;
    }

    /// Plays the days the 分布 tab's inputs describe and waits until they are drawn.
    bool playDays() {
        QSignalSpy shown(analysis.daysPanel(), &DaysPanel::resultShown);
        if (!analysis.daysPanel()->start()) return false;
        return shown.wait(120000);
    }

    WindowFixture main;
    ScriptedExportDialogs exports;
    TAnalysisForm analysis{exports, &main.form};
};

/// What the command line prints for `args` (which must succeed).
inline std::string cliOut(const std::vector<std::string>& args) {
    const CliResult r = cli(args);
    if (r.code != 0) qFatal("the command line failed: %s", r.err.c_str());
    return r.out;
}

inline std::string fileText(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

} // namespace zenoku::test
