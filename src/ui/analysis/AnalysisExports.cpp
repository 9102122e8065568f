/*
 * Builds the analysis window's export menus from an AnalysisExport on top of ExportMenus. Rows and
 * JSON are wrapped into writers that call their sources only when a save runs, so each file holds
 * what is shown at that moment. An optional hasContent callback greys the save items each time a
 * menu opens, and lets saveAnalysisJson skip an empty result.
 */
#include "analysis/AnalysisExports.h"

#include "results/TableWriter.h"
#include "window/WindowTexts.h"

#include <QAction>
#include <QMenu>
#include <ostream>

namespace zenoku {

namespace {

// The rows callback is moved into the writer and called anew on each write, giving one TableWriter
// CSV row per TextRow.
ExportMenus::Writer csvWriter(std::function<std::vector<TextRow>()> rows) {
    return [rows = std::move(rows)](std::ostream& out) {
        TableWriter writer(out, TableWriter::Format::Csv);
        for (const TextRow& row : rows())
            writer.row(row);
    };
}

ExportMenus::Writer jsonWriter(std::function<std::string()> json) {
    return [json = std::move(json)](std::ostream& out) { out << json(); };
}

/// Greys out the items that save something while there is nothing to save.
void greyWhileEmpty(QMenu* menu, std::function<bool()> hasContent) {
    // With no hasContent callback nothing is connected, so the items keep whatever enabled state
    // they already have.
    if (!hasContent) return;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, hasContent = std::move(hasContent)] {
        const bool content = hasContent();
        // Every action except the 全体表示 item and the separators follows the current answer, so the
        // full view stays usable on an empty chart.
        for (QAction* a : menu->actions())
            if (a->text() != qtext(texts::kFullView) && !a->isSeparator()) a->setEnabled(content);
    });
}

} // namespace

QMenu* addAnalysisChart(ExportMenus& exports, QWidget* chart, std::function<void()> fullView,
                        AnalysisExport what) {
    QMenu* menu = exports.addChart(chart, what.name, std::move(fullView));
    // The connection's context is exports, so the lambda holding a reference to it is disconnected
    // when exports is destroyed.
    QObject::connect(menu->addAction(qtext(texts::kSaveCsv)), &QAction::triggered, &exports,
                     [&exports, name = what.name, write = csvWriter(what.rows)] {
                         exports.saveText(ExportKind::Csv, name, write);
                     });
    exports.addJson(menu, what.name, jsonWriter(what.json));
    greyWhileEmpty(menu, what.hasContent);
    return menu;
}

QMenu* addAnalysisTable(ExportMenus& exports, QAbstractItemView* table, AnalysisExport what) {
    QMenu* menu = exports.addList(table, what.name, csvWriter(what.rows));
    exports.addJson(menu, what.name, jsonWriter(what.json));
    greyWhileEmpty(menu, what.hasContent);
    return menu;
}

void saveAnalysisJson(ExportMenus& exports, const AnalysisExport& what) {
    // Only a hasContent that is present and answers false stops the save; without one, the JSON is
    // always written.
    if (what.hasContent && !what.hasContent()) return;
    exports.saveText(ExportKind::Json, what.name, jsonWriter(what.json));
}

} // namespace zenoku
