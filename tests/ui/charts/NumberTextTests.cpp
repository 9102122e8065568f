// The chart number patterns, and the ticks the axes put them on.

#include "charts/BonusBarChartView.h"
#include "charts/ChartNumberText.h"
#include "charts/SlumpChartView.h"
#include "results/Results.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>

using namespace zenoku;

class NumberTextTests : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a value with its grouped text: commas every three digits, at most three
    // decimals with trailing zeros dropped, and anything that rounds to zero, negative or not,
    // written as a plain "0".
    void groupedPattern_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("under a thousand") << 999.0 << "999";
        QTest::newRow("a thousand") << 1000.0 << "1,000";
        QTest::newRow("millions") << 1234567.0 << "1,234,567";
        QTest::newRow("negative") << -1234567.0 << "-1,234,567";
        QTest::newRow("negative under a thousand") << -120.0 << "-120";
        QTest::newRow("one decimal") << 0.5 << "0.5";
        QTest::newRow("decimals grouped") << 12345.25 << "12,345.25";
        QTest::newRow("rounded to three") << 1234.5678 << "1,234.568";
        // Rounded to three decimals, 999.9996 becomes 1000.000; the carry adds a digit group and
        // the zero decimals vanish, giving "1,000".
        QTest::newRow("rounding carries") << 999.9996 << "1,000";
        QTest::newRow("tiny negative is zero") << -0.0001 << "0";
        QTest::newRow("axis noise is zero") << 3e-13 << "0";
        QTest::newRow("32-bit extreme") << -2147483648.0 << "-2,147,483,648";
    }
    void groupedPattern() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(groupedNumberText(value), text);
    }

    // Whole numbers round to the nearest (3.6 gives "4"), never group thousands, and -0.2 gives
    // "0" rather than "-0".
    void wholePattern() {
        QCOMPARE(wholeNumberText(3.0), QStringLiteral("3"));
        QCOMPARE(wholeNumberText(3.6), QStringLiteral("4"));
        QCOMPARE(wholeNumberText(-0.2), QStringLiteral("0"));
        QCOMPARE(wholeNumberText(1234567.0), QStringLiteral("1234567"));
    }

    // The stock axis labels whole numbers only, ungrouped, with four minor ticks between
    // labels; the medal and play axes group thousands.
    void slumpAxesLabels() {
        SlumpChartView view;
        view.resize(597, 217);
        PlayHistory history;
        // One entry every ten games up to 29991; medals alternate between -4000 and 12000 as game
        // / 10 flips parity, and the eighth field changes from 1 to 3 after game 15000.
        for (std::int32_t game = 1; game <= 30000; game += 10)
            history.append(
                {1, (game / 10) % 2 ? -4000 : 12000, game, 0, 0, 0, 0, game > 15000 ? 3 : 1, 0});
        view.setChartData(buildResults(shareHistory(std::move(history)))->charts);
        view.replot();

        const QVector<double> stockTicks = view.yAxis2->tickVector();
        QVERIFY(stockTicks.size() >= 2);
        for (double tick : stockTicks)
            QCOMPARE(tick, std::round(tick));
        for (const QString& label : view.yAxis2->tickVectorLabels())
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$")).match(label).hasMatch(),
                     qPrintable(label));
        QVector<double> ticks, minor;
        // The axis does not hand out its minor ticks, so the ticker is run again over the same
        // range; its major ticks must equal the drawn ones for the minor count to mean anything.
        view.yAxis2->ticker()->generate(view.yAxis2->range(), QLocale::c(), u'g', 6, ticks, &minor,
                                        nullptr);
        QCOMPARE(ticks, stockTicks);
        const double step = stockTicks[1] - stockTicks[0];
        // Only the minor ticks strictly inside the first labelled step are counted: four of them
        // split the step into five parts.
        const auto between = std::count_if(minor.begin(), minor.end(), [&](double t) {
            return t > stockTicks[0] && t < stockTicks[0] + step;
        });
        QCOMPARE(between, 4);

        const QStringList medalLabels = view.yAxis->tickVectorLabels();
        QVERIFY(medalLabels.contains(QStringLiteral("10,000")));
        QVERIFY(view.xAxis->tickVectorLabels().contains(QStringLiteral("20,000")));
    }

    // With three bars the bonus axis would choose steps of 0.5; it labels whole bonuses only.
    void bonusAxisWholeNumbers() {
        BonusBarChartView view;
        view.resize(597, 149);
        // Keys 0 to 2 span only two units, short enough for the ticker to want half steps unless
        // it is held to whole numbers.
        view.setBars({{0, 120, Colours::Red}, {1, 30, Colours::Black}, {2, 800, Colours::Red}});
        view.replot();
        const QVector<double> ticks = view.xAxis->tickVector();
        QVERIFY(!ticks.isEmpty());
        for (double tick : ticks)
            QCOMPARE(tick, std::round(tick));
    }
};

QTEST_MAIN(NumberTextTests)
#include "NumberTextTests.moc"
