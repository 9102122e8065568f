/*
 * Turns a view or a list of rows into bytes and writes them to a file in one step. Pictures become
 * PNG through the widget's grab, or SVG through a vector painter, and CSV goes through TableWriter
 * into memory. writeExport then commits the bytes through QSaveFile, so the target changes only
 * when the whole write succeeds.
 */
#include "analysis/ExportFiles.h"

#include "results/TableWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>
#include <qcustomplot.h>
#include <sstream>

namespace zenoku {

// "chart.SVG" gives Svg; "chart.svgz", or a name with no suffix, gives Png.
PictureFormat pictureFormatOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? PictureFormat::Svg
                                                                          : PictureFormat::Png;
}

ExportStatus writeExport(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return ExportStatus::CannotCreate;
    // A short write is cancelled, so the temporary file is discarded and the existing file stays
    // as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return ExportStatus::WriteFailed;
    }
    // commit renames the temporary file over the target; a failure there also leaves the old file
    // in place.
    return file.commit() ? ExportStatus::Ok : ExportStatus::WriteFailed;
}

namespace {

QByteArray pngBytes(QWidget* view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view->grab().toImage().save(&buffer, "PNG");
    return bytes;
}

QByteArray svgBytes(QWidget* view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The view box equals the widget size, so one SVG unit is one widget pixel.
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(view->windowTitle());
    if (auto* plot = qobject_cast<QCustomPlot*>(view)) {
        // The plot's own painting is a cached picture; drawn afresh, its lines and texts
        // stay vectors.
        QCPPainter painter(&svg);
        plot->toPainter(&painter, view->width(), view->height());
    } else {
        QPainter painter(&svg);
        view->render(&painter);
    }
    return bytes;
}

} // namespace

ExportStatus writePicture(QWidget* view, const QString& fileName, PictureFormat format) {
    return writeExport(fileName, format == PictureFormat::Svg ? svgBytes(view) : pngBytes(view));
}

QByteArray csvBytes(const std::vector<TextRow>& rows) {
    std::ostringstream out;
    TableWriter writer(out, TableWriter::Format::Csv);
    for (const TextRow& row : rows)
        writer.row(row);
    const std::string text = out.str();
    // The cast fits std::string's unsigned length to QByteArray's signed size; the bytes are
    // copied into the array.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zenoku
