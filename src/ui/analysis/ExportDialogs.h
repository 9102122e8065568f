#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace zenoku {

/// The dialogs the exports of the analysis window open: where to write a file, and what
/// went wrong. The program shows real ones (`QtExportDialogs`); tests script them.
class ExportDialogs {
public:
    virtual ~ExportDialogs() = default;

    /// The save dialog of an export, starting at `suggested` and offering `filters` (each
    /// "description (*.ext)"). Returns the chosen file, or the empty text when cancelled;
    /// `chosenFilter` then holds the filter the user picked.
    virtual QString exportFileName(QWidget* parent, const QString& suggested,
                                   const QStringList& filters, QString* chosenFilter) = 0;
    /// The program's error dialog: caption "エラー", one "OK" button.
    virtual void showError(QWidget* parent, const QString& message) = 0;
};

} // namespace zenoku
