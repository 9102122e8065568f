// Where the analysis window goes so that its frame is on the desk too: a window manager draws
// a title bar above the window's own rectangle, and a place that leaves it out puts that bar
// above the screen.
#include "WindowTestRegistry.h"
#include "analysiswindow/DeskPlace.h"

#include <QTest>

namespace zenoku::test {

class DeskPlaceTests : public QObject {
    Q_OBJECT
private slots:
    void theWholeFrameLandsOnTheDesk_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("desk");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        // A frame as a window manager draws it: a title bar of 21 pixels, thin sides.
        const QRect desk(0, 0, 1024, 768);
        const QSize minimum(600, 400);
        QTest::newRow("at the desk's top edge: moved down by the title bar")
            << QRect(1, 0, 947, 680) << desk << minimum << QRect(1, 21, 947, 680);
        QTest::newRow("taller than the desk: shrunk to it, frame and all")
            << QRect(0, 0, 947, 900) << desk << minimum << QRect(1, 21, 947, 742);
        QTest::newRow("remembered off to the right: pulled back")
            << QRect(900, 100, 947, 680) << desk << minimum << QRect(76, 83, 947, 680);
        QTest::newRow("on the desk already: left alone")
            << QRect(100, 100, 800, 600) << desk << minimum << QRect(100, 100, 800, 600);
        QTest::newRow("a panel above the desk") << QRect(10, 0, 800, 600) << QRect(0, 30, 1024, 738)
                                                << minimum << QRect(10, 51, 800, 600);
        QTest::newRow("a desk smaller than the window can be: the title bar stays on it")
            << QRect(-50, -50, 900, 700) << QRect(0, 0, 800, 600) << QSize(900, 700)
            << QRect(1, 21, 900, 700);
    }
    void theWholeFrameLandsOnTheDesk() {
        QFETCH(QRect, window);
        QFETCH(QRect, desk);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        const QMargins frame(1, 21, 1, 5);
        const QRect placed = placeOnDesk(window, frame, desk, minimum);
        QCOMPARE(placed, expected);
        if (desk.size().shrunkBy(frame).expandedTo(minimum) == desk.size().shrunkBy(frame))
            QVERIFY(desk.contains(placed.marginsAdded(frame)));
    }
};

ZENOKU_WINDOW_TEST(DeskPlaceTests);

} // namespace zenoku::test

#include "DeskPlaceTests.moc"
