#pragma once

#include <QAbstractItemView>

class QHeaderView;

namespace zenoku {

/// A report list over a table model: a header of columns on top, then one row per model row,
/// all of one fixed height, with whole rows selected. It keeps nothing per row: where a row
/// stands is worked out from its number, so a list of hundreds of millions of rows costs no
/// more memory than an empty one. The vertical scroll bar counts rows rather than pixels, so
/// any row count an int holds can be scrolled to; the horizontal one counts pixels and the
/// header follows it.
class ReportListView final : public QAbstractItemView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

    /// The column header: its sections are the columns, their sizes the column widths.
    QHeaderView* horizontalHeader() const { return m_header; }
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    /// Height of every row in pixels, at least 1. Until it is set, the line height of the font
    /// the list was made with and a pixel above and below.
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);

    /// The row shown at the top, and the row at viewport height `y` (-1 where there is none).
    int topRow() const;
    int rowAt(int y) const;
    /// How many rows fit whole into the viewport (at least 1).
    int fullyVisibleRows() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    /// Typing in the list finds nothing: a search would read every row's text, which takes
    /// seconds with the tens of millions of rows of a long run, the window frozen meanwhile.
    void keyboardSearch(const QString& search) override;
    /// Sizes a column to its caption and to the texts of the rows on screen, as a double
    /// click on the column's edge in the header does.
    void resizeColumnToContents(int column);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    int rowCount() const;
    /// Top of `row` in viewport coordinates; a row far off screen is placed just out of
    /// reach instead, where its true place would not fit an int.
    int rowTop(int row) const;
    void updateScrollBars();
    /// Lays the list out again and redraws it, after its rows or columns changed.
    void relayout();

    QHeaderView* m_header;
    int m_rowHeight;
    /// The cell under the mouse, drawn as such where the style shows it.
    QPersistentModelIndex m_hover;
    bool m_layingOut = false; ///< guards against the resizes that laying out causes
};

} // namespace zenoku
