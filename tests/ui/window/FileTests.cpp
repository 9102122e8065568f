// Save and open: the round trip, wrong and unreadable files, and saves that fail.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"
#include "sim/Batch.h"
#include "simfile/FaultyFileLayer.h"
#include "simfile/SimFile.h"
#include "simfile/TempDir.h"
#include "window/WindowTexts.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace zenoku::test {

namespace {

// Builds the QString from the view's pointer and length, so the text needs no terminating null;
// the window texts compared with the status go through it.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

/// Everything a run shows, to check that nothing on screen changed.
struct Shown {
    QString summary;
    // Only the count of game rows is kept, since the game list can be long; its first row is kept
    // whole in firstGameRow.
    int gameRows;
    std::vector<std::vector<QString>> bonusRows, roleRows, triggerRows;
    // The first game row's cells, each followed by '|', so that moving text between neighbouring
    // cells still shows as a change.
    QString firstGameRow;
    // The defaulted comparison checks every field in turn, which lets QCOMPARE and the negated
    // QVERIFY compare whole screens at once.
    bool operator==(const Shown&) const = default;
};

// Reads the game list through its model; on an empty list, index(0, c) is invalid, so each cell
// reads as an empty string and firstGameRow is just one '|' per column.
Shown shown(const WindowFixture& w) {
    const QAbstractItemModel* games = w.find<QAbstractItemView>("ResultListView")->model();
    QString first;
    for (int c = 0; c < games->columnCount(); ++c)
        first += games->index(0, c).data().toString() + QLatin1Char('|');
    return {w.summary(),
            games->rowCount(),
            listRows(w.find<QTreeWidget>("BListView")),
            listRows(w.find<QTreeWidget>("KoyakuListView")),
            listRows(w.find<QTreeWidget>("RTCancelListView")),
            first};
}

/// The addresses as another program's drag carries them: a URI list, read out afresh each
/// time it is asked for.
void setDraggedUrls(QMimeData& data, const QStringList& urls) {
    // Every address is followed by CRLF, the last one too, so an empty list gives only "\r\n"; the
    // bytes are set raw, not through setUrls, so the window has to parse them itself.
    data.setData(QStringLiteral("text/uri-list"),
                 (urls.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QString path(const TempDir& dir, const char* name) {
    return QString::fromStdString(dir.file(name));
}

} // namespace

class FileTests : public QObject {
    Q_OBJECT
private slots:
    void saveThenOpenShowsTheSameRun() {
        TempDir dir;
        WindowFixture w;
        w.run(QStringLiteral("300"), QStringLiteral("4"));
        const Shown before = shown(w);
        // The history size before saving; it gives the expected file size, and it must still hold
        // after opening the file again.
        const std::size_t entries = w.form.history().size();

        w.dialogs.fileNames = {path(dir, "run.sim")};
        w.action("FileSaveMenu")->trigger();
        QCOMPARE(w.status(), q(texts::kSaved));
        const auto bytes = readBytes(dir.file("run.sim"));
        // A twelve-byte header of three 4-byte words, then 36 bytes for each history entry; for
        // example, 10 entries give 12 + 360 = 372 bytes.
        QCOMPARE(bytes.size(), 12 + 36 * entries);
        // The first word must be 11; the "wrong mark" case below puts 12 there and is refused.
        QCOMPARE(wordAt(bytes, 0), 11);
        // The second and third words are the level and play count from the inputs: 4 and 300.
        QCOMPARE(wordAt(bytes, 4), 4);
        QCOMPARE(wordAt(bytes, 8), 300);

        // Something else on screen, other inputs, then the file again.
        w.run(QStringLiteral("50"), QStringLiteral("2"));
        // The second run must change the screen, or the comparison after opening would prove
        // nothing.
        QVERIFY(!(shown(w) == before));
        w.dialogs.fileNames = {path(dir, "run.sim")};
        w.action("FileOpenMenu")->trigger();

        QCOMPARE(shown(w), before);
        QCOMPARE(w.find<QComboBox>("FlevelComboBox")->currentText(), QStringLiteral("4"));
        QCOMPARE(w.find<QLineEdit>("PlayNumEdit")->text(), QStringLiteral("300"));
        QCOMPARE(w.status(), QString::fromUtf8(texts::kLoaded));
        QVERIFY(w.find<QPushButton>("StartButton")->isEnabled());
        QCOMPARE(w.find<QProgressBar>("ProgressBar1")->value(), 100);
        // Opening replaces the history with one of the same length, not one with entries added.
        QCOMPARE(w.form.history().size(), entries);
        // Opening changes nothing in the machine: 設定確認 shows the level last played.
        QCOMPARE(w.form.slot().GetFlevel(), 2);
        QTest::mouseClick(w.find<QPushButton>("FlevelButton"), Qt::LeftButton);
        QCOMPARE(w.find<QComboBox>("FlevelComboBox")->currentText(), QStringLiteral("2"));
    }

    // With no run played, saving right after opening writes the machine's own header, not the {5,
    // 120} stored in the file, but keeps every record of the file.
    void fileOpenedAtStartIsSavedWithTheMachinesHeader() {
        TempDir dir;
        const CoreRun core = coreRun({{120, 5, false}});
        QCOMPARE(writeSimFile(dir.file("in.sim"), SimVariant::Saved, {5, 120}, *core.history),
                 WriteStatus::Ok);
        WindowFixture w;
        w.dialogs.fileNames = {path(dir, "in.sim"), path(dir, "out.sim")};
        w.action("FileOpenMenu")->trigger();
        QVERIFY(w.action("FileSaveMenu")->isEnabled());
        w.action("FileSaveMenu")->trigger();
        const auto bytes = readBytes(dir.file("out.sim"));
        QCOMPARE(wordAt(bytes, 4), 1); // no run played yet: level 1, play count 0
        QCOMPARE(wordAt(bytes, 8), 0);
        QCOMPARE(bytes.size(), 12 + 36 * core.history->size());
    }

    void batchFileOpensUnshifted() {
        TempDir dir;
        const CoreRun core = coreRun({{150, 3, false}});
        QCOMPARE(writeSimFile(dir.file("b.sim"), SimVariant::Batch, {3, 150}, *core.history),
                 WriteStatus::Ok);
        WindowFixture w;
        w.dialogs.fileNames = {path(dir, "b.sim")};
        w.action("FileOpenMenu")->trigger();
        // The opened history must equal the written one entry for entry, so no record has moved.
        QVERIFY(w.form.history() == *core.history);
        QCOMPARE(w.summary(), QString::fromStdString(core.results.summary));
    }

    void failedOpenLeavesEverythingAsItWas_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stopped"); // "読み込み中断" rather than the old status
        const QString notSim = QString::fromUtf8(texts::kNotSimFile);
        QTest::newRow("text file") << QByteArray("hello, world\n") << true << notSim << true;
        QTest::newRow("empty file") << QByteArray() << true << notSim << true;
        // Twelve bytes whose first word is not the accepted mark.
        QTest::newRow("wrong mark")
            << QByteArray("\x0C\0\0\0\1\0\0\0\1\0\0\0", 12) << true << notSim << true;
        // A full header with nothing after it is told apart from a wrong file by its own message.
        QTest::newRow("header only") << QByteArray("\x0B\0\0\0\4\0\0\0\x2C\1\0\0", 12) << true
                                     << QString::fromUtf8(texts::kNoRecords) << true;
        // A missing file leaves the status as it was, where the others show the stopped text.
        QTest::newRow("missing") << QByteArray() << false << QString::fromUtf8(texts::kCannotOpen)
                                 << false;
    }
    void failedOpenLeavesEverythingAsItWas() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        QFETCH(bool, stopped);
        TempDir dir;
        if (exists) writeBytes(dir.file("bad.sim"), {content.begin(), content.end()});
        WindowFixture w;
        w.run(QStringLiteral("400"), QStringLiteral("6"));
        // Saving before the failed open gives a file to compare a later save against, byte for
        // byte.
        w.dialogs.fileNames = {path(dir, "before.sim")};
        w.action("FileSaveMenu")->trigger();
        const Shown before = shown(w);
        const PlayHistory history = w.form.history();
        const auto results = w.form.shownResults();
        const QString status = QStringLiteral("前の表示");
        // A known status text, so the case that must leave the status alone can be told apart.
        w.setStatus(status);

        // Clearing the calls makes the count below cover only this open.
        w.dialogs.calls.clear();
        w.dialogs.fileNames = {path(dir, "bad.sim")};
        // A start chosen while the error dialog is up must not run.
        w.dialogs.whileShown = [&] { w.action("FileStartMenu")->trigger(); };
        w.action("FileOpenMenu")->trigger();
        w.dialogs.whileShown = nullptr;

        // Exactly one error dialog: the start chosen inside it neither ran nor reported anything.
        QCOMPARE(w.dialogs.count(ScriptedDialogs::Kind::Error), 1);
        // Only the start is checked, since the text may go on with more, such as the path.
        QVERIFY2(w.dialogs.calls.back().text.startsWith(message),
                 qPrintable(w.dialogs.calls.back().text));
        QCOMPARE(w.status(), stopped ? QString::fromUtf8(texts::kLoadStopped) : status);
        QVERIFY(w.find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(w.form.history() == history);
        QVERIFY(w.form.shownResults() == results);
        QCOMPARE(shown(w), before);
        QCOMPARE(w.find<QComboBox>("FlevelComboBox")->currentText(), QStringLiteral("6"));

        // A later save still writes the run on screen.
        w.dialogs.fileNames = {path(dir, "after.sim")};
        w.action("FileSaveMenu")->trigger();
        // The run on screen must still be the one from before the failed open, down to the bytes.
        QCOMPARE(readBytes(dir.file("after.sim")), readBytes(dir.file("before.sim")));
    }

    void failedSaveReportsAndKeepsTheFile_data() {
        // The fault is kept as an int and cast back to FaultyFileLayer::Fault when the layer is
        // built.
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("inMissingFolder");
        QTest::addColumn<QString>("message");
        using F = FaultyFileLayer::Fault;
        QTest::newRow("no such folder")
            << int(F::None) << true << QString::fromUtf8(texts::kCannotCreate);
        QTest::newRow("cannot create")
            << int(F::Create) << false << QString::fromUtf8(texts::kCannotCreate);
        QTest::newRow("disk full")
            << int(F::WriteAfterBytes) << false << QString::fromUtf8(texts::kWriteFailed);
        QTest::newRow("commit fails")
            << int(F::Commit) << false << QString::fromUtf8(texts::kWriteFailed);
    }
    void failedSaveReportsAndKeepsTheFile() {
        QFETCH(int, fault);
        QFETCH(bool, inMissingFolder);
        QFETCH(QString, message);
        TempDir dir;
        // The second argument is the byte count after which the WriteAfterBytes fault fails a
        // write.
        FaultyFileLayer files(FaultyFileLayer::Fault(fault), 100);
        WindowFixture w(files);
        w.run(QStringLiteral("300"), QStringLiteral("1"));
        const std::vector<unsigned char> old{'o', 'l', 'd'};
        writeBytes(dir.file("run.sim"), old);
        const QString status = QStringLiteral("前の表示");
        w.setStatus(status);

        // "none" is never created, so that case fails without any fault from the layer.
        w.dialogs.fileNames = {inMissingFolder ? path(dir, "none/run.sim") : path(dir, "run.sim")};
        w.action("FileSaveMenu")->trigger();

        QCOMPARE(w.dialogs.count(ScriptedDialogs::Kind::Error), 1);
        QVERIFY(w.dialogs.calls.back().text.startsWith(message));
        QCOMPARE(w.status(), status);
        // The old bytes survive each fault, and no partly written or extra file is left in the
        // folder.
        QCOMPARE(readBytes(dir.file("run.sim")), old);
        QCOMPARE(dir.entries(), std::vector<std::string>{"run.sim"});
    }

    // What a drag may carry: only one local ".sim" file is taken.
    void dropTakesOneSimFile_data() {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a .sim file") << QStringList{"file:///tmp/run.sim"} << true;
        // The extension is matched regardless of case.
        QTest::newRow("capitals") << QStringList{"file:///tmp/RUN.SIM"} << true;
        QTest::newRow("another type") << QStringList{"file:///tmp/run.csv"} << false;
        QTest::newRow("two files")
            << QStringList{"file:///tmp/a.sim", "file:///tmp/b.sim"} << false;
        QTest::newRow("not local") << QStringList{"https://example.org/run.sim"} << false;
        // An empty list means the drag carries only plain text naming the file, with no addresses
        // at all.
        QTest::newRow("text only") << QStringList{} << false;
    }
    void dropTakesOneSimFile() {
        QFETCH(QStringList, urls);
        QFETCH(bool, taken);
        WindowFixture w;
        QMimeData data;
        if (urls.isEmpty())
            data.setText(QStringLiteral("/tmp/run.sim"));
        else
            setDraggedUrls(data, urls);
        QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&w.form, &enter);
        QCOMPARE(enter.isAccepted(), taken);
        QDragMoveEvent move(QPoint(310, 300), Qt::CopyAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        // An event starts out accepted, so without this ignore a refused move would still read as
        // taken.
        move.ignore();
        QCoreApplication::sendEvent(&w.form, &move);
        QCOMPARE(move.isAccepted(), taken);
    }

    // A ".sim" file dropped on the window opens as through 開く: shown when good, the same
    // error dialog and status when not.
    void droppedFileOpensAsThroughTheMenu() {
        TempDir dir;
        const CoreRun core = coreRun({{220, 4, false}});
        QCOMPARE(writeSimFile(dir.file("good.sim"), SimVariant::Saved, {4, 220}, *core.history),
                 WriteStatus::Ok);
        writeBytes(dir.file("text.sim"), {'h', 'i', '\n'});
        WindowFixture w;
        w.form.show();
        const auto drop = [&](const char* name) {
            QMimeData data;
            setDraggedUrls(data, {QUrl::fromLocalFile(path(dir, name)).toString()});
            QDropEvent event(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
            // Straight to the window: the application's delivery of a drop expects a drag
            // in progress.
            static_cast<QObject&>(w.form).event(&event);
            // The drop is accepted even for a bad file; the failure is reported through the error
            // dialog, as with the menu.
            QVERIFY(event.isAccepted());
        };

        drop("good.sim");
        // The status is polled, since the load may finish after the drop event has returned.
        QTRY_COMPARE(w.status(), q(texts::kLoaded));
        QVERIFY(w.form.history() == *core.history);
        QCOMPARE(w.summary(), QString::fromStdString(core.results.summary));
        QCOMPARE(w.find<QLineEdit>("PlayNumEdit")->text(), QStringLiteral("220"));
        // A dropped file names its own path, so no file dialog may be asked for.
        QCOMPARE(w.dialogs.calls.size(), std::size_t{0}); // no picker

        drop("text.sim");
        QTRY_COMPARE(w.status(), q(texts::kLoadStopped));
        QCOMPARE(w.dialogs.count(ScriptedDialogs::Kind::Error), 1);
        QCOMPARE(w.dialogs.calls.back().text, q(texts::kNotSimFile));
        // The failed drop keeps the summary of the file opened before it.
        QCOMPARE(w.summary(), QString::fromStdString(core.results.summary));
    }

    // No file names are scripted, so both pickers come back empty.
    void cancelledPickersDoNothing() {
        WindowFixture w;
        w.run(QStringLiteral("100"), QStringLiteral("2"));
        const Shown before = shown(w);
        w.setStatus(QStringLiteral("前の表示"));
        w.action("FileOpenMenu")->trigger();
        w.action("FileSaveMenu")->trigger();
        QCOMPARE(w.dialogs.count(ScriptedDialogs::Kind::Open), 1);
        QCOMPARE(w.dialogs.count(ScriptedDialogs::Kind::Save), 1);
        // Only the two pickers were shown: a cancelled pick reports no error.
        QCOMPARE(w.dialogs.calls.size(), std::size_t{2});
        QCOMPARE(w.status(), QStringLiteral("前の表示"));
        QCOMPARE(shown(w), before);
    }
};

ZENOKU_WINDOW_TEST(FileTests);

} // namespace zenoku::test

#include "FileTests.moc"
