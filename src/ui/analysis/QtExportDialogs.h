#pragma once

#include "analysis/ExportDialogs.h"

namespace zenoku {

/// The real export dialogs: a Qt file dialog and a Qt message box.
class QtExportDialogs final : public ExportDialogs {
public:
    QString exportFileName(QWidget* parent, const QString& suggested, const QStringList& filters,
                           QString* chosenFilter) override;
    void showError(QWidget* parent, const QString& message) override;
};

} // namespace zenoku
