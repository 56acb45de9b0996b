// SPDX-License-Identifier: GPL-3.0-or-later
// ConfigList, the configuration centre's table: the saved configurations in
// their order, added, deleted, named and cleared there, and written to the
// configuration store as they stand.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mode.h"

namespace tavelko {

// One configuration of the table. The mode name is kept as the text it is
// (normally "范围模式", "列举模式" or "多维模式"): one that names no mode is
// listed and saved back unchanged, and applying it does nothing.
struct ConfigRow {
    std::string name;
    std::string mode;
    std::string text;

    bool operator==(const ConfigRow&) const = default;
};

// The rows are numbered from 1 in table order, so the numbers after a deleted
// row move up with their rows. The empty table has no rows; the centre shows it
// as one blank row, which is why an index past the last row is taken as that
// blank row rather than as a fault.
class ConfigList {
public:
    ConfigList() = default;
    // The table as the store holds it.
    explicit ConfigList(std::vector<ConfigRow> rows);

    // The table in the store's form, row i numbered i + 1.
    const std::vector<ConfigRow>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // Row `index`; past the last row, the blank row (all texts empty).
    const ConfigRow& row(std::size_t index) const;

    // 添加当前配置: the configuration of a mode window, unnamed, after the last row.
    void add(Mode mode, std::string text);
    // 删除: the rows after it move up; the blank row stays as it is.
    void remove(std::size_t index);
    // The name typed into a row's name cell; one typed into the blank row is not kept.
    void rename(std::size_t index, std::string name);
    // 清空: the empty table.
    void clear();

private:
    std::vector<ConfigRow> rows_;
};

} // namespace tavelko
