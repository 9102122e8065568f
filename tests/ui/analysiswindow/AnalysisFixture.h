#pragma once

#include "WindowFixture.h"
#include "analysiswindow/AnalysisForm.h"
#include "analysiswindow/DaysPanel.h"
#include "analysiswindow/EstimatePanel.h"
#include "analysiswindow/TheoryPanel.h"
#include "cli/CliRunner.h"
#include "export/ExportMenus.h"
#include "window/WindowTexts.h"

#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zenoku::test {

/// A main window with the analysis window following it, both with the same scripted dialogs.
struct AnalysisFixture {
    AnalysisFixture() { analysis.follow(main.form); }

    template <class T = QWidget> T* find(const char* name) const {
        T* w = analysis.findChild<T*>(QString::fromLatin1(name));
        if (w == nullptr) qFatal("no control named %s in the analysis window", name);
        return w;
    }
    /// The export menu of the view named `name`.
    QMenu* menuOf(const char* name) const {
        QMenu* menu = ExportMenus::menuOf(find(name));
        if (menu == nullptr) qFatal("%s has no export menu", name);
        return menu;
    }
    /// The item of that menu that reads `text`, or null.
    QAction* menuItem(const char* name, std::string_view text) const {
        for (QAction* a : menuOf(name)->actions())
            if (a->text() == qtext(text)) return a;
        return nullptr;
    }
    /// Answers the next file dialog with `name`.
    void answer(const QString& name) { main.dialogs.fileNames << name; }

    /// Plays the days the 分布 tab's inputs describe and waits until they are drawn.
    bool playDays() {
        QSignalSpy shown(analysis.daysPanel(), &DaysPanel::resultShown);
        if (!analysis.daysPanel()->start()) return false;
        return shown.wait(120000);
    }

    WindowFixture main;
    TAnalysisForm analysis{main.dialogs, realFileLayer(), &main.form};
};

/// A table's header and cells as shown, its hidden columns left out; with `rowLabels`, the
/// row labels first, under "項目".
inline std::vector<std::vector<std::string>> shownCells(const QTableWidget* table,
                                                        bool rowLabels = false) {
    std::vector<std::vector<std::string>> rows(1);
    if (rowLabels) rows[0].push_back("項目");
    for (int c = 0; c < table->columnCount(); ++c)
        if (!table->isColumnHidden(c))
            rows[0].push_back(table->horizontalHeaderItem(c)->text().toStdString());
    for (int r = 0; r < table->rowCount(); ++r) {
        rows.emplace_back();
        if (rowLabels) rows.back().push_back(table->verticalHeaderItem(r)->text().toStdString());
        for (int c = 0; c < table->columnCount(); ++c)
            if (!table->isColumnHidden(c))
                rows.back().push_back(table->item(r, c)->text().toStdString());
    }
    return rows;
}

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
