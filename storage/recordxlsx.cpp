// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordxlsx.h"

#include <xlsxwriter.h>

#include <cmath>
#include <memory>
#include <vector>

#include "errors.h"
#include "filebytes.h"
#include "frequency.h"
#include "message.h"
#include "numbers.h"
#include "recordops.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

// Writes a record's values as cells of a workbook in a temporary file, which replaces the target
// only at the last step. The whole record is looked over first to choose between one column and a
// column per tuple part, then the rows go out in order, with a new sheet whenever one is full. The
// workbook has to be closed before the file is committed, since closing completes it.
struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

[[noreturn]] void cannotcreate(const std::string& path, lxw_error error)
{
    throw Failure(fill(text::cannotcreate, path, lxw_strerror(error)));
}

} // namespace

bool isnumbercell(std::string_view value)
{
    try {
        const double number = parsenumber(value);
        // Comparing the text keeps spellings a number would lose: "012" parses to the same double
        // as "12", so it cannot match as well and stays a text.
        return std::isfinite(number) && formatnumber(number) == value;
    } catch (const ConversionError&) {
        return false;
    }
}

void exportxlsx(const std::string& path, std::string_view record)
{
    // Declared before the workbook, so that on a failure the workbook is closed before the writer
    // of its file is destroyed.
    AtomicWriter file(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    std::unique_ptr<lxw_workbook, WorkbookClose> workbook(workbook_new_opt(file.temporarypath().c_str(), &options));
    if (!workbook)
        cannotcreate(path, LXW_ERROR_CREATING_XLSX_FILE);
    // A sheet holds LXW_ROW_MAX rows: the values after them go on to the next
    // sheet, named as the workbook names it (Sheet1, Sheet2, ...).
    lxw_worksheet* sheet = nullptr;
    const auto nextsheet = [&] {
        sheet = workbook_add_worksheet(workbook.get(), nullptr);
        if (!sheet)
            cannotcreate(path, LXW_ERROR_MEMORY_MALLOC_FAILED);
    };
    nextsheet();

    const auto cell = [&](lxw_row_t row, lxw_col_t column, std::string_view value) {
        const std::string text(value);
        const lxw_error error = isnumbercell(value)
                                    ? worksheet_write_number(sheet, row, column, parsenumber(value), nullptr)
                                    : worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
        if (error != LXW_NO_ERROR)
            cannotcreate(path, error);
    };
    const std::vector<std::string> values = recordvalues(record);
    // A single value that is no tuple puts the entire record into one column.
    bool tuples = !values.empty();
    for (const std::string& value : values)
        tuples = tuples && !tupleparts(value).empty();
    for (std::size_t k = 0; k < values.size(); ++k) {
        const auto row = static_cast<lxw_row_t>(k % LXW_ROW_MAX);
        // Value 1048575 takes the last row of the first sheet; value 1048576 gets row 0 again and
        // opens the second.
        if (row == 0 && k != 0)
            nextsheet();
        if (!tuples) {
            cell(row, 0, values[k]);
            continue;
        }
        const std::vector<std::string_view> parts = tupleparts(values[k]);
        // The cap keeps a huge position from wrapping round in the narrow column type: it stays
        // one past the last column, which the library refuses.
        for (std::size_t c = 0; c < parts.size(); ++c)
            cell(row, static_cast<lxw_col_t>(std::min<std::size_t>(c, LXW_COL_MAX)), parts[c]);
    }
    // Released first, so that the deleter does not close it again; here the result of closing is
    // checked.
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        cannotcreate(path, closed);
    file.commit();
}

} // namespace tavelko::storage
