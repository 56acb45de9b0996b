// SPDX-License-Identifier: GPL-3.0-or-later

#include "frequency/frequencymodel.h"

#include <algorithm>
#include <numeric>

#include "app/qtext.h"
#include "app/windowtexts.h"

namespace tavelko::ui {

// Turns a frequency table kept elsewhere into rows for a Qt view through a list of row numbers:
// place p on screen is table row order_[p]. settable() starts that list as 0, 1, 2 and so on,
// sort() only rearranges it, and row() and data() read through it. A null table gives an empty
// list, so rowCount() is 0 and data() never reaches row().
void FrequencyModel::settable(const FrequencyTable* table)
{
    beginResetModel();
    table_ = table;
    order_.resize(table ? table->rows.size() : 0);
    std::iota(order_.begin(), order_.end(), 0U);
    endResetModel();
}

int FrequencyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int FrequencyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(text::frequencytitles.size());
}

// Nothing is checked here: a table must be set, and place must lie from 0 to rowCount() - 1.
const FrequencyRow& FrequencyModel::row(int place) const
{
    return table_->rows[order_[static_cast<std::size_t>(place)]];
}

QVariant FrequencyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FrequencyRow& shown = row(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case 0: return qs(shown.value);
    case 1: return QString::number(shown.count);
    default: return QString::number(shown.share * 100, 'f', 2) + QLatin1Char('%');
    }
}

QVariant FrequencyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return qs(text::frequencytitles[static_cast<std::size_t>(section)]);
}

void FrequencyModel::sort(int column, Qt::SortOrder order)
{
    if (!table_)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::iota(order_.begin(), order_.end(), 0U);
    const bool descending = order == Qt::DescendingOrder;
    if (column == 0) {
        if (descending)
            std::reverse(order_.begin(), order_.end());
    } else {
        const std::vector<FrequencyRow>& rows = table_->rows;
        // A stable sort that starts from table order keeps ties in that order both ways, which
        // reversing an ascending result would not. Counts 3, 5, 3 give rows 1, 0, 2 descending and
        // 0, 2, 1 ascending.
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return descending ? rows[a].count > rows[b].count : rows[a].count < rows[b].count;
        });
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace tavelko::ui
