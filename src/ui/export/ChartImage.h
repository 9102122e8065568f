#pragma once

#include "simfile/FileLayer.h"

#include <QString>

class QWidget;

namespace zenoku {

/// Saves `chart` as `fileName` through `files`, as the user sees it, its labels included, at
/// its size on screen: an SVG whose lines, bars and texts are drawn as vectors for a ".svg"
/// name (in any case), a PNG otherwise. The file replaces any file of that name only when it
/// was written whole.
WriteStatus saveChartImage(QWidget* chart, const QString& fileName, FileLayer& files);

} // namespace zenoku
