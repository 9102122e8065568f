#pragma once

#include "results/ResultLists.h"

#include <QAbstractTableModel>
#include <functional>

namespace zenoku {

/// The per-game list as a table model: one row per entry of the shown run, seven columns.
/// It keeps no text per game: a row's texts are made from the shown history when the view
/// asks for them, so showing a run of millions of games costs nothing per row here.
class GameListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GameListModel(QObject* parent = nullptr);

    /// Shows the texts of another run; the view is told that every row changed.
    void setTexts(ResultListTexts texts);
    const ResultListTexts& texts() const { return m_texts; }
    /// Tells whether the view cuts a cell's text short; such a cell shows its whole text as
    /// its tooltip. Without it, no cell has a tooltip.
    void setCutCheck(std::function<bool(const QModelIndex&)> isCut) { m_isCut = std::move(isCut); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    /// The text of one cell, made on request (the list's row-data event); as its tooltip too
    /// where the view cuts it short.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ResultListTexts m_texts;
    std::function<bool(const QModelIndex&)> m_isCut;
};

} // namespace zenoku
