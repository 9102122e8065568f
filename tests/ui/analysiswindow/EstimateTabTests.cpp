// The 設定判別 tab against the command line's estimate: the same posterior for the same
// inputs, hall counts and whole histories alike, and a hidden level kept hidden.
#include "AnalysisFixture.h"
#include "WindowTestRegistry.h"
#include "analysiswindow/PosteriorChart.h"
#include "simfile/TempDir.h"
#include "texts/EstimateTexts.h"
#include "texts/GapsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSpinBox>

namespace zenoku::test {

namespace {

// Reads the "posterior" array of the command line's JSON output as plain doubles, so it can be
// compared with a chart's values() directly; parse throws on text that is not JSON, and get throws
// when the key is missing or is not an array of numbers.
std::vector<double> posteriorOf(const std::string& json) {
    return nlohmann::json::parse(json)["posterior"].get<std::vector<double>>();
}

/// The bonus list as the tab shows it, one gap per line.
QStringList gapLines(const AnalysisFixture& f) {
    // Collects the item texts in row order, so a comparison also checks the order the list keeps,
    // not just which gaps it holds.
    QStringList lines;
    const auto* list = f.find<QListWidget>("GapsList");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

/// Does to the bonus list what one step says: "+g" adds g, "=g" changes the chosen gap to g,
/// "-" deletes it, "@r" chooses row r.
void editGaps(AnalysisFixture& f, const QStringList& steps) {
    // A step's first character chooses the action and the rest is its number, so "=600" sets
    // GapBox to 600 and clicks EditGapButton; a step starting with any other character does
    // nothing.
    for (const QString& step : steps) {
        // Worked out for every step, even "-" and "@": for "-" nothing follows the sign, and toInt
        // of an empty string gives 0, which that case never reads.
        const int value = step.mid(1).toInt();
        switch (step[0].toLatin1()) {
        case '@':
            f.find<QListWidget>("GapsList")->setCurrentRow(value);
            break;
        case '+':
            // The spin box is set before the click so that the add button finds the new gap in it;
            // clicking first would add whatever the box held before.
            f.find<QSpinBox>("GapBox")->setValue(value);
            QTest::mouseClick(f.find<QPushButton>("AddGapButton"), Qt::LeftButton);
            break;
        case '=':
            f.find<QSpinBox>("GapBox")->setValue(value);
            QTest::mouseClick(f.find<QPushButton>("EditGapButton"), Qt::LeftButton);
            break;
        case '-':
            QTest::mouseClick(f.find<QPushButton>("DeleteGapButton"), Qt::LeftButton);
            break;
        }
    }
}

} // namespace

// Each test opens the tab through the main window's menu action, drives it only through its named
// widgets, and compares what it shows or saves with cliOut run on the same inputs.
class EstimateTabTests : public QObject {
    Q_OBJECT
private slots:
    // Rows 0 to 2 choose a prior from PriorBox; row 3 types six weights, and its prior string is
    // both the weights typed and the --prior argument.
    void hallBarsAreTheCommandLinesPosterior_data() {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("big");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("preset"); // 0 一様, 1 通常営業, 2 イベント, 3 typed weights
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("prior"); // as the command line takes it
        QTest::newRow("uniform") << 8000 << 22 << 11 << 0 << false << "uniform";
        QTest::newRow("typical, running") << 8000 << 30 << 14 << 1 << true << "typical";
        QTest::newRow("event, short day") << 900 << 2 << 1 << 2 << false << "event";
        // The six weights go to Weight1..Weight6 in order; they add up to 100
        // (10+0+12.5+20+30+27.5).
        QTest::newRow("weights") << 4000 << 9 << 9 << 3 << false << "10,0,12.5,20,30,27.5";
        QTest::newRow("long day") << 20000 << 60 << 31 << 0 << true << "uniform";
    }
    void hallBarsAreTheCommandLinesPosterior() {
        QFETCH(int, games);
        QFETCH(int, big);
        QFETCH(int, reg);
        QFETCH(int, preset);
        QFETCH(bool, running);
        QFETCH(QString, prior);
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        f.find<QSpinBox>("GamesBox")->setValue(games);
        f.find<QSpinBox>("BigBox")->setValue(big);
        f.find<QSpinBox>("RegBox")->setValue(reg);
        f.find<QCheckBox>("RunningBox")->setChecked(running);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted by hand to act as a user's pick.
        if (preset < 3) {
            auto* box = f.find<QComboBox>("PriorBox");
            box->setCurrentIndex(preset);
            emit box->activated(preset);
        } else {
            // Indexes weights[0..5], so a weights row must hold exactly six comma-separated
            // numbers, or the loop reads past the list.
            const QStringList weights = prior.split(QLatin1Char(','));
            for (int l = 0; l < 6; ++l)
                f.find<QDoubleSpinBox>(QStringLiteral("Weight%1").arg(l + 1).toLatin1().constData())
                    ->setValue(weights[l].toDouble());
            // Typing weights is expected to move PriorBox to index 3 by itself; the test never
            // sets it.
            QCOMPARE(f.find<QComboBox>("PriorBox")->currentIndex(), 3);
        }

        // The arguments mirror the widgets one for one, and --format json makes the output
        // comparable both as a posterior and byte for byte with the saved file.
        std::vector<std::string> args{"estimate",
                                      "--games",
                                      std::to_string(games),
                                      "--big",
                                      std::to_string(big),
                                      "--reg",
                                      std::to_string(reg),
                                      "--prior",
                                      prior.toStdString(),
                                      "--format",
                                      "json"};
        // --running is only appended when the box is checked; the command line gets no flag for
        // the unchecked case.
        if (running) args.push_back("--running");
        const std::string expected = cliOut(args);
        EstimatePanel* panel = f.analysis.estimatePanel();
        // QCOMPARE on std::vector<double> uses ==, so the tab must reach exactly the command
        // line's doubles, not merely close ones.
        QCOMPARE(panel->hallChart()->values(), posteriorOf(expected));
        const auto j = nlohmann::json::parse(expected);
        // The label shows p_level_5_or_more as a percentage with one decimal: 0.4567 becomes
        // "45.7".
        QCOMPARE(f.find<QLabel>("HallP5Label")->text(),
                 QStringLiteral("P(設定5以上) %1%")
                     .arg(100.0 * j["p_level_5_or_more"].get<double>(), 0, 'f', 1));
        // The hint label must carry the reliability string exactly as the JSON gives it.
        QCOMPARE(f.find<QLabel>("HallHintLabel")->text().toStdString(),
                 j["reliability"].get<std::string>());

        // The path is passed to f.answer before the click, and the whole saved file must equal the
        // command line's output byte for byte.
        TempDir dir;
        const QString json = QString::fromStdString(dir.file("hall.json"));
        f.answer(json);
        QTest::mouseClick(f.find<QPushButton>("HallJsonButton"), Qt::LeftButton);
        QCOMPARE(fileText(json), expected);
    }

