#pragma once

#include "simfile/FileLayer.h"
#include "texts/Messages.h"

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace zenoku {

/// A text of the core as the toolkit's string.
inline QString qtext(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// The ".sim" file dialogs: the name they start with and their one filter, in the toolkit's
/// "description (pattern)" form.
inline constexpr char kSimFileDefaultName[] = "*.sim";
inline QString simFileFilter() {
    return qtext(texts::kSimFileTypeName) + QStringLiteral(" (*.sim)");
}

/// What the error dialog says when writing `fileName` failed: why, then the name on a line of
/// its own.
inline QString writeFailureText(WriteStatus status, const QString& fileName) {
    return qtext(writeStatusMessage(status)) + QLatin1Char('\n') + fileName;
}

/// A file name from a dialog as the file system spells it, for the core's file functions.
inline std::string fileSystemName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

} // namespace zenoku
