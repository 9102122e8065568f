/*
 * Draws a posterior over the setting levels as bars on a fixed axis of levels 1..kLevelCount, with
 * a percent label over each bar and a second bar series that redraws one marked level on top.
 * setPosterior keeps the values in m_values, which both markLevel and showFullView read: the mark
 * can only be drawn once values exist, and the vertical range follows the largest value.
 * clearChart empties the bars and hides the labels but keeps the marked level, so the next
 * setPosterior draws the mark again.
 */
#include "analysiswindow/PosteriorChart.h"

#include "charts/ChartStyle.h"
#include "machine/Level.h"

namespace zenoku {

namespace {

constexpr double kBarWidth = 0.7;
/// Room above the tallest bar for its value, as a share of the axis.
constexpr double kHeadroom = 1.15;

} // namespace

PosteriorChart::PosteriorChart(QWidget* parent) : QCustomPlot(parent) {
    setBackground(analysisBackground());
    QSharedPointer<QCPAxisTickerText> levels(new QCPAxisTickerText);
    // Tick keys 1..kLevelCount match the keys setPosterior gives its bars, so each caption sits
    // under its level's bar.
    for (int l = 1; l <= kLevelCount; ++l)
        levels->addTick(l, QStringLiteral("設定%1").arg(l));
    xAxis->setTicker(levels);
    styleAxis(xAxis, QString());
    styleAxis(yAxis, QStringLiteral("事後確率"));
    QSharedPointer<QCPAxisTickerFixed> percent(new QCPAxisTickerFixed);
    percent->setTickStep(0.1);
    // With multiples, a tall axis steps by whole multiples of 0.1 rather than crowding with ticks.
    percent->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    yAxis->setTicker(percent);
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(1);

    m_bars = new QCPBars(xAxis, yAxis);
    m_bars->setWidth(kBarWidth);
    m_bars->setPen(QPen(Qt::white));
    m_bars->setBrush(analysisBarColour());
    // The marked level's bar is drawn again over the others, outlined.
    m_mark = new QCPBars(xAxis, yAxis);
    m_mark->setWidth(kBarWidth);
    m_mark->setPen(QPen(Qt::black, 3));
    m_mark->setBrush(QColor(220, 60, 60));
    for (int l = 0; l < kLevelCount; ++l) {
        auto* text = new QCPItemText(this);
        text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // In plot coordinates the label follows the bar's top, and AlignBottom puts the text just
        // above it.
        text->position->setType(QCPItemPosition::ptPlotCoords);
        text->setFont(chartFont(ChartFont::Window));
        text->setPadding(QMargins(0, 0, 0, 2));
        m_texts[static_cast<std::size_t>(l)] = text;
    }
    clearChart();
}

void PosteriorChart::setPosterior(const std::array<double, kLevelCount>& posterior) {
    // Kept so markLevel and showFullView can read the values after this call.
    m_values.assign(posterior.begin(), posterior.end());
    QVector<double> keys, values;
    for (int l = 0; l < kLevelCount; ++l) {
        const double p = posterior[static_cast<std::size_t>(l)];
        keys << l + 1;
        values << p;
        QCPItemText* text = m_texts[static_cast<std::size_t>(l)];
        text->position->setCoords(l + 1, p);
        text->setText(QString::number(100.0 * p, 'f', 1) + QLatin1Char('%'));
        text->setVisible(true);
    }
    // The keys run upward from 1, so they are passed as already sorted.
    m_bars->setData(keys, values, true);
    // Redraws the mark so it takes the new value of its level.
    markLevel(m_marked);
    showFullView();
}

void PosteriorChart::clearChart() {
    m_values.clear();
    m_bars->data()->clear();
    m_mark->data()->clear();
    for (QCPItemText* text : m_texts)
        text->setVisible(false);
    showFullView();
}

void PosteriorChart::markLevel(std::optional<int> level) {
    m_marked = level;
    m_mark->data()->clear();
    // The mark is keyed by the level number itself, so it lands on the same x as that level's bar.
    if (level && !m_values.empty()) m_mark->addData(*level, m_values[Level::of(*level).index()]);
    replot(rpQueuedReplot);
}

void PosteriorChart::showFullView() {
    xAxis->setRange(0.4, kLevelCount + 0.6);
    // Example: a largest value of 0.6 gives top 0.69 and an axis of 0 to about 0.79; 0.95 gives
    // 1.09, capped at 1, so 0 to 1.15; no values give 0 to 0.575.
    double top = 0.5;
    for (double v : m_values)
        top = std::max(top, v * kHeadroom);
    yAxis->setRange(0, std::min(top, 1.0) * kHeadroom);
    replot(rpQueuedReplot);
}

} // namespace zenoku