    // The list is typed one gap at a time: added at its end, changed and deleted where chosen.
    void typedBonusListGivesTheCommandLinesGapsEstimate_data() {
        // steps is the editing done by hand, and gaps is the list it must leave, in order.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("gaps"); // as the command line takes them
        QTest::addColumn<bool>("running");
        QTest::newRow("added") << QStringList{"+120", "+35", "+410", "+88"} << "120,35,410,88"
                               << false;
        // "@1" chooses the second row and "=600" changes its 35 to 600, leaving 120,600,410,88.
        QTest::newRow("changed in the middle")
            << QStringList{"+120", "+35", "+410", "+88", "@1", "=600"} << "120,600,410,88" << true;
        // The extra gap 5 is typed first and then deleted from row 0, so the other four must shift
        // up, keeping their order.
        QTest::newRow("deleted, then added")
            << QStringList{"+5", "+120", "+35", "+410", "+88", "@0", "-"} << "120,35,410,88"
            << false;
        // After "@1" the first "-" deletes 7; the second must then delete 8, so the chosen row has
        // to stay at row 1 after a delete.
        QTest::newRow("two deleted in a row")
            << QStringList{"+120", "+7", "+8", "+35", "+410", "+88", "@1", "-", "-"}
            << "120,35,410,88" << true;
    }
    // The counts 3 BIG and 1 REG make four bonuses, which is why every row here ends with four
    // gaps.
    void typedBonusListGivesTheCommandLinesGapsEstimate() {
        QFETCH(QStringList, steps);
        QFETCH(QString, gaps);
        QFETCH(bool, running);
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        f.find<QSpinBox>("GamesBox")->setValue(3000);
        f.find<QSpinBox>("BigBox")->setValue(3);
        f.find<QSpinBox>("RegBox")->setValue(1);
        f.find<QCheckBox>("RunningBox")->setChecked(running);
        // Kept from before gaps mode is switched on, so the test can show that the gaps change the
        // bars and that leaving the mode brings back exactly these values.
        const std::vector<double> countsOnly = f.analysis.estimatePanel()->hallChart()->values();
        f.find<QCheckBox>("GapsModeBox")->setChecked(true);
        editGaps(f, steps);
        QStringList lines;
        const QStringList typed = gaps.split(QLatin1Char(','));
        // Lines are numbered from 1, so "120" becomes the first line and "88" the fourth.
        for (int i = 0; i < typed.size(); ++i)
            lines << QStringLiteral("%1回目 %2G").arg(i + 1).arg(typed[i]);
        QCOMPARE(gapLines(f), lines);

        std::vector<std::string> args{
            "estimate", "--games",          "3000",     "--big", "3", "--reg", "1",
            "--gaps",   gaps.toStdString(), "--format", "json"};
        if (running) args.push_back("--running");
        const std::string expected = cliOut(args);
        // The error label staying hidden shows the typed list was accepted before its bars are
        // compared.
        QVERIFY(f.find<QLabel>("EstimateErrorLabel")->isHidden());
        QCOMPARE(f.analysis.estimatePanel()->hallChart()->values(), posteriorOf(expected));
        // Without this the test would also pass if the tab ignored the gaps and estimated from the
        // counts alone.
        QVERIFY(posteriorOf(expected) != countsOnly);
        TempDir dir;
        const QString json = QString::fromStdString(dir.file("gaps.json"));
        f.answer(json);
        QTest::mouseClick(f.find<QPushButton>("HallJsonButton"), Qt::LeftButton);
        QCOMPARE(fileText(json), expected);

        // Leaving the mode estimates from the counts alone again; the list stays for later.
        f.find<QCheckBox>("GapsModeBox")->setChecked(false);
        QCOMPARE(f.analysis.estimatePanel()->hallChart()->values(), countsOnly);
        QCOMPARE(gapLines(f), lines);
    }

