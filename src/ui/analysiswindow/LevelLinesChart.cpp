/*
 * Draws yen against whole-number x as six thin per-level graphs plus one bold mixed graph, over a
 * dashed zero line, with a red vertical mark and a translucent shade that runs from one x to the
 * right edge. setLines, setMixed, setMark and setShadeFrom each replace one layer in place, and
 * only setLines and clearChart reset the view. They do that through ChartInteraction, whose
 * full-view callback is fullView. The mouse readout and fullView both walk the level graphs and
 * then the mixed one, skip hidden graphs, and treat a line as holding its last value past its
 * final key.
 */
#include "analysiswindow/LevelLinesChart.h"

#include "charts/ChartStyle.h"
#include "charts/NumberTicker.h"
#include "machine/Level.h"
#include "texts/ExpectTexts.h"
#include "window/WindowTexts.h"

#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>

namespace zenoku {

namespace {

/// One colour per level, 1 to 6, apart enough to tell the thin lines from each other.
const std::array<QColor, kLevelCount> kLevelColours{QColor(70, 110, 200), QColor(60, 160, 170),
                                                    QColor(90, 170, 70),  QColor(210, 160, 40),
                                                    QColor(230, 110, 40), QColor(200, 50, 60)};
// setLines swaps between these two widths, so only the level named by `bold` stands out among the
// thin ones.
constexpr double kThin = 1.2;
constexpr double kBold = 3.0;
/// A line whose values stay within this many yen of its last one has settled.
constexpr double kSettled = 1.0;

// Keys run first, first + 1, …, so first 100 with three yen gives keys 100, 101 and 102; they
// always rise, which is what the `true` (already sorted) passed to setData requires.
void setLine(QCPGraph* graph, const LevelLinesChart::Line& line) {
    QVector<double> keys, values;
    keys.reserve(static_cast<qsizetype>(line.yen.size()));
    values.reserve(static_cast<qsizetype>(line.yen.size()));
    for (std::size_t i = 0; i < line.yen.size(); ++i) {
        keys << line.first + static_cast<double>(i);
        values << line.yen[i];
    }
    graph->setData(keys, values, true);
    graph->setName(line.name);
}

/// The graph's value at x, or at its last key when x lies beyond it (a line holds its limit
/// there); none for an empty graph or x before its first key.
std::optional<double> valueAt(const QCPGraph* graph, double x) {
    const auto data = graph->data();
    if (data->isEmpty() || x < data->constBegin()->key) return std::nullopt;
    // With expandedRange false this lands on the first key at or above x; keys are whole and one
    // apart, so for whole x inside the line it is x itself, and past the end it is constEnd, which
    // falls back to the last point (keys 0..9, x = 15 gives the value at 9).
    auto at = data->findBegin(x, false);
    if (at == data->constEnd() || at->key > x) at = data->constEnd() - 1;
    return at->value;
}

} // namespace

LevelLinesChart::LevelLinesChart(const QString& title, const QString& xTitle, const QString& xName,
                                 QWidget* parent)
    : QCustomPlot(parent), m_xName(xName) {
    setBackground(analysisBackground());
    setNoAntialiasingOnDrag(true);
    // Lines of thousands of points that swing from one G to the next: drawn unsmoothed they
    // cost the window's thread a third less.
    setNotAntialiasedElements(QCP::aePlottables);
    // Without tracking, mouseMoveEvent fires only while a button is held, and the tooltip readout
    // would not follow the pointer.
    setMouseTracking(true);
    addChartTitle(this, title);
    styleAxis(xAxis, xTitle);
    styleAxis(yAxis, qtext(texts::kYenAxis));
    xAxis->setTicker(QSharedPointer<NumberTicker>::create(
        NumberTicker::Options{NumberTicker::Format::Grouped, true, -1}));
    yAxis->setTicker(QSharedPointer<NumberTicker>::create());

    // The shade's left edge is in plot x but its top and its bottom-right corner are axis-rect
    // ratios, so it always spans the full height and reaches the right edge; placeShade moves only
    // the left x.
    m_shade = new QCPItemRect(this);
    m_shade->topLeft->setTypeX(QCPItemPosition::ptPlotCoords);
    m_shade->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
    m_shade->bottomRight->setType(QCPItemPosition::ptAxisRectRatio);
    m_shade->bottomRight->setCoords(1, 1);
    m_shade->setPen(Qt::NoPen);
    m_shade->setBrush(QColor(255, 200, 60, 70));
    m_shade->setClipToAxisRect(true);
    // Both points lie at y = 0 in plot coordinates, so the straight line is horizontal and endless
    // at any zoom.
    auto* zero = new QCPItemStraightLine(this);
    zero->point1->setCoords(0, 0);
    zero->point2->setCoords(1, 0);
    zero->setPen(QPen(analysisZeroColour(), 1.5, Qt::DashLine));
    // Graphs are added in level order, so m_levels[i] is level index i, which setLines and
    // levelGraph rely on.
    for (int l = 0; l < kLevelCount; ++l) {
        QCPGraph* g = addGraph();
        g->setPen(QPen(kLevelColours[static_cast<std::size_t>(l)], kThin));
        m_levels.push_back(g);
    }
    // Added after the level graphs, so it is drawn over them.
    m_mixed = addGraph();
    m_mixed->setPen(QPen(Qt::black, kBold));
    m_mark = new QCPItemStraightLine(this);
    m_mark->setPen(QPen(QColor(200, 30, 30), 1.5));

    legend->setVisible(true);
    legend->setFont(chartFont(ChartFont::Axis));
    legend->setBrush(QColor(255, 255, 255, 200));
    // Three names a row, so the key covers little of the lines.
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(3);
    legend->setRowSpacing(0);
    legend->setColumnSpacing(4);
    legend->setIconSize(16, 8);
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    m_interaction = new ChartInteraction(this, [this] { return fullView(); });
    clearChart();
}

// Only the first six lines are used; graphs without a line are emptied, unnamed, hidden and taken
// out of the legend, so a stale name never shows in the key or the readout.
void LevelLinesChart::setLines(const std::vector<Line>& lines, std::optional<int> bold) {
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        QCPGraph* g = m_levels[i];
        if (i < lines.size()) {
            setLine(g, lines[i]);
        } else {
            g->data()->clear();
            g->setName(QString());
        }
        QPen pen = g->pen();
        // For example, bold = 2 draws the third level at 3.0 and all the others at 1.2.
        pen.setWidthF(bold && *bold == static_cast<int>(i) ? kBold : kThin);
        g->setPen(pen);
        g->setVisible(i < lines.size());
        if (g->visible())
            g->addToLegend();
        else
            g->removeFromLegend();
    }
    placeShade();
    showFullView();
}

