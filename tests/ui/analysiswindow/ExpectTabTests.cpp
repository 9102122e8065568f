// The 期待値 tab against the command line's expect: the same figures for the same inputs, the
// shown run's numbers filling the inputs, and a level played hidden kept hidden.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "analysiswindow/ExpectPanel.h"
#include "simfile/TempDir.h"
#include "texts/ExpectTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <qcustomplot.h>

namespace zenoku::test {

/// The tab's inputs, and the command line's options for the same question.
struct ExpectInputs {
    int since;
    int start; ///< 0 前から稼働, 1 朝一
    int level; ///< 0..5 for 1..6, 6 不明
    int prior; ///< 0 一様, 1 通常営業, 2 イベント
    bool today;
    int quitAfter;
    QString exchange;
    int medals;
    int perHour;
    std::vector<std::string> cli;
};

} // namespace zenoku::test

Q_DECLARE_METATYPE(zenoku::test::ExpectInputs)

namespace zenoku::test {

/// Works the figures out now and waits for the played ones to come on screen.
static void refreshAndWait(ExpectPanel* panel) {
    QSignalSpy shown(panel, &ExpectPanel::resultShown);
    panel->refreshNow();
    QVERIFY(shown.count() > 0 || shown.wait(10000));
}

class ExpectTabTests : public QObject {
    Q_OBJECT
private slots:
    void figuresAreTheCommandLinesExpect_data() {
        QTest::addColumn<ExpectInputs>("in");
        QTest::newRow("level 1, 当たりまで") << ExpectInputs{
            300, 0, 0, 0, false, 0, "等価 5.0", 0, 750, {"--since", "300", "--level", "1"}};
        QTest::newRow("level 6, 朝一, X 32, 5.6枚, medals") << ExpectInputs{
            120,
            1,
            5,
            0,
            false,
            32,
            "5.6枚",
            500,
            800,
            {"--since", "120", "--level", "6", "--start", "fresh", "--quit-after", "32",
             "--exchange", "5.6", "--medals-in-hand", "500", "--games-per-hour", "800"}};
        QTest::newRow("不明, typical prior, today's counts")
            << ExpectInputs{700,
                            0,
                            6,
                            1,
                            true,
                            0,
                            "6.0枚",
                            0,
                            750,
                            {"--since", "700", "--prior", "typical", "--games", "3000", "--big",
                             "10", "--reg", "5", "--exchange", "6"}};
        QTest::newRow("不明, uniform, no counts") << ExpectInputs{
            0, 0,          6, 0,   false,
            8, "等価 5.0", 0, 750, {"--since", "0", "--prior", "uniform", "--quit-after", "8"}};
    }
    void figuresAreTheCommandLinesExpect() {
        QFETCH(ExpectInputs, in);
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        QCOMPARE(f.analysis.currentTab(), AnalysisTab::Expect);
        f.find<QSpinBox>("SinceBox")->setValue(in.since);
        f.find<QComboBox>("ExpectStartBox")->setCurrentIndex(in.start);
        f.find<QComboBox>("ExpectLevelBox")->setCurrentIndex(in.level);
        f.find<QComboBox>("ExpectPriorBox")->setCurrentIndex(in.prior);
        f.find<QCheckBox>("ExpectTodayBox")->setChecked(in.today);
        f.find<QSpinBox>("QuitAfterBox")->setValue(in.quitAfter);
        f.find<QComboBox>("ExpectExchangeBox")->setCurrentText(in.exchange);
        f.find<QSpinBox>("MedalsBox")->setValue(in.medals);
        f.find<QSpinBox>("PerHourBox")->setValue(in.perHour);
        // The figures follow the typing once it pauses.
        ExpectPanel* panel = f.analysis.expectPanel();
        QSignalSpy shown(panel, &ExpectPanel::resultShown);
        QVERIFY(shown.wait(5000));

        std::vector<std::string> args{"expect"};
        args.insert(args.end(), in.cli.begin(), in.cli.end());
        args.insert(args.end(), {"--format", "json"});
        const std::string expected = cliOut(args);
        QCOMPARE(panel->json(), expected);
        const auto j = nlohmann::json::parse(expected);
        QCOMPARE(f.find<QLabel>("ExpectHeadline")->text(),
                 qtext(texts::expectHeadline(j["ev_yen"].get<double>())));
        QCOMPARE(f.find<QLabel>("ExpectDetails")->text(),
                 qtext(texts::expectDetails(j["yen_per_hour"].get<double>(),
                                            j["ev_medals"].get<double>(),
                                            j["mean_games"].get<double>())));
        QCOMPARE(f.find<QLabel>("ExpectPosterior")->text().isEmpty(), !j.contains("posterior"));
        // The ゾーン curve's points are the JSON's release_within, n = 1.. .
        const auto within = j["release_within"].get<std::vector<double>>();
        const QCPGraph* zone = panel->zoneChart()->graph(0);
        QCOMPARE(zone->dataCount(), static_cast<int>(within.size()));
        for (int i = 0; i < zone->dataCount(); i += 37) {
            QCOMPARE(zone->data()->at(i)->key, static_cast<double>(i + 1));
            QCOMPARE(zone->data()->at(i)->value, within[static_cast<std::size_t>(i)]);
        }

        TempDir dir;
        const QString json = QString::fromStdString(dir.file("expect.json"));
        f.answer(json);
        QTest::mouseClick(f.find<QPushButton>("ExpectJsonButton"), Qt::LeftButton);
        QCOMPARE(fileText(json), expected);
    }

