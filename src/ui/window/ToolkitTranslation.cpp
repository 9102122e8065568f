/*
 * Loads the toolkit's Japanese translation from its installed translations folder and installs it
 * into the application.
 */
#include "ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zenoku {

bool installToolkitTranslation(QCoreApplication& app) {
    // The application owns the translator and deletes it along with itself; a failed load deletes
    // it at once instead.
    auto* translator = new QTranslator(&app);
    // The translations the toolkit was installed with: qtbase_ja.qm.
    if (!translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zenoku
