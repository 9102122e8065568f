/*
 * Serves a QCPGraph's point queries and its drawing from a shared SeriesPoints, not from the
 * graph's own data container. A series is laid out in slots, and not every slot holds a point
 * (isPoint), so loops step with nextPoint and previousPoint. The plot's dense point index is
 * mapped to a slot with slotOfPoint, and key searches go through firstKeyAtLeast or firstKeyAbove
 * and then pointsBefore to turn a slot back into an index. Drawing takes visibleBounds once, then
 * sampleLine and sampleMarkers reduce it pixel column by pixel column with Columns, and draw hands
 * the result to QCPGraph's line and scatter drawers. Every reader goes through series(), so a
 * graph with no series behaves as an empty one.
 */
#include "charts/SampledGraph.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace zenoku {

namespace {

// A function-local static, so a graph without a series can hand out a reference that outlives the
// call.
const SeriesPoints& noPoints() {
    static const SeriesPoints kNone;
    return kNone;
}

/// Where the pixel column of a key starts, and how wide a column is, in plot coordinates: the
/// same arithmetic as the plot's own sampling, so both cut the axis into the same columns.
struct Columns {
    const QCPAxis* axis;
    // pixelOrientation is +1 where pixels grow with keys and -1 where they run against them.
    int reversedFactor;
    // Where pixels run against keys, 1 is added before truncating to int, so the truncation still
    // lands on the column's boundary on the side of lower keys.
    int reversedRound;

    explicit Columns(const QCPAxis* keyAxis)
        : axis(keyAxis), reversedFactor(keyAxis->pixelOrientation()),
          reversedRound(reversedFactor == -1 ? 1 : 0) {}
    double start(double key) const {
        // Key to pixel, truncated to a whole pixel, and back to a key: the key at which the key's
        // pixel column begins.
        return axis->pixelToCoord(static_cast<int>(axis->coordToPixel(key) + reversedRound));
    }
    double width(double startKey) const {
        // The key distance of one pixel from startKey, in the direction keys grow. On a linear
        // axis of 100 pixels for keys 0..1000, every column is 10 keys wide.
        return qAbs(startKey -
                    axis->pixelToCoord(axis->coordToPixel(startKey) + 1.0 * reversedFactor));
    }
    // On a logarithmic axis a pixel spans a different key distance at each place, so the samplers
    // recompute the width for each column.
    bool widthVaries() const { return axis->scaleType() == QCPAxis::stLogarithmic; }
};

} // namespace

