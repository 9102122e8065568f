// The report list that keeps nothing per row: where rows stand at the ends of a list of
// hundreds of millions of rows, the keys and the mouse, what it draws, and its header.
#include "WindowTestRegistry.h"
#include "window/ReportListView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <array>
#include <climits>
#include <set>

namespace zenoku::test {

namespace {

constexpr std::array kWidths{60, 60, 90, 70, 120, 65, 70};

/// Any number of rows, none of them stored: a cell's text is made from its place.
class NumberedRows final : public QAbstractTableModel {
public:
    explicit NumberedRows(int rows) : m_rows(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(kWidths.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        return QStringLiteral("%1:%2").arg(index.row()).arg(index.column());
    }
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        ++searches;
        return QAbstractTableModel::match(start, role, value, hits, flags);
    }
    /// How often the rows were searched.
    mutable int searches = 0;
    /// Changes the row count the way a model that adds or removes rows tells its views.
    void resizeTo(int rows) {
        if (rows > m_rows) {
            beginInsertRows({}, m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        } else if (rows < m_rows) {
            beginRemoveRows({}, rows, m_rows - 1);
            m_rows = rows;
            endRemoveRows();
        }
    }

private:
    int m_rows;
};

/// Draws as usual and notes every row it was asked to draw.
class NotingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        rows.insert(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }
    mutable std::set<int> rows;
};

/// A list of the window's size and columns over `rows` numbered rows, shown.
struct ShownList {
    explicit ShownList(int rows) : model(rows) {
        view.setModel(&model);
        for (std::size_t c = 0; c < kWidths.size(); ++c)
            view.setColumnWidth(static_cast<int>(c), kWidths[c]);
        view.resize(581, 173);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) qWarning("the list was not shown");
        view.doItemsLayout();
    }
    QModelIndex index(int row, int column = 0) const { return model.index(row, column); }
    int currentRow() const { return view.currentIndex().row(); }
    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QModelIndex& i : view.selectionModel()->selectedRows())
            rows << i.row();
        return rows;
    }
    /// The rows seen in the viewport, top to bottom, found through indexAt.
    QList<int> rowsSeen() const {
        QList<int> rows;
        for (int y = 0; y < view.viewport()->height(); ++y) {
            const int row = view.indexAt({5, y}).row();
            if (row >= 0 && (rows.isEmpty() || rows.back() != row)) rows << row;
        }
        return rows;
    }
    /// Whether `row` lies whole inside the viewport, and indexAt finds it at its rectangle's
    /// corners and centre.
    bool wholeOnScreenAndFound(int row) const {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QRect cell = view.visualRect(index(row, c));
            if (!view.viewport()->rect().contains(cell)) return false;
            for (const QPoint p : {cell.topLeft(), cell.center(), cell.bottomRight()})
                if (view.indexAt(p) != index(row, c)) return false;
        }
        return true;
    }

    NumberedRows model;
    ReportListView view;
};

} // namespace

