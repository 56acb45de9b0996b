// SPDX-License-Identifier: GPL-3.0-or-later
// FrequencyModel: a frequency table as the window's table shows it, 值, 次数 and
// 占比, sorted by whichever title was clicked. It reads the table in place and
// keeps only the order of its rows, so a million rows cost no copies.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "frequency.h"

namespace tavelko::ui {

class FrequencyModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The table shown, in its own order, or none; it must outlive its showing.
    void settable(const FrequencyTable* table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // By value: the table's value order or its reverse. By count or share: by
    // count, equal counts in value order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The row of the table shown at a place.
    const FrequencyRow& row(int place) const;

private:
    const FrequencyTable* table_ = nullptr;
    std::vector<std::uint32_t> order_;
};

} // namespace tavelko::ui
