// The analysis window on a 1024×768 desk (the test program is run a second time with such a
// screen): it fits on the desk with nothing of its tables cut, and it opens again where the
// user put it.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "simfile/TempDir.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

namespace zenoku::test {

namespace {

/// Whether every cell of `table` is in sight, with no scrolling.
bool wholeTableShown(const QTableWidget* table) {
    return table->isVisible() &&
           table->horizontalHeader()->length() <= table->viewport()->width() &&
           table->verticalHeader()->length() <= table->viewport()->height();
}

} // namespace

class SmallDeskTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::primaryScreen()->availableGeometry().size() != QSize(1024, 768))
            QSKIP("run with the 1024×768 screen of zenoku_analysis_small_desk_tests");
    }

    void theWindowFitsTheDeskWithEveryTableRowInSight() {
        AnalysisFixture f;
        f.main.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main.form));
        f.main.action("AnalysisDaysMenu")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&f.analysis));
        const QRect desk = f.analysis.screen()->availableGeometry();
        QVERIFY2(desk.contains(f.analysis.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3×%4")
                                .arg(f.analysis.frameGeometry().x())
                                .arg(f.analysis.frameGeometry().y())
                                .arg(f.analysis.frameGeometry().width())
                                .arg(f.analysis.frameGeometry().height())));
        // The per-level table shows only for "?", and is the tallest table there is.
        f.find<QComboBox>("LevelBox")->setCurrentText(QStringLiteral("?"));
        f.find<QSpinBox>("DaysBox")->setValue(100);
        f.find<QSpinBox>("PlaysBox")->setValue(1000);
        QVERIFY(f.playDays());
        QApplication::processEvents();
        for (const char* name : {"QuantileTable", "LevelTable"}) {
            const auto* table = f.find<QTableWidget>(name);
            QVERIFY2(table->rowCount() > 0 && wholeTableShown(table), name);
        }
        // No tab squeezed below what its controls need.
        auto* tabs = f.find<QTabWidget>("AnalysisTabs");
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            const QWidget* tab = tabs->widget(i);
            QVERIFY2(tab->width() >= tab->minimumSizeHint().width() &&
                         tab->height() >= tab->minimumSizeHint().height(),
                     qPrintable(tabs->tabText(i)));
        }
    }

    void theWindowOpensWhereItWasLastPut() {
        const TempDir dir;
        const QString file = QString::fromStdString(dir.file("place.ini"));
        const auto putAndReopen = [&file](const QRect& put) {
            {
                AnalysisFixture f;
                f.analysis.keepPlaceIn(file);
                f.main.action("AnalysisEstimateMenu")->trigger();
                QVERIFY(QTest::qWaitForWindowExposed(&f.analysis));
                f.analysis.setGeometry(put);
                QTRY_COMPARE(f.analysis.geometry(), put);
                // Left open: the place is kept as the program ends too.
            }
            AnalysisFixture f;
            f.analysis.keepPlaceIn(file);
            f.main.action("AnalysisTheoryMenu")->trigger();
            QVERIFY(QTest::qWaitForWindowExposed(&f.analysis));
            QVERIFY(f.analysis.screen()->availableGeometry().contains(f.analysis.frameGeometry()));
            QCOMPARE(f.analysis.size(), put.size());
            // On the desk, the place is kept as it was; partly off it, moved onto it.
            if (f.analysis.screen()->availableGeometry().contains(put))
                QCOMPARE(f.analysis.geometry(), put);
        };
        const QRect put(30, 30, 990, 660);
        putAndReopen(QRect(300, 200, 990, 660));
        putAndReopen(put);

        // Without a file the window opens beside the main window again, and keeps nothing.
        AnalysisFixture fresh;
        fresh.main.action("AnalysisTheoryMenu")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh.analysis));
        QVERIFY(fresh.analysis.geometry() != put);
        QCOMPARE(dir.entries().size(), std::size_t{1});
    }
};

ZENOKU_WINDOW_TEST(SmallDeskTests);

} // namespace zenoku::test

#include "SmallDeskTests.moc"
