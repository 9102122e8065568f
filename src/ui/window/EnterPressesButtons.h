#pragma once

#include <QPushButton>
#include <QWidget>

namespace zenoku {

/// Lets Enter and Return press the focused push button below `root`, as Space does. People
/// who move through a window with Tab expect it of every button; Qt does it only in dialogs.
inline void letEnterPressButtons(QWidget* root) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

} // namespace zenoku
