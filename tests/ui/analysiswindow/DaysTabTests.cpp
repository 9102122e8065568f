// The 分布 tab against the command line's days: the same figures for the same seed, played on
// worker threads, and 中止 leaving the last result as it was.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "analysis/DaysReportFormats.h"
#include "analysiswindow/DaysRunner.h"
#include "analysiswindow/MedalFanChart.h"
#include "analysiswindow/YenHistogramChart.h"
#include "simfile/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>
#include <new>
#include <stdexcept>

namespace zenoku::test {

/// The 分布 tab's inputs, and the exchange rate as the command line takes it.
struct DaysInputs {
    // The text set in LevelBox; "?" is the hidden level.
    QString level;
    int plays;
    int days;
    QString seed;
    QString exchange; ///< as the box shows it or as typed
    // The same rate as --exchange takes it: "5.6枚" becomes "5.6" and "等価 5.0" becomes "5".
    std::string cliExchange;
    bool kept = false; ///< 据え置き, else 朝一
};

} // namespace zenoku::test

// Registered so that DaysInputs can be a QTest data column.
Q_DECLARE_METATYPE(zenoku::test::DaysInputs)

namespace zenoku::test {

namespace {

// Sets every input the 分布 tab reads, by the controls' object names.
void setInputs(AnalysisFixture& f, const DaysInputs& in) {
    f.find<QComboBox>("LevelBox")->setCurrentText(in.level);
    f.find<QSpinBox>("PlaysBox")->setValue(in.plays);
    f.find<QSpinBox>("DaysBox")->setValue(in.days);
    f.find<QLineEdit>("SeedEdit")->setText(in.seed);
    f.find<QComboBox>("ExchangeBox")->setCurrentText(in.exchange);
    f.find<QComboBox>("StartBox")
        ->setCurrentText(in.kept ? QStringLiteral("据え置き") : QStringLiteral("朝一"));
}

// Runs the command line's days with the same inputs and JSON output; the panel's JSON must equal
// this text byte for byte.
std::string cliDays(const DaysInputs& in) {
    return cliOut({"days", "--level", in.level.toStdString(), "--plays", std::to_string(in.plays),
                   "--days", std::to_string(in.days), "--seed", in.seed.toStdString(), "--exchange",
                   in.cliExchange, "--start", in.kept ? "kept" : "fresh", "--format", "json"});
}

} // namespace

class DaysTabTests : public QObject {
    Q_OBJECT
private slots:
    void resultsAreTheCommandLinesDays_data() {
        QTest::addColumn<DaysInputs>("in");
        // Fields in order: level, plays, days, seed, exchange as shown, exchange for the CLI, and
        // optionally kept.
        QTest::newRow("level 6, 5.6枚") << DaysInputs{"6", 8000, 2000, "7", "5.6枚", "5.6"};
        QTest::newRow("hidden level, 等価") << DaysInputs{"?", 3000, 3000, "11", "等価 5.0", "5"};
        // 4294967295 is the largest seed accepted, and 40 plays make short days.
        QTest::newRow("short days, typed rate")
            << DaysInputs{"2", 40, 5000, "4294967295", "5.5枚", "5.5"};
        QTest::newRow("level 1, 据え置き")
            << DaysInputs{"1", 3000, 2000, "9", "5.6枚", "5.6", true};
        QTest::newRow("hidden level, 据え置き")
            << DaysInputs{"?", 2000, 2000, "12", "等価 5.0", "5", true};
    }
    void resultsAreTheCommandLinesDays() {
        QFETCH(DaysInputs, in);
        AnalysisFixture f;
        f.main.action("AnalysisDaysMenu")->trigger();
        setInputs(f, in);
        QVERIFY(f.playDays());
        DaysPanel* panel = f.analysis.daysPanel();
        const std::string expected = cliDays(in);
        // The same JSON text shows the GUI played the same days as the command line for the same
        // seed.
        QCOMPARE(panel->json(), expected);

        // What is drawn is the same result: the fan is the JSON's fan, the histogram holds
        // every day, the tables are the core's rows.
        const auto j = nlohmann::json::parse(expected);
        // Each fan point must match the JSON's fan: quantiles[2] is q50, and graph 4 is q95.
        const auto& fan = panel->fanChart()->fan();
        QCOMPARE(fan.size(), j["fan"].size());
        for (std::size_t i = 0; i < fan.size(); ++i) {
            QCOMPARE(fan[i].game, j["fan"][i]["game"].get<int>());
            QCOMPARE(fan[i].quantiles[2], j["fan"][i]["q50"].get<std::int64_t>());
            QCOMPARE(panel->fanChart()->quantileGraph(4)->data()->at(static_cast<int>(i))->value,
                     j["fan"][i]["q95"].get<double>());
        }
        // The histogram's bins must together count every day played.
        std::uint64_t days = 0;
        for (std::uint64_t count : panel->yenChart()->bins().counts)
            days += count;
        QCOMPARE(days, static_cast<std::uint64_t>(in.days));
        // One bar is drawn per bin.
        QCOMPARE(panel->yenChart()->bars()->dataCount(),
                 static_cast<int>(panel->yenChart()->bins().counts.size()));
        // The figures are recomputed from the core's total; the shown quantile table must equal
        // the core's rows.
        const analysis::DaysFigures figures =
            analysis::figuresOf(panel->result()->total(), in.plays);
        QCOMPARE(shownCells(f.find<QTableWidget>("QuantileTable")),
                 analysis::quantileRows(figures));
        QVERIFY(f.find<QLabel>("SummaryLabel")->text().startsWith(QStringLiteral("勝率 ")));
        // The level table is shown only for the hidden level.
        QCOMPARE(f.find<QTableWidget>("LevelTable")->isVisible(), in.level == "?");
        if (in.level == "?")
            QCOMPARE(shownCells(f.find<QTableWidget>("LevelTable")),
                     analysis::levelRows(*panel->result()));

        TempDir dir;
        const QString json = QString::fromStdString(dir.file("days.json"));
        // The file dialog is answered with this path, and the JSON button must write exactly the
        // expected text.
        f.answer(json);
        QTest::mouseClick(f.find<QPushButton>("DaysJsonButton"), Qt::LeftButton);
        QCOMPARE(fileText(json), expected);
    }

