// The bars between bonuses: one bar per bonus as the run gives it, and value marks for the
// bars in view only.

#include "ChartTestSupport.h"
#include "charts/BarMarksLayer.h"
#include "charts/BonusBarChartView.h"
#include "charts/ChartNumberText.h"

#include <QLabel>
#include <QTest>
#include <map>

using namespace zenoku;

namespace {

/// Every bar the plot holds, by x: its height and its fill colour.
std::map<double, std::pair<double, QColor>> plottedBars(const BonusBarChartView& view) {
    std::map<double, std::pair<double, QColor>> bars;
    for (QCPBars* series : view.barSeries()) {
        for (auto it = series->data()->constBegin(); it != series->data()->constEnd(); ++it) {
            const bool fresh =
                bars.emplace(it->key, std::make_pair(it->value, series->brush().color())).second;
            if (!fresh) qWarning("two bars at x %g", it->key);
        }
    }
    return bars;
}

/// Bars of scattered heights from 1 to 1500, red and black.
std::vector<Bar> scatteredBars(int count) {
    std::vector<Bar> bars;
    for (std::int32_t k = 0; k < count; ++k)
        bars.push_back({k, 1 + (k * 7919) % 1500, k % 4 ? Colours::Red : Colours::Black});
    return bars;
}

/// Marks lie inside the plotting area, each over its own bar, in the order of their bars,
/// with room between any two.
void checkMarksStandApart(const BonusBarChartView& view, const std::vector<BarMark>& marks) {
    const QRect area = view.axisRect()->rect();
    for (std::size_t k = 0; k < marks.size(); ++k) {
        QVERIFY2(area.contains(marks[k].box),
                 qPrintable(QStringLiteral("mark of bar %1 outside").arg(marks[k].bar)));
        const double centre = view.xAxis->coordToPixel(view.bars()[marks[k].bar].x);
        QVERIFY2(centre >= marks[k].box.left() && centre <= marks[k].box.right() + 1,
                 qPrintable(QStringLiteral("mark of bar %1 not over it").arg(marks[k].bar)));
        if (k > 0) QVERIFY(marks[k].bar > marks[k - 1].bar);
        for (std::size_t j = 0; j < k; ++j)
            QVERIFY2(!marks[j].box.adjusted(-1, -1, 1, 1).intersects(marks[k].box),
                     qPrintable(QStringLiteral("marks of bars %1 and %2 touch")
                                    .arg(marks[j].bar)
                                    .arg(marks[k].bar)));
    }
}

} // namespace

class BonusBarChartTests : public QObject {
    Q_OBJECT
private slots:
    void emptyBeforeAnyRun() {
        BonusBarChartView view;
        QVERIFY(plottedBars(view).empty());
        QVERIFY(!view.legend->visible());
        QCOMPARE(view.hint()->objectName(), QStringLiteral("Label5"));
        QCOMPARE(
            view.hint()->text(),
            QStringLiteral("・マウスで範囲指定して拡大できます。右クリックでドラッグしてスクロール"
                           "できます。"));
        QCOMPARE(view.hint()->geometry().topLeft(), QPoint(124, 8));
        QCOMPARE(view.hint()->width(), 383);
        QVERIFY(QFontMetrics(view.hint()->font()).horizontalAdvance(view.hint()->text()) <= 383);
        QVERIFY(view.marks()->marksInView().empty());
    }

    void runGivesOneBarPerBonus() {
        const Results run = test::seededResults(31337, 40000, 6);
        const std::vector<Bar>& bars = run.charts.bars;
        QVERIFY(bars.size() > 20);
        BonusBarChartView view;
        view.resize(597, 149);
        view.setChartData(run.charts);

        const auto plotted = plottedBars(view);
        QCOMPARE(plotted.size(), bars.size());
        bool sawBig = false, sawReg = false;
        for (const Bar& bar : bars) {
            const auto found = plotted.find(bar.x);
            QVERIFY(found != plotted.end());
            QCOMPARE(found->second.first, double(bar.y));
            QCOMPARE(found->second.second, QColor(bar.colour.r, bar.colour.g, bar.colour.b));
            sawBig = sawBig || bar.colour == Colours::Red;
            sawReg = sawReg || bar.colour == Colours::Black;
        }
        QVERIFY(sawBig && sawReg);
        for (QCPBars* series : view.barSeries())
            QCOMPARE(series->pen().color(), QColor(Qt::white));

        // The full view shows every bar, and room above the highest for its mark.
        QVERIFY(view.xAxis->range().lower < 0 && view.xAxis->range().upper > bars.size() - 1);
        const auto highest = std::max_element(bars.begin(), bars.end(),
                                              [](const Bar& a, const Bar& b) { return a.y < b.y; });
        QCOMPARE(view.yAxis->range().lower, 0.0);
        QVERIFY(view.yAxis->range().upper > highest->y);
    }

