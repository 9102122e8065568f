#include "export/ChartImage.h"

#include "window/WindowTexts.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgGenerator>
#include <ostream>
#include <qcustomplot.h>

namespace zenoku {

namespace {

/// The picture formats a chart is saved in.
enum class ImageFormat { Png, Svg };

/// The format a file name asks for: SVG for a ".svg" name (in any case), PNG otherwise.
ImageFormat imageFormatOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? ImageFormat::Svg
                                                                          : ImageFormat::Png;
}

QByteArray renderPng(QWidget* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chart->grab().save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray renderSvg(QWidget* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // At the resolution of a CSS pixel, a browser shows the picture at its size on screen.
    svg.setResolution(96);
    svg.setSize(chart->size());
    svg.setViewBox(QRect(QPoint(0, 0), chart->size()));
    svg.setTitle(chart->objectName());

    if (auto* plot = qobject_cast<QCustomPlot*>(chart)) {
        // A plot paints a cached picture of itself on screen; drawn afresh here, its lines,
        // bars and texts stay vectors. The labels laid on the chart are widgets of their own.
        QCPPainter painter;
        if (!painter.begin(&svg)) return {};
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        plot->toPainter(&painter, chart->width(), chart->height());
        for (QLabel* label : chart->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->isVisible())
                label->render(&painter, label->pos(), QRegion(), QWidget::DrawChildren);
        painter.end();
    } else {
        QPainter painter;
        if (!painter.begin(&svg)) return {};
        chart->render(&painter);
        painter.end();
    }
    return bytes;
}

/// The chart in `format`; empty when it cannot be drawn.
QByteArray renderChartImage(QWidget* chart, ImageFormat format) {
    chart->ensurePolished();
    return format == ImageFormat::Svg ? renderSvg(chart) : renderPng(chart);
}

} // namespace

WriteStatus saveChartImage(QWidget* chart, const QString& fileName, FileLayer& files) {
    const QByteArray bytes = renderChartImage(chart, imageFormatOf(fileName));
    if (bytes.isEmpty()) return WriteStatus::WriteFailed;
    return writeStreamed(
        fileSystemName(fileName),
        [&bytes](std::ostream& out) { out.write(bytes.constData(), bytes.size()); }, files);
}

} // namespace zenoku
