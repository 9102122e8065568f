#include "CellTips.h"

#include "ReportListView.h"

#include <QTreeView>

namespace zenoku {

bool cellTextIsCut(const QAbstractItemView& view, const QModelIndex& index) {
    int room = 0;
    if (const auto* report = qobject_cast<const ReportListView*>(&view))
        room = report->columnWidth(index.column());
    else if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        room = tree->columnWidth(index.column());
    else
        return false;
    // The width the cell would need: its text and the margins the list draws around it.
    return view.sizeHintForIndex(index).width() > room;
}

QVariant TextRowItem::data(int column, int role) const {
    if (role != Qt::ToolTipRole) return QTreeWidgetItem::data(column, role);
    const QTreeWidget* list = treeWidget();
    if (list == nullptr || !cellTextIsCut(*list, list->indexFromItem(this, column))) return {};
    return text(column);
}

} // namespace zenoku
