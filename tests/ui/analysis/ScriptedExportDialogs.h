#pragma once

#include "analysis/ExportDialogs.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zenoku::test {

/// Export dialogs that answer from a script and remember what was asked of them.
class ScriptedExportDialogs final : public ExportDialogs {
public:
    struct Asked {
        QString suggested;
        QStringList filters;
    };

    /// Answers of the save dialog, in order: a file name and the filter chosen with it (the
    /// first filter when empty). When none is left the dialog is cancelled.
    std::vector<std::pair<QString, QString>> answers;
    std::vector<Asked> asked;
    QStringList errors;

    QString exportFileName(QWidget*, const QString& suggested, const QStringList& filters,
                           QString* chosenFilter) override {
        asked.push_back({suggested, filters});
        if (answers.empty()) return {};
        const auto [name, filter] = answers.front();
        answers.erase(answers.begin());
        if (chosenFilter != nullptr) *chosenFilter = filter.isEmpty() ? filters.value(0) : filter;
        return name;
    }
    void showError(QWidget*, const QString& message) override { errors << message; }

    void answer(const QString& name, const QString& filter = {}) {
        answers.emplace_back(name, filter);
    }
};

} // namespace zenoku::test
