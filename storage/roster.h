// SPDX-License-Identifier: GPL-3.0-or-later
// Rosters: the names of a round draw, read from a ".txt" (a name a line) or a
// ".csv" (a name a row, from one column) in GBK or UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "recordfile.h"
#include "sha256.h"

namespace tavelko::storage {

// Cells of the first row that make it a header row when `header` is not chosen:
// compared after trimming, ASCII letters ignoring case.
inline constexpr std::string_view rosterheaderwords[] = {"姓名", "名字", "名称", "名单", "name", "names"};

struct RosterOptions {
    std::size_t column = 1;                    // .csv: the column of the names, counted from 1
    std::optional<bool> header = {};           // the first row is a header: chosen, or detected when not
    bool merge = false;                        // a name found again is left out (else each is a name of its own)
    std::optional<TextEncoding> encoding = {}; // read in this encoding; detected when not chosen
};

struct RosterDuplicate {
    std::string name;
    std::size_t count = 0; // how often the file holds it, 2 or more

    bool operator==(const RosterDuplicate&) const = default;
};

struct Roster {
    std::vector<std::string> names;          // in file order
    std::vector<RosterDuplicate> duplicates; // in the order of their first occurrence
    bool header = false;                     // a header row was left out
    Digest digest{};                         // SHA-256 of the file's bytes as they are
};

// Reads a roster by its extension, ".txt" or ".csv" exactly (else Failure
// text::rosterextension).
// - Encoding as a ".txt" record is read (readrecordfile): UTF-8 after a byte-order
//   mark; else the chosen encoding; else UTF-8 when the bytes are UTF-8 and that
//   reading is at least as plausible as the GBK one, GBK otherwise. Bytes that are
//   neither fail with text::rosterencoding.
// - Rows end at CR LF, LF or a lone CR. ".txt": the whole line is one name, blanks
//   and commas included. ".csv" (RFC 4180): cells separated by ","; a cell in double
//   quotes may hold commas, line breaks and doubled quotes ("" for "); an unclosed
//   quote fails (text::rosterquote).
// - Each name is trimmed of spaces and tabs at either end. A row whose cells are
//   all empty is skipped; a row whose chosen cell is empty while another is not,
//   or that has no such column, fails (text::rosteremptycell, text::rosternocolumn).
// - The first row that is not skipped is a header, and left out, when chosen so,
//   or when not chosen and its chosen cell is one of rosterheaderwords.
// - Duplicates are reported with their counts and kept, or merged when asked.
// Every failure names the file (namingfile). No name at all is no failure: the
// caller tells the user (text::rosterempty).
Roster readroster(const std::string& path, const RosterOptions& options = {});

} // namespace tavelko::storage
