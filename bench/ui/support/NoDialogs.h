#pragma once

#include "window/Dialogs.h"

namespace zenoku::bench {

/// The benchmarks open no dialog; any that opened would be answered "cancel".
class NoDialogs final : public Dialogs {
public:
    void showError(QWidget*, const QString&) override {}
    void showToolkitError(QWidget*, const QString&) override {}
    QString openFileName(QWidget*) override { return {}; }
    QString saveFileName(QWidget*) override { return {}; }
    QString exportFileName(QWidget*, ExportKind, const QString&) override { return {}; }
};

} // namespace zenoku::bench
