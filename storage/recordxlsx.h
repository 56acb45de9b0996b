// SPDX-License-Identifier: GPL-3.0-or-later
// A record as an .xlsx workbook, one sheet laid out as the record's CSV: numbers
// as numbers, other values as texts.
#pragma once

#include <string>
#include <string_view>

namespace tavelko::storage {

// Saved all or nothing: the workbook is written to a temporary file beside the
// target and renamed over it. A failure (a folder that cannot be written, more
// rows than a sheet holds) throws Failure "Cannot create file ..." and leaves no file.
void exportxlsx(const std::string& path, std::string_view record);

// True when a value goes into a cell as a number: its text is the number's own
// text as the generators write it ("12", "-0.5", "1.5E20"), so nothing of it is lost.
bool isnumbercell(std::string_view value);

} // namespace tavelko::storage
