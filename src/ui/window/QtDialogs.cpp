#include "QtDialogs.h"

#include "WindowTexts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>
#include <vector>

namespace zenoku {

namespace {

void showErrorBox(QWidget* parent, std::string_view caption, const QString& message) {
    QMessageBox box(QMessageBox::Critical, qtext(caption), message, QMessageBox::Ok, parent);
    box.exec();
}

QString chooseSimFile(QWidget* parent, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(simFileFilter());
    // A name typed without an extension is taken as typed, and an existing file is replaced
    // without a second question: the save command writes exactly the file the user named.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QString::fromUtf8(kSimFileDefaultName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

/// The file types an export offers: what users see, and the extension of each.
std::vector<std::pair<QString, QString>> exportTypes(ExportKind kind) {
    switch (kind) {
    case ExportKind::Image:
        return {{qtext(texts::kPngFileTypeName), QStringLiteral("png")},
                {qtext(texts::kSvgFileTypeName), QStringLiteral("svg")}};
    case ExportKind::Csv:
        return {{qtext(texts::kCsvFileTypeName), QStringLiteral("csv")}};
    case ExportKind::Json:
        return {{qtext(texts::kJsonFileTypeName), QStringLiteral("json")}};
    }
    return {};
}

} // namespace

void QtDialogs::showError(QWidget* parent, const QString& message) {
    showErrorBox(parent, texts::kErrorCaption, message);
}

void QtDialogs::showToolkitError(QWidget* parent, const QString& message) {
    showErrorBox(parent, texts::kApplicationTitle, message);
}

QString QtDialogs::openFileName(QWidget* parent) {
    return chooseSimFile(parent, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFileName(QWidget* parent) {
    return chooseSimFile(parent, QFileDialog::AcceptSave);
}

QString QtDialogs::exportFileName(QWidget* parent, ExportKind kind, const QString& suggested) {
    const auto types = exportTypes(kind);
    QStringList filters;
    for (const auto& [name, suffix] : types)
        filters.append(name + QStringLiteral(" (*.") + suffix + QLatin1Char(')'));

    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The chosen type's extension goes onto a name typed without one, before the dialog asks
    // whether to replace an existing file, so the question is about the file written.
    dialog.setDefaultSuffix(types.front().second);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, filters, types](const QString& filter) {
                         const auto at = filters.indexOf(filter);
                         if (at >= 0) dialog.setDefaultSuffix(types[at].second);
                     });
    dialog.selectFile(suggested + QLatin1Char('.') + types.front().second);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace zenoku
