/*
 * Serves the per-game list to a table view straight from a `ResultListTexts`, building each cell's
 * QString only when the view asks for it. The row count comes from the texts, capped at INT_MAX;
 * the columns and header captions come from `kGameListCaptions`. A tooltip repeats a cell's text
 * only when the cut check set from outside says the view cuts it short.
 */
#include "GameListModel.h"

#include <climits>

namespace zenoku {

GameListModel::GameListModel(QObject* parent) : QAbstractTableModel(parent) {}

void GameListModel::setTexts(ResultListTexts texts) {
    // The reset brackets the swap so views drop every cached index and ask again for all rows.
    beginResetModel();
    m_texts = std::move(texts);
    endResetModel();
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has child rows.
    if (parent.isValid()) return 0;
    // A view counts rows in int; a history longer than that shows its first INT_MAX games.
    const std::size_t rows = m_texts.rowCount();
    return rows > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(rows);
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kGameListCaptions.size());
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // With no cut check set, or one that answers false, the tooltip is empty; otherwise it falls
    // through and returns the display text.
    if (role == Qt::ToolTipRole && !(m_isCut && m_isCut(index))) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    return QString::fromStdString(
        m_texts.text(static_cast<std::size_t>(index.row()), index.column()));
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers, other roles and out-of-range sections keep the base class's answer.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(kGameListCaptions.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::string_view caption = kGameListCaptions[static_cast<std::size_t>(section)];
    // The caption is a string_view, so its size is passed rather than relying on a terminating
    // null.
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

} // namespace zenoku