    void aBonusListThatCannotBeSaysWhyAndClearsTheBars_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("error");
        // With four bonuses expected, three gaps give gapCountText(4, 3) and five give
        // gapCountText(4, 5).
        QTest::newRow("one gap short")
            << QStringList{"+100", "+200", "+300"} << qtext(texts::gapCountText(4, 3));
        QTest::newRow("one gap over")
            << QStringList{"+1", "+1", "+1", "+1", "+1"} << qtext(texts::gapCountText(4, 5));
        // 100+200+300+2401 is 3001 games, one more than the 3000 in GamesBox, which gives
        // kGapsAboveGames.
        QTest::newRow("longer than the day")
            << QStringList{"+100", "+200", "+300", "+2401"} << qtext(texts::kGapsAboveGames);
    }
    void aBonusListThatCannotBeSaysWhyAndClearsTheBars() {
        QFETCH(QStringList, steps);
        QFETCH(QString, error);
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        f.find<QSpinBox>("GamesBox")->setValue(3000);
        f.find<QSpinBox>("BigBox")->setValue(3);
        f.find<QSpinBox>("RegBox")->setValue(1);
        f.find<QCheckBox>("GapsModeBox")->setChecked(true);
        editGaps(f, steps);
        QCOMPARE(f.find<QLabel>("EstimateErrorLabel")->text(), error);
        QVERIFY(!f.find<QLabel>("EstimateErrorLabel")->isHidden());
        // Empty values mean the bars are cleared rather than left showing an older estimate.
        QVERIFY(f.analysis.estimatePanel()->hallChart()->values().empty());
    }

