/*
 * Plots binned daily cash results as one bar series with a dashed vertical line at zero yen;
 * zooming and scrolling are handled by a ChartInteraction that asks fullView for the unzoomed
 * ranges. setBins keeps the bins in m_bins, which fullView reads, then resets the view; clearChart
 * does the same with empty bins, which fullView answers with a fixed default range.
 */
#include "analysiswindow/YenHistogramChart.h"

#include "charts/ChartInteraction.h"
#include "charts/ChartStyle.h"
#include "charts/NumberTicker.h"

#include <algorithm>

namespace zenoku {

YenHistogramChart::YenHistogramChart(QWidget* parent) : QCustomPlot(parent) {
    setBackground(analysisBackground());
    setNoAntialiasingOnDrag(true);
    addChartTitle(this, QStringLiteral("収支の分布"));
    styleAxis(xAxis, QStringLiteral("収支（円）"));
    styleAxis(yAxis, QStringLiteral("日数"));
    xAxis->setTicker(QSharedPointer<NumberTicker>::create());
    yAxis->setTicker(QSharedPointer<NumberTicker>::create(
        NumberTicker::Options{NumberTicker::Format::Grouped, true, -1}));

    m_bars = new QCPBars(xAxis, yAxis);
    m_bars->setPen(QPen(Qt::white));
    m_bars->setBrush(analysisBarColour());
    auto* zero = new QCPItemStraightLine(this);
    zero->point1->setCoords(0, 0);
    // Two points at x = 0 define an endless vertical line, so it spans any value range.
    zero->point2->setCoords(0, 1);
    zero->setPen(QPen(analysisZeroColour(), 2, Qt::DashLine));
    m_interaction = new ChartInteraction(this, [this] { return fullView(); });
    clearChart();
}

void YenHistogramChart::setBins(analysis::Bins bins) {
    m_bins = std::move(bins);
    const auto width = static_cast<double>(m_bins.binWidth);
    QVector<double> keys, values;
    for (std::size_t i = 0; i < m_bins.counts.size(); ++i) {
        // A bar stands over its bin: from its lower edge to the next.
        keys << static_cast<double>(m_bins.first) + (static_cast<double>(i) + 0.5) * width;
        values << static_cast<double>(m_bins.counts[i]);
    }
    // Bars as wide as a bin touch their neighbours with no gap.
    m_bars->setWidth(width);
    m_bars->setData(keys, values, true);
    showFullView();
}

void YenHistogramChart::clearChart() {
    m_bins = {};
    m_bars->data()->clear();
    showFullView();
}

std::vector<AxisRange> YenHistogramChart::fullView() const {
    // With no bins, a default of ±10000 yen and ten days.
    if (m_bins.counts.empty()) return {{xAxis, {-10000, 10000}}, {yAxis, {0, 10}}};
    const double left = static_cast<double>(m_bins.first);
    const double right =
        left + static_cast<double>(m_bins.binWidth) * static_cast<double>(m_bins.counts.size());
    const double most =
        static_cast<double>(*std::max_element(m_bins.counts.begin(), m_bins.counts.end()));
    // Zero stays in view, so the line between losing and winning days always shows.
    const double low = std::min(left, 0.0), high = std::max(right, 0.0);
    // Example: first −3000, width 1000 and five bins give right 2000, a span of 5000 and a margin
    // of 100, so −3100 to 2100.
    const double margin = (high - low) * 0.02;
    // The tallest bar reaches about 95 % of the axis.
    return {{xAxis, {low - margin, high + margin}}, {yAxis, {0, most * 1.05}}};
}

void YenHistogramChart::showFullView() {
    // Through the interaction, so it knows the view is no longer zoomed.
    m_interaction->showFullView(false);
}

} // namespace zenoku
