#pragma once

class QCoreApplication;

namespace zenoku {

/// Gives the toolkit's own texts (file pickers, the buttons of message boxes, the context
/// menus of edit fields) in Japanese, like every text of the program, whatever the user's
/// language. Returns false, leaving the toolkit's English, when its Japanese translation is
/// not installed.
bool installToolkitTranslation(QCoreApplication& app);

} // namespace zenoku
