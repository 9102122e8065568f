#pragma once

#include <QString>

class QWidget;

namespace zenoku {

/// What an export writes; it decides the file types its save dialog offers.
enum class ExportKind {
    Image, ///< a picture of a chart: PNG or SVG
    Csv,   ///< a list or table as CSV
    Json,  ///< an analysis result as JSON
};

/// The modal dialogs and file pickers of the program's windows, the main window and the
/// analysis window alike. The program shows real ones (`QtDialogs`); tests script them, so
/// every dialog a command opens can be answered and checked.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// The program's own error dialog: error icon, caption "エラー", one "OK" button.
    /// Returns when it has been closed.
    virtual void showError(QWidget* parent, const QString& message) = 0;
    /// The toolkit's general error box, which reports a text that is not an integer and any
    /// other error raised by a command: error icon, caption "ゼノクsim", one "OK" button.
    virtual void showToolkitError(QWidget* parent, const QString& message) = 0;
    /// The open dialog for a ".sim" file. Returns the chosen file, or the empty text when
    /// the dialog was cancelled.
    virtual QString openFileName(QWidget* parent) = 0;
    /// The save dialog for a ".sim" file (a batch uses it for its one name). Returns the
    /// chosen file, or the empty text when the dialog was cancelled.
    virtual QString saveFileName(QWidget* parent) = 0;
    /// The save dialog of an export, starting with the name `suggested` (no folder, no
    /// extension). Returns the chosen file with an extension of its type (the chosen type's
    /// is added to a name typed without one; for an image ".png" or ".svg" says which to
    /// write), or the empty text when the dialog was cancelled.
    virtual QString exportFileName(QWidget* parent, ExportKind kind, const QString& suggested) = 0;
};

} // namespace zenoku
