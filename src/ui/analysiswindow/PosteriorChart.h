#pragma once

#include "machine/LotteryTables.h"

#include <array>
#include <optional>
#include <qcustomplot.h>
#include <vector>

namespace zenoku {

/// The posterior of the six setting levels as six bars, each with its value in percent above
/// it. One level can be marked (the true level, once it is revealed).
class PosteriorChart : public QCustomPlot {
    Q_OBJECT
public:
    explicit PosteriorChart(QWidget* parent = nullptr);

    /// Shows `posterior` (index level − 1, summing to 1).
    void setPosterior(const std::array<double, kLevelCount>& posterior);
    /// No bars, as before any estimate.
    void clearChart();
    /// Outlines the bar of `level` 1..6, or none.
    void markLevel(std::optional<int> level);

    /// The values shown, empty when cleared.
    const std::vector<double>& values() const { return m_values; }
    std::optional<int> markedLevel() const { return m_marked; }
    /// Back to the whole chart.
    void showFullView();

private:
    QCPBars* m_bars = nullptr;
    QCPBars* m_mark = nullptr;
    std::array<QCPItemText*, kLevelCount> m_texts{};
    std::vector<double> m_values;
    std::optional<int> m_marked;
};

} // namespace zenoku
