// SPDX-License-Identifier: GPL-3.0-or-later
// freq and export on the command line: the frequency table of a record (with the
// fairness check) and the record written as CSV or .xlsx.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frequency.h"
#include "message.h"

namespace tavelko::cli {

struct FreqCommand {
    std::optional<std::string> infile; // --in: a .rand or .txt read as 读取 reads it
    FrequencyOrder order = FrequencyOrder::Value;
    bool csv = false;  // freq: the table as CSV; export: the record as CSV
    bool xlsx = false; // export: the record as .xlsx
    bool fair = false; // freq: the fairness check's sentence after the table
    // freq --fair: the draw's universe, a range "MIN;MAX;PRECISION" or an
    // enumeration set; at most one of them.
    std::optional<std::string> range;
    std::optional<std::string> set;
    std::string outfile; // export: the file written
};

// freq: the table as "value\tcount\tshare" lines (share with 4 decimals); for
// tuples, each position's table after a blank line and a line "第K维"; with --csv
// the table of whole values as CSV; with --fair the fairness sentence on a line
// after it (on standard error, through `note`, with --csv), tested against the
// whole grid of --range or set of --set when one is given; fields the generator
// would refuse give its message, or throw its ConversionError.
std::optional<Message> printfrequencies(const FreqCommand& command, const std::function<bool(std::string_view)>& out,
                                        const std::function<std::string()>& in, std::string& note);

// export: the record of --in written to the file, all or nothing. The static
// tavelko-cli, which cannot link the .xlsx writer, has tavelko-xlsx write .xlsx
// (see xlsxcompanion.h).
std::optional<Message> exportrecord(const FreqCommand& command);

} // namespace tavelko::cli
