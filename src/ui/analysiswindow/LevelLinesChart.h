#pragma once

#include "charts/ChartInteraction.h"

#include <QString>
#include <optional>
#include <qcustomplot.h>
#include <vector>

namespace zenoku {

/// 期待値 in yen against a whole number of games, one thin line per setting level and one bold
/// line (a level's own, or the levels mixed); a mark at the x the inputs ask about, and a
/// shaded stretch from an x on (the 狙い目). Resting the mouse on the chart shows the yen of
/// every line at the x below it.
class LevelLinesChart : public QCustomPlot {
    Q_OBJECT
public:
    /// One line: its name and its yen at x = first, first + 1, ….
    struct Line {
        QString name;
        int first = 0;
        std::vector<double> yen;
    };

    /// `title` above the plot, `xTitle` under the x axis; the readout names x by `xName`.
    LevelLinesChart(const QString& title, const QString& xTitle, const QString& xName,
                    QWidget* parent = nullptr);

    /// The levels' lines, level 1 first; `bold` the index of the one drawn bold, or none.
    void setLines(const std::vector<Line>& lines, std::optional<int> bold);
    /// The bold mixed line, drawn over the others (none: no such line).
    void setMixed(std::optional<Line> mixed);
    /// Marks x (none: no mark).
    void setMark(std::optional<int> x);
    /// Shades from x to the right end (none: no shading).
    void setShadeFrom(std::optional<int> x);
    void clearChart();
    /// Shows or hides the key of the lines' names.
    void setLegendShown(bool shown);

    /// The graph of level index `i` (0..5), and of the mixed line.
    QCPGraph* levelGraph(int i) const { return m_levels.at(static_cast<std::size_t>(i)); }
    QCPGraph* mixedGraph() const { return m_mixed; }
    QCPItemStraightLine* mark() const { return m_mark; }
    QCPItemRect* shade() const { return m_shade; }
    /// What the readout says at x: the x, then each line shown with its yen there.
    QString readout(int x) const;
    void showFullView();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<AxisRange> fullView() const;
    void placeShade();

    QString m_xName;
    std::vector<QCPGraph*> m_levels;
    QCPGraph* m_mixed = nullptr;
    QCPItemStraightLine* m_mark = nullptr;
    QCPItemRect* m_shade = nullptr;
    std::optional<int> m_shadeFrom;
    ChartInteraction* m_interaction = nullptr;
};

} // namespace zenoku
