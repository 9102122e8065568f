/*
 * Plots the spread of 差枚 against games as five graphs, one per kFanPercents entry, with the 5–95 %
 * and 25–75 % bands filled and the median as a red line. setFan copies each point's quantiles into
 * the graphs by position and resets the view through ChartInteraction, which uses fullView for the
 * full range.
 */
#include "analysiswindow/MedalFanChart.h"

#include "charts/ChartInteraction.h"
#include "charts/ChartStyle.h"
#include "charts/NumberTicker.h"

#include <algorithm>

namespace zenoku {

namespace {

/// Index of each line in kFanPercents.
constexpr std::size_t kQ5 = 0, kQ25 = 1, kMedian = 2, kQ75 = 3, kQ95 = 4;
// The graphs take quantiles by index, so reordering kFanPercents stops the build instead of
// filling the wrong bands.
static_assert(analysis::kFanPercents[kQ5] == 5 && analysis::kFanPercents[kMedian] == 50 &&
                  analysis::kFanPercents[kQ95] == 95,
              "the fan's lines are read by position");

} // namespace

MedalFanChart::MedalFanChart(QWidget* parent) : QCustomPlot(parent) {
    setBackground(analysisBackground());
    setNoAntialiasingOnDrag(true);
    addChartTitle(this, QStringLiteral("差枚の推移（5–95%・25–75%・中央値）"));
    styleAxis(xAxis, QStringLiteral("play"));
    styleAxis(yAxis, QStringLiteral("Medal"));
    xAxis->setTicker(QSharedPointer<NumberTicker>::create(
        NumberTicker::Options{NumberTicker::Format::Grouped, true, -1}));
    yAxis->setTicker(QSharedPointer<NumberTicker>::create());

    for (std::size_t k = 0; k < m_graphs.size(); ++k) {
        m_graphs[k] = addGraph();
        m_graphs[k]->setName(QStringLiteral("%1%").arg(analysis::kFanPercents[k]));
        // No pen: of the five only the median gets a line later, while the quartile and outer
        // graphs show only as band edges.
        m_graphs[k]->setPen(Qt::NoPen);
    }
    // The outer band is filled between the 5 % and 95 % lines, the inner one between the
    // 25 % and 75 % lines, drawn over it.
    const QColor red(220, 40, 40);
    // The 95 % graph fills down to the 5 % one, and the 75 % one to the 25 %, the darker inner
    // band drawn over the outer.
    m_graphs[kQ95]->setChannelFillGraph(m_graphs[kQ5]);
    m_graphs[kQ95]->setBrush(QColor(red.red(), red.green(), red.blue(), 45));
    m_graphs[kQ75]->setChannelFillGraph(m_graphs[kQ25]);
    m_graphs[kQ75]->setBrush(QColor(red.red(), red.green(), red.blue(), 90));
    m_graphs[kMedian]->setPen(QPen(red, 2));
    auto* zero = new QCPItemStraightLine(this);
    zero->point1->setCoords(0, 0);
    zero->point2->setCoords(1, 0);
    zero->setPen(QPen(analysisZeroColour(), 1, Qt::DashLine));
    m_interaction = new ChartInteraction(this, [this] { return fullView(); });
    clearChart();
}

void MedalFanChart::setFan(std::vector<analysis::FanPoint> fan) {
    m_fan = std::move(fan);
    for (std::size_t k = 0; k < m_graphs.size(); ++k) {
        QVector<double> games, medals;
        for (const analysis::FanPoint& p : m_fan) {
            games << p.game;
            medals << static_cast<double>(p.quantiles[k]);
        }
        // The `true` declares the keys sorted, so the fan must come in rising game order; fullView
        // also takes its right end from the last point.
        m_graphs[k]->setData(games, medals, true);
    }
    showFullView();
}

void MedalFanChart::clearChart() {
    m_fan.clear();
    for (QCPGraph* g : m_graphs)
        g->data()->clear();
    showFullView();
}

std::vector<AxisRange> MedalFanChart::fullView() const {
    // With no fan the view stays at 0–8000 games and ±1000 medals.
    if (m_fan.empty()) return {{xAxis, {0, 8000}}, {yAxis, {-1000, 1000}}};
    double low = 0, high = 0;
    for (const analysis::FanPoint& p : m_fan) {
        // Only the outer quantiles bound the y range, and low and high both start at 0, so zero is
        // always in view.
        low = std::min(low, static_cast<double>(p.quantiles[kQ5]));
        high = std::max(high, static_cast<double>(p.quantiles[kQ95]));
    }
    const double margin = std::max(1.0, (high - low) * 0.05);
    return {{xAxis, {0, static_cast<double>(m_fan.back().game)}},
            {yAxis, {low - margin, high + margin}}};
}

void MedalFanChart::showFullView() {
    // Through the interaction, so it knows the view is no longer zoomed.
    m_interaction->showFullView(false);
}

} // namespace zenoku
