// The 分析 menu of the main window and the one analysis window it opens.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace zenoku::test {

class AnalysisMenuTests : public QObject {
    Q_OBJECT
private slots:
    void menuStandsBetweenFileAndHelp() {
        WindowFixture w;
        QStringList top;
        for (const QAction* a : w.find<QMenuBar>("MainMenu")->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"ファイル(&F)", "分析(&A)", "ヘルプ(&H)"}));
        QStringList items;
        for (const QAction* a : w.find<QMenu>("AnalysisMenu")->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"理論値(&T)", "設定判別(&E)", "分布(&D)", "期待値(&X)"}));
    }

    void menuBarKeepsItsHeight() {
        // A third menu must not wrap the bar onto a second row: the window's client area is
        // fixed below it.
        WindowFixture w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const QMenuBar* bar = w.form.menuBar();
        for (QAction* a : bar->actions())
            QCOMPARE(bar->actionGeometry(a).top(), bar->actionGeometry(bar->actions()[0]).top());
        QMenuBar oneMenu;
        oneMenu.setFont(bar->font());
        oneMenu.addMenu(QStringLiteral("ファイル(&F)"));
        QCOMPARE(bar->height(), oneMenu.sizeHint().height());
        QCOMPARE(w.form.size().height(), bar->height() + 701);
    }

    void eachItemOpensTheOneWindowAtItsTab_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("tab");
        QTest::newRow("理論値") << "AnalysisTheoryMenu" << 0;
        QTest::newRow("設定判別") << "AnalysisEstimateMenu" << 1;
        QTest::newRow("分布") << "AnalysisDaysMenu" << 2;
        QTest::newRow("期待値") << "AnalysisExpectMenu" << 3;
    }
    void eachItemOpensTheOneWindowAtItsTab() {
        QFETCH(QString, action);
        QFETCH(int, tab);
        AnalysisFixture f;
        QVERIFY(!f.analysis.isVisible());
        f.main.action(action.toLatin1().constData())->trigger();
        QVERIFY(f.analysis.isVisible());
        QCOMPARE(f.find<QTabWidget>("AnalysisTabs")->currentIndex(), tab);
        // The same window again, at another tab; the main window stays usable beside it.
        f.main.action("AnalysisDaysMenu")->trigger();
        QCOMPARE(f.main.form.findChildren<TAnalysisForm*>().size(), 1);
        QCOMPARE(f.analysis.currentTab(), AnalysisTab::Days);
        QCOMPARE(f.analysis.windowModality(), Qt::NonModal);
        QVERIFY(f.analysis.isWindow());
        QVERIFY(f.analysis.minimumSize() != f.analysis.maximumSize());
        f.main.run(QStringLiteral("50"), QStringLiteral("3"));
        QVERIFY(f.main.form.shownResults() != nullptr);
    }

    void aRunShownBeforeTheWindowOpensIsReadWhenItOpens() {
        AnalysisFixture f;
        f.main.run(QStringLiteral("2000"), QStringLiteral("4"));
        QVERIFY(f.analysis.observation() == nullptr);
        f.main.action("AnalysisEstimateMenu")->trigger();
        QVERIFY(f.analysis.observation() != nullptr);
        QCOMPARE(f.analysis.observation()->statistics, f.main.form.shownResults()->statistics);
    }

    // Following the main window never keeps a shown run alive: the next run plays into its
    // memory whether the analysis window is open, or closed with the run not yet read.
    void aNewRunStillPlaysIntoTheMemoryOfTheRunOnScreen_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("window open") << true;
        QTest::newRow("window closed") << false;
    }
    void aNewRunStillPlaysIntoTheMemoryOfTheRunOnScreen() {
        QFETCH(bool, open);
        AnalysisFixture f;
        if (open) f.main.action("AnalysisTheoryMenu")->trigger();
        f.main.run(QStringLiteral("20000"), QStringLiteral("6"));
        const PlayRecord* memory = f.main.form.history().data();
        f.main.run(QStringLiteral("20000"), QStringLiteral("5"));
        QCOMPARE(f.main.form.history().data(), memory);
        // And the window reads the new run, not the old one.
        f.main.action("AnalysisEstimateMenu")->trigger();
        QVERIFY(f.analysis.observation() != nullptr);
        QCOMPARE(f.analysis.observation()->statistics, f.main.form.shownResults()->statistics);
    }

    void closingTheMainWindowEndsTheProgramEvenWhileDaysPlay() {
        {
            AnalysisFixture f;
            f.main.form.show();
            f.main.action("AnalysisDaysMenu")->trigger();
            f.find<QSpinBox>("DaysBox")->setValue(10000000);
            QVERIFY(f.analysis.daysPanel()->start());
            QTimer::singleShot(200, &f.main.form, [&] { f.main.form.close(); });
            // A window left open, or a worker that held the loop, would leave it running.
            QTimer::singleShot(10000, &f.main.form, [] { QApplication::exit(1); });
            QCOMPARE(QApplication::exec(), 0);
            QVERIFY(f.analysis.daysPanel()->isRunning());
        }
        // The window went with its worker: the days were stopped and their thread joined.
    }
};

ZENOKU_WINDOW_TEST(AnalysisMenuTests);

} // namespace zenoku::test

#include "AnalysisMenuTests.moc"
