/*
 * Gives charts and lists their context menus and carries out the saves those menus offer. Each
 * menu is a QMenu child of its widget, marked with one object name so `menuOf` can find it again;
 * `addChart` and `addList` make it through `attachMenu`, and `addCsv` and `addJson` add items to
 * such a menu. A triggered item calls `saveImage` or `saveText`, which ask `Dialogs` for a file
 * name, write through the file layer and pass the resulting status to `reportFailure`, which shows
 * an error dialog for any status but Ok.
 */
#include "export/ExportMenus.h"

#include "export/ChartImage.h"
#include "window/WindowTexts.h"

#include <QAbstractItemView>
#include <QMenu>

namespace zenoku {

namespace {

// The object name that tells the export menu apart from any other QMenu child of the widget.
const char kMenuName[] = "ExportMenu";

} // namespace

ExportMenus::ExportMenus(QWidget* owner, Dialogs& dialogs, FileLayer& files)
    : QObject(owner), m_owner(owner), m_dialogs(dialogs), m_files(files) {}

QMenu* ExportMenus::attachMenu(QWidget* widget) {
    auto* menu = new QMenu(widget);
    menu->setObjectName(QLatin1String(kMenuName));
    // With this policy the widget emits customContextMenuRequested instead of showing a default
    // menu, and the lambda below pops the menu up at that point.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // A list's menu is asked for over its viewport, in the viewport's coordinates.
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    QWidget* origin = view ? view->viewport() : widget;
    connect(widget, &QWidget::customContextMenuRequested, menu,
            [menu, origin](const QPoint& at) { menu->popup(origin->mapToGlobal(at)); });
    return menu;
}

QMenu* ExportMenus::menuOf(const QWidget* widget) {
    // A null widget, or one never given a menu here, yields null.
    return widget ? widget->findChild<QMenu*>(QLatin1String(kMenuName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QMenu* ExportMenus::addChart(QWidget* chart, const QString& suggestedName,
                             std::function<void()> fullView) {
    QMenu* menu = attachMenu(chart);
    QAction* full = menu->addAction(qtext(texts::kFullView));
    // An empty `fullView` leaves the item in the menu but disabled, so every chart menu has the
    // same items.
    if (fullView)
        connect(full, &QAction::triggered, this, [fullView = std::move(fullView)] { fullView(); });
    else
        full->setEnabled(false);
    connect(menu->addAction(qtext(texts::kSaveImage)), &QAction::triggered, this,
            [this, chart, suggestedName] { saveImage(chart, suggestedName); });
    return menu;
}

QMenu* ExportMenus::addList(QAbstractItemView* list, const QString& suggestedName,
                            Writer writeCsv) {
    QMenu* menu = attachMenu(list);
    addCsv(menu, suggestedName, std::move(writeCsv));
    return menu;
}

QAction* ExportMenus::addCsv(QMenu* menu, const QString& suggestedName, Writer writeCsv) {
    QAction* item = menu->addAction(qtext(texts::kSaveCsv));
    connect(item, &QAction::triggered, this, [this, suggestedName, writeCsv = std::move(writeCsv)] {
        saveText(ExportKind::Csv, suggestedName, writeCsv);
    });
    return item;
}

QAction* ExportMenus::addJson(QMenu* menu, const QString& suggestedName, Writer writeJson) {
    QAction* item = menu->addAction(qtext(texts::kSaveJson));
    connect(item, &QAction::triggered, this,
            [this, suggestedName, writeJson = std::move(writeJson)] {
                saveText(ExportKind::Json, suggestedName, writeJson);
            });
    return item;
}

void ExportMenus::saveImage(QWidget* chart, const QString& suggestedName) {
    const QString name = m_dialogs.exportFileName(m_owner, ExportKind::Image, suggestedName);
    // The empty name means the dialog was cancelled: nothing is written and no error is shown.
    if (name.isEmpty()) return;
    reportFailure(saveChartImage(chart, name, m_files), name);
}

void ExportMenus::saveText(ExportKind kind, const QString& suggestedName, const Writer& write) {
    const QString name = m_dialogs.exportFileName(m_owner, kind, suggestedName);
    if (name.isEmpty()) return;
    // `write` fills the stream; the returned status is handed on as is.
    reportFailure(writeStreamed(fileSystemName(name), write, m_files), name);
}

void ExportMenus::reportFailure(WriteStatus status, const QString& fileName) {
    // Ok is silent; any other status names the file in the error dialog.
    if (status != WriteStatus::Ok) m_dialogs.showError(m_owner, writeFailureText(status, fileName));
}

} // namespace zenoku
