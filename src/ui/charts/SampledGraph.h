#pragma once

#include "results/SeriesPoints.h"

#include <memory>
#include <qcustomplot.h>

namespace zenoku {

/// A graph of one series of the slump graph that draws the points of a `SeriesPoints` (a
/// line read from the shown history, or a marker series' own short list) instead of holding
/// a copy of them in the plot's containers, and stays fast at tens of millions of points.
///
/// It draws exactly what the plot's own graph draws for the same points with adaptive
/// sampling: for a line, each pixel column's first point, its lowest and highest value and
/// its last point, so a one-game spike stays visible in a run of millions of games; for
/// markers, enough points of each column to keep its spread. A line's columns take their
/// value span from the series' per-block index, so a repaint costs a few steps per block
/// instead of one per point. A line of a single point is drawn as a dot.
///
/// The graph's own data container stays empty; `dataCount()` and the other point queries
/// answer from the series.
class SampledGraph : public QCPGraph {
    Q_OBJECT
public:
    SampledGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    /// Shows the points of `series`, which the graph keeps alive while it shows them.
    void setSeries(std::shared_ptr<const SeriesPoints> series);
    /// Shows no point.
    void clearSeries();
    /// The series shown; an empty one before any.
    const SeriesPoints& series() const;

    int dataCount() const override;
    double dataMainKey(int index) const override;
    double dataSortKey(int index) const override;
    double dataMainValue(int index) const override;
    QCPRange dataValueRange(int index) const override;
    QPointF dataPixelPosition(int index) const override;
    int findBegin(double sortKey, bool expandedRange = true) const override;
    int findEnd(double sortKey, bool expandedRange = true) const override;
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

    /// The points a line is drawn through in the current view, in plot coordinates, as the
    /// plot's own adaptive sampling would choose them.
    QVector<QCPGraphData> sampledLine() const;
    /// The markers drawn in the current view, as the plot's own adaptive sampling would
    /// choose them.
    QVector<QCPGraphData> sampledMarkers() const;

protected:
    void draw(QCPPainter* painter) override;

private:
    /// Slots [begin, end) of the points in view, with one point more on either side.
    struct Bounds {
        std::size_t begin = 0, end = 0;
    };
    Bounds visibleBounds() const;
    QCPGraphData point(std::size_t slot) const;
    /// How many points of `bounds` it takes for sampling to set in: two per pixel the points
    /// span, as the plot's own sampling counts them (a line's span to a fraction of a pixel,
    /// the markers' in whole pixels: `wholePixels`). INT_MAX, as many as the plot can count,
    /// for a wider span. Needs the key axis and a point in `bounds`.
    std::size_t maxSampledCount(Bounds bounds, bool wholePixels) const;
    void sampleLine(QVector<QCPGraphData>* out, Bounds bounds) const;
    void sampleMarkers(QVector<QCPGraphData>* out, Bounds bounds) const;

    std::shared_ptr<const SeriesPoints> m_series;
};

} // namespace zenoku
