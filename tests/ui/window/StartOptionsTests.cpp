// The window program's command line: a seed and a file to open at start.
#include "WindowTestRegistry.h"
#include "window/StartOptions.h"

#include <QTest>

namespace zenoku::test {

// Checks parseStartOptions case by case: each data row gives an argument list and either the seed
// and file it must yield or that the whole line must be refused.
class StartOptionsTests : public QObject {
    Q_OBJECT
private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qint64>("seed"); // -1: none
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing") << QStringList{"zenoku-sim"} << qint64(-1) << QString() << false;
        QTest::newRow("a file") << QStringList{"zenoku-sim", "/home/a/run.sim"} << qint64(-1)
                                << QStringLiteral("/home/a/run.sim") << false;
        // The seed may come as a separate argument before the file, and the largest 32-bit
        // unsigned value is still accepted as a seed.
        QTest::newRow("seed and file")
            << QStringList{"zenoku-sim", "--seed", "4294967295", "run.sim"} << qint64(4294967295)
            << QStringLiteral("run.sim") << false;
        QTest::newRow("seed only")
            << QStringList{"zenoku-sim", "--seed=7"} << qint64(7) << QString() << false;
        // A negative seed is refused, not taken as no seed.
        QTest::newRow("bad seed") << QStringList{"zenoku-sim", "--seed", "-1"} << qint64(-1)
                                  << QString() << true;
        QTest::newRow("unknown option")
            << QStringList{"zenoku-sim", "--fast"} << qint64(-1) << QString() << true;
        // Only one file may be named; a second file argument refuses the whole line.
        QTest::newRow("two files")
            << QStringList{"zenoku-sim", "a.sim", "b.sim"} << qint64(-1) << QString() << true;
    }
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(qint64, seed);
        QFETCH(QString, file);
        QFETCH(bool, refused);
        const auto parsed = parseStartOptions(arguments);
        // A refusal must carry a message that is not empty; its wording is not checked.
        if (refused) {
            QVERIFY(std::holds_alternative<QString>(parsed));
            QVERIFY(!std::get<QString>(parsed).isEmpty());
            return;
        }
        QVERIFY(std::holds_alternative<StartOptions>(parsed));
        const StartOptions& options = std::get<StartOptions>(parsed);
        // A seed column of -1 means the options must hold no seed; any other value must match once
        // widened to qint64.
        QCOMPARE(options.seed.has_value(), seed >= 0);
        if (seed >= 0) QCOMPARE(qint64(*options.seed), seed);
        QCOMPARE(options.file, file);
    }
};

ZENOKU_WINDOW_TEST(StartOptionsTests);

} // namespace zenoku::test

#include "StartOptionsTests.moc"