SampledGraph::SampledGraph(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {
    setAdaptiveSampling(true);
}

void SampledGraph::setSeries(std::shared_ptr<const SeriesPoints> series) {
    m_series = std::move(series);
}

void SampledGraph::clearSeries() {
    m_series.reset();
}

const SeriesPoints& SampledGraph::series() const {
    // m_series may be null after clearSeries or before any setSeries.
    return m_series ? *m_series : noPoints();
}

// ---- the plot's questions about single points ----------------------------------------------

int SampledGraph::dataCount() const {
    const std::size_t n = series().size();
    // The plot counts points with int; a larger series is reported as INT_MAX.
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

QCPGraphData SampledGraph::point(std::size_t slot) const {
    const SeriesPoints& s = series();
    return QCPGraphData(s.key(slot), s.value(slot));
}

double SampledGraph::dataMainKey(int index) const {
    if (index < 0 || index >= dataCount()) return 0;
    // Out-of-range indexes answer 0 above; a valid index is a point's ordinal, which slotOfPoint
    // turns into its slot.
    return point(series().slotOfPoint(static_cast<std::size_t>(index))).key;
}

double SampledGraph::dataSortKey(int index) const {
    return dataMainKey(index);
}

double SampledGraph::dataMainValue(int index) const {
    if (index < 0 || index >= dataCount()) return 0;
    return point(series().slotOfPoint(static_cast<std::size_t>(index))).value;
}

QCPRange SampledGraph::dataValueRange(int index) const {
    const double value = dataMainValue(index);
    return QCPRange(value, value);
}

QPointF SampledGraph::dataPixelPosition(int index) const {
    if (index < 0 || index >= dataCount()) return {};
    const QCPGraphData p = point(series().slotOfPoint(static_cast<std::size_t>(index)));
    return coordsToPixels(p.key, p.value);
}

int SampledGraph::findBegin(double sortKey, bool expandedRange) const {
    const SeriesPoints& s = series();
    // pointsBefore of the first slot with key at or above sortKey is the index of the first such
    // point. With keys 1, 2, 3, a sortKey of 2.5 gives index 2, and an expanded range gives 1, the
    // point just before.
    std::size_t p = s.pointsBefore(s.firstKeyAtLeast(sortKey, 0, s.slotCount()));
    if (expandedRange && p != 0) --p;
    return static_cast<int>(std::min<std::size_t>(p, INT_MAX));
}

int SampledGraph::findEnd(double sortKey, bool expandedRange) const {
    const SeriesPoints& s = series();
    std::size_t p = s.pointsBefore(s.firstKeyAbove(sortKey, 0, s.slotCount()));
    // findEnd is exclusive; an expanded range takes one point past it, unless it already stands at
    // the end.
    if (expandedRange && p != s.size()) ++p;
    return static_cast<int>(std::min<std::size_t>(p, INT_MAX));
}

QCPRange SampledGraph::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
    const SeriesPoints& s = series();
    foundRange = false;
    QCPRange range;
    for (std::size_t slot = s.nextPoint(0); slot < s.slotCount(); slot = s.nextPoint(slot + 1)) {
        const double key = s.key(slot);
        if ((inSignDomain == QCP::sdNegative && key >= 0) ||
            (inSignDomain == QCP::sdPositive && key <= 0))
            continue;
        if (!foundRange) {
            range = QCPRange(key, key);
            foundRange = true;
        }
        range.lower = std::min(range.lower, key);
        range.upper = std::max(range.upper, key);
        // Keys rise slot by slot: without a sign to heed, the last point closes the range.
        if (inSignDomain == QCP::sdBoth) {
            // previousPoint from slotCount is the last point of the series.
            range.upper = s.key(s.previousPoint(s.slotCount()));
            break;
        }
    }
    return range;
}

QCPRange SampledGraph::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                     const QCPRange& inKeyRange) const {
    const SeriesPoints& s = series();
    // A range equal to the default-constructed QCPRange means no restriction: all slots are
    // searched.
    const bool restricted = inKeyRange != QCPRange();
    const std::size_t from = restricted ? s.firstKeyAtLeast(inKeyRange.lower, 0, s.slotCount()) : 0;
    const std::size_t to =
        restricted ? s.firstKeyAbove(inKeyRange.upper, from, s.slotCount()) : s.slotCount();
    foundRange = false;
    if (inSignDomain == QCP::sdBoth) {
        // With no sign restriction, span reads the minimum and maximum from the series' block
        // index instead of visiting each point.
        const SeriesPoints::Span span = s.span(from, to);
        if (span.empty()) return {};
        foundRange = true;
        return QCPRange(span.min, span.max);
    }
    QCPRange range;
    // A sign restriction needs every value, so the slots are read one by one, skipping those that
    // hold no point.
    for (std::size_t slot = from; slot < to; ++slot) {
        if (!s.isPoint(slot)) continue;
        const double value = s.value(slot);
        if ((inSignDomain == QCP::sdNegative && value >= 0) ||
            (inSignDomain == QCP::sdPositive && value <= 0))
            continue;
        range = foundRange ? QCPRange(std::min(range.lower, value), std::max(range.upper, value))
                           : QCPRange(value, value);
        foundRange = true;
    }
    return range;
}

// ---- drawing --------------------------------------------------------------------------------

SampledGraph::Bounds SampledGraph::visibleBounds() const {
    // The points whose keys lie in the axis's range, and the one just outside on either side,
    // which the line needs to reach the edge of the plotting area.
    const SeriesPoints& s = series();
    const std::size_t n = s.slotCount();
    if (s.empty() || !mKeyAxis) return {};
    const QCPRange range = mKeyAxis->range();
    // With keys 0..9 in slots 0..9 and a view of 3.5..6.5, begin is slot 4 and then steps back to
    // 3; after is slot 7, so the bounds are slots 3..8 (end exclusive).
    std::size_t begin = s.nextPoint(s.firstKeyAtLeast(range.lower, 0, n));
    if (const std::size_t before = s.previousPoint(begin); before != SeriesPoints::npos)
        begin = before;
    const std::size_t after = s.nextPoint(s.firstKeyAbove(range.upper, 0, n));
    return {begin, after < n ? after + 1 : n};
}

std::size_t SampledGraph::maxSampledCount(Bounds bounds, bool wholePixels) const {
    const SeriesPoints& s = series();
    // The pixel distance between the first and the last point of the bounds. A span of 300 pixels
    // allows 602 points before sampling sets in.
    double pixels = qAbs(mKeyAxis->coordToPixel(s.key(bounds.begin)) -
                         mKeyAxis->coordToPixel(s.key(s.previousPoint(bounds.end))));
    if (wholePixels) pixels = std::floor(pixels);
    // After a few deep zooms the points either side of the view lie billions of pixels apart,
    // more than an int counts: there are far fewer points than pixels then, and no limit.
    const double most = 2 * pixels + 2;
    return most < static_cast<double>(INT_MAX) ? static_cast<std::size_t>(most) : INT_MAX;
}

