// The 期待値 tab against the command line's expect, zones and quit-curve: the same figures and
// chart points for the same inputs, a closing time reaching the request, only the latest
// inputs' curves coming on screen, the shown run's numbers filling the inputs, and a level
// played hidden kept hidden.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "analysiswindow/ExpectPanel.h"
#include "analysiswindow/LevelLinesChart.h"
#include "simfile/TempDir.h"
#include "texts/ExpectTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QThreadPool>
#include <qcustomplot.h>

namespace zenoku::test {

/// The tab's inputs, and the command line's options for the same question.
struct ExpectInputs {
    // Goes to SinceBox and is the --since value of the command line.
    int since;
    int start; ///< 0 前から稼働, 1 朝一
    int level; ///< 0..5 for 1..6, 6 不明
    int prior; ///< 0 一様, 1 通常営業, 2 イベント
    // Checks ExpectTodayBox; the one row that sets it also passes --games 3000 --big 10 --reg 5,
    // which fill never types, so the tab is expected to hold those counts already.
    bool today;
    // 0 goes with no --quit-after option in the rows.
    int quitAfter;
    // Typed into the exchange combo box as text; "等価 5.0" goes with no --exchange option, while
    // "5.6枚" goes with --exchange 5.6.
    QString exchange;
    int medals;
    int perHour;
    // The options after "expect", without --format, which the tests append.
    std::vector<std::string> cli;
    // Empty unless set; the one row that sets it uses " 400 " with spaces around it, and the tab
    // must treat that as --closing 400.
    QString closing = {};
};

} // namespace zenoku::test