    // A run of 6000 games at level 4 fills GapsList with one line per bonus record of the shown
    // run.
    void theShownRunsBonusListIsTheCommandLinesGapsModeOfItsFile() {
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        f.main.run(QStringLiteral("6000"), QStringLiteral("4"));
        const std::vector<BonusRecord>& bonuses = f.main.form.shownResults()->bonuses;
        QVERIFY(bonuses.size() > 3);
        QCOMPARE(gapLines(f).size(), static_cast<qsizetype>(bonuses.size()));
        f.find<QCheckBox>("GapsModeBox")->setChecked(true);
        TempDir dir;
        const std::string sim = dir.file("run.sim");
        // The save name is put on the fixture's dialog names before the save action is triggered,
        // so that the run is saved to sim, which the command line reads below.
        f.main.dialogs.fileNames << QString::fromStdString(sim);
        f.main.action("FileSaveMenu")->trigger();
        // The command line estimates from the saved file in gaps mode, with no counts given by
        // hand; the tab must give the same posterior.
        const std::string expected =
            cliOut({"estimate", sim, "--mode", "gaps", "--format", "json"});
        QCOMPARE(f.analysis.estimatePanel()->hallChart()->values(), posteriorOf(expected));
        // Typed over, then filled from the run again.
        editGaps(f, {"@0", "-"});
        // Deleting the first gap leaves one gap fewer than the run's bonuses, and the bars are
        // expected to clear.
        QVERIFY(f.analysis.estimatePanel()->hallChart()->values().empty());
        // FromRunButton fills the list from the run again, which must restore exactly the file's
        // estimate.
        QTest::mouseClick(f.find<QPushButton>("FromRunButton"), Qt::LeftButton);
        QCOMPARE(f.analysis.estimatePanel()->hallChart()->values(), posteriorOf(expected));
    }

    void historyBarsAreTheCommandLinesEstimateOfTheSavedRun() {
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        f.main.run(QStringLiteral("12000"), QStringLiteral("5"));
        // The hall inputs are the run's counts.
        const RunStatistics& s = f.main.form.shownResults()->statistics;
        // After the run the hall inputs are expected to hold its normal games and bonus counts.
        QCOMPARE(f.find<QSpinBox>("GamesBox")->value(), s.normalGames);
        QCOMPARE(f.find<QSpinBox>("BigBox")->value(), s.bigCount);
        QCOMPARE(f.find<QSpinBox>("RegBox")->value(), s.regCount);

        TempDir dir;
        const std::string sim = dir.file("run.sim");
        f.main.dialogs.fileNames << QString::fromStdString(sim);
        f.main.action("FileSaveMenu")->trigger();
        // Index 1 is chosen and activated emitted by hand, as the history estimate below must use
        // the typical prior.
        auto* prior = f.find<QComboBox>("PriorBox");
        prior->setCurrentIndex(1);
        emit prior->activated(1);
        const std::string expected =
            cliOut({"estimate", sim, "--prior", "typical", "--format", "json"});
        QCOMPARE(f.analysis.estimatePanel()->historyChart()->values(), posteriorOf(expected));
        const QString json = QString::fromStdString(dir.file("history.json"));
        f.answer(json);
        QTest::mouseClick(f.find<QPushButton>("HistoryJsonButton"), Qt::LeftButton);
        QCOMPARE(fileText(json), expected);
        // A level that was not hidden is marked at once.
        QCOMPARE(f.analysis.estimatePanel()->historyChart()->markedLevel(), std::optional<int>(5));
    }

    // The run is played with its level hidden ("?"): the history estimate is still made and
    // charted, but no level is marked until FlevelButton reveals it.
    void aHiddenLevelIsEstimatedButShownOnlyAfterTheCheck() {
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        f.main.run(QStringLiteral("8000"), QStringLiteral("?"));
        EstimatePanel* panel = f.analysis.estimatePanel();
        QVERIFY(panel->historyReport().has_value());
        // Six bars, one per level.
        QCOMPARE(panel->historyChart()->values().size(), 6u);
        QCOMPARE(panel->historyChart()->markedLevel(), std::nullopt);
        QCOMPARE(panel->hallChart()->markedLevel(), std::nullopt);
        QCOMPARE(f.find<QLabel>("LevelNoteLabel")->text(), qtext(texts::kLevelHidden));
        QCOMPARE(f.main.find<QComboBox>("FlevelComboBox")->currentText(), QStringLiteral("?"));

        // Clicking FlevelButton in the main window reveals the level; the combo box, the history
        // chart's mark and the note must all follow it.
        QTest::mouseClick(f.main.find<QPushButton>("FlevelButton"), Qt::LeftButton);
        const int level = f.main.form.shownLevel();
        QCOMPARE(f.main.find<QComboBox>("FlevelComboBox")->currentText(), QString::number(level));
        QCOMPARE(panel->historyChart()->markedLevel(), std::optional<int>(level));
        QCOMPARE(f.find<QLabel>("LevelNoteLabel")->text(), qtext(texts::revealedLevelText(level)));
    }

