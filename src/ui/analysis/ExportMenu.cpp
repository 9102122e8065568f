/*
 * Attaches a context menu with save actions to one chart or table and carries out the saves. The
 * constructor builds the actions from the ExportSource, adding 全体表示 and JSON only when their
 * callbacks are set. It also chooses how the menu opens: a scroll-area list uses the widget's
 * context-menu request, while any other view goes through eventFilter, which opens the menu on a
 * right release that did not drag. Each save asks ExportDialogs for a file name, adds a missing
 * extension, writes through ExportFiles and reports a failure in an error dialog.
 */
#include "analysis/ExportMenu.h"

#include "analysis/ExportDialogs.h"
#include "analysis/ExportFiles.h"
#include "window/WindowTexts.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>

namespace zenoku {

namespace {

/// A right-button press that moves this far, in pixels, is a drag, not a click.
constexpr int kDragDistance = 5;

QString pngFilter() {
    return QStringLiteral("PNG画像 (*.png)");
}
QString svgFilter() {
    return QStringLiteral("SVG画像 (*.svg)");
}

/// The extension a filter "description (*.ext)" names, with its dot.
QString extensionOf(const QString& filter) {
    // For "PNG画像 (*.png)" this captures ".png"; a filter without "*.ext" gives the empty text.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\*(\\.[A-Za-z0-9]+)")).match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// Parented to the view, both this object and its menu are destroyed with the view.
ExportMenu::ExportMenu(ExportSource source, ExportDialogs& dialogs)
    : QObject(source.view), m_source(std::move(source)), m_dialogs(dialogs) {
    QWidget* view = m_source.view;
    m_menu = new QMenu(view);
    m_menu->setObjectName(QStringLiteral("ExportMenu"));
    if (m_source.fullView) {
        m_fullView = m_menu->addAction(QStringLiteral("全体表示"));
        m_fullView->setObjectName(QStringLiteral("FullViewAction"));
        connect(m_fullView, &QAction::triggered, this, [this] { m_source.fullView(); });
        m_menu->addSeparator();
    }
    m_picture = m_menu->addAction(QStringLiteral("画像として保存…"));
    m_picture->setObjectName(QStringLiteral("SavePictureAction"));
    connect(m_picture, &QAction::triggered, this, &ExportMenu::savePicture);
    m_csv = m_menu->addAction(QStringLiteral("CSVで保存…"));
    m_csv->setObjectName(QStringLiteral("SaveCsvAction"));
    connect(m_csv, &QAction::triggered, this, &ExportMenu::saveCsv);
    if (m_source.json) {
        m_json = m_menu->addAction(QStringLiteral("JSONで保存…"));
        m_json->setObjectName(QStringLiteral("SaveJsonAction"));
        connect(m_json, &QAction::triggered, this, &ExportMenu::saveJson);
    }
    connect(m_menu, &QMenu::aboutToShow, this, &ExportMenu::updateItems);

    if (auto* area = qobject_cast<QAbstractScrollArea*>(view)) {
        // A list does nothing with a right-button drag: the usual request opens the menu.
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scroll area the request's position is in viewport coordinates, hence the mapping
        // through the viewport.
        connect(area, &QWidget::customContextMenuRequested, this,
                [this, area](const QPoint& at) { showAt(area->viewport()->mapToGlobal(at)); });
    } else {
        view->installEventFilter(this);
    }
}

void ExportMenu::updateItems() {
    // A source without hasContent counts as always having content; 全体表示 is never greyed.
    const bool content = !m_source.hasContent || m_source.hasContent();
    for (QAction* a : {m_picture, m_csv, m_json})
        if (a) a->setEnabled(content);
}

void ExportMenu::showAt(const QPoint& global) {
    // Refreshed just before popup, so the greying matches the content at the moment the menu
    // opens.
    updateItems();
    m_menu->popup(global);
}

bool ExportMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_source.view) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            m_rightPressed = true;
            m_pressedAt = mouse->position().toPoint();
        }
        // Returned false so the view still receives the press and can start its right-button drag.
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && m_rightPressed) {
            m_rightPressed = false;
            // A press at (10,10) and a release at (12,12) give a distance of 4, so the menu opens;
            // a release at (12,13) gives 5 and counts as a drag.
            if ((mouse->position().toPoint() - m_pressedAt).manhattanLength() < kDragDistance)
                showAt(mouse->globalPosition().toPoint());
        }
        return false;
    }
    case QEvent::ContextMenu: {
        // The mouse's request comes with the press, before it is known whether the press
        // drags: the release decides. The keyboard's opens the menu at once.
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard)
            showAt(m_source.view->mapToGlobal(m_source.view->rect().center()));
        // Swallowed in both cases, so the view's own context-menu handling never runs.
        return true;
    }
    default:
        return false;
    }
}

QString ExportMenu::askFileName(const QString& extension, const QStringList& filters) {
    // Preset to the first filter in case the dialog leaves it unchanged.
    QString chosenFilter = filters.value(0);
    QString name =
        m_dialogs.exportFileName(m_source.view, m_source.name + extension, filters, &chosenFilter);
    if (name.isEmpty()) return name;
    // "plot" with the SVG filter picked becomes "plot.svg"; "plot.txt" or "my.plot" already has a
    // suffix and is kept as typed.
    if (QFileInfo(name).suffix().isEmpty()) {
        const QString wanted = extensionOf(chosenFilter);
        name += wanted.isEmpty() ? extension : wanted;
    }
    return name;
}

bool ExportMenu::report(ExportStatus status, const QString& fileName) {
    switch (status) {
    case ExportStatus::Ok:
        return true;
    case ExportStatus::CannotCreate:
        m_dialogs.showError(m_source.view,
                            qtext(texts::kCannotCreate) + QLatin1Char('\n') + fileName);
        return false;
    case ExportStatus::WriteFailed:
        m_dialogs.showError(m_source.view,
                            qtext(texts::kWriteFailed) + QLatin1Char('\n') + fileName);
        return false;
    }
    return false;
}

bool ExportMenu::savePicture() {
    const QString name = askFileName(QStringLiteral(".png"), {pngFilter(), svgFilter()});
    if (name.isEmpty()) return false;
    // The format comes from the final name, so the extension added in askFileName decides between
    // PNG and SVG.
    return report(writePicture(m_source.view, name, pictureFormatOf(name)), name);
}

bool ExportMenu::saveCsv() {
    const QString name = askFileName(QStringLiteral(".csv"), {QStringLiteral("CSV (*.csv)")});
    if (name.isEmpty()) return false;
    return report(writeExport(name, csvBytes(m_source.rows())), name);
}

bool ExportMenu::saveJson() {
    // Checked here as well, because the method is public and may be called where no JSON action
    // exists.
    if (!m_source.json) return false;
    const QString name = askFileName(QStringLiteral(".json"), {QStringLiteral("JSON (*.json)")});
    if (name.isEmpty()) return false;
    const std::string text = m_source.json();
    return report(writeExport(name, QByteArray(text.data(), static_cast<qsizetype>(text.size()))),
                  name);
}

} // namespace zenoku
