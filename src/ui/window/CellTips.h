#pragma once

#include <QTreeWidgetItem>

class QAbstractItemView;
class QModelIndex;

namespace zenoku {

/// Whether the text of `index` is wider than its column in `view`, so that the list shows
/// it cut short. The lists' columns have fixed widths, and a number of many digits (a rate
/// such as "1/9.0909…", a play count in the millions) can outgrow them.
bool cellTextIsCut(const QAbstractItemView& view, const QModelIndex& index);

/// A row of a report list. A cell whose text its column cuts short shows the whole text as
/// its tooltip.
class TextRowItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    QVariant data(int column, int role) const override;
};

} // namespace zenoku
