#pragma once

#include "results/ResultLists.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QWidget;

namespace zenoku {

/// How writing an export ended. The file is written whole or not at all: a failed write
/// leaves whatever was there before.
enum class ExportStatus {
    Ok,
    CannotCreate, ///< the file could not be opened for writing
    WriteFailed,  ///< a write or the final rename failed
};

/// The picture formats an export writes.
enum class PictureFormat { Png, Svg };

/// The format a file name asks for: SVG for a name ending in ".svg" (in any case), PNG
/// otherwise.
PictureFormat pictureFormatOf(const QString& fileName);

/// Writes `bytes` to `fileName`.
ExportStatus writeExport(const QString& fileName, const QByteArray& bytes);

/// Writes a picture of `view` as it is drawn now. A chart is drawn as vectors into an SVG;
/// any other widget as its painting.
ExportStatus writePicture(QWidget* view, const QString& fileName, PictureFormat format);

/// The rows as CSV through the one table writer every "CSVで保存…" uses.
QByteArray csvBytes(const std::vector<TextRow>& rows);

} // namespace zenoku
