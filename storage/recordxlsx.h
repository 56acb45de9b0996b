// SPDX-License-Identifier: GPL-3.0-or-later
// A record as an .xlsx workbook laid out as the record's CSV: numbers as numbers,
// other values as texts, a row per value and 1,048,576 rows a sheet.
#pragma once

#include <string>
#include <string_view>

namespace tavelko::storage {

// Saved all or nothing: the workbook is written to a temporary file beside the
// target and renamed over it. A record of more values than a sheet has rows goes
// on over the sheets after the first (Sheet2, Sheet3, ...). A failure (a folder
// that cannot be written, more tuple positions than a sheet has columns) throws
// Failure "Cannot create file ..." and leaves no file.
void exportxlsx(const std::string& path, std::string_view record);

// True when a value goes into a cell as a number: its text is the number's own
// text as the generators write it ("12", "-0.5", "1.5E20"), so nothing of it is lost.
bool isnumbercell(std::string_view value);

} // namespace tavelko::storage