    // Ten games with 8 BIG still give bars; setting 3 REG makes 11 releases in 10 games, which
    // gives kReleasesAboveGames and clears them.
    void countsThatCannotBeClearTheBarsAndGreyTheExports() {
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        f.find<QSpinBox>("GamesBox")->setValue(10);
        f.find<QSpinBox>("BigBox")->setValue(8);
        QVERIFY(!f.analysis.estimatePanel()->hallChart()->values().empty());
        f.find<QSpinBox>("RegBox")->setValue(3);
        QCOMPARE(f.find<QLabel>("EstimateErrorLabel")->text(), qtext(texts::kReleasesAboveGames));
        QVERIFY(f.analysis.estimatePanel()->hallChart()->values().empty());
        // aboutToShow is emitted by hand so that the menu updates its items: with no bars, saving
        // JSON or an image is greyed out, but the full view stays on.
        emit f.menuOf("HallChart")->aboutToShow();
        QVERIFY(!f.menuItem("HallChart", texts::kSaveJson)->isEnabled());
        QVERIFY(!f.menuItem("HallChart", texts::kSaveImage)->isEnabled());
        QVERIFY(f.menuItem("HallChart", texts::kFullView)->isEnabled());

        // Weights that are all zero are no prior.
        f.find<QSpinBox>("RegBox")->setValue(2);
        for (int l = 1; l <= 6; ++l)
            f.find<QDoubleSpinBox>(QStringLiteral("Weight%1").arg(l).toLatin1().constData())
                ->setValue(0);
        QCOMPARE(f.find<QLabel>("EstimateErrorLabel")->text(), qtext(texts::kPriorAllZero));
        QVERIFY(f.analysis.estimatePanel()->hallChart()->values().empty());
    }

    // Weights 25 and 75 on levels 4 and 6 make a prior of 0.25 and 0.75; counts that no level can
    // give leave the bars at that prior, with the inconsistency in the hint rather than as an
    // error.
    void countsNoLevelOfThePriorCanGiveSayTheBarsAreThePrior() {
        AnalysisFixture f;
        f.main.action("AnalysisEstimateMenu")->trigger();
        const std::vector<double> weights{0, 0, 0, 25, 0, 75};
        for (int l = 1; l <= 6; ++l)
            f.find<QDoubleSpinBox>(QStringLiteral("Weight%1").arg(l).toLatin1().constData())
                ->setValue(weights[static_cast<std::size_t>(l - 1)]);
        // A BIG released on every one of a thousand games: no level releases that fast.
        f.find<QSpinBox>("GamesBox")->setValue(1000);
        f.find<QSpinBox>("BigBox")->setValue(1000);
        f.find<QSpinBox>("RegBox")->setValue(0);
        QVERIFY(f.find<QLabel>("EstimateErrorLabel")->isHidden());
        QCOMPARE(f.analysis.estimatePanel()->hallChart()->values(),
                 (std::vector<double>{0, 0, 0, 0.25, 0, 0.75}));
        QCOMPARE(f.find<QLabel>("HallHintLabel")->text(), qtext(texts::kEstimateInconsistent));
        // Without --format the command line prints text; the check needs only that the same
        // inconsistency phrase appears in it.
        const std::string cli = cliOut({"estimate", "--games", "1000", "--big", "1000", "--reg",
                                        "0", "--prior", "0,0,0,25,0,75"});
        QVERIFY(cli.find(texts::kEstimateInconsistent) != std::string::npos);

        // Counts a level can give: the hint is the estimate's own again.
        f.find<QSpinBox>("BigBox")->setValue(10);
        // With 10 BIG the hint must no longer be the inconsistency text, and it must not be left
        // empty either.
        QVERIFY(f.find<QLabel>("HallHintLabel")->text() != qtext(texts::kEstimateInconsistent));
        QVERIFY(!f.find<QLabel>("HallHintLabel")->text().isEmpty());
    }
};

ZENOKU_WINDOW_TEST(EstimateTabTests);

} // namespace zenoku::test

#include "EstimateTabTests.moc"
