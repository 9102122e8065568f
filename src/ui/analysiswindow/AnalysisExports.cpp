#include "analysiswindow/AnalysisExports.h"

#include "results/TableWriter.h"

#include <QAction>
#include <QMenu>
#include <ostream>

namespace zenoku {

namespace {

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

/// Greys out `saves`, the items of `menu` that save something, while there is nothing to
/// save.
void greyWhileEmpty(QMenu* menu, const QList<QAction*>& saves, std::function<bool()> hasContent) {
    if (!hasContent) return;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [saves, hasContent = std::move(hasContent)] {
        const bool content = hasContent();
        for (QAction* a : saves)
            a->setEnabled(content);
    });
}

} // namespace

QMenu* addAnalysisChart(ExportMenus& exports, QWidget* chart, std::function<void()> fullView,
                        AnalysisExport what) {
    QMenu* menu = exports.addChart(chart, what.name, std::move(fullView));
    // 全体表示, the chart menu's first item, stays usable; the picture is saved by the rest.
    QList<QAction*> saves = menu->actions().mid(1);
    saves << exports.addCsv(menu, what.name, csvWriter(what.rows))
          << exports.addJson(menu, what.name, jsonWriter(what.json));
    greyWhileEmpty(menu, saves, what.hasContent);
    return menu;
}

QMenu* addAnalysisTable(ExportMenus& exports, QAbstractItemView* table, AnalysisExport what) {
    QMenu* menu = exports.addList(table, what.name, csvWriter(what.rows));
    // A list's menu holds only its CSV item so far.
    QList<QAction*> saves = menu->actions();
    saves << exports.addJson(menu, what.name, jsonWriter(what.json));
    greyWhileEmpty(menu, saves, what.hasContent);
    return menu;
}

void saveAnalysisJson(ExportMenus& exports, const AnalysisExport& what) {
    if (what.hasContent && !what.hasContent()) return;
    exports.saveText(ExportKind::Json, what.name, jsonWriter(what.json));
}

} // namespace zenoku