// Unlike setLines this keeps the current view, so a mixed line set afterwards shows within the
// range the level lines gave.
void LevelLinesChart::setMixed(std::optional<Line> mixed) {
    if (mixed) {
        setLine(m_mixed, *mixed);
        m_mixed->setVisible(true);
        m_mixed->addToLegend();
    } else {
        m_mixed->data()->clear();
        m_mixed->setVisible(false);
        m_mixed->removeFromLegend();
    }
    // A queued replot redraws once in the event loop, however many setters run before it.
    replot(rpQueuedReplot);
}

void LevelLinesChart::setMark(std::optional<int> x) {
    m_mark->setVisible(x.has_value());
    if (x) {
        // Both points share x, so the line is vertical and spans any y range.
        m_mark->point1->setCoords(*x, 0);
        m_mark->point2->setCoords(*x, 1);
    }
    replot(rpQueuedReplot);
}

void LevelLinesChart::setShadeFrom(std::optional<int> x) {
    m_shadeFrom = x;
    placeShade();
    replot(rpQueuedReplot);
}

void LevelLinesChart::placeShade() {
    m_shade->setVisible(m_shadeFrom.has_value());
    if (m_shadeFrom) m_shade->topLeft->setCoords(*m_shadeFrom, 0);
}

// Emptying the level lines first also resets the view; the other setters then only queue a replot.
void LevelLinesChart::clearChart() {
    setLines({}, std::nullopt);
    setMixed(std::nullopt);
    setMark(std::nullopt);
    setShadeFrom(std::nullopt);
}

