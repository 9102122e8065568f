#pragma once

#include "simfile/FileLayer.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace zenoku {

/// The picture formats a chart is saved in.
enum class ImageFormat { Png, Svg };

/// The format a file name asks for: SVG for a ".svg" name (in any case), PNG otherwise.
ImageFormat imageFormatOf(const QString& fileName);

/// A chart as the user sees it, its labels included, at its size on screen: a PNG, or an
/// SVG whose lines, bars and texts are drawn as vectors. Empty when it cannot be drawn.
QByteArray renderChartImage(QWidget* chart, ImageFormat format);

/// Saves `chart` as `fileName` (the format from its extension) through `files`: the file
/// replaces any file of that name only when it was written whole.
WriteStatus saveChartImage(QWidget* chart, const QString& fileName, FileLayer& files);

} // namespace zenoku
