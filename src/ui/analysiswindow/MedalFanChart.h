#pragma once

#include "analysis/DaysReport.h"
#include "charts/ChartInteraction.h"

#include <qcustomplot.h>
#include <vector>

namespace zenoku {

/// `Medals` over the day as a fan: the band from the 5 % to the 95 % quantile and the band
/// from 25 % to 75 % shaded, the median as a line, at each checkpoint of the day.
class MedalFanChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit MedalFanChart(QWidget* parent = nullptr);

    void setFan(std::vector<analysis::FanPoint> fan);
    void clearChart();

    const std::vector<analysis::FanPoint>& fan() const { return m_fan; }
    /// The line of quantile k of kFanPercents (0 the 5 %, 2 the median, 4 the 95 %).
    QCPGraph* quantileGraph(std::size_t k) const { return m_graphs[k]; }
    ChartInteraction* interaction() const { return m_interaction; }
    void showFullView();

private:
    std::vector<AxisRange> fullView() const;

    std::vector<analysis::FanPoint> m_fan;
    std::array<QCPGraph*, analysis::kFanPercents.size()> m_graphs{};
    ChartInteraction* m_interaction = nullptr;
};

} // namespace zenoku