// Q_DECLARE_METATYPE is needed for these types to be used in addColumn and QFETCH, and the macro
// must be used outside any namespace.
Q_DECLARE_METATYPE(zenoku::test::ExpectInputs)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace zenoku::test {

/// Fills the tab's inputs.
static void fill(AnalysisFixture& f, const ExpectInputs& in) {
    // Sets every input the struct holds, the closing time included; the boxes for today's counts
    // are left as they are.
    f.find<QSpinBox>("SinceBox")->setValue(in.since);
    f.find<QComboBox>("ExpectStartBox")->setCurrentIndex(in.start);
    f.find<QComboBox>("ExpectLevelBox")->setCurrentIndex(in.level);
    f.find<QComboBox>("ExpectPriorBox")->setCurrentIndex(in.prior);
    f.find<QCheckBox>("ExpectTodayBox")->setChecked(in.today);
    f.find<QSpinBox>("QuitAfterBox")->setValue(in.quitAfter);
    f.find<QComboBox>("ExpectExchangeBox")->setCurrentText(in.exchange);
    f.find<QSpinBox>("MedalsBox")->setValue(in.medals);
    f.find<QSpinBox>("PerHourBox")->setValue(in.perHour);
    f.find<QLineEdit>("ClosingEdit")->setText(in.closing);
}

/// Works the figures out now and waits for the played ones to come on screen.
static void refreshAndWait(ExpectPanel* panel) {
    // The spy is made before refreshNow so that a signal sent during the call is counted;
    // otherwise it waits up to 10 s. A failed QVERIFY returns from this helper only, but still
    // fails the test.
    QSignalSpy shown(panel, &ExpectPanel::resultShown);
    panel->refreshNow();
    QVERIFY(shown.count() > 0 || shown.wait(10000));
}

class ExpectTabTests : public QObject {
    Q_OBJECT
private slots:
    void figuresAreTheCommandLinesExpect_data() {
        QTest::addColumn<ExpectInputs>("in");
        // Only --since and --level are passed, so the tab's other values in this row must give the
        // same answer as the command line's defaults.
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
        // Level index 6 is 不明, so the command line gets --prior instead of --level.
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
        // A closing time: every figure is played, with its standard error.
        QTest::newRow("level 2, 閉店まで 400")
            << ExpectInputs{500,
                            0,
                            1,
                            0,
                            false,
                            0,
                            "等価 5.0",
                            0,
                            750,
                            {"--since", "500", "--level", "2", "--closing", "400"},
                            QStringLiteral(" 400 ")};
    }
    // The spy is made after fill and refreshNow is never called, so this waits, up to 20 s, for
    // the panel to refresh by itself after the typing.
    void figuresAreTheCommandLinesExpect() {
        QFETCH(ExpectInputs, in);
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        QCOMPARE(f.analysis.currentTab(), AnalysisTab::Expect);
        fill(f, in);
        // The figures follow the typing once it pauses.
        ExpectPanel* panel = f.analysis.expectPanel();
        QSignalSpy shown(panel, &ExpectPanel::resultShown);
        QVERIFY(shown.wait(20000));

        std::vector<std::string> args{"expect"};
        args.insert(args.end(), in.cli.begin(), in.cli.end());
        args.insert(args.end(), {"--format", "json"});
        const std::string expected = cliOut(args);
        // The panel's JSON must be the command line's output byte for byte.
        QCOMPARE(panel->json(), expected);
        const auto j = nlohmann::json::parse(expected);
        // The request holds a closing time exactly when the JSON has a "closing" entry.
        QCOMPARE(panel->result()->request.rule.closing.has_value(), j.contains("closing"));
        // Played figures show their standard error.
        QCOMPARE(
            f.find<QLabel>("ExpectHeadline")->text(),
            qtext(texts::expectHeadline(j["ev_yen"].get<double>(), j["ev_yen_se"].get<double>())));
        // "±" appears in the headline exactly when ev_yen_se is above zero.
        QVERIFY(f.find<QLabel>("ExpectHeadline")->text().contains(QStringLiteral("±")) ==
                (j["ev_yen_se"].get<double>() > 0));
        // The medals' standard error is read from the panel's own result, not from the JSON.
        QCOMPARE(f.find<QLabel>("ExpectDetails")->text(),
                 qtext(texts::expectDetails(
                     j["yen_per_hour"].get<double>(), j["ev_medals"].get<double>(),
                     j["mean_games"].get<double>(), panel->result()->mixed.evMedalsSe)));
        // The posterior label is empty exactly when the JSON has no posterior, as for a known
        // level.
        QCOMPARE(f.find<QLabel>("ExpectPosterior")->text().isEmpty(), !j.contains("posterior"));
        // The ゾーン curve's points are the JSON's release_within, n = 1.. .
        const auto within = j["release_within"].get<std::vector<double>>();
        const QCPGraph* zone = panel->zoneChart()->graph(0);
        QCOMPARE(zone->dataCount(), static_cast<int>(within.size()));
        // Checks every 37th point; the key is i + 1 because release_within starts at n = 1.
        for (int i = 0; i < zone->dataCount(); i += 37) {
            QCOMPARE(zone->data()->at(i)->key, static_cast<double>(i + 1));
            QCOMPARE(zone->data()->at(i)->value, within[static_cast<std::size_t>(i)]);
        }

        // The JSON button must save the same bytes the command line prints.
        TempDir dir;
        const QString json = QString::fromStdString(dir.file("expect.json"));
        f.answer(json);
        QTest::mouseClick(f.find<QPushButton>("ExpectJsonButton"), Qt::LeftButton);
        QCOMPARE(fileText(json), expected);
    }

    // rule holds the options that zones and quit-curve share; these rows leave cli empty because
    // only the charts are compared.
    void chartsAreTheCommandLinesZonesAndQuitCurve_data() {
        QTest::addColumn<ExpectInputs>("in");
        QTest::addColumn<std::vector<std::string>>("rule");
        QTest::newRow("level 6, 当たりまで, 等価")
            << ExpectInputs{900, 0, 5, 0, false, 0, "等価 5.0", 0, 750, {}}
            << std::vector<std::string>{};
        QTest::newRow("不明, 朝一, X 16, 5.6枚, medals")
            << ExpectInputs{400, 1, 6, 1, true, 16, "5.6枚", 300, 750, {}}
            << std::vector<std::string>{"--start",          "fresh", "--exchange", "5.6",
                                        "--medals-in-hand", "300"};
    }
    void chartsAreTheCommandLinesZonesAndQuitCurve() {
        QFETCH(ExpectInputs, in);
        QFETCH(std::vector<std::string>, rule);
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        fill(f, in);
        ExpectPanel* panel = f.analysis.expectPanel();
        // The spy is made before the refresh; the curves may come after the figures, so they get
        // up to 60 s more.
        QSignalSpy curves(panel, &ExpectPanel::curvesShown);
        refreshAndWait(panel);
        QVERIFY(curves.count() > 0 || curves.wait(60000));

        // Only zones gets --quit-after; quit-curve takes none, since its points run over
        // quit_after values.
        std::vector<std::string> zonesArgs{"zones", "--level", "all", "--quit-after",
                                           std::to_string(in.quitAfter)};
        zonesArgs.insert(zonesArgs.end(), rule.begin(), rule.end());
        zonesArgs.insert(zonesArgs.end(), {"--format", "json"});
        std::vector<std::string> quitArgs{"quit-curve", "--level", "all"};
        quitArgs.insert(quitArgs.end(), rule.begin(), rule.end());
        quitArgs.insert(quitArgs.end(), {"--format", "json"});
        const std::string zonesText = cliOut(zonesArgs);
        const std::string quitText = cliOut(quitArgs);
        QCOMPARE(panel->zonesJson(), zonesText);
        QCOMPARE(panel->quitCurveJson(), quitText);
        const auto zones = nlohmann::json::parse(zonesText);
        const auto quit = nlohmann::json::parse(quitText);
        // Level index kLevelCount, 6 here, is 不明.
        const bool unknown = in.level == kLevelCount;
        // A known level has no posterior in the JSON, so a vector of zeros stands in for it there;
        // it is only read when the level is unknown.
        const auto posterior = nlohmann::json::parse(panel->json())
                                   .value("posterior", std::vector<double>(kLevelCount, 0.0));

        // Every level's line is its table's ev_yen at every G, the level asked about bold; an
        // unknown level's mix, bold, weighs the levels' tables by the posterior (a table that
        // ends early holding its last row).
        LevelLinesChart* since = panel->sinceChart();
        // Each level's ev_yen rows are kept for the mixed line and the readout checked below.
        std::vector<std::vector<double>> yen(kLevelCount);
        for (int l = 0; l < kLevelCount; ++l) {
            const auto& rows = zones[static_cast<std::size_t>(l)]["rows"];
            for (const auto& row : rows)
                yen[static_cast<std::size_t>(l)].push_back(row["ev_yen"].get<double>());
            const QCPGraph* g = since->levelGraph(l);
            QCOMPARE(g->dataCount(), static_cast<int>(rows.size()));
            // Checks every 97th point, with keys from the table's own since values.
            for (int i = 0; i < g->dataCount(); i += 97) {
                QCOMPARE(g->data()->at(i)->key,
                         rows[static_cast<std::size_t>(i)]["since"].get<double>());
                QCOMPARE(g->data()->at(i)->value,
                         yen[static_cast<std::size_t>(l)][static_cast<std::size_t>(i)]);
            }
            // A line counts as bold when its pen is at least as wide as the mixed line's (0.01
            // allowed for rounding); only the asked level's line is bold, and no level's line is
            // when the level is unknown.
            QCOMPARE(g->pen().widthF() > since->mixedGraph()->pen().widthF() - 0.01,
                     !unknown && l == in.level);
        }
        // The mixed line shows only when the level is unknown.
        QCOMPARE(since->mixedGraph()->visible(), unknown);
        if (unknown) {
            const QCPGraph* mixed = since->mixedGraph();
            // Every 211th point is checked; min holds a shorter table at its last row, so a table
            // of 500 rows read at i = 633 uses row 499. Exact equality needs the same sum over
            // levels 0 to 5 in order.
            for (int i = 0; i < mixed->dataCount(); i += 211) {
                double expected = 0;
                for (std::size_t l = 0; l < kLevelCount; ++l)
                    expected += posterior[l] *
                                yen[l][std::min(static_cast<std::size_t>(i), yen[l].size() - 1)];
                QCOMPARE(mixed->data()->at(i)->value, expected);
            }
        } else {
            // The 狙い目 shaded is the level's table's.
            const auto& target = zones[static_cast<std::size_t>(in.level)]["target_from"];
            // The shade shows only when the level's target_from is not null, and then its left
            // edge is at that G.
            QCOMPARE(since->shade()->visible(), !target.is_null());
            if (!target.is_null())
                QCOMPARE(since->shade()->topLeft->coords().x(), target.get<double>());
        }
        // The mark stands at the SinceBox value.
        QVERIFY(since->mark()->visible());
        QCOMPARE(since->mark()->point1->coords().x(), static_cast<double>(in.since));
        // The readout at a G names it and every line's yen there.
        const QString readout = since->readout(in.since);
        QVERIFY(readout.startsWith(qtext(texts::chartPointHead("G", in.since))));
        QVERIFY(readout.contains(qtext(texts::chartPointLine(
            texts::levelLineName(kLevelCount), yen[kLevelCount - 1][std::min<std::size_t>(
                                                   in.since, yen[kLevelCount - 1].size() - 1)]))));

        LevelLinesChart* quitChart = panel->quitChart();
        // Every 31st point of each level's quit curve must match the command line's quit_after and
        // ev_yen.
        for (int l = 0; l < kLevelCount; ++l) {
            const auto& points = quit[static_cast<std::size_t>(l)]["points"];
            const QCPGraph* g = quitChart->levelGraph(l);
            QCOMPARE(g->dataCount(), static_cast<int>(points.size()));
            for (int i = 0; i < g->dataCount(); i += 31) {
                QCOMPARE(g->data()->at(i)->key,
                         points[static_cast<std::size_t>(i)]["quit_after"].get<double>());
                QCOMPARE(g->data()->at(i)->value,
                         points[static_cast<std::size_t>(i)]["ev_yen"].get<double>());
            }
        }
        // The quit chart's mark stands at QuitAfterBox's value.
        QCOMPARE(quitChart->mark()->point1->coords().x(), static_cast<double>(in.quitAfter));

        // Each chart's JSON item writes the command line's bytes.
        TempDir dir;
        const QString zonesFile = QString::fromStdString(dir.file("zones.json"));
        const QString quitFile = QString::fromStdString(dir.file("quit.json"));
        // Each menu is shown by hand so that its items update; with the curves present, both JSON
        // items must be enabled.
        for (const char* chart : {"SinceChart", "QuitChart"}) {
            emit f.menuOf(chart)->aboutToShow();
            QVERIFY(f.menuItem(chart, texts::kSaveJson)->isEnabled());
        }
        // Each path is passed to f.answer just before its own save, so the two files get the two
        // charts' JSON.
        f.answer(zonesFile);
        f.menuItem("SinceChart", texts::kSaveJson)->trigger();
        f.answer(quitFile);
        f.menuItem("QuitChart", texts::kSaveJson)->trigger();
        QCOMPARE(fileText(zonesFile), zonesText);
        QCOMPARE(fileText(quitFile), quitText);
    }

    void aChangeWhileTheCurvesComputeGivesTheNewerAnswerOnly() {
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        ExpectPanel* panel = f.analysis.expectPanel();
        // Level index 2 is level 3, and the rows leave cli empty since only the zones output is
        // compared.
        fill(f, ExpectInputs{300, 0, 2, 0, false, 0, "等価 5.0", 0, 750, {}});
        QSignalSpy curves(panel, &ExpectPanel::curvesShown);
        // The first refresh starts computing curves; the rate is then changed and a second refresh
        // starts before they are done.
        panel->refreshNow();
        // The rate changes while the first curves are being worked out: their answer never
        // comes on screen, and the stale lines are gone at once.
        f.find<QComboBox>("ExpectExchangeBox")->setCurrentText(QStringLiteral("6.0枚"));
        panel->refreshNow();
        // The old curves are dropped at once, so there is nothing to show and level 1's line is
        // empty.
        QVERIFY(!panel->curves());
        QCOMPARE(panel->sinceChart()->levelGraph(0)->dataCount(), 0);
        // The toolkit paints large areas with the shared pool's threads: the computations
        // keep out of it, or every drawing of the window would wait for them.
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        // Waits for the first curvesShown, then 1.5 s more; a count of one shows the superseded
        // computation never reaches the screen.
        QVERIFY(curves.wait(60000));
        QTest::qWait(1500);
        QCOMPARE(curves.count(), 1);
        // The curves shown are those for the 6.0 rate, the newer inputs.
        QCOMPARE(panel->zonesJson(),
                 cliOut({"zones", "--level", "all", "--exchange", "6", "--format", "json"}));

        // What does not change the curves only moves the marks: nothing is worked out again.
        const auto shown = panel->curves();
        f.find<QSpinBox>("SinceBox")->setValue(1200);
        f.find<QSpinBox>("PerHourBox")->setValue(900);
        refreshAndWait(panel);
        QCOMPARE(panel->curves(), shown);
        QCOMPARE(panel->sinceChart()->mark()->point1->coords().x(), 1200.0);
        // Level index 2 was asked, so its line has the mixed line's width, which is what bold
        // means in the earlier check.
        QCOMPARE(panel->sinceChart()->levelGraph(2)->pen().widthF(),
                 panel->sinceChart()->mixedGraph()->pen().widthF());
    }

    void theShownRunFillsTheInputsAndAHiddenLevelStaysHidden() {
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        // 5000 games at a hidden level ("?"); the shown run is expected to fill the tab's inputs.
        f.main.run(QStringLiteral("5000"), QStringLiteral("?"));
        ExpectPanel* panel = f.analysis.expectPanel();
        refreshAndWait(panel);
        const PlayHistory& history = *f.main.form.shownResults()->history;
        const RunStatistics& s = f.main.form.shownResults()->statistics;
        // SinceBox takes the SinceBonus of the history's last entry.
        QCOMPARE(f.find<QSpinBox>("SinceBox")->value(), history.back().SinceBonus);
        QCOMPARE(f.find<QSpinBox>("ExpectGamesBox")->value(), s.normalGames);
        QCOMPARE(f.find<QSpinBox>("ExpectBigBox")->value(), s.bigCount);
        QCOMPARE(f.find<QSpinBox>("ExpectRegBox")->value(), s.regCount);
        // A hidden level shows as 不明, so the tab estimates with the uniform prior and the run's
        // counts.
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
        // Once revealed, the level replaces the prior and counts: the command line gets --level
        // and no counts.
        QCOMPARE(panel->json(),
                 cliOut({"expect", "--since", std::to_string(history.back().SinceBonus), "--level",
                         std::to_string(level), "--format", "json"}));
    }

    // The default inputs must give a result first, so that the invalid rate below is seen to clear
    // it.
    void inputsThatCannotBeSayWhyAndClearTheFigures() {
        AnalysisFixture f;
        f.main.action("AnalysisExpectMenu")->trigger();
        ExpectPanel* panel = f.analysis.expectPanel();
        refreshAndWait(panel);
        QVERIFY(panel->result().has_value());
        // "たくさん" is not a rate, which gives kExchangeRateInvalid, clears the result and the zone
        // curve, and greys the chart's JSON item.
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