    void stopKeepsTheLastResultAndTheWindowAnswersMeanwhile() {
        AnalysisFixture f;
        f.main.action("AnalysisDaysMenu")->trigger();
        const DaysInputs first{"4", 1000, 1000, "3", "6.0枚", "6"};
        setInputs(f, first);
        QVERIFY(f.playDays());
        const std::string before = f.analysis.daysPanel()->json();
        const auto quantiles = shownCells(f.find<QTableWidget>("QuantileTable"));
        const QString summary = f.find<QLabel>("SummaryLabel")->text();

        // Days enough for minutes: the window goes on while they play, and 中止 ends them.
        setInputs(f, {"6", 8000, 10000000, "5", "5.6枚", "5.6"});
        QSignalSpy stopped(f.analysis.daysPanel(), &DaysPanel::runStopped);
        QSignalSpy progressed(f.analysis.daysPanel()->runner(), &DaysRunner::progressed);
        QTest::mouseClick(f.find<QPushButton>("StartButton"), Qt::LeftButton);
        // Start stays disabled while days play.
        QVERIFY(!f.find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(progressed.wait(60000));
        // Field 1 of the status bar must change while the worker runs, which shows the GUI thread
        // still handles events.
        const QString clock = f.main.form.statusText(1);
        QTRY_VERIFY_WITH_TIMEOUT(f.main.form.statusText(1) != clock, 5000);
        QTest::mouseClick(f.find<QPushButton>("StopButton"), Qt::LeftButton);
        QVERIFY(stopped.wait(10000));
        QVERIFY(!f.analysis.daysPanel()->isRunning());
        QVERIFY(f.find<QPushButton>("StartButton")->isEnabled());

        // Stopping keeps the JSON, the tables and the summary of the last finished days, and
        // resets the progress bar to 0.
        QCOMPARE(f.analysis.daysPanel()->json(), before);
        QCOMPARE(shownCells(f.find<QTableWidget>("QuantileTable")), quantiles);
        QCOMPARE(f.find<QLabel>("SummaryLabel")->text(), summary);
        QCOMPARE(f.find<QProgressBar>("ProgressBar")->value(), 0);
        QCOMPARE(f.find<QLabel>("StatusLabel")->text(), qtext(texts::kDaysStopped));
        // The kept result is still the command line's for the first inputs.
        QCOMPARE(before, cliDays(first));
    }

    void daysThatFailStopWithTheReasonAndKeepTheLastResult_data() {
        QTest::addColumn<bool>("outOfMemory");
        QTest::addColumn<QString>("status");
        QTest::newRow("memory") << true << qtext(texts::kDaysOutOfMemory);
        QTest::newRow("other") << false << qtext(texts::kDaysFailed);
    }
    void daysThatFailStopWithTheReasonAndKeepTheLastResult() {
        QFETCH(bool, outOfMemory);
        QFETCH(QString, status);
        AnalysisFixture f;
        f.main.action("AnalysisDaysMenu")->trigger();
        setInputs(f, {"4", 1000, 1000, "3", "6.0枚", "6"});
        QVERIFY(f.playDays());
        const std::string before = f.analysis.daysPanel()->json();

        // The worker's failure reaches the window instead of ending the program.
        DaysRunner* runner = f.analysis.daysPanel()->runner();
        // Replaces the worker's play function: it plays the real days first, so the failure comes
        // after a full run, then throws.
        runner->setPlay(
            [outOfMemory](const analysis::DaysRequest& request,
                          const analysis::DaysProgress& progress) -> analysis::DaysResult {
                analysis::playDays(request, progress);
                // bad_alloc is expected to show kDaysOutOfMemory; any other exception shows
                // kDaysFailed.
                if (outOfMemory) throw std::bad_alloc();
                throw std::runtime_error("the pool could not start");
            });
        QSignalSpy stopped(f.analysis.daysPanel(), &DaysPanel::runStopped);
        QTest::mouseClick(f.find<QPushButton>("StartButton"), Qt::LeftButton);
        QVERIFY(stopped.wait(10000));
        QVERIFY(!f.analysis.daysPanel()->isRunning());
        QVERIFY(f.find<QPushButton>("StartButton")->isEnabled());
        QCOMPARE(f.find<QLabel>("StatusLabel")->text(), status);
        // A failed run does not replace the last result.
        QCOMPARE(f.analysis.daysPanel()->json(), before);

        // The next days play as ever.
        runner->setPlay(
            [](const analysis::DaysRequest& request, const analysis::DaysProgress& progress) {
                return analysis::playDays(request, progress);
            });
        QVERIFY(f.playDays());
        QCOMPARE(f.find<QLabel>("StatusLabel")->text(), qtext(texts::kDaysDone));
    }

    void enterStartsAndStopsTheDays() {
        AnalysisFixture f;
        f.analysis.show();
        // The window must be active for the focused button to receive the key.
        QVERIFY(QTest::qWaitForWindowActive(&f.analysis));
        f.main.action("AnalysisDaysMenu")->trigger();
        setInputs(f, {"6", 8000, 10000000, "5", "5.6枚", "5.6"});
        QSignalSpy stopped(f.analysis.daysPanel(), &DaysPanel::runStopped);
        f.find("StartButton")->setFocus(Qt::TabFocusReason);
        // Return on the focused Start button starts the days at once; no wait is needed before the
        // check.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.analysis.daysPanel()->isRunning());
        f.find("StopButton")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(stopped.wait(10000));
        QVERIFY(!f.analysis.daysPanel()->isRunning());
    }

    void inputsThatCannotBePlayedStartNothing_data() {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<QString>("message");
        // 4294967296 is one past the largest 32-bit seed.
        QTest::newRow("seed too large") << "4294967296"
                                        << "5.6枚" << qtext(texts::kSeedInvalid);
        QTest::newRow("no seed") << ""
                                 << "5.6枚" << qtext(texts::kSeedInvalid);
        QTest::newRow("rate zero") << "1"
                                   << "0" << qtext(texts::kExchangeRateInvalid);
        QTest::newRow("rate text") << "1"
                                   << "たくさん" << qtext(texts::kExchangeRateInvalid);
    }
    void inputsThatCannotBePlayedStartNothing() {
        QFETCH(QString, seed);
        QFETCH(QString, exchange);
        QFETCH(QString, message);
        AnalysisFixture f;
        f.main.action("AnalysisDaysMenu")->trigger();
        f.find<QLineEdit>("SeedEdit")->setText(seed);
        f.find<QComboBox>("ExchangeBox")->setCurrentText(exchange);
        // Invalid inputs make start return false, start no run, and show the reason in
        // DaysErrorLabel.
        QVERIFY(!f.analysis.daysPanel()->start());
        QVERIFY(!f.analysis.daysPanel()->isRunning());
        QCOMPARE(f.find<QLabel>("DaysErrorLabel")->text(), message);
        QVERIFY(f.find<QLabel>("DaysErrorLabel")->isVisible());
    }

    void aTypedRateIsNeverAddedToTheOfferedOnes() {
        AnalysisFixture f;
        f.main.action("AnalysisDaysMenu")->trigger();
        auto* box = f.find<QComboBox>("ExchangeBox");
        const QStringList offered{QStringLiteral("等価 5.0"), QStringLiteral("5.6枚"),
                                  QStringLiteral("6.0枚")};
        const auto items = [box] {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            return texts;
        };
        QCOMPARE(items(), offered);
        for (const QString& typed : {QStringLiteral("たくさん"), QStringLiteral("5.5")}) {
            // An editable QComboBox normally inserts the text typed on Return; here the typed rate
            // stays only as the current text.
            box->lineEdit()->setText(typed);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            QCOMPARE(box->currentText(), typed);
            QCOMPARE(items(), offered);
        }
        // Every count of days the core plays can be asked for.
        QCOMPARE(f.find<QSpinBox>("DaysBox")->maximum(), static_cast<int>(analysis::kMaxDays));
    }

    void theSeedStartsFromTheClockAndIsShown() {
        AnalysisFixture f;
        // now is read after the fixture is built, so a seed taken from the clock at construction
        // lies between now minus 5 seconds and now.
        const auto now = static_cast<qint64>(std::time(nullptr));
        const qint64 seed = f.find<QLineEdit>("SeedEdit")->text().toLongLong();
        QVERIFY(seed >= now - 5 && seed <= now);
    }
};

ZENOKU_WINDOW_TEST(DaysTabTests);

} // namespace zenoku::test

#include "DaysTabTests.moc"
