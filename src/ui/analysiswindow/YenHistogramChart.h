#pragma once

#include "analysis/DaysReport.h"
#include "charts/ChartInteraction.h"

#include <qcustomplot.h>

namespace zenoku {

/// The days' cash results as a histogram: one bar per bin of yen, as high as the days in it,
/// and the zero line marked, so the winning days stand right of it.
class YenHistogramChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit YenHistogramChart(QWidget* parent = nullptr);

    void setBins(analysis::Bins bins);
    void clearChart();

    const analysis::Bins& bins() const { return m_bins; }
    QCPBars* bars() const { return m_bars; }
    ChartInteraction* interaction() const { return m_interaction; }
    void showFullView();

private:
    std::vector<AxisRange> fullView() const;

    analysis::Bins m_bins;
    QCPBars* m_bars = nullptr;
    ChartInteraction* m_interaction = nullptr;
};

} // namespace zenoku
