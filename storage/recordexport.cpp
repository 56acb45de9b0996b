// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordexport.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "filebytes.h"
#include "recordops.h"

namespace tavelko::storage {

namespace {

// Builds CSV text in memory from a record or a frequency table, starting with a byte-order mark
// and ending each row with CR LF. Text fields pass through one quoting helper; exportcsv has the
// whole record text ready before it hands it to the file writer.
constexpr std::string_view byteordermark = "\xEF\xBB\xBF";
constexpr std::string_view rowend = "\r\n";

// A field quoted when it holds a comma, a quote or a line break, its quotes doubled.
void appendfield(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // Each quote is written twice, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string recordcsv(std::string_view record)
{
    const std::vector<std::string> values = recordvalues(record);
    std::vector<std::vector<std::string_view>> tuples;
    std::size_t columns = 0;
    for (const std::string& value : values) {
        std::vector<std::string_view> parts = tupleparts(value);
        // One value that splits into no parts rules out the tuple layout for the whole record, so
        // the tuples gathered so far are dropped and each value gets its own row.
        if (parts.empty()) {
            tuples.clear();
            break;
        }
        columns = std::max(columns, parts.size());
        tuples.push_back(std::move(parts));
    }
    std::string out(byteordermark);
    if (tuples.empty() || values.empty()) {
        for (const std::string& value : values) {
            appendfield(out, value);
            out += rowend;
        }
        return out;
    }
    for (const std::vector<std::string_view>& tuple : tuples) {
        // Runs to the widest tuple, so each row has the same number of commas: with 3 columns,
        // (1,2) gives "1,2,".
        for (std::size_t k = 0; k < columns; ++k) {
            if (k > 0)
                out += ',';
            if (k < tuple.size())
                appendfield(out, tuple[k]);
        }
        out += rowend;
    }
    return out;
}

std::string formatshare(double share)
{
    // As printf's "%.4f" writes it, without its locale and format parsing.
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end. A share of 0.5 gives "0.5000".
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, share, std::chars_format::fixed, 4).ptr};
}

std::string frequencycsv(const FrequencyTable& table)
{
    std::string out(byteordermark);
    out += "value,count,share";
    out += rowend;
    for (const FrequencyRow& row : table.rows) {
        appendfield(out, row.value);
        out += ',';
        // Count and share need no quoting: they are plain numbers, and the decimal point is "." in
        // any locale.
        out += std::to_string(row.count);
        out += ',';
        out += formatshare(row.share);
        out += rowend;
    }
    return out;
}

void exportcsv(const std::string& path, std::string_view record)
{
    writefileatomic(path, recordcsv(record));
}

} // namespace tavelko::storage
