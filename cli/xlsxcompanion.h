// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-xlsx, the companion that writes .xlsx for the static tavelko-cli: where
// it is, and running it on a record.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavelko::cli {

// The companion's name, installed and built in the same folder as tavelko-cli.
inline constexpr std::string_view companionname = "tavelko-xlsx";

// The companion cannot be found: its path. The error box text.
inline constexpr std::string_view nocompanion = "找不到%s，无法写入.xlsx文件";

// What the companion said on standard error and its exit status, handed on by
// tavelko-cli as they are.
class HandedOn : public std::runtime_error {
public:
    HandedOn(std::string said, int exitstatus)
        : std::runtime_error("tavelko-xlsx failed"), err(std::move(said)), status(exitstatus)
    {}
    std::string err;
    int status;
};

// The companion beside the running executable (from /proc/self/exe).
std::string companionpath();

// Runs the companion with the file to write as its argument and the record on
// its standard input (no shell). Throws Failure with nocompanion when it is
// missing, and HandedOn when it fails.
void exportthroughcompanion(const std::string& outfile, std::string_view record);

} // namespace tavelko::cli