void SampledGraph::sampleLine(QVector<QCPGraphData>* out, Bounds bounds) const {
    const SeriesPoints& s = series();
    const QCPAxis* keyAxis = mKeyAxis.data();
    const std::size_t begin = bounds.begin, end = bounds.end;
    if (!keyAxis || begin >= end) return;
    const std::size_t count = s.pointsBefore(end) - s.pointsBefore(begin);

    // Below the limit, or with sampling off, every point in the bounds is copied as it is.
    if (!mAdaptiveSampling || count < maxSampledCount(bounds, false)) {
        out->reserve(static_cast<qsizetype>(count + 2));
        for (std::size_t slot = begin; slot < end; ++slot)
            if (s.isPoint(slot)) out->append(point(slot));
        return;
    }

    // Column by column: a column's points end where the keys reach the next column, found by
    // binary search; its value span comes from the block index.
    const Columns columns(keyAxis);
    double startKey = columns.start(s.key(begin));
    double epsilon = columns.width(startKey);
    double lastEndKey = startKey;
    // Up to four points per column; the guess is capped, so that a huge count does not reserve a
    // huge buffer.
    out->reserve(static_cast<qsizetype>(4 * std::min<std::size_t>(count, 4096) + 8));
    std::size_t i = begin;
    while (i < end) {
        // j is the first slot of the next column, last is this column's last point, and next is
        // the first point at or after j.
        const std::size_t j = s.firstKeyAtLeast(startKey + epsilon, i + 1, end);
        const std::size_t last = s.previousPoint(j);
        const std::size_t next = j < end ? s.nextPoint(j) : end;
        if (last != i) {
            const SeriesPoints::Span span = s.span(i, j);
            // When the previous column's last point lies more than a column before this one, the
            // line enters at the column's first value and does not slope in from the minimum.
            if (lastEndKey < startKey - epsilon)
                out->append(QCPGraphData(startKey + epsilon * 0.2, s.value(i)));
            // The minimum is always placed before the maximum within the column, whichever came
            // first in the data.
            out->append(QCPGraphData(startKey + epsilon * 0.25, span.min));
            out->append(QCPGraphData(startKey + epsilon * 0.75, span.max));
            // When the next point lies more than two columns further on, the line leaves at the
            // column's last value.
            if (next < end && s.key(next) > startKey + epsilon * 2)
                out->append(QCPGraphData(startKey + epsilon * 0.8, s.value(last)));
        } else {
            // A column holding one point keeps that point where it is.
            out->append(point(i));
        }
        lastEndKey = s.key(last);
        i = std::min(next, end);
        if (i < end) {
            startKey = columns.start(s.key(i));
            if (columns.widthVaries()) epsilon = columns.width(startKey);
        }
    }
}

void SampledGraph::sampleMarkers(QVector<QCPGraphData>* out, Bounds bounds) const {
    const SeriesPoints& s = series();
    const QCPAxis* keyAxis = mKeyAxis.data();
    const QCPAxis* valueAxis = mValueAxis.data();
    const std::size_t begin = bounds.begin, end = bounds.end;
    if (!keyAxis || !valueAxis || begin >= end) return;
    const std::size_t count = s.pointsBefore(end) - s.pointsBefore(begin);
    // Clamped to end so that every stepping loop below stops at the bounds.
    auto nextIn = [&](std::size_t slot) { return std::min(s.nextPoint(slot), end); };

    if (!mAdaptiveSampling || count < maxSampledCount(bounds, true)) {
        out->reserve(static_cast<qsizetype>(count));
        for (std::size_t slot = begin; slot < end; slot = nextIn(slot + 1))
            out->append(point(slot));
        return;
    }

    // Column by column, as the plot's own sampling of markers: a column keeps about one
    // marker per four pixels of its value span, its lowest and highest marker, and never a
    // marker outside the value axis's range.
    const double valueMin = valueAxis->range().lower, valueMax = valueAxis->range().upper;
    // Strict bounds: while sampling, a marker exactly on the edge of the value range is dropped.
    auto inRange = [&](double v) { return v > valueMin && v < valueMax; };
    const Columns columns(keyAxis);
    double startKey = columns.start(s.key(begin));
    double epsilon = columns.width(startKey);
    double minValue = s.value(begin), maxValue = minValue;
    std::size_t minSlot = begin, maxSlot = begin, intervalStart = begin;
    int intervalCount = 1;
    // For 40 markers spread over 20 value pixels, perMarker is 40 / 5 = 8: markers 0, 8, 16, 24
    // and 32 of the column are kept, and so are its lowest and highest.
    auto flush = [&](std::size_t to) {
        if (intervalCount >= 2) {
            const double valuePixelSpan =
                qAbs(valueAxis->coordToPixel(minValue) - valueAxis->coordToPixel(maxValue));
            // A column of equal values spans no pixel: every marker of it is kept.
            const double perMarker = intervalCount / (valuePixelSpan / 4.0);
            const int modulo = std::isfinite(perMarker) ? qMax(1, qRound(perMarker)) : 1;
            int c = 0;
            for (std::size_t slot = intervalStart; slot < to; slot = nextIn(slot + 1), ++c) {
                const double v = s.value(slot);
                if ((c % modulo == 0 || slot == minSlot || slot == maxSlot) && inRange(v))
                    out->append(point(slot));
            }
        } else if (inRange(s.value(intervalStart))) {
            out->append(point(intervalStart));
        }
    };
    // The first point of the bounds seeds the first column, so the scan starts at the next one.
    for (std::size_t slot = nextIn(begin + 1); slot < end; slot = nextIn(slot + 1)) {
        const double v = s.value(slot);
        if (s.key(slot) < startKey + epsilon) {
            if (v < minValue && inRange(v)) {
                minValue = v;
                minSlot = slot;
            } else if (v > maxValue && inRange(v)) {
                maxValue = v;
                maxSlot = slot;
            }
            ++intervalCount;
            continue;
        }
        // This point lies past the column: the column is emitted, and the point starts the next
        // one.
        flush(slot);
        minValue = maxValue = v;
        intervalStart = slot;
        startKey = columns.start(s.key(slot));
        if (columns.widthVaries()) epsilon = columns.width(startKey);
        intervalCount = 1;
    }
    // The last column is still pending when the loop ends.
    flush(end);
}

