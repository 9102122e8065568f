// Texts wider than their place: a list cell cut short by its column shows its whole text as
// a tooltip, and a long status text keeps its end.
#include "WindowFixture.h"
#include "WindowTestRegistry.h"
#include "simfile/TempDir.h"
#include "window/WindowTexts.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <functional>

namespace zenoku::test {

namespace {

/// Whether the list draws the cell's text cut short: the text does not fit between the
/// margins the list keeps on either side of it.
bool drawnCut(const QAbstractItemView& view, const QModelIndex& index, int columnWidth) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QString text = index.data().toString();
    return view.fontMetrics().elidedText(text, Qt::ElideRight, columnWidth - 2 * margin) != text;
}

/// Checks every cell of the first `rows` rows: a tooltip with the whole text where the cell
/// is cut, none elsewhere. Returns how many cells were cut.
int checkTips(const QAbstractItemView& view, int rows, const std::function<int(int)>& width) {
    const QAbstractItemModel* model = view.model();
    int cut = 0;
    for (int r = 0; r < std::min(rows, model->rowCount()); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            const QVariant tip = index.data(Qt::ToolTipRole);
            const bool isCut = drawnCut(view, index, width(c));
            const bool tipRight = isCut ? tip.toString() == index.data().toString() : tip.isNull();
            if (!tipRight) {
                qWarning("%s row %d column %d: tooltip '%s' for '%s'",
                         qPrintable(view.objectName()), r, c, qPrintable(tip.toString()),
                         qPrintable(index.data().toString()));
                return -1;
            }
            cut += isCut ? 1 : 0;
        }
    }
    return cut;
}

} // namespace

class CellTipsTests : public QObject {
    Q_OBJECT
private slots:
    // The rates of the role list outgrow their columns; the counts beside them do not.
    void cutCellsShowTheirWholeText() {
        WindowFixture w;
        w.form.show();
        w.run(QStringLiteral("8000"), QStringLiteral("6"));
        int cut = 0;
        for (const char* name : {"BListView", "KoyakuListView", "RTCancelListView"}) {
            const auto* list = w.find<QTreeWidget>(name);
            const int found = checkTips(*list, list->topLevelItemCount(),
                                        [list](int c) { return list->header()->sectionSize(c); });
            QVERIFY2(found >= 0, name);
            cut += found;
        }
        QVERIFY(cut > 0);

        // The per-game list follows its columns as they are: narrowed, a column cuts every
        // cell; widened, none.
        auto* games = w.find<ReportListView>("ResultListView");
        const auto width = [games](int c) { return games->columnWidth(c); };
        const int asLaidOut = checkTips(*games, 300, width);
        QVERIFY(asLaidOut >= 0);
        games->setColumnWidth(0, 1);
        QVERIFY(checkTips(*games, 300, width) > asLaidOut);
        for (int c = 0; c < games->model()->columnCount(); ++c)
            games->setColumnWidth(c, 300);
        QCOMPARE(checkTips(*games, 300, width), 0);
    }

    // Over the per-game list the mouse finds the cell under it: a cell its column cuts
    // short shows its whole text, a cell that fits shows none.
    void perGameListTipFollowsTheMouse() {
        WindowFixture w;
        w.form.show();
        w.run(QStringLiteral("3000"), QStringLiteral("6"));
        auto* games = w.find<ReportListView>("ResultListView");
        games->verticalScrollBar()->setValue(1000);
        const auto tipAt = [games](const QModelIndex& index) {
            QToolTip::hideText();
            const QPoint at = games->visualRect(index).center();
            QHelpEvent event(QEvent::ToolTip, at, games->viewport()->mapToGlobal(at));
            QApplication::sendEvent(games->viewport(), &event);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QModelIndex medals = games->model()->index(games->topRow() + 2, 3);
        QVERIFY(!medals.data().toString().isEmpty());
        QCOMPARE(tipAt(medals), QString());
        games->setColumnWidth(3, 4);
        QCOMPARE(tipAt(medals), medals.data().toString());
        QToolTip::hideText();
    }

    // A batch writing into a deep folder: the status panel keeps the start of its text and
    // the end of the file name, loses the middle, and shows the whole as its tooltip.
    void longStatusKeepsTheFileNamesEnd() {
        TempDir dir;
        const std::filesystem::path deep = dir.path() / std::string(150, 'd');
        std::filesystem::create_directory(deep);
        WindowFixture w;
        w.form.show();
        w.dialogs.fileNames = {QString::fromStdString((deep / "s.sim").string())};
        w.setInputs(QStringLiteral("50"), QStringLiteral("3"), QStringLiteral("2"));
        QString shown, tip;
        // The status of run 1 is on screen at the event pass of run 2.
        w.atNextEventPass([&] {
            w.atNextEventPass([&] {
                shown = w.status();
                tip = w.find<QLabel>("StatusPanel0")->toolTip();
            });
        });
        w.start();

        const QString whole =
            qtext(texts::kSaving) + QString::fromStdString((deep / "s3_50_1.sim").string());
        QCOMPARE(tip, whole);
        QVERIFY2(shown.startsWith(qtext(texts::kSaving).left(8)), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("d/s3_50_1.sim")), qPrintable(shown));
        QVERIFY(shown.contains(QChar(0x2026)));
        const QLabel* panel = w.find<QLabel>("StatusPanel0");
        QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
        // A short text shows whole, without a tooltip.
        QCOMPARE(w.status(), qtext(texts::kRunDone));
        QCOMPARE(panel->toolTip(), QString());
    }
};

ZENOKU_WINDOW_TEST(CellTipsTests);

} // namespace zenoku::test

#include "CellTipsTests.moc"
