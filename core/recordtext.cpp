// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordtext.h"

#include <algorithm>

namespace tavelko {

// Cuts record text into values and works out what a batch adds to a record. tokenise flattens the
// text, cuts it with splitbychar and trims the pieces by piececount, while appendbatch appends
// whatever recordappendix returns. No state is kept between calls.
UserArray splitbychar(std::string_view text, char c)
{
    UserArray pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(c, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(std::min(start, text.size())));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::size_t piececount(const UserArray& pieces)
{
    const auto empty = std::find_if(pieces.begin(), pieces.end(), [](const std::string& p) { return p.empty(); });
    return static_cast<std::size_t>(empty - pieces.begin());
}

UserArray tokenise(std::string_view record)
{
    // Collapse every "  " to " " from left to right, never rescanning, then drop CR and LF.
    std::string flat;
    flat.reserve(record.size());
    // Three blanks become two, since the third is not compared with the pair before it; the empty
    // piece they leave ends the count.
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == ' ' && i + 1 < record.size() && record[i + 1] == ' ')
            ++i;
        flat += record[i];
    }
    // Breaks go after the collapsing, so "1 \r\n 2" becomes "1  2" and only "1" is counted.
    std::erase_if(flat, [](char c) { return c == '\r' || c == '\n'; });
    UserArray pieces = splitbychar(flat, ' ');
    pieces.resize(piececount(pieces));
    return pieces;
}

std::string recordappendix(std::string_view record, std::string_view batch, bool linemode)
{
    const bool atlinestart = record.empty() || record.ends_with(linebreak);
    std::string out;
    out.reserve(batch.size() + linebreak.size());
    if (linemode && !atlinestart)
        out += linebreak;
    out += batch;
    // At a line start the break follows the batch; otherwise it came before, and none is added at
    // the end.
    if (linemode && atlinestart)
        out += linebreak;
    return out;
}

void appendbatch(std::string& record, std::string_view batch, bool linemode)
{
    record += recordappendix(record, batch, linemode);
}

} // namespace tavelko