    // Zoomed into a few bars, each carries its value, grouped, in a box just above it.
    void marksForBarsInView() {
        std::vector<Bar> bars;
        for (std::int32_t k = 0; k < 40; ++k)
            bars.push_back({k, 900 + 37 * k, k % 3 ? Colours::Red : Colours::Black});
        bars[12].y = 12345;
        BonusBarChartView view;
        view.resize(597, 149);
        view.setBars(bars);
        view.xAxis->setRange(9.5, 14.5);
        view.yAxis->setRange(0, 15000);
        view.replot();

        const std::vector<BarMark> marks = view.marks()->marksInView();
        QCOMPARE(marks.size(), std::size_t(5));
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const BarMark& mark = marks[k];
            const Bar& bar = bars[10 + k];
            QCOMPARE(mark.bar, std::size_t(10 + k));
            QCOMPARE(mark.text, groupedNumberText(bar.y));
            QVERIFY(mark.box.bottom() < view.yAxis->coordToPixel(bar.y));
            QVERIFY(std::abs(mark.box.center().x() - view.xAxis->coordToPixel(bar.x)) <= 1);
        }
        QCOMPARE(marks[2].text, QStringLiteral("12,345"));
    }

    // A long run's bars: at full view a mark is drawn only where it fits beside the marks
    // drawn before it, so the marks stand apart in a readable row instead of piling up at
    // their bars' heights; zoomed in, every bar in view has one.
    void marksOfManyBars_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("hundreds") << 400;
        QTest::newRow("a long run") << 50000;
    }
    void marksOfManyBars() {
        QFETCH(int, count);
        BonusBarChartView view;
        view.resize(597, 149);
        view.show();
        view.setBars(scatteredBars(count));
        view.replot();

        const auto full = view.marks()->marksInView();
        QVERIFY(!full.empty());
        checkMarksStandApart(view, full);

        view.xAxis->setRange(count * 0.6 - 0.5, count * 0.6 + 5.5);
        view.replot();
        const auto zoomed = view.marks()->marksInView();
        QCOMPARE(zoomed.size(), std::size_t(6));
        QCOMPARE(zoomed.front().bar, std::size_t(count * 0.6));
        checkMarksStandApart(view, zoomed);
        QVERIFY(!view.grab().isNull());
    }

    // Where marks crowd, the tallest bars keep theirs: a lone peak among hundreds of low bars
    // is labelled, whatever its neighbours, and so is the first bar at the very edge.
    void crowdedMarksFavourTheTallestBars() {
        BonusBarChartView view;
        view.resize(597, 149);
        view.show();
        std::vector<Bar> bars;
        for (std::int32_t k = 0; k < 300; ++k)
            bars.push_back({k, 100 + (k * 37) % 400, Colours::Red});
        bars[151].y = 1400;
        bars[0].y = 1200;
        view.setBars(bars);
        view.replot();
        const auto marks = view.marks()->marksInView();
        checkMarksStandApart(view, marks);
        for (const std::size_t peak : {std::size_t{0}, std::size_t{151}})
            QVERIFY2(std::any_of(marks.begin(), marks.end(),
                                 [&](const BarMark& m) { return m.bar == peak; }),
                     qPrintable(QStringLiteral("bar %1 has no mark").arg(peak)));
    }

    // A few bars: the full view has room for every mark, the highest bar's included.
    void fewBarsAllMarkedAtFullView() {
        BonusBarChartView view;
        view.resize(597, 149);
        view.show();
        view.setBars({{0, 120, Colours::Red}, {1, 4321, Colours::Black}, {2, 7, Colours::Red}});
        view.replot();
        const auto marks = view.marks()->marksInView();
        QCOMPARE(marks.size(), std::size_t(3));
        checkMarksStandApart(view, marks);
    }

    // Zoomed into a band of heights, only the bars whose tops are in view carry marks, and
    // no mark is drawn outside the plotting area.
    void marksOnlyForBarTopsInView() {
        BonusBarChartView view;
        view.resize(597, 149);
        view.show();
        const std::vector<Bar> bars = scatteredBars(12);
        view.setBars(bars);
        view.xAxis->setRange(-0.5, 11.5);
        view.yAxis->setRange(600, 1200);
        view.replot();

        std::vector<std::size_t> expected;
        for (std::size_t k = 0; k < bars.size(); ++k) {
            const double top = view.yAxis->coordToPixel(bars[k].y);
            // Room for the box above the top, inside the plotting area.
            if (bars[k].y >= 600 && top - view.marks()->markHeight() >= view.axisRect()->top())
                expected.push_back(k);
        }
        QVERIFY(expected.size() >= 3 && expected.size() < bars.size());
        std::vector<std::size_t> marked;
        for (const BarMark& mark : view.marks()->marksInView())
            marked.push_back(mark.bar);
        QCOMPARE(marked, expected);
        checkMarksStandApart(view, view.marks()->marksInView());
    }
};

QTEST_MAIN(BonusBarChartTests)
#include "BonusBarChartTests.moc"
