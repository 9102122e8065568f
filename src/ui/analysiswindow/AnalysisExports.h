#pragma once

#include "export/ExportMenus.h"
#include "results/ResultLists.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QMenu;
class QWidget;

namespace zenoku {

/// What one view of the analysis window gives away, read when it is asked for, so it is
/// always what is on screen then.
struct AnalysisExport {
    /// The name the save dialogs start with.
    QString name;
    /// The rows of "CSVで保存…", a header row first.
    std::function<std::vector<TextRow>()> rows;
    /// "JSONで保存…": what the command line prints for the same result.
    std::function<std::string()> json;
    /// Whether there is anything to save yet; the save items are greyed out until then.
    std::function<bool()> hasContent;
};

/// Gives a chart of the analysis window the main window's chart menu (全体表示, 画像として
/// 保存…) and, since its figures are data too, CSVで保存… and JSONで保存….
QMenu* addAnalysisChart(ExportMenus& exports, QWidget* chart, std::function<void()> fullView,
                        AnalysisExport what);
/// Gives a table the main window's list menu (CSVで保存…) and JSONで保存….
QMenu* addAnalysisTable(ExportMenus& exports, QAbstractItemView* table, AnalysisExport what);
/// Saves what the view's JSON item saves, as its button beside it does.
void saveAnalysisJson(ExportMenus& exports, const AnalysisExport& what);

} // namespace zenoku
