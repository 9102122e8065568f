#include "QtDialogs.h"

#include "WindowTexts.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <utility>
#include <vector>

namespace zenoku {

namespace {

/// Icons and type names told from a file's name alone. The toolkit's own provider opens a file
/// whose extension does not settle its type and reads its first bytes, on the window's thread:
/// a kernel file under /proc, a FIFO or a file on a stalled network mount would freeze the
/// window as soon as a picker lists it, or as soon as a name is typed into one.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        // Folders and special files are told apart by their status, which opens nothing.
        if (!info.isFile()) return QFileIconProvider::icon(info);
        const QMimeType mime = byName(info);
        const QIcon themed =
            QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType mime = byName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const {
        return m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
    QMimeDatabase m_types;
};

/// Every file picker of the program: the toolkit's own dialog, so that it speaks the
/// program's language and lists files through `icons`, which must outlive it.
void prepareFileDialog(QFileDialog& dialog, NameOnlyIconProvider& icons) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
}

void showErrorBox(QWidget* parent, std::string_view caption, const QString& message) {
    QMessageBox box(QMessageBox::Critical, qtext(caption), message, QMessageBox::Ok, parent);
    box.exec();
}

QString chooseSimFile(QWidget* parent, QFileDialog::AcceptMode mode) {
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent);
    prepareFileDialog(dialog, icons);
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

    NameOnlyIconProvider icons;
    QFileDialog dialog(parent);
    prepareFileDialog(dialog, icons);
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