QVector<QCPGraphData> SampledGraph::sampledLine() const {
    QVector<QCPGraphData> out;
    // Uses the same bounds and sampling as draw, for the current view.
    sampleLine(&out, visibleBounds());
    return out;
}

QVector<QCPGraphData> SampledGraph::sampledMarkers() const {
    QVector<QCPGraphData> out;
    sampleMarkers(&out, visibleBounds());
    return out;
}

void SampledGraph::draw(QCPPainter* painter) {
    // Nothing is drawn without both axes, with an empty or inverted key range, or with no points.
    if (!mKeyAxis || !mValueAxis || mKeyAxis->range().size() <= 0 || series().empty()) return;
    if (mLineStyle == lsNone && mScatterStyle.isNone()) return;
    const Bounds bounds = visibleBounds();
    // The pixels must run left to right (or top to bottom) for the drawing that follows.
    const bool reverse = mKeyAxis->rangeReversed() != (mKeyAxis->orientation() == Qt::Vertical);

    if (mLineStyle != lsNone) {
        QVector<QCPGraphData> data;
        sampleLine(&data, bounds);
        if (reverse) std::reverse(data.begin(), data.end());
        QVector<QPointF> lines;
        // QCPGraph's converters turn the sampled data into pixel polylines for each line style.
        switch (mLineStyle) {
        case lsStepLeft:
            lines = dataToStepLeftLines(data);
            break;
        case lsStepRight:
            lines = dataToStepRightLines(data);
            break;
        case lsStepCenter:
            lines = dataToStepCenterLines(data);
            break;
        case lsImpulse:
            lines = dataToImpulseLines(data);
            break;
        default:
            lines = dataToLines(data);
            break;
        }
        painter->setPen(mPen);
        painter->setBrush(Qt::NoBrush);
        // For a plain line, one data point yields a single vertex.
        if (mLineStyle == lsLine && lines.size() == 1 && mPen.style() != Qt::NoPen) {
            // A line through one point has no length: the point is drawn as a dot of twice the
            // line's width.
            applyDefaultAntialiasingHint(painter);
            // At least 1, so a pen of width 0 still leaves a visible dot.
            const double radius = std::max(1.0, mPen.widthF());
            painter->setPen(Qt::NoPen);
            painter->setBrush(mPen.color());
            painter->drawEllipse(lines.first(), radius, radius);
        } else if (mLineStyle == lsImpulse) {
            drawImpulsePlot(painter, lines);
        } else {
            drawLinePlot(painter, lines);
        }
    }

    if (!mScatterStyle.isNone()) {
        QVector<QCPGraphData> data;
        sampleMarkers(&data, bounds);
        if (reverse) std::reverse(data.begin(), data.end());
        QVector<QPointF> scatters;
        scatters.reserve(data.size());
        for (const QCPGraphData& d : data)
            scatters.append(coordsToPixels(d.key, d.value));
        drawScatterPlot(painter, scatters, mScatterStyle);
    }
}

} // namespace zenoku
