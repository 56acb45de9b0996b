// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawuniverse.h"

#include <string>
#include <unordered_set>

#include "dimension.h"
#include "errors.h"
#include "numbers.h"
#include "rangegrid.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

std::optional<std::uint64_t> rangeuniverse(std::string_view minimum, std::string_view maximum,
                                           std::string_view precision)
{
    try {
        if (checkrangeparameters(minimum, maximum, precision))
            return std::nullopt;
        return RangeGrid(minimum, maximum, precision).count();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::optional<std::uint64_t> setuniverse(std::string_view set)
{
    if (isempty(set, text::itemplaceholder) || set.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    const UserArray pieces = splitbychar(set, ' ');
    const std::size_t n = piececount(pieces);
    if (n == 0)
        return std::nullopt;
    // A value written twice is one value of the universe.
    const std::unordered_set<std::string_view> distinct(pieces.begin(), pieces.begin() + std::ptrdiff_t(n));
    return distinct.size();
}

} // namespace tavelko
