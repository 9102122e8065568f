#pragma once

#include "analysis/ExportFiles.h"
#include "results/ResultLists.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace zenoku {

class ExportDialogs;

/// What one chart or table of the analysis window can give away, read when it is asked for,
/// so it is always what is shown at that moment.
struct ExportSource {
    /// What the picture shows and where the menu opens.
    QWidget* view = nullptr;
    /// The file name the save dialogs suggest, without its extension.
    QString name;
    /// The rows of "CSVで保存…", a header row first.
    std::function<std::vector<TextRow>()> rows;
    /// "全体表示": back to the view of everything; none for a table.
    std::function<void()> fullView;
    /// "JSONで保存…": the JSON the command line prints for the same result; none where the
    /// view has no JSON of its own.
    std::function<std::string()> json;
    /// Whether there is anything to save yet; the save items are greyed out until then.
    std::function<bool()> hasContent;
};

/// The context menu of a chart or a table: 全体表示, 画像として保存… (PNG or SVG),
/// CSVで保存… and, where the view has one, JSONで保存…. On a chart it opens on a right
/// click that does not drag, so a right-button drag still scrolls the chart; on a table on
/// the usual context-menu request.
class ExportMenu : public QObject {
    Q_OBJECT
public:
    /// The menu belongs to `source.view`; `dialogs` must outlive it.
    ExportMenu(ExportSource source, ExportDialogs& dialogs);

    QMenu* menu() const { return m_menu; }
    QAction* fullViewAction() const { return m_fullView; }
    QAction* savePictureAction() const { return m_picture; }
    QAction* saveCsvAction() const { return m_csv; }
    /// Null where the view has no JSON.
    QAction* saveJsonAction() const { return m_json; }

    /// Each asks for a file name and writes the file; an error is shown in a dialog. True
    /// when a file was written.
    bool savePicture();
    bool saveCsv();
    bool saveJson();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The chosen file, with the extension of the chosen filter added when it has none; empty
    /// when cancelled.
    QString askFileName(const QString& extension, const QStringList& filters);
    bool report(ExportStatus status, const QString& fileName);
    void showAt(const QPoint& global);
    void updateItems();

    ExportSource m_source;
    ExportDialogs& m_dialogs;
    QMenu* m_menu = nullptr;
    QAction* m_fullView = nullptr;
    QAction* m_picture = nullptr;
    QAction* m_csv = nullptr;
    QAction* m_json = nullptr;
    bool m_rightPressed = false;
    QPoint m_pressedAt;
};

} // namespace zenoku
