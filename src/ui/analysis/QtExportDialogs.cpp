/*
 * Shows the export dialogs through Qt: a native save-file dialog for the target file, and a modal
 * critical message box for errors.
 */
#include "analysis/QtExportDialogs.h"

#include "window/WindowTexts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zenoku {

QString QtExportDialogs::exportFileName(QWidget* parent, const QString& suggested,
                                        const QStringList& filters, QString* chosenFilter) {
    // Qt separates filters with ";;", and returns an empty string when the dialog is cancelled.
    return QFileDialog::getSaveFileName(parent, QString(), suggested,
                                        filters.join(QStringLiteral(";;")), chosenFilter);
}

void QtExportDialogs::showError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, qtext(texts::kErrorCaption), message, QMessageBox::Ok,
                    parent);
    box.exec();
}

} // namespace zenoku
