#include "ReportListView.h"

#include <QHeaderView>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace zenoku {

namespace {

/// How far outside the viewport a row off screen is placed. The toolkit only compares such a
/// row with the viewport and adds offsets of a viewport's size to it, which stays in int.
constexpr qint64 kOutOfReach = qint64{1} << 24;
/// The largest vertical offset reported. The toolkit adds it to points in the viewport; past
/// about 150 million rows of 14 pixels the true offset would not fit an int. It is only used
/// to keep a pressed point in place while a drag or a rubber band scrolls the list, which a
/// list that selects one row and drags nothing never does.
constexpr qint64 kOffsetLimit = INT_MAX / 4;

/// Rounds towards minus infinity, so that a point above the viewport is in the row above.
qint64 floorDiv(qint64 a, qint64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

ReportListView::ReportListView(QWidget* parent)
    : QAbstractItemView(parent), m_header(new QHeaderView(Qt::Horizontal, this)),
      m_rowHeight(std::max(1, fontMetrics().height() + 2)) {
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(false);
    m_header->setStretchLastSection(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);

    connect(m_header, &QHeaderView::sectionResized, this, &ReportListView::relayout);
    connect(m_header, &QHeaderView::sectionMoved, this, &ReportListView::relayout);
    connect(m_header, &QHeaderView::sectionCountChanged, this, &ReportListView::relayout);
    // The header's height follows its font and style.
    connect(m_header, &QHeaderView::geometriesChanged, this, &ReportListView::updateGeometries);
    connect(m_header, &QHeaderView::sectionHandleDoubleClicked, this,
            &ReportListView::resizeColumnToContents);
}

void ReportListView::setModel(QAbstractItemModel* model) {
    if (model == this->model()) return;
    if (QAbstractItemModel* old = this->model())
        disconnect(old, &QAbstractItemModel::rowsRemoved, this, &ReportListView::relayout);
    m_header->setModel(model);
    QAbstractItemView::setModel(model);
    // Rows added are seen through rowsInserted; rows removed have no such hook.
    if (model != nullptr)
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ReportListView::relayout);
    relayout();
}

void ReportListView::setSelectionModel(QItemSelectionModel* selectionModel) {
    m_header->setSelectionModel(selectionModel);
    QAbstractItemView::setSelectionModel(selectionModel);
}

int ReportListView::columnWidth(int column) const {
    return m_header->sectionSize(column);
}

void ReportListView::setColumnWidth(int column, int width) {
    m_header->resizeSection(column, width);
}

void ReportListView::setRowHeight(int height) {
    m_rowHeight = std::max(1, height);
    relayout();
}

int ReportListView::rowCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int ReportListView::topRow() const {
    return verticalScrollBar()->value();
}

int ReportListView::fullyVisibleRows() const {
    return std::max(1, viewport()->height() / m_rowHeight);
}

int ReportListView::rowAt(int y) const {
    if (y < 0) return -1;
    const qint64 row = qint64{topRow()} + y / m_rowHeight;
    return row < rowCount() ? static_cast<int>(row) : -1;
}

int ReportListView::rowTop(int row) const {
    const qint64 top = (qint64{row} - topRow()) * m_rowHeight;
    return static_cast<int>(std::clamp(top, -kOutOfReach, kOutOfReach));
}

QRect ReportListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        isIndexHidden(index))
        return {};
    return {m_header->sectionViewportPosition(index.column()), rowTop(index.row()),
            m_header->sectionSize(index.column()), m_rowHeight};
}

void ReportListView::keyboardSearch(const QString&) {}

QModelIndex ReportListView::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    const int column = m_header->logicalIndexAt(point.x());
    if (row < 0 || column < 0) return {};
    return model()->index(row, column, rootIndex());
}

void ReportListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model() || isIndexHidden(index)) return;
    // The rows may have changed since the list was last laid out.
    updateScrollBars();
    const int row = index.row();
    const int top = topRow();
    const int page = fullyVisibleRows();
    int newTop = top;
    switch (hint) {
    case PositionAtTop:
        newTop = row;
        break;
    case PositionAtBottom:
        newTop = row - page + 1;
        break;
    case PositionAtCenter:
        newTop = row - (page - 1) / 2;
        break;
    case EnsureVisible:
        if (row < top)
            newTop = row;
        else if (row - top >= page)
            newTop = row - page + 1;
        break;
    }
    verticalScrollBar()->setValue(newTop);

    // A list that selects whole rows shows the row and leaves the columns where the user
    // scrolled them.
    if (selectionBehavior() == SelectRows) return;
    QScrollBar* bar = horizontalScrollBar();
    const int left = m_header->sectionPosition(index.column());
    const int right = left + m_header->sectionSize(index.column());
    if (left < bar->value())
        bar->setValue(left);
    else if (right > bar->value() + viewport()->width())
        bar->setValue(std::min(left, right - viewport()->width()));
}

QModelIndex ReportListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0 || m_header->count() == 0) return {};
    const QModelIndex current = currentIndex();
    int column = current.isValid() ? current.column() : -1;
    for (int visual = 0; column < 0 && visual < m_header->count(); ++visual)
        if (!m_header->isSectionHidden(m_header->logicalIndex(visual)))
            column = m_header->logicalIndex(visual);
    if (column < 0) return {};
    // Without a current row any move starts at the first.
    if (!current.isValid()) return model()->index(0, column, rootIndex());

    int row = current.row();
    const int page = fullyVisibleRows();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = std::max(row - 1, 0);
        break;
    case MoveDown:
    case MoveNext:
        row = std::min(row, rows - 2) + 1;
        break;
    case MovePageUp:
        row -= std::min(row, page);
        break;
    case MovePageDown:
        row += std::min(rows - 1 - row, page);
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case MoveRight:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    }
    return model()->index(row, column, rootIndex());
}

int ReportListView::horizontalOffset() const {
    return m_header->offset();
}

int ReportListView::verticalOffset() const {
    return static_cast<int>(std::min(qint64{topRow()} * m_rowHeight, kOffsetLimit));
}

bool ReportListView::isIndexHidden(const QModelIndex& index) const {
    return m_header->isSectionHidden(index.column());
}

void ReportListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int rows = rowCount();
    const int columns = model() != nullptr ? model()->columnCount(rootIndex()) : 0;
    if (selectionModel() == nullptr || rows == 0 || columns == 0) return;
    const QRect area = rect.normalized();
    const qint64 first = topRow() + floorDiv(area.top(), m_rowHeight);
    const qint64 last = topRow() + floorDiv(area.bottom(), m_rowHeight);
    if (last < 0 || first >= rows) return;
    // Whole rows: the list has no other selection.
    const QItemSelection rowsCovered(
        model()->index(static_cast<int>(std::max<qint64>(first, 0)), 0, rootIndex()),
        model()->index(static_cast<int>(std::min<qint64>(last, rows - 1)), columns - 1,
                       rootIndex()));
    selectionModel()->select(rowsCovered, command);
}

QRegion ReportListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = topRow();
    // One row more than fit whole: the last one may show in part.
    const int bottom = top + std::min(fullyVisibleRows(), INT_MAX - top - 1);
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first > last) continue;
        int left = INT_MAX;
        int right = INT_MIN;
        for (int column = range.left(); column <= range.right(); ++column) {
            if (m_header->isSectionHidden(column)) continue;
            const int x = m_header->sectionViewportPosition(column);
            left = std::min(left, x);
            right = std::max(right, x + m_header->sectionSize(column));
        }
        if (left < right)
            region += QRect(left, rowTop(first), right - left, (last - first + 1) * m_rowHeight);
    }
    return region;
}

bool ReportListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hover = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    // The toolkit redraws the cells the mouse left and entered, and shows tooltips.
    return QAbstractItemView::viewportEvent(event);
}