QString LevelLinesChart::readout(int x) const {
    QStringList lines{qtext(texts::chartPointHead(m_xName.toStdString(), x))};
    std::vector<QCPGraph*> shown = m_levels;
    shown.push_back(m_mixed);
    for (const QCPGraph* g : shown) {
        if (!g->visible()) continue;
        if (const auto yen = valueAt(g, x))
            lines << qtext(texts::chartPointLine(g->name().toStdString(), *yen));
    }
    return lines.join(QLatin1Char('\n'));
}

void LevelLinesChart::mouseMoveEvent(QMouseEvent* event) {
    QCustomPlot::mouseMoveEvent(event);
    const QPointF at = event->position();
    // Level 1's graph being empty stands for the chart having no lines at all, in which case no
    // tooltip shows.
    if (!axisRect()->rect().contains(at.toPoint()) || m_levels.front()->data()->isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The x under the pointer is rounded to the nearest whole game and kept at 0 or above, so a
    // pointer at 123.6 reads out x = 124.
    const int x = static_cast<int>(std::lround(std::max(0.0, xAxis->pixelToCoord(at.x()))));
    QToolTip::showText(event->globalPosition().toPoint(), readout(x), this);
}

void LevelLinesChart::setLegendShown(bool shown) {
    legend->setVisible(shown);
    replot(rpQueuedReplot);
}

std::vector<AxisRange> LevelLinesChart::fullView() const {
    // The lines end where their laws have settled (a line holds its last value for good):
    // the view ends a little after the last of them moves, or after the mark.
    double settled = m_mark->visible() ? m_mark->point1->coords().x() : 0;
    double right = 1, low = 0, high = 0;
    bool any = false;
    std::vector<QCPGraph*> shown = m_levels;
    shown.push_back(m_mixed);
    for (const QCPGraph* g : shown) {
        if (!g->visible() || g->data()->isEmpty()) continue;
        bool found = false;
        const QCPRange keys = g->data()->keyRange(found);
        const QCPRange values = g->data()->valueRange(found);
        right = std::max(right, keys.upper);
        const double last = (g->data()->constEnd() - 1)->value;
        auto moving = g->data()->constEnd() - 1;
        // Walks back while values stay within kSettled of the last one; for values …, 500, 800.4,
        // 800.9, 801 it stops on the 500, whose key becomes the settled point.
        while (moving != g->data()->constBegin() && std::abs(moving->value - last) < kSettled)
            --moving;
        settled = std::max(settled, moving->key);
        // The first shown graph sets low and high, and later graphs widen them.
        low = any ? std::min(low, values.lower) : values.lower;
        high = any ? std::max(high, values.upper) : values.upper;
        any = true;
    }
    // Zero stays in view: whether a line is above it is what the chart is for.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // The margin is 5 % of the span and at least 1; low −2000 and high 3000 give 250 on each side.
    const double margin = std::max(1.0, (high - low) * 0.05);
    // The right end is the settled x plus 15 %, capped at the longest line: settled 2000 with
    // lines to 8000 shows 0..2300, and with nothing shown it is 0..1.
    return {{xAxis, {0, std::min(right, std::max(1.0, settled * 1.15))}},
            {yAxis, {low - margin, high + margin}}};
}

void LevelLinesChart::showFullView() {
    m_interaction->showFullView(false);
}

} // namespace zenoku
