// The start command: input checks, a single run shown, the hidden level, and commands that
// must wait while a run is in progress.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"
#include "sim/StartInputs.h"
#include "window/WindowTexts.h"

#include <QScrollBar>
#include <QTabWidget>

namespace zenoku::test {

namespace {

// Builds the QString from the view's data and length, since a string_view need not end in a null.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Counts the history records for which isNormalGame holds, so the command test can check that
// exactly the requested Play数 of games was played.
int normalGames(const PlayHistory& h) {
    int n = 0;
    for (const PlayRecord& r : h)
        n += r.isNormalGame() ? 1 : 0;
    return n;
}

} // namespace

// Drives the window's start command through WindowFixture and compares the form with coreRun,
// which computes the same runs without the window.
class StartTests : public QObject {
    Q_OBJECT
private slots:
    // Each row gives Play数, the level and Sim回数 as typed, whether the refusal comes from the
    // toolkit's conversion box (Kind::ToolkitError) rather than the window's error dialog
    // (Kind::Error), and the exact message shown.
    void refusedInputChangesNothing_data() {
        QTest::addColumn<QString>("plays");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<bool>("conversion"); // the toolkit's box rather than the error dialog
        QTest::addColumn<QString>("message");
        const QString one = QStringLiteral("1");
        const QString playsMsg = q(texts::kPlaysBelowOne), runsMsg = q(texts::kRunsBelowOne);
        QTest::newRow("plays 0") << "0" << one << one << false << playsMsg;
        QTest::newRow("plays -5") << "-5" << one << one << false << playsMsg;
        // A conversion refusal quotes the text exactly as typed, quotes included.
        QTest::newRow("plays abc") << "abc" << one << one << true << "'abc' は整数ではありません";
        QTest::newRow("plays empty") << "" << one << one << true << "'' は整数ではありません";
        QTest::newRow("plays 1.5") << "1.5" << one << one << true << "'1.5' は整数ではありません";
        QTest::newRow("runs 0") << one << one << "0" << false << runsMsg;
        QTest::newRow("runs x") << one << one << "x" << true << "'x' は整数ではありません";
        // Sim回数 is not looked at when Play数 is refused.
        QTest::newRow("plays 0, runs x") << "0" << one << "x" << false << playsMsg;
        // The level is checked with the other inputs, before the button is disabled.
        QTest::newRow("level 7") << one << "7" << one << false << q(texts::kLevelOutOfRange);
        QTest::newRow("level 0") << one << "0"
                                 << "2" << false << q(texts::kLevelOutOfRange);
        QTest::newRow("level abc") << one << "abc" << one << true << "'abc' は整数ではありません";
        QTest::newRow("level empty") << one << "" << one << true << "'' は整数ではありません";
        // The written forms of an integer: spaces around, a sign, ASCII digits, 32 bits.
        QTest::newRow("plays space") << " " << one << one << true << "' ' は整数ではありません";
        // "-0" reads as zero, so it is refused as below one rather than as a conversion failure.
        QTest::newRow("plays -0") << "-0" << one << one << false << playsMsg;
        // This value converts, so the refusal is a range refusal with kPlaysTooLarge, and the
        // status is emptied.
        QTest::newRow("plays 2147483647: more than memory holds")
            << "2147483647" << one << one << false << q(texts::kPlaysTooLarge);
        // One past the largest 32-bit int does not convert at all, so the toolkit box names the
        // text.
        QTest::newRow("plays 2147483648")
            << "2147483648" << one << one << true << "'2147483648' は整数ではありません";
        QTest::newRow("plays 99999999999")
            << "99999999999" << one << one << true << "'99999999999' は整数ではありません";
        // Full-width digits are not ASCII digits and so fail the conversion.
        QTest::newRow("plays full-width 10")
            << "１０" << one << one << true << "'１０' は整数ではありません";
        QTest::newRow("plays inner space")
            << "1 0" << one << one << true << "'1 0' は整数ではありません";
        QTest::newRow("runs 2147483648")
            << one << one << "2147483648" << true << "'2147483648' は整数ではありません";
        QTest::newRow("runs -0") << one << one << "-0" << false << runsMsg;
        QTest::newRow("level '? '") << one << "? " << one << true << "'? ' は整数ではありません";
        QTest::newRow("level full-width 1")
            << one << "１" << one << true << "'１' は整数ではありません";
        QTest::newRow("level 1.5") << one << "1.5" << one << true << "'1.5' は整数ではありません";
    }
    // Written forms the conversion accepts: a plus sign, spaces around and leading zeros; played
    // and flevel are the numbers each must turn into.
    void acceptedWrittenFormsStartARun_data() {
        QTest::addColumn<QString>("plays");
        QTest::addColumn<QString>("level");
        QTest::addColumn<std::int32_t>("played");
        QTest::addColumn<std::int32_t>("flevel");
        QTest::newRow("plus sign") << "+3"
                                   << "2" << 3 << 2;
        QTest::newRow("spaces around") << " 12 "
                                       << " 5 " << 12 << 5;
        QTest::newRow("leading zeros") << "007"
                                       << "+6" << 7 << 6;
    }
    void acceptedWrittenFormsStartARun() {
        QFETCH(QString, plays);
        QFETCH(QString, level);
        QFETCH(std::int32_t, played);
        QFETCH(std::int32_t, flevel);
        WindowFixture w;
        // The run must show no dialog, and the last history record's TotalPlays and the slot's
        // level show how the text was read.
        w.run(plays, level);
        QVERIFY(w.dialogs.calls.empty());
        QCOMPARE(w.form.history().back().TotalPlays, played);
        QCOMPARE(w.form.slot().GetFlevel(), flevel);
        // Saving becomes possible once a run has produced a history.
        QVERIFY(w.action("FileSaveMenu")->isEnabled());
    }
    // After a refusal exactly one dialog has been shown, and the form is still as a new window
    // leaves it.
    void refusedInputChangesNothing() {
        QFETCH(QString, plays);
        QFETCH(QString, level);
        QFETCH(QString, runs);
        QFETCH(bool, conversion);
        QFETCH(QString, message);
        WindowFixture w;
        // A status set beforehand shows whether the refusal cleared it.
        const QString before = QStringLiteral("前の表示");
        w.setStatus(before);
        w.setInputs(plays, level, runs);
        w.start();

        QCOMPARE(w.dialogs.calls.size(), std::size_t{1});
        const auto& shown = w.dialogs.calls.front();
        QCOMPARE(shown.kind,
                 conversion ? ScriptedDialogs::Kind::ToolkitError : ScriptedDialogs::Kind::Error);
        QCOMPARE(shown.text, message);
        // A conversion failure leaves the status text; a value out of range empties it.
        QCOMPARE(w.status(), conversion ? before : QString());
        QVERIFY(w.find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(w.form.history().empty());
        // Refused before any of the history's storage was taken, however large the Play数.
        QCOMPARE(w.form.history().capacity(), std::size_t{0});
        QCOMPARE(w.form.slot().GetFlevel(), 1);
        QCOMPARE(w.form.slot().TotalPlays, 0);
        QVERIFY(!w.action("FileSaveMenu")->isEnabled());
        QCOMPARE(w.find<QLabel>("Label3")->text(), QString());
        // The level box keeps the refused text as typed.
        QCOMPARE(w.find<QComboBox>("FlevelComboBox")->currentText(), level);
    }

    // A run of 8000 plays at level 6 must match coreRun of the same single run in history,
    // summary, per-game list and each of the three tree lists.
    void singleRunShowsWhatTheCoreComputes() {
        WindowFixture w;
        w.run(QStringLiteral("8000"), QStringLiteral("6"));

        // The third field of each run is the stock clear, the same flag stockClearTakesEffect sets
        // to true.
        const CoreRun core = coreRun({{8000, 6, false}});
        QVERIFY(w.form.history() == *core.history);
        QCOMPARE(w.summary(), QString::fromStdString(core.results.summary));
        QVERIFY(w.summary().startsWith(QStringLiteral("BIG回数:")));
        QCOMPARE(w.status(), q(texts::kRunDone));
        QVERIFY(w.find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(w.action("FileSaveMenu")->isEnabled());
        QCOMPARE(w.find<QLabel>("Label3")->text(), QString());

        // The progress bar stands at 100 once the run is done.
        QCOMPARE(w.find<QProgressBar>("ProgressBar1")->value(), 100);

        // Per-game list: one row per entry, texts from the core.
        const QAbstractItemModel* games = w.find<QAbstractItemView>("ResultListView")->model();
        const std::size_t entries = core.history->size();
        QCOMPARE(std::size_t(games->rowCount()), entries);
        // Finds the first entry that is not a normal game, so the texts checked below cover a
        // bonus entry as well as the first and last entries.
        std::size_t bonusGame = 0;
        while (bonusGame < entries && (*core.history)[bonusGame].isNormalGame())
            ++bonusGame;
        // The check only means something if the run holds at least one bonus entry.
        QVERIFY(bonusGame < entries);
        for (std::size_t k : {std::size_t{0}, bonusGame, entries - 1})
            for (int c = 0; c < 7; ++c)
                QCOMPARE(games->index(int(k), c).data().toString(),
                         QString::fromStdString(core.results.gameList.text(k, c)));
        // A bonus entry shows "-" in its first column.
        QCOMPARE(games->index(int(bonusGame), 0).data().toString(), QStringLiteral("-"));

        QCOMPARE(listRows(w.find<QTreeWidget>("BListView")), textRows(core.results.bonusRows));
        QCOMPARE(listRows(w.find<QTreeWidget>("KoyakuListView")), textRows(core.results.roleRows));
        QCOMPARE(listRows(w.find<QTreeWidget>("RTCancelListView")),
                 textRows(core.results.triggerRows));
        QVERIFY(!core.results.bonusRows.empty());
    }

    // The expected values come from coreRun of both runs in order, because the second run starts
    // from the state the first one left.
    void secondRunReplacesTheFirst() {
        WindowFixture w;
        w.run(QStringLiteral("3000"), QStringLiteral("2"));
        // Keeps the results shown after the first run, to check later that the second run did not
        // write into them.
        const auto first = w.form.shownResults();
        w.run(QStringLiteral("500"), QStringLiteral("5"));
        const CoreRun core = coreRun({{3000, 2, false}, {500, 5, false}});
        QVERIFY(w.form.history() == *core.history);
        QCOMPARE(w.summary(), QString::fromStdString(core.results.summary));
        QCOMPARE(w.find<QAbstractItemView>("ResultListView")->model()->rowCount(),
                 int(core.history->size()));
        QCOMPARE(listRows(w.find<QTreeWidget>("BListView")), textRows(core.results.bonusRows));
        // The first run's results were left alone while the second one played.
        QCOMPARE(first->history->back().TotalPlays, 3000);
    }

    void hiddenLevelIsRevealedOnRequest() {
        WindowFixture w;
        w.run(QStringLiteral("200"), QStringLiteral("?"));
        // The core plays kHiddenLevel for "?", and the header of what it played records the level
        // actually used.
        const CoreRun core = coreRun({{200, kHiddenLevel, false}});
        QCOMPARE(w.find<QLabel>("Label3")->text(), QString::fromUtf8(texts::kHiddenLevelNotice));
        auto* level = w.find<QComboBox>("FlevelComboBox");
        QCOMPARE(level->currentText(), QStringLiteral("?"));
        // The notice grows to the left from a fixed right edge.
        QCOMPARE(w.find<QLabel>("Label3")->geometry().right(), 148);

        // FlevelButton puts the level actually played into the box; the notice stays until the
        // next start.
        QTest::mouseClick(w.find<QPushButton>("FlevelButton"), Qt::LeftButton);
        QCOMPARE(level->currentText(), QString::number(core.played.header.level));
        QCOMPARE(w.find<QLabel>("Label3")->text(), QString::fromUtf8(texts::kHiddenLevelNotice));

        // The next start plays the revealed level, and the notice goes.
        w.start();
        QCOMPARE(w.form.slot().GetFlevel(), core.played.header.level);
        QCOMPARE(w.find<QLabel>("Label3")->text(), QString());
    }

    void bonusListScrollsAsRowsComplete() {
        // Few bonuses: every row fits and the list stays at the top. Many: it has scrolled
        // down, by at most the fixed step per completed row.
        WindowFixture w;
        // Shown, with the bonus tab current, so the list has a real viewport to scroll.
        w.form.show();
        w.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
        auto* list = w.find<QTreeWidget>("BListView");
        w.run(QStringLiteral("800"), QStringLiteral("6"));
        // Under five rows all fit, so nothing scrolls.
        QVERIFY(list->topLevelItemCount() < 5);
        QCOMPARE(list->verticalScrollBar()->value(), 0);

        w.run(QStringLiteral("30000"), QStringLiteral("6"));
        int completed = 0;
        // A completed row has all five columns and a fifth that is not empty.
        for (const auto& row : listRows(list))
            completed += row.size() == 5 && !row[4].isEmpty() ? 1 : 0;
        QVERIFY(completed > 20);
        const int value = list->verticalScrollBar()->value();
        // 10 is the fixed scroll step per completed row, so the value can be at most ten times the
        // completed rows.
        QVERIFY2(value > 0 && value <= 10 * completed, qPrintable(QString::number(value)));
        QVERIFY(value < list->verticalScrollBar()->maximum());
    }

    // Runs while the bonus tab is hidden; once the tab is shown the list must scroll, and
    // QTRY_VERIFY waits for that to happen.
    void bonusListOnAHiddenTabScrollsWhenShown() {
        WindowFixture w;
        w.form.show();
        w.run(QStringLiteral("30000"), QStringLiteral("6"));
        w.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
        QTRY_VERIFY(w.find<QTreeWidget>("BListView")->verticalScrollBar()->value() > 0);
    }

    void commandsWaitWhileARunIsInProgress() {
        WindowFixture w;
        w.run(QStringLiteral("100"), QStringLiteral("3"));
        // Two file names are queued so that an open or save that reached a picker during the run
        // would show up in calls.
        w.dialogs.fileNames = {QStringLiteral("/nonexistent/a.sim"),
                               QStringLiteral("/nonexistent/b.sim")};
        // 開く, 保存 and 開始 chosen at the one event pass the run makes before its games.
        bool buttonEnabled = true;
        QString status;
        // Reads the start button and the status at the event pass, proving the run disabled the
        // button and set kRunning before its games.
        w.atNextEventPass([&] {
            buttonEnabled = w.find<QPushButton>("StartButton")->isEnabled();
            status = w.status();
        });
        w.chooseFileCommandsAtNextEventPass();
        w.run(QStringLiteral("2000"), QStringLiteral("4"));
        QVERIFY(!buttonEnabled);
        QCOMPARE(status, q(texts::kRunning));

        // No dialog at all: the file commands and the start chosen during the run did nothing.
        QCOMPARE(w.dialogs.calls.size(), std::size_t{0});
        // The level and game count are the second run's, so no third start took place.
        QCOMPARE(w.form.slot().GetFlevel(), 4);
        QCOMPARE(normalGames(w.form.history()), 2000);
        const CoreRun core = coreRun({{100, 3, false}, {2000, 4, false}});
        QVERIFY(w.form.history() == *core.history);
        QCOMPARE(w.summary(), QString::fromStdString(core.results.summary));
        // Once idle, the commands work again.
        w.action("FileOpenMenu")->trigger();
        // Once the run is over, 開く reaches the open picker again.
        QCOMPARE(w.dialogs.count(ScriptedDialogs::Kind::Open), 1);
    }

    void stockClearTakesEffect() {
        // Without clearing, a run may begin with the stock the last run left; with it, the
        // first game sees at most what that game itself stocked.
        WindowFixture w;
        w.run(QStringLiteral("5000"), QStringLiteral("1"));
        const PlayRecord last = w.form.history().back();
        // The first run must leave some stock, or clearing it would prove nothing.
        QVERIFY(last.BigStock + last.RegStock > 0); // something to clear
        w.setInputs(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"), true);
        w.start();
        const PlayRecord first = w.form.history()[0];
        // At most 1 allows only what the first game of the new run stocked itself.
        QVERIFY(first.BigStock + first.RegStock <= 1);
        // The window's history matches the core with the clear flag set on the second run.
        const CoreRun core = coreRun({{5000, 1, false}, {10, 1, true}});
        QVERIFY(w.form.history() == *core.history);
    }
};

ZENOKU_WINDOW_TEST(StartTests);

} // namespace zenoku::test

#include "StartTests.moc"
