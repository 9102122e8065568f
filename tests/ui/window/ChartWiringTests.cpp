// The window's charts: filled from the shown results, switched by the role check boxes.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"
#include "charts/BonusBarChartView.h"
#include "charts/PieChartView.h"
#include "charts/SlumpChartView.h"

namespace zenoku::test {

class ChartWiringTests : public QObject {
    Q_OBJECT
private slots:
    // Before any run the slump axis spans 0 to 24. After 8000 plays it spans 1 to 8000, one point
    // per play.
    void runFillsEveryChartFromTheShownResults() {
        WindowFixture w;
        auto* slump = w.find<SlumpChartView>("SlumpChart");
        QCOMPARE(slump->xAxis->range(), QCPRange(0, 24));
        w.run(QStringLiteral("8000"), QStringLiteral("6"));
        const auto shown = w.form.shownResults();
        QVERIFY(shown);
        const ChartData& c = shown->charts;
        QCOMPARE(slump->slumpSeries()->dataCount(), static_cast<int>(c.slump.size()));
        QCOMPARE(slump->slumpSeries()->dataCount(), 8000);
        QCOMPARE(slump->stockBSeries()->dataCount(), static_cast<int>(c.stockB.size()));
        // Comparing addresses shows the chart draws the shown results' own series instead of a
        // copy of it.
        QCOMPARE(&slump->slumpSeries()->series(), &c.slump);
        QCOMPARE(slump->xAxis->range(), QCPRange(1, 8000));
        QVERIFY(w.find<BonusBarChartView>("SlumpChart2")->bars() == c.bars);
        const auto& roles = w.find<PieChartView>("KoyakuChart")->slices();
        QCOMPARE(roles.size(), c.rolePie.size());
        QCOMPARE(roles.front().value, c.rolePie.front().value);
        QCOMPARE(w.find<PieChartView>("RTCancelChart")->slices().size(), c.triggerPie.size());
    }

    void checkBoxesShowAndHideTheirMarkersAcrossRuns() {
        WindowFixture w;
        auto* slump = w.find<SlumpChartView>("SlumpChart");
        // Pairs each check box's object name with the slump-chart marker it switches; all eight
        // are checked in turn.
        const std::pair<const char*, Marker> boxes[] = {
            {"BIGCheckBox", Marker::BIG},         {"REGCheckBox", Marker::REG},
            {"BellCheckBox", Marker::Bell},       {"OrangeCheckBox", Marker::Orange},
            {"Cherry2CheckBox", Marker::Cherry2}, {"Cherry4CheckBox", Marker::Cherry4},
            {"RReplayCheckBox", Marker::RReplay}, {"HazureCheckBox", Marker::Hazure},
        };
        w.run(QStringLiteral("3000"), QStringLiteral("1"));
        // The markers start hidden after a run. Ticking a box shows its marker but leaves the
        // number of its points unchanged, so the data were already filled by the run.
        for (const auto& [name, marker] : boxes) {
            QVERIFY(!slump->markerVisible(marker));
            const int points = slump->markerSeries(marker)->dataCount();
            QTest::mouseClick(w.find<QCheckBox>(name), Qt::LeftButton);
            QVERIFY2(slump->markerVisible(marker), name);
            QCOMPARE(slump->markerSeries(marker)->dataCount(), points);
        }
        // The ticked state survives the next run; unticking hides again.
        w.run(QStringLiteral("3000"), QStringLiteral("2"));
        // The tick from the first run carries over, so each marker is visible after the second run
        // until its box is clicked again.
        for (const auto& [name, marker] : boxes) {
            QVERIFY2(slump->markerVisible(marker), name);
            QTest::mouseClick(w.find<QCheckBox>(name), Qt::LeftButton);
            QVERIFY2(!slump->markerVisible(marker), name);
        }
    }
};

// Registers the class with the window test runner.
ZENOKU_WINDOW_TEST(ChartWiringTests);

} // namespace zenoku::test

#include "ChartWiringTests.moc"
