// SPDX-License-Identifier: GPL-3.0-or-later
// Record text: batches, the output step, and the ways text is cut into values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavelko {

// Follows every value of a batch.
inline constexpr std::string_view valueseparator = "  ";
inline constexpr std::string_view linebreak = "\r\n";

// The pieces of a text cut at a separator. Grows as needed.
using UserArray = std::vector<std::string>;

// Cuts text at every occurrence of c: k separators give k + 1 pieces.
UserArray splitbychar(std::string_view text, char c);

// The number of pieces before the first empty one.
std::size_t piececount(const UserArray& pieces);

// The values of a record text: separators collapsed, line breaks dropped, cut
// at spaces, counted up to the first empty piece.
UserArray tokenise(std::string_view record);

// The output step: what it adds after a record text (of which only the last
// two characters matter) for a batch, as a line of its own in line mode or
// joined to the end in continuous mode.
std::string recordappendix(std::string_view record, std::string_view batch, bool linemode);

// The output step on a record text held in memory.
void appendbatch(std::string& record, std::string_view batch, bool linemode);

} // namespace tavelko
