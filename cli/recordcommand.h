// SPDX-License-Identifier: GPL-3.0-or-later
// The record operations on the command line: a record text from standard input
// or a record file, the operation, and the new text to standard output or a
// record file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "mode.h"
#include "recordops.h"

namespace tavelko::cli {

enum class RecordOperation { Dedupe, Join, Stats, BreakLines, Replace, Filter, Sort };

// The options of a record subcommand as given; those that must be given are
// checked once all are read.
struct RecordCommand {
    RecordOperation operation{};
    std::optional<std::string> infile;  // --in: a .rand or .txt read as 读取 reads it
    std::optional<std::string> outfile; // --out: saved as 保存 saves, with --mode
    std::optional<tavelko::Mode> outmode;
    std::string perline;             // breaklines --per
    std::optional<ReplaceKind> kind; // replace
    std::string content;
    std::string replacement;
    std::optional<Condition> condition; // filter
    std::string conditiontext;
    std::optional<SortKind> sortkind; // sort
    std::optional<bool> all;          // replace: --all or --once
    std::optional<bool> keep;         // filter: --keep or --remove
    std::optional<bool> descending;   // sort: --desc or --asc

    // Whether the options that must be given are, and --out and --mode together.
    bool complete() const;
};

// Reads the record, carries the operation out and writes the new text to `out`
// (or the file). After a check message or a failure the unchanged record goes
// to `out` and the file is not written. A check message, a failure or a note
// (the replace's completion text) goes into err; returns the exit status.
int carryrecord(const RecordCommand& command, const std::function<bool(std::string_view)>& out,
                const std::function<std::string()>& in, std::string& err);

} // namespace tavelko::cli