void ReportListView::paintEvent(QPaintEvent* event) {
    const int rows = rowCount();
    if (rows == 0 || m_header->count() == 0) return;
    const QRect area = event->rect();
    const int first = rowAt(std::max(area.top(), 0));
    if (first < 0) return;
    int last = rowAt(area.bottom());
    if (last < 0) last = rows - 1;

    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    const QItemSelectionModel* selection = selectionModel();
    QPainter painter(viewport());
    // Only the rows and columns the paint event covers are asked for.
    for (int row = first; row <= last; ++row) {
        const int y = rowTop(row);
        for (int visual = 0; visual < m_header->count(); ++visual) {
            const int column = m_header->logicalIndex(visual);
            if (m_header->isSectionHidden(column)) continue;
            const QRect cell(m_header->sectionViewportPosition(column), y,
                             m_header->sectionSize(column), m_rowHeight);
            if (!cell.intersects(area)) continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            QStyleOptionViewItem option = base;
            option.rect = cell;
            if (alternatingRowColors()) {
                if (row % 2 == 1)
                    option.features |= QStyleOptionViewItem::Alternate;
                else
                    option.features &= ~QStyleOptionViewItem::Alternate;
            }
            if (selection != nullptr && selection->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (base.state & QStyle::State_Enabled) {
                if (model()->flags(index) & Qt::ItemIsEnabled) {
                    option.palette.setCurrentColorGroup(QPalette::Normal);
                } else {
                    option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(QPalette::Disabled);
                }
            }
            if (index == m_hover) option.state |= QStyle::State_MouseOver;
            if (focused && index == current) option.state |= QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, option, index);
        }
    }
}

void ReportListView::updateGeometries() {
    if (m_layingOut) return;
    m_layingOut = true;
    int headerHeight = 0;
    if (!m_header->isHidden())
        headerHeight = std::clamp(m_header->sizeHint().height(), m_header->minimumHeight(),
                                  m_header->maximumHeight());
    setViewportMargins(0, headerHeight, 0, 0);
    updateScrollBars();
    const QRect shown = viewport()->geometry();
    m_header->setGeometry(shown.left(), shown.top() - headerHeight, shown.width(), headerHeight);
    m_header->setOffset(horizontalScrollBar()->value());
    m_layingOut = false;
    QAbstractItemView::updateGeometries();
}

void ReportListView::updateScrollBars() {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    // Showing one bar narrows the room left for the other: the vertical bar is set again
    // once the horizontal one has taken its place.
    for (int pass = 0; pass < 2; ++pass) {
        const int page = fullyVisibleRows();
        vertical->setRange(0, std::max(0, rowCount() - page));
        vertical->setPageStep(page);
        vertical->setSingleStep(1);
        const int width = viewport()->width();
        horizontal->setRange(0, std::max(0, m_header->length() - width));
        horizontal->setPageStep(width);
        horizontal->setSingleStep(std::max(2, width / (m_header->count() + 1)));
    }
}

void ReportListView::scrollContentsBy(int dx, int dy) {
    if (dx != 0) m_header->setOffset(horizontalScrollBar()->value());
    // The vertical bar counts rows. A jump of more than a screen redraws everything anyway,
    // and its distance in pixels need not fit an int.
    const int reach = fullyVisibleRows() + 1;
    QAbstractItemView::scrollContentsBy(dx, std::clamp(dy, -reach, reach) * m_rowHeight);
}

void ReportListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    relayout();
}

void ReportListView::relayout() {
    updateGeometries();
    viewport()->update();
}

void ReportListView::resizeColumnToContents(int column) {
    if (model() == nullptr || column < 0 || column >= m_header->count()) return;
    int width = m_header->sectionSizeHint(column);
    // The rows on screen: measuring millions of rows would stall the window.
    const int first = topRow();
    const int last =
        std::min(rowCount() - 1, first + std::min(fullyVisibleRows(), INT_MAX - first));
    for (int row = first; row <= last; ++row)
        width = std::max(width, sizeHintForIndex(model()->index(row, column, rootIndex())).width());
    m_header->resizeSection(column, width);
}

} // namespace zenoku
