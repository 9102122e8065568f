// The window as it opens: controls, texts, defaults, menus, lists, focus order, clock.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <qcustomplot.h>

namespace zenoku::test {

// Every test builds its own WindowFixture, so each starts from a freshly made window. A
// data-driven test pairs a _data slot that adds rows with the slot of the same name, which reads
// them back through QFETCH.
class LayoutTests : public QObject {
    Q_OBJECT
private slots:
    // Each row's tag is the control's object name, and the test looks the control up by that tag,
    // so it must match the objectName exactly. The geometry is in the coordinates of the named
    // parent.
    void controlSitsWhereItBelongs_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // Parent names are plain ASCII and read as Latin-1. Captions hold Japanese and are read as
        // UTF-8. An empty text expects a control that shows none, or one whose type the test does
        // not read.
        const auto row = [](const char* name, const char* parent, QRect g, const char* text) {
            QTest::newRow(name) << QString::fromLatin1(parent) << g << QString::fromUtf8(text);
        };
        row("Label1", "centralwidget", {8, 12, 34, 12}, "Play数");
        row("PlayNumEdit", "centralwidget", {48, 8, 73, 20}, "1");
        row("Label2", "centralwidget", {128, 12, 24, 12}, "設定");
        row("FlevelComboBox", "centralwidget", {156, 8, 57, 20}, "1");
        row("Label6", "centralwidget", {224, 12, 43, 12}, "Sim回数");
        row("SimNumEdit", "centralwidget", {272, 8, 61, 20}, "1");
        row("FlevelButton", "centralwidget", {156, 32, 57, 21}, "設定確認");
        row("StartButton", "centralwidget", {272, 32, 63, 21}, "開始");
        row("ProgressBar1", "centralwidget", {6, 57, 225, 15}, "");
        row("StockCheckBox", "centralwidget", {240, 56, 97, 17}, "ストッククリア");
        row("GroupBox2", "centralwidget", {340, 4, 261, 69}, "シミュレーション結果");
        // The three stacked panels overlap their neighbours. PageControl1 ends at 76+209 = 285,
        // one row into SlumpChart2 at 284. SlumpChart2 ends at 284+149 = 433, five rows into
        // SlumpChart at 428. SlumpChart ends at 428+217 = 645, one row into GroupBox1 at 644.
        row("PageControl1", "centralwidget", {4, 76, 597, 209}, "");
        row("SlumpChart2", "centralwidget", {4, 284, 597, 149}, "");
        row("SlumpChart", "centralwidget", {4, 428, 597, 217}, "");
        row("GroupBox1", "centralwidget", {4, 644, 597, 37}, "役出現表示");
        // Label4 and Label5 have a chart as parent, so they take the relaxed height check below.
        row("Label4", "SlumpChart", {280, 16, 218, 11},
            "Medal-赤　BIGストック数-青　REGストック数-紫");
        row("Label5", "SlumpChart2", {124, 8, 383, 11},
            "・マウスで範囲指定して拡大できます。右クリックでドラッグしてスクロールできます。");
        row("ResultListView", "TabSheet1", {4, 4, 581, 173}, "");
        row("BListView", "TabSheet2", {4, 5, 577, 172}, "");
        row("KoyakuListView", "TabSheet4", {4, 5, 325, 172}, "");
        row("KoyakuChart", "TabSheet4", {324, 9, 260, 173}, "");
        row("RTCancelListView", "TabSheet6", {4, 5, 305, 172}, "");
        row("RTCancelChart", "TabSheet6", {324, 9, 260, 173}, "");
        row("BIGCheckBox", "GroupBox1", {16, 16, 53, 17}, "BIG");
        row("REGCheckBox", "GroupBox1", {72, 16, 57, 17}, "REG");
        row("BellCheckBox", "GroupBox1", {140, 16, 45, 17}, "ベル");
        row("OrangeCheckBox", "GroupBox1", {188, 16, 65, 17}, "オレンジ");
        row("Cherry2CheckBox", "GroupBox1", {256, 16, 89, 17}, "2枚チェリー");
        row("Cherry4CheckBox", "GroupBox1", {344, 16, 89, 17}, "4枚チェリー");
        row("RReplayCheckBox", "GroupBox1", {424, 16, 89, 17}, "レアリプレイ");
        row("HazureCheckBox", "GroupBox1", {512, 16, 69, 17}, "純ハズレ");
    }
    void controlSitsWhereItBelongs() {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        WindowFixture w;
        // The lookup uses the data tag, so a row's name doubles as the object name searched for.
        const QWidget* c = w.find(QTest::currentDataTag());
        QCOMPARE(c->parentWidget()->objectName(), parent);
        // The prefix matches both SlumpChart and SlumpChart2, so it covers exactly the two labels
        // drawn on charts.
        if (parent.startsWith(QStringLiteral("SlumpChart"))) {
            // The labels drawn on a chart keep their box but grow tall enough for the
            // installed font's descenders.
            QCOMPARE(c->geometry().topLeft(), geometry.topLeft());
            QCOMPARE(c->width(), geometry.width());
            // For example, Label4's expected height of 11 passes at 11 or more, while x, y and
            // width must still match exactly.
            QVERIFY(c->height() >= geometry.height());
        } else {
            QCOMPARE(c->geometry(), geometry);
        }
        // The text is read through whichever of these types the control is. QCheckBox and
        // QPushButton count as QAbstractButton. A progress bar, tab widget, chart or list view
        // matches none of them and leaves the text empty, which is what their rows expect.
        QString shown;
        if (auto* l = qobject_cast<const QLabel*>(c))
            shown = l->text();
        else if (auto* e = qobject_cast<const QLineEdit*>(c))
            shown = e->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(c))
            shown = b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(c))
            shown = g->title();
        else if (auto* cb = qobject_cast<const QComboBox*>(c))
            shown = cb->currentText();
        QCOMPARE(shown, text);
    }

    void windowOpensIdleAndEmpty() {
        WindowFixture w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("ゼノクsim（ゼノクスター）"));
        auto* level = w.find<QComboBox>("FlevelComboBox");
        QVERIFY(level->isEditable());
        QStringList items;
        for (int i = 0; i < level->count(); ++i)
            items << level->itemText(i);
        // Six numbered levels plus "?". The current text "1" agrees with FlevelComboBox's row and
        // with GetFlevel() returning 1 below.
        QCOMPARE(items, (QStringList{"1", "2", "3", "4", "5", "6", "?"}));
        QVERIFY(!w.find<QCheckBox>("StockCheckBox")->isChecked());
        // findChildren searches recursively. The box's object name is printed on failure, so the
        // message shows which role box started checked.
        for (auto* box : w.find<QGroupBox>("GroupBox1")->findChildren<QCheckBox*>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        QCOMPARE(w.summary(), QString());
        QCOMPARE(w.find<QLabel>("Label3")->text(), QString());
        auto* bar = w.find<QProgressBar>("ProgressBar1");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), 0);
        QCOMPARE(w.find<QAbstractItemView>("ResultListView")->model()->rowCount(), 0);
        QVERIFY(w.find<QPushButton>("StartButton")->isEnabled());
        QVERIFY(!w.action("FileSaveMenu")->isEnabled());
        QCOMPARE(w.status(), QString());
        QVERIFY(w.form.shownResults() == nullptr);
        QCOMPARE(w.form.slot().GetFlevel(), 1);
        QCOMPARE(w.form.slot().TotalPlays, 0);
    }

    // The fixed client area is 604 pixels wide, with 680 rows of central widget and a 21-row
    // status bar under the menu bar. With a 25-pixel menu bar, for example, the window is 604×726
    // and the status bar starts at y 705.
    void windowHasAFixedClientArea() {
        WindowFixture w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        const int menu = w.form.menuBar()->height();
        QVERIFY(menu > 0);
        QCOMPARE(w.form.size(), QSize(604, menu + 701));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(w.form.minimumSize(), w.form.maximumSize());
        QCOMPARE(w.form.centralWidget()->geometry(), QRect(0, menu, 604, 680));
        QCOMPARE(w.form.statusBar()->geometry(), QRect(0, menu + 680, 604, 21));
        QVERIFY(!(w.form.windowFlags() & Qt::WindowMaximizeButtonHint));
        // Centred on the desk, but never with its title bar above it.
        const QRect desk = w.form.screen()->availableGeometry();
        // A tolerance of one pixel allows for integer halving when the frame and desk widths
        // differ by an odd amount.
        QVERIFY(qAbs(w.form.frameGeometry().center().x() - desk.center().x()) <= 1);
        // The expected top is the centred position, raised to the desk's top if it would lie above
        // it. For example, a desk from y 0 with its centre at y 400 and a frame 900 high gives
        // 400−450 = −50, so the top must be 0.
        QCOMPARE(w.form.frameGeometry().top(),
                 std::max(desk.top(), desk.center().y() - w.form.frameGeometry().height() / 2));
        QVERIFY(w.form.windowFlags() & Qt::WindowMinimizeButtonHint);

        // The status bar holds two labels: a 450-pixel left-aligned message panel, and a centred
        // clock at least 80 wide to its right.
        const QLabel* messages = w.find<QLabel>("StatusPanel0");
        const QLabel* clock = w.find<QLabel>("StatusPanel1");
        QCOMPARE(messages->width(), 450);
        QVERIFY(messages->alignment() & Qt::AlignLeft);
        QVERIFY(clock->width() >= 80);
        QCOMPARE(clock->alignment(), Qt::AlignCenter);
        QVERIFY(clock->x() > messages->x());
    }

    void controlsOverlapInTheirOrder() {
        // Where controls overlap, the later one of each pair lies on top.
        WindowFixture w;
        // children() lists siblings in stacking order, and a later sibling is painted over an
        // earlier one. Comparing the indices therefore checks which control covers which in the
        // overlaps noted in the geometry rows.
        const QObjectList& order = w.find("centralwidget")->children();
        const auto at = [&](const char* name) { return order.indexOf(w.find(name)); };
        QVERIFY(at("SlumpChart") < at("SlumpChart2"));
        QVERIFY(at("SlumpChart2") < at("PageControl1"));
        QVERIFY(at("SlumpChart") < at("GroupBox1"));
    }

    void chartTitlesStayClearOfTheControlsOverThem() {
        // A chart lying under another control loses its top pixels to it; its title must
        // start below them, or the marks above the kana ("プ", "グ") are cut off.
        WindowFixture w;
        const QObjectList& order = w.find("centralwidget")->children();
        for (const char* name : {"SlumpChart", "SlumpChart2"}) {
            auto* chart = w.find<QCustomPlot>(name);
            // The replot lets the plot layout place its elements, so the title's rect is real
            // rather than empty.
            chart->replot();
            // The title must be the top cell (0, 0) of the chart's plot layout, or the cast fails.
            auto* title = qobject_cast<QCPTextElement*>(chart->plotLayout()->element(0, 0));
            QVERIFY(title);
            QCOMPARE(title->text(), QStringLiteral("スランプグラフ"));
            // The title's rect is in chart coordinates. Shifting it by the chart's position puts
            // it in centralwidget coordinates, the same as the sibling geometries it is compared
            // with.
            const QRect text = title->rect().translated(chart->pos());
            // Only siblings after the chart in stacking order are painted over it. Hidden ones are
            // skipped because they cover nothing.
            for (qsizetype i = order.indexOf(chart) + 1; i < order.size(); ++i) {
                const auto* above = qobject_cast<const QWidget*>(order[i]);
                if (above && above->isVisibleTo(&w.form))
                    QVERIFY2(!above->geometry().intersects(text),
                             qPrintable(QStringLiteral("%1 under %2")
                                            .arg(QLatin1String(name), above->objectName())));
            }
        }
    }

    void layoutFontsAreTheInstalledJapaneseOnes() {
        WindowFixture w;
        const QFont font = w.find("PlayNumEdit")->font();
        // The family asked for and the family actually matched differ. QFontInfo reports the
        // installed font that was resolved, so this only passes where that font is present. Sizes
        // are in pixels, not points.
        QCOMPARE(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
        for (const char* small : {"Label3", "Label4", "Label5"})
            QCOMPARE(w.find(small)->font().pixelSize(), 11);
        QCOMPARE(w.find<QLabel>("Label3")->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void labelsShowTheirWholeText() {
        // The installed fonts run wider than the layout's; no label may cut its text off.
        WindowFixture w;
        // After a run the summary label holds text, so result labels are measured with content
        // rather than empty.
        w.run(QStringLiteral("8000"), QStringLiteral("?"));
        QVERIFY(!w.summary().isEmpty());
        // The status bar panels are left out of both checks.
        for (const QLabel* label : w.form.findChildren<QLabel*>()) {
            if (label->objectName().startsWith(QStringLiteral("StatusPanel"))) continue;
            const QString name = label->objectName();
            // horizontalAdvance does not break at newlines, so each line of a multi-line label is
            // measured on its own against the label's width.
            for (const QString& line : label->text().split(QLatin1Char('\n')))
                QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(),
                         qPrintable(name + QLatin1Char(' ') + line));
            const QRect inParent = label->geometry();
            // right() is left + width − 1, so right() < parent width puts the label's last column
            // inside its parent.
            QVERIFY2(inParent.left() >= 0 && inParent.right() < label->parentWidget()->width(),
                     qPrintable(name));
        }
    }

    // What a group box holds stands inside its frame: no line of the frame runs through the
    // summary's four lines or the role boxes, and the frame closes above and below them.
    void groupBoxFramesLeaveTheirContentsClear_data() {
        // The tag names the group box. The list names the widgets whose combined rectangle must
        // lie clear of the frame.
        QTest::addColumn<QStringList>("contents");
        QTest::newRow("GroupBox2") << QStringList{"ResultLabel"};
        QTest::newRow("GroupBox1") << QStringList{
            "BIGCheckBox",     "REGCheckBox",     "BellCheckBox",    "OrangeCheckBox",
            "Cherry2CheckBox", "Cherry4CheckBox", "RReplayCheckBox", "HazureCheckBox"};
    }
    void groupBoxFramesLeaveTheirContentsClear() {
        QFETCH(QStringList, contents);
        WindowFixture w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.run(QStringLiteral("8000"), QStringLiteral("6"));
        // Three newlines mean the summary fills four lines, so ResultLabel is checked at its full
        // height.
        QCOMPARE(w.summary().count(QLatin1Char('\n')), 3);
        auto* box = w.find<QGroupBox>(QTest::currentDataTag());
        QRect held;
        // A default QRect is null, and uniting a null rect with another yields the other. The
        // first union therefore starts the bounding box, in the group box's own coordinates like
        // the grabbed image.
        for (const QString& name : contents)
            held |= w.find(qPrintable(name))->geometry();

        // The frame alone, without what stands in front of it.
        for (const QString& name : contents)
            w.find(qPrintable(name))->hide();
        const QImage frame = box->grab().toImage();
        // Two sample columns at a quarter and three quarters of the width catch a frame line
        // anywhere across most of the box.
        for (const int x : {box->width() / 4, box->width() * 3 / 4}) {
            // The reference colour comes from the middle row of the held area. Any frame line
            // crossing that column between its top and bottom rows shows up as a different pixel.
            const QRgb inside = frame.pixel(x, held.center().y());
            for (int y = held.top(); y <= held.bottom(); ++y)
                QVERIFY2(frame.pixel(x, y) == inside,
                         qPrintable(QStringLiteral("frame at x %1, y %2").arg(x).arg(y)));
            // Above and below the held area, at least one pixel in the column must differ from the
            // inside colour. That shows the frame closes on both sides.
            bool closedAbove = false, closedBelow = false;
            for (int y = 0; y < held.top(); ++y)
                closedAbove = closedAbove || frame.pixel(x, y) != inside;
            for (int y = held.bottom() + 1; y < frame.height(); ++y)
                closedBelow = closedBelow || frame.pixel(x, y) != inside;
            QVERIFY(closedAbove && closedBelow);
        }
    }

    void menuTree() {
        WindowFixture w;
        const auto items = [](const QMenu* menu) {
            QStringList out;
            for (const QAction* a : menu->actions())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return out;
        };
        const QMenuBar* bar = w.find<QMenuBar>("MainMenu");
        QStringList top;
        for (const QAction* a : bar->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"ファイル(&F)", "分析(&A)", "ヘルプ(&H)"}));
        QCOMPARE(items(w.find<QMenu>("FileMenu")),
                 (QStringList{"開く(&O)", "保存(&S)", "-", "開始(&G)", "終了(&X)"}));
        QCOMPARE(items(w.find<QMenu>("HelpMenu")),
                 (QStringList{"バージョン情報(&A)", "取扱説明書(&C)", "JWordのインストール", "-",
                              "ホームページ", "広告"}));
        // Each named action must have no keyboard shortcut. The "&" mnemonics in the menu texts
        // are separate from shortcuts and are unaffected.
        for (const char* name :
             {"FileOpenMenu", "FileSaveMenu", "N1", "FileStartMenu", "FileExitMenu",
              "HelpAboutMenu", "HelpManMenu", "JWord1", "N2", "N3", "N4"}) {
            QVERIFY2(w.action(name)->shortcut().isEmpty(), name);
        }
    }

    // The captions and widths lists of a row have equal length, one entry per column.
    void listColumns_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("ResultListView")
            << QStringList{"PLAY数",     "PLAY数2",   "確定役",   "メダル数",
                           "RT解除状態", "BIG Stock", "REG Stock"}
            << QList<int>{60, 60, 90, 70, 120, 65, 70};
        QTest::newRow("BListView")
            << QStringList{"PLAY数", "PLAY数2", "確定役", "RT解除契機", "獲得メダル"}
            << QList<int>{60, 60, 100, 100, 70};
        QTest::newRow("KoyakuListView") << QStringList{"絵柄", "出現回数", "出現率", "出現率(1/X)"}
                                        << QList<int>{100, 70, 70, 80};
        QTest::newRow("RTCancelListView")
            << QStringList{"種別", "解除回数", "割合"} << QList<int>{100, 70, 70};
    }
    void listColumns() {
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, widths);
        WindowFixture w;
        const auto* view = w.find<QAbstractItemView>(QTest::currentDataTag());
        const QHeaderView* header = nullptr;
        // ResultListView is a ReportListView and exposes its header through horizontalHeader().
        // The other lists are taken as QTreeView.
        if (auto* report = qobject_cast<const ReportListView*>(view))
            header = report->horizontalHeader();
        else
            header = qobject_cast<const QTreeView*>(view)->header();
        QVERIFY(!header->isHidden());
        QCOMPARE(header->count(), captions.size());
        for (int c = 0; c < captions.size(); ++c) {
            // The caption comes from the model's header data for the column, and the width from
            // the header's section size.
            QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
            QCOMPARE(header->sectionSize(c), widths[c]);
        }
    }

    void tabsCarryTheirCaptions() {
        WindowFixture w;
        const auto* tabs = w.find<QTabWidget>("PageControl1");
        QStringList pages, titles;
        for (int i = 0; i < tabs->count(); ++i) {
            pages << tabs->widget(i)->objectName();
            titles << tabs->tabText(i);
        }
        // Pages and captions are compared index by index, so tab order matters as well as the
        // names.
        QCOMPARE(pages, (QStringList{"TabSheet1", "TabSheet2", "TabSheet4", "TabSheet6"}));
        QCOMPARE(titles, (QStringList{"PLAY情報", "ボーナス情報", "小役出現率", "RT解除情報"}));
    }

    void perGameListIsVirtual() {
        WindowFixture w;
        const auto* view = w.find<ReportListView>("ResultListView");
        // No row header: rows stand where their number puts them, all of one height.
        for (const QHeaderView* header : view->findChildren<QHeaderView*>())
            QCOMPARE(header->orientation(), Qt::Horizontal);
        // Every row has one height, font height plus 2. For example, a 14-pixel font gives
        // 16-pixel rows.
        QCOMPARE(view->rowHeight(), view->fontMetrics().height() + 2);
        QVERIFY(qobject_cast<const QAbstractTableModel*>(view->model()) != nullptr);
        // No column may size to its contents, so column widths do not depend on the rows the model
        // holds.
        for (int c = 0; c < view->horizontalHeader()->count(); ++c)
            QVERIFY(view->horizontalHeader()->sectionResizeMode(c) !=
                    QHeaderView::ResizeToContents);
    }

    void focusMovesInItsOrder() {
        WindowFixture w;
        // The role boxes take focus in a different order from their left-to-right placement in
        // GroupBox1.
        const QStringList expected{
            "PlayNumEdit",    "FlevelComboBox",   "FlevelButton",    "BIGCheckBox",
            "REGCheckBox",    "Cherry2CheckBox",  "Cherry4CheckBox", "OrangeCheckBox",
            "HazureCheckBox", "BellCheckBox",     "RReplayCheckBox", "SimNumEdit",
            "StartButton",    "PageControl1",     "ResultListView",  "BListView",
            "KoyakuListView", "RTCancelListView", "StockCheckBox"};
        // The focus chain holds inner widgets too (the combo box's edit); keep the named ones.
        QStringList chain;
        QWidget* at = w.find(qPrintable(expected.first()));
        // The walk starts at PlayNumEdit. It records only expected names, each at its first visit,
        // and stops once all are found or the chain comes back to the start. The do-while takes
        // one step before that comparison, since the walk begins on PlayNumEdit itself.
        do {
            if (expected.contains(at->objectName()) && !chain.contains(at->objectName()))
                chain << at->objectName();
            at = at->nextInFocusChain();
        } while (chain.size() < expected.size() && at != w.find("PlayNumEdit"));
        QCOMPARE(chain, expected);
    }

    void clockTicksIntoTheSecondPanel() {
        WindowFixture w;
        const auto* timer = w.form.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer != nullptr);
        // The timer fires every 100 ms. The clock panel is empty right after construction and must
        // fill within one second, once the timer has fired.
        QCOMPARE(timer->interval(), 100);
        QVERIFY(timer->isActive());
        QCOMPARE(w.form.statusText(1), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!w.form.statusText(1).isEmpty(), 1000);
        const QString first = w.form.statusText(1);
        // The text begins with today's date in the current locale's short format.
        QVERIFY2(first.startsWith(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)),
                 qPrintable(first));
        // The clock shows seconds, so it moves on while the window is idle.
        QTRY_VERIFY_WITH_TIMEOUT(w.form.statusText(1) != first, 2500);
        // The clock writes only the second panel; the message panel stays empty.
        QCOMPARE(w.status(), QString());
    }
};

ZENOKU_WINDOW_TEST(LayoutTests);

} // namespace zenoku::test

#include "LayoutTests.moc"
