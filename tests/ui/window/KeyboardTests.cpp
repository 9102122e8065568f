// The window with the keyboard alone: Tab and Shift+Tab walk every control in the window's
// order, no list holds on to the focus, and Enter presses the focused button.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

namespace zenoku::test {

namespace {

/// The named control that holds the focus: the combo box for its edit field, the tab control
/// for its tab bar.
QString focusedControl(const QStringList& names) {
    for (const QWidget* at = QApplication::focusWidget(); at != nullptr; at = at->parentWidget())
        if (names.contains(at->objectName())) return at->objectName();
    return QApplication::focusWidget()
               ? QApplication::focusWidget()->objectName() + QStringLiteral(" (unnamed)")
               : QStringLiteral("(nothing)");
}

/// Presses Tab (or Shift+Tab) `count` times from the focused control and lists where the
/// focus stood after each press.
QStringList walk(int count, bool backwards, const QStringList& names) {
    QStringList visited;
    for (int k = 0; k < count; ++k) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) break;
        if (backwards)
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focused, Qt::Key_Tab);
        visited << focusedControl(names);
    }
    return visited;
}

} // namespace

class KeyboardTests : public QObject {
    Q_OBJECT
private slots:
    // The focus order holds the list of the tab being shown; the other lists are out of
    // reach until their tab is chosen.
    void tabWalksTheWholeOrderBothWays_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("list");
        QTest::newRow("PLAY情報") << 0 << QStringLiteral("ResultListView");
        QTest::newRow("ボーナス情報") << 1 << QStringLiteral("BListView");
        QTest::newRow("小役出現率") << 2 << QStringLiteral("KoyakuListView");
        QTest::newRow("RT解除情報") << 3 << QStringLiteral("RTCancelListView");
    }
    void tabWalksTheWholeOrderBothWays() {
        QFETCH(int, page);
        QFETCH(QString, list);
        WindowFixture w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // Lists with rows: an empty list has no cell to move to and lets the focus go anyway.
        w.run(QStringLiteral("3000"), QStringLiteral("6"));
        w.find<QTabWidget>("PageControl1")->setCurrentIndex(page);

        const QStringList order{"PlayNumEdit",     "FlevelComboBox",  "FlevelButton",
                                "BIGCheckBox",     "REGCheckBox",     "Cherry2CheckBox",
                                "Cherry4CheckBox", "OrangeCheckBox",  "HazureCheckBox",
                                "BellCheckBox",    "RReplayCheckBox", "SimNumEdit",
                                "StartButton",     "PageControl1",    list,
                                "StockCheckBox"};
        const QStringList names = order + QStringList{"ResultListView", "BListView",
                                                      "KoyakuListView", "RTCancelListView"};

        w.find("PlayNumEdit")->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focusedControl(names), QStringLiteral("PlayNumEdit"));
        // Once round and back to the start.
        QStringList forwards = order.mid(1);
        forwards << order.first();
        QCOMPARE(walk(int(order.size()), false, names), forwards);

        QStringList backwards;
        for (auto it = order.crbegin(); it != order.crend(); ++it)
            backwards << *it;
        QCOMPARE(walk(int(order.size()), true, names), backwards);
        QCOMPARE(focusedControl(names), QStringLiteral("PlayNumEdit"));
    }

    // The key that presses a focused button: Space, and Enter or Return as on Windows.
    void keysPressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysPressTheFocusedButton() {
        QFETCH(int, key);
        WindowFixture w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const auto press = [&](const char* button) {
            w.find(button)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        };
        w.setInputs(QStringLiteral("500"), QStringLiteral("?"), QStringLiteral("1"));
        press("StartButton");
        QVERIFY(w.summary().contains(QStringLiteral("BIG回数")));
        QCOMPARE(w.find<QComboBox>("FlevelComboBox")->currentText(), QStringLiteral("?"));
        press("FlevelButton");
        QVERIFY(QStringList({"1", "2", "3", "4", "5", "6"})
                    .contains(w.find<QComboBox>("FlevelComboBox")->currentText()));
    }
};

ZENOKU_WINDOW_TEST(KeyboardTests);

} // namespace zenoku::test

#include "KeyboardTests.moc"
