// Showing a run: nothing is drawn until the whole run is shown, a new run plays into the
// memory of the run on screen, and memory decides what may start and how a run that runs out
// of it ends.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"
#include "charts/SlumpChartView.h"
#include "sim/AvailableMemory.h"
#include "window/WindowTexts.h"

#include <QSet>
#include <sys/resource.h>

namespace zenoku::test {

namespace {

QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

/// Counts the paint events of the widgets of one window while `counting` is set.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) : m_window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool counting = false;
    int count = 0;
    QSet<QString> painted; ///< object names of the widgets counted

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (counting && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->window() == &m_window) {
                ++count;
                painted.insert(widget->objectName());
            }
        }
        return false;
    }

private:
    QWidget& m_window;
};

/// Bytes of address space this process has mapped (VmSize).
rlim_t mappedBytes() {
    return kernelTableField(readKernelFile("/proc/self/status").value_or(""), "VmSize")
               .value_or(0) *
           1024;
}

/// Lets this process map only `room` bytes more than it has mapped now, until it ends.
class AddressRoom {
public:
    explicit AddressRoom(rlim_t room) {
        getrlimit(RLIMIT_AS, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = mappedBytes() + room;
        m_set = setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~AddressRoom() { setrlimit(RLIMIT_AS, &m_before); }
    bool set() const { return m_set; }

private:
    rlimit m_before{};
    bool m_set = false;
};

} // namespace

class DisplayTests : public QObject {
    Q_OBJECT
private slots:
    // From the moment the views let go of the run on screen to the end of the display nothing
    // of the window is drawn: no view shows the new run next to another view's old one, and
    // no view is drawn empty. Once the command is done everything is drawn, at once.
    void resultsAppearAtOnce() {
        WindowFixture w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.run(QStringLiteral("3000"), QStringLiteral("6"));
        // The bar stands elsewhere (as a batch leaves it), so the display moves it, and a
        // moving bar draws itself at once unless held.
        w.find<QProgressBar>("ProgressBar1")->setValue(40);
        QCoreApplication::processEvents();

        PaintCounter paints(w.form);
        connect(&w.form, &TMainForm::resultsCleared, [&paints] { paints.counting = true; });
        w.run(QStringLiteral("30000"), QStringLiteral("6"));
        QVERIFY2(paints.counting, "the run lets go of the run on screen");
        QVERIFY2(paints.count == 0,
                 qPrintable(QStringLiteral("%1 paints during the display: %2")
                                .arg(paints.count)
                                .arg(QStringList(paints.painted.values()).join(u' '))));
        QCOMPARE(w.status(), q(texts::kRunDone));

        QTRY_VERIFY(paints.painted.contains(QStringLiteral("ResultLabel")));
        for (const char* name : {"ResultListView", "SlumpChart", "ProgressBar1", "StatusPanel0"})
            QVERIFY2(paints.painted.contains(QString::fromLatin1(name)), name);
    }

    // A run that replaces the one on screen records into that run's memory: the window never
    // holds two long histories at once.
    void aNewRunPlaysIntoTheMemoryOfTheRunOnScreen() {
        WindowFixture w;
        w.run(QStringLiteral("20000"), QStringLiteral("6"));
        const PlayRecord* memory = w.form.history().data();
        w.run(QStringLiteral("20000"), QStringLiteral("6"));
        QCOMPARE(w.form.history().data(), memory);
        const CoreRun core = coreRun({{20000, 6, false}, {20000, 6, false}});
        QVERIFY(w.form.history() == *core.history);
        QCOMPARE(w.summary(), QString::fromStdString(core.results.summary));
        QCOMPARE(w.find<QAbstractItemView>("ResultListView")->model()->rowCount(),
                 int(core.history->size()));
        const auto* slump = w.find<SlumpChartView>("SlumpChart");
        QCOMPARE(slump->slumpSeries()->dataMainValue(19999), double(core.history->back().Medals));
    }

    // Play数 is checked against the memory this process may still take: beyond it the start
    // is refused with the message before anything starts, and nothing is killed.
    void aPlayCountBeyondTheMemoryLimitIsRefused() {
        WindowFixture w;
        w.run(QStringLiteral("500"), QStringLiteral("3"));
        const QString summary = w.summary();
        {
            const AddressRoom room(rlim_t{256} << 20);
            if (!room.set()) QSKIP("this process cannot limit its own address space");
            w.run(QStringLiteral("20000000"), QStringLiteral("1"));
        }
        QCOMPARE(w.dialogs.calls.size(), std::size_t{1});
        QCOMPARE(w.dialogs.calls.front().kind, ScriptedDialogs::Kind::Error);
        QCOMPARE(w.dialogs.calls.front().text, q(texts::kPlaysTooLarge));
        QCOMPARE(w.status(), QString());
        QVERIFY(w.find<QPushButton>("StartButton")->isEnabled());
        QCOMPARE(w.summary(), summary);
        QCOMPARE(w.form.history().back().TotalPlays, 500);
    }

    // When memory runs short in the middle of a run after all, the window says so and is
    // left sound: empty, as before the first run, and ready for the next one.
    void aRunThatRunsOutOfMemoryLeavesAnEmptyWindow() {
        WindowFixture w;
        w.form.show();
        w.run(QStringLiteral("3000"), QStringLiteral("6"));
        // A machine that claims plenty, with far less to give.
        w.form.setAvailableMemory([] { return std::uint64_t{1} << 50; });
        {
            const AddressRoom room(rlim_t{128} << 20);
            if (!room.set()) QSKIP("this process cannot limit its own address space");
            w.run(QStringLiteral("30000000"), QStringLiteral("6"));
        }
        QCOMPARE(w.dialogs.calls.size(), std::size_t{1});
        QCOMPARE(w.dialogs.calls.front().kind, ScriptedDialogs::Kind::ToolkitError);
        QCOMPARE(w.dialogs.calls.front().text, q(texts::kOutOfMemory));
        QCOMPARE(w.status(), QString());
        QVERIFY(w.find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(w.form.updatesEnabled());
        QVERIFY(!w.form.shownResults());
        QCOMPARE(w.summary(), QString());
        QCOMPARE(w.find<QAbstractItemView>("ResultListView")->model()->rowCount(), 0);
        QCOMPARE(w.find<QTreeWidget>("BListView")->topLevelItemCount(), 0);
        QCOMPARE(w.find<SlumpChartView>("SlumpChart")->slumpSeries()->dataCount(), 0);
        QVERIFY(!w.action("FileSaveMenu")->isEnabled());

        w.run(QStringLiteral("500"), QStringLiteral("2"));
        QCOMPARE(w.form.history().back().TotalPlays, 500);
        QVERIFY(w.summary().startsWith(QStringLiteral("BIG回数:")));
        QCOMPARE(w.find<QAbstractItemView>("ResultListView")->model()->rowCount(),
                 int(w.form.history().size()));
        QVERIFY(w.action("FileSaveMenu")->isEnabled());
    }
};

ZENOKU_WINDOW_TEST(DisplayTests);

} // namespace zenoku::test

#include "DisplayTests.moc"