    void theShownRunFillsTheInputsAndAHiddenLevelStaysHidden() {
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        f.main.run(QStringLiteral("5000"), QStringLiteral("?"));
        ExpectPanel* panel = f.analysis.expectPanel();
        refreshAndWait(panel);
        const PlayHistory& history = *f.main.form.shownResults()->history;
        const RunStatistics& s = f.main.form.shownResults()->statistics;
        QCOMPARE(f.find<QSpinBox>("SinceBox")->value(), history.back().SinceBonus);
        QCOMPARE(f.find<QSpinBox>("ExpectGamesBox")->value(), s.normalGames);
        QCOMPARE(f.find<QSpinBox>("ExpectBigBox")->value(), s.bigCount);
        QCOMPARE(f.find<QSpinBox>("ExpectRegBox")->value(), s.regCount);
        QCOMPARE(f.find<QComboBox>("ExpectLevelBox")->currentText(), QStringLiteral("不明"));
        const std::string mixed = cliOut(
            {"expect", "--since", std::to_string(history.back().SinceBonus), "--prior", "uniform",
             "--games", std::to_string(s.normalGames), "--big", std::to_string(s.bigCount), "--reg",
             std::to_string(s.regCount), "--format", "json"});
        QCOMPARE(panel->json(), mixed);

        // 設定確認 gives the level to this tab too.
        QTest::mouseClick(f.main.find<QPushButton>("FlevelButton"), Qt::LeftButton);
        const int level = f.main.form.shownLevel();
        QCOMPARE(f.find<QComboBox>("ExpectLevelBox")->currentText(), QString::number(level));
        refreshAndWait(panel);
        QCOMPARE(panel->json(),
                 cliOut({"expect", "--since", std::to_string(history.back().SinceBonus), "--level",
                         std::to_string(level), "--format", "json"}));
    }

    void inputsThatCannotBeSayWhyAndClearTheFigures() {
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        ExpectPanel* panel = f.analysis.expectPanel();
        panel->refreshNow();
        QVERIFY(panel->result().has_value());
        f.find<QComboBox>("ExpectExchangeBox")->setCurrentText(QStringLiteral("たくさん"));
        panel->refreshNow();
        QCOMPARE(f.find<QLabel>("ExpectErrorLabel")->text(), qtext(texts::kExchangeRateInvalid));
        QVERIFY(!panel->result().has_value());
        QCOMPARE(panel->zoneChart()->graph(0)->dataCount(), 0);
        emit f.menuOf("ZoneChart")->aboutToShow();
        QVERIFY(!f.menuItem("ZoneChart", texts::kSaveJson)->isEnabled());
    }
};

ZENOKU_WINDOW_TEST(ExpectTabTests);

} // namespace zenoku::test

#include "ExpectTabTests.moc"
