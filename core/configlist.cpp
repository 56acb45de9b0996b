// SPDX-License-Identifier: GPL-3.0-or-later

#include "configlist.h"

#include <utility>

namespace tavelko {

// Keeps the rows in one vector, in table order, with zero-based indexes. An index at or past the
// end stands for the blank row: row() returns an empty one, while remove() and rename() do
// nothing.
ConfigList::ConfigList(std::vector<ConfigRow> rows) : rows_(std::move(rows))
{}

const ConfigRow& ConfigList::row(std::size_t index) const
{
    // Static, so the returned reference stays valid after the call.
    static const ConfigRow blank;
    return index < rows_.size() ? rows_[index] : blank;
}

void ConfigList::add(Mode mode, std::string text)
{
    rows_.push_back({std::string(), std::string(modename(mode)), std::move(text)});
}

void ConfigList::remove(std::size_t index)
{
    if (index < rows_.size())
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ConfigList::rename(std::size_t index, std::string name)
{
    if (index < rows_.size())
        rows_[index].name = std::move(name);
}

void ConfigList::clear()
{
    rows_.clear();
}

} // namespace tavelko
