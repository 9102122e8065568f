#pragma once

#include <QWidget>

namespace zenoku {

/// Keeps a widget and its children from drawing while it lives; when it ends, everything that
/// changed meanwhile is drawn once, together. Even a widget that draws itself at once when it
/// changes (a progress bar moving) waits.
class PaintHold {
public:
    explicit PaintHold(QWidget* widget) : m_widget(widget), m_held(widget->updatesEnabled()) {
        m_widget->setUpdatesEnabled(false);
    }
    ~PaintHold() {
        if (m_held) m_widget->setUpdatesEnabled(true);
    }
    PaintHold(const PaintHold&) = delete;
    PaintHold& operator=(const PaintHold&) = delete;

private:
    QWidget* m_widget;
    bool m_held; ///< the widget drew before, so it draws again afterwards
};

} // namespace zenoku