class ReportListViewTests : public QObject {
    Q_OBJECT
private slots:
    // The rows at both ends of a list are reached by the keys and by the scroll bar, and
    // where a row is drawn is where a click finds it, however many rows there are.
    void bothEndsAreReachable_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("one row") << 1;
        QTest::newRow("fewer rows than fit") << 5;
        QTest::newRow("a few screens") << 100;
        QTest::newRow("200 million") << 200'000'000;
        QTest::newRow("as many as an int counts") << INT_MAX;
    }
    void bothEndsAreReachable() {
        QFETCH(int, rows);
        ShownList list(rows);
        const int last = rows - 1;
        list.view.setCurrentIndex(list.index(0));

        QTest::keyClick(&list.view, Qt::Key_End);
        QCOMPARE(list.currentRow(), last);
        QCOMPARE(list.selectedRows(), QList<int>{last});
        QVERIFY(list.wholeOnScreenAndFound(last));
        // The last row is the last one seen: nothing after it, nothing cut off below it.
        QCOMPARE(list.rowsSeen().back(), last);
        // The first row is far above; its place must not wrap round into the viewport.
        if (rows > list.view.fullyVisibleRows())
            QVERIFY(list.view.visualRect(list.index(0)).bottom() < 0);

        QTest::keyClick(&list.view, Qt::Key_Home);
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(list.view.topRow(), 0);
        QVERIFY(list.wholeOnScreenAndFound(0));
        QCOMPARE(list.rowsSeen().front(), 0);

        QScrollBar* bar = list.view.verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(list.wholeOnScreenAndFound(last));
        QCOMPARE(list.rowsSeen().back(), last);
        const QList<int> seen = list.rowsSeen();
        QCOMPARE(seen.size(), std::min(rows, list.view.fullyVisibleRows()));
        for (int k = 0; k < seen.size(); ++k)
            QVERIFY(list.wholeOnScreenAndFound(seen[k]));
        // A click on the last row selects that row.
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          list.view.visualRect(list.index(last, 3)).center());
        QCOMPARE(list.selectedRows(), QList<int>{last});
    }

    void keysMoveTheCurrentRow_data() {
        // The row the keys lead to, from the first of 1000 rows: `row` plus `pages` times
        // the rows that fit whole on screen.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("pages");
        const auto row = [](const char* name, QList<int> keys, int to, int pages = 0) {
            QTest::newRow(name) << keys << to << pages;
        };
        row("down", {Qt::Key_Down, Qt::Key_Down}, 2);
        row("up from the first row", {Qt::Key_Up}, 0);
        row("down and up", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1);
        row("page down", {Qt::Key_PageDown}, 0, 1);
        row("two pages down", {Qt::Key_PageDown, Qt::Key_PageDown}, 0, 2);
        row("page up from the end", {Qt::Key_End, Qt::Key_PageUp}, 999, -1);
        row("page up near the top", {Qt::Key_Down, Qt::Key_PageUp}, 0);
        row("down from the last row", {Qt::Key_End, Qt::Key_Down}, 999);
        row("page down near the end", {Qt::Key_End, Qt::Key_Up, Qt::Key_PageDown}, 999);
        row("home", {Qt::Key_End, Qt::Key_Home}, 0);
        row("left and right keep the row", {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}, 1);
    }
    void keysMoveTheCurrentRow() {
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        QFETCH(int, pages);
        ShownList list(1000);
        QVERIFY(list.view.fullyVisibleRows() > 2);
        row += pages * list.view.fullyVisibleRows();
        list.view.setCurrentIndex(list.index(0));

        for (int key : keys)
            QTest::keyClick(&list.view, Qt::Key(key));
        QCOMPARE(list.currentRow(), row);
        // One row, selected whole, and on screen.
        QCOMPARE(list.selectedRows(), QList<int>{row});
        QCOMPARE(list.view.selectionModel()->selectedIndexes().size(), list.model.columnCount());
        QVERIFY(list.wholeOnScreenAndFound(row));
    }

    // A click selects the whole row under it and nothing else; right of the last column and
    // below the last row there is no cell to click.
    void clickSelectsOneWholeRow() {
        ShownList list(4);
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          list.view.visualRect(list.index(2, 4)).center());
        QCOMPARE(list.selectedRows(), QList<int>{2});
        QCOMPARE(list.currentRow(), 2);
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          list.view.visualRect(list.index(1, 0)).topLeft());
        QCOMPARE(list.selectedRows(), QList<int>{1});

        const QRect lastCell = list.view.visualRect(list.index(3, 6));
        QVERIFY(lastCell.bottom() + 5 < list.view.viewport()->height());
        QVERIFY(lastCell.right() + 5 < list.view.viewport()->width());
        QVERIFY(!list.view.indexAt(lastCell.bottomRight() + QPoint(0, 3)).isValid());
        QVERIFY(!list.view.indexAt(lastCell.bottomRight() + QPoint(3, 0)).isValid());
    }

    // Letters typed into the list search nothing, so a long run never freezes the window,
    // and the current row stays.
    void typingSearchesNothing() {
        ShownList list(1000);
        list.view.setFocus();
        QTest::keyClick(&list.view, Qt::Key_End);
        QTest::keyClicks(&list.view, QStringLiteral("12:0"));
        QCOMPARE(list.model.searches, 0);
        QCOMPARE(list.currentRow(), 999);
    }

    // Drawing asks for the rows on screen alone, wherever the list stands.
    void drawsOnlyTheRowsOnScreen_data() {
        QTest::addColumn<int>("top");
        QTest::newRow("top") << 0;
        QTest::newRow("middle") << 100'000'000;
        QTest::newRow("end") << INT_MAX;
    }
    void drawsOnlyTheRowsOnScreen() {
        QFETCH(int, top);
        ShownList list(200'000'000);
        auto* delegate = new NotingDelegate(&list.view);
        list.view.setItemDelegate(delegate);
        list.view.verticalScrollBar()->setValue(top);
        delegate->rows.clear();
        list.view.viewport()->repaint();

        const int first = list.view.topRow();
        const int visible = list.view.viewport()->height() / list.view.rowHeight() + 1;
        QVERIFY(!delegate->rows.empty());
        QCOMPARE(*delegate->rows.begin(), first);
        QVERIFY(*delegate->rows.rbegin() < first + visible);
        QVERIFY(*delegate->rows.rbegin() < list.model.rowCount());
        QVERIFY(int(delegate->rows.size()) >= list.view.fullyVisibleRows());
    }

    // Rows added or taken away: the scroll range follows, and a list scrolled past the new
    // end neither draws nor finds rows that are gone.
    void rowCountChangesReachTheScrollRange() {
        ShownList list(1000);
        auto* delegate = new NotingDelegate(&list.view);
        list.view.setItemDelegate(delegate);
        QScrollBar* bar = list.view.verticalScrollBar();
        const int page = list.view.fullyVisibleRows();
        QCOMPARE(bar->maximum(), 1000 - page);
        bar->setValue(bar->maximum());

        list.model.resizeTo(200);
        QCOMPARE(bar->maximum(), 200 - page);
        delegate->rows.clear();
        list.view.viewport()->repaint();
        QCOMPARE(*delegate->rows.rbegin(), 199);
        QCOMPARE(list.rowsSeen().back(), 199);

        list.model.resizeTo(300'000'000);
        QCOMPARE(bar->maximum(), 300'000'000 - page);
        bar->setValue(bar->maximum());
        QVERIFY(list.wholeOnScreenAndFound(300'000'000 - 1));

        list.model.resizeTo(0);
        QCOMPARE(bar->maximum(), 0);
        QVERIFY(list.rowsSeen().isEmpty());
        delegate->rows.clear();
        list.view.viewport()->repaint();
        QVERIFY(delegate->rows.empty());
    }

    // Columns wider than the list: the horizontal scroll bar moves the cells and the header
    // together, so every caption stays over its column.
    void headerFollowsHorizontalScrolling() {
        ShownList list(100);
        list.view.setColumnWidth(4, 600);
        QHeaderView* header = list.view.horizontalHeader();
        QScrollBar* bar = list.view.horizontalScrollBar();
        QCOMPARE(bar->maximum(), header->length() - list.view.viewport()->width());
        // The header sits on the viewport's left edge and spans its width.
        QCOMPARE(header->geometry().left(), list.view.viewport()->geometry().left());
        QCOMPARE(header->width(), list.view.viewport()->width());

        for (int offset : {150, bar->maximum(), 0}) {
            bar->setValue(offset);
            QCOMPARE(header->offset(), offset);
            for (int c = 0; c < list.model.columnCount(); ++c) {
                const QRect cell = list.view.visualRect(list.index(0, c));
                QCOMPARE(cell.left(), header->sectionViewportPosition(c));
                QCOMPARE(cell.width(), header->sectionSize(c));
                if (cell.right() >= 0 && cell.left() < list.view.viewport()->width()) {
                    const int x =
                        std::clamp(cell.center().x(), 0, list.view.viewport()->width() - 1);
                    QCOMPARE(header->logicalIndexAt(x), c);
                    QCOMPARE(list.view.indexAt({x, 1}).column(), c);
                }
            }
        }
        // The arrow keys scroll sideways too.
        list.view.setCurrentIndex(list.index(0));
        QTest::keyClick(&list.view, Qt::Key_Right);
        QVERIFY(bar->value() > 0);
        QCOMPARE(header->offset(), bar->value());
        QTest::keyClick(&list.view, Qt::Key_Left);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(header->offset(), 0);
    }
};

ZENOKU_WINDOW_TEST(ReportListViewTests);

} // namespace zenoku::test

#include "ReportListViewTests.moc"
