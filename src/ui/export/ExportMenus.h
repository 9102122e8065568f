#pragma once

#include "simfile/FileLayer.h"
#include "window/Dialogs.h"

#include <QObject>
#include <QString>
#include <functional>
#include <iosfwd>

class QAbstractItemView;
class QAction;
class QMenu;
class QWidget;

namespace zenoku {

/// The context menus that take charts, lists and results out of the program:
/// - on a chart, 全体表示 (back to the view of everything, as undoing a zoom does) and
///   画像として保存… (PNG or SVG);
/// - on a list or table, CSVで保存…;
/// - JSONで保存… where a result has a JSON form.
/// Files are chosen through `Dialogs` and written through the file layer, so a failed write
/// leaves any existing file as it was and is shown in the error dialog.
class ExportMenus : public QObject {
    Q_OBJECT
public:
    /// Writes a file's contents into the stream it is given.
    using Writer = std::function<void(std::ostream&)>;

    /// `owner` parents the error dialogs; `dialogs` and `files` must outlive it.
    ExportMenus(QWidget* owner, Dialogs& dialogs, FileLayer& files);

    /// Gives `chart` its menu. `fullView` returns the chart to the view of everything; a
    /// chart without one always shows everything and gets the item greyed out. The save
    /// dialog starts with `suggestedName`.
    QMenu* addChart(QWidget* chart, const QString& suggestedName, std::function<void()> fullView);
    /// Gives `list` a menu that saves what `writeCsv` writes (the list's rows as CSV).
    QMenu* addList(QAbstractItemView* list, const QString& suggestedName, Writer writeCsv);
    /// Adds CSVで保存… to a menu made here, saving what `writeCsv` writes; returns the item.
    QAction* addCsv(QMenu* menu, const QString& suggestedName, Writer writeCsv);
    /// Adds JSONで保存… to a menu made here, saving what `writeJson` writes; returns the item.
    QAction* addJson(QMenu* menu, const QString& suggestedName, Writer writeJson);

    /// The menu given to `widget`, or null.
    static QMenu* menuOf(const QWidget* widget);

    /// What each item does, without the menu: used by the menus, and by tests.
    void saveImage(QWidget* chart, const QString& suggestedName);
    void saveText(ExportKind kind, const QString& suggestedName, const Writer& write);

private:
    QMenu* attachMenu(QWidget* widget);
    void reportFailure(WriteStatus status, const QString& fileName);

    QWidget* m_owner;
    Dialogs& m_dialogs;
    FileLayer& m_files;
};

} // namespace zenoku
