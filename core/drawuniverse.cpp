// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawuniverse.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dimension.h"
#include "errors.h"
#include "numbers.h"
#include "rangegrid.h"
#include "recordopsvalues.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

// Counts the distinct values a draw can give and tests a frequency table against them. Both
// fairness functions first ask the matching universe function whether the fields are usable, then
// look up each row among the draw's values; one row that does not belong ends the test with no
// result. A range passes on its count, since its values have equal chances, while a set passes
// weights, since repeats in its text raise a value's chance.
std::optional<std::uint64_t> rangeuniverse(std::string_view minimum, std::string_view maximum,
                                           std::string_view precision)
{
    // A text that is not a number throws instead of giving a message; both mean that there is no
    // valid range.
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

std::optional<Fairness> rangefairness(const FrequencyTable& table, std::string_view minimum, std::string_view maximum,
                                      std::string_view precision)
{
    const std::optional<std::uint64_t> universe = rangeuniverse(minimum, maximum, precision);
    if (!universe)
        return std::nullopt;
    // This stands outside any try block, so it relies on rangeuniverse having built a grid from
    // the same fields.
    const RangeGrid grid(minimum, maximum, precision);
    const double low = parsenumber(minimum);
    const double step = parsenumber(precision);
    std::string printed;
    for (const FrequencyRow& row : table.rows) {
        const std::optional<double> number = recordops::finitenumber(row.value);
        if (!number)
            return std::nullopt;
        // The grid index the value would have, then the text the grid prints there.
        const double place = std::round((*number - low) / step);
        // The bounds are tested before the cast, because converting a double outside the target's
        // range is undefined. The negated form also refuses a NaN.
        if (!(place >= 0 && place < static_cast<double>(*universe)))
            return std::nullopt;
        printed.clear();
        grid.append(printed, static_cast<std::uint64_t>(place));
        // Rounding only proposes an index; the text decides. On the grid 0;1;0.25 the value 0.3
        // lands at 1.2, rounds to index 1 and is refused because the grid prints 0.25 there.
        if (printed != row.value)
            return std::nullopt;
    }
    return fairness(table, universe);
}

std::optional<Fairness> setfairness(const FrequencyTable& table, std::string_view set)
{
    if (!setuniverse(set))
        return std::nullopt;
    const UserArray pieces = splitbychar(set, ' ');
    // Each distinct value of the set with the times the set names it.
    std::unordered_map<std::string_view, std::size_t> place;
    std::vector<double> weights;
    for (auto piece = pieces.begin(); piece != pieces.begin() + std::ptrdiff_t(piececount(pieces)); ++piece) {
        // A new value gets the next free index, while a repeat finds its old one. "a b a" gives a
        // index 0 and weight 2, b index 1 and weight 1.
        const auto [at, added] = place.emplace(*piece, weights.size());
        if (added)
            weights.push_back(0);
        weights[at->second] += 1;
    }
    // Counts start at zero, so values missing from the table are still tested as never drawn.
    std::vector<std::size_t> counts(weights.size());
    for (const FrequencyRow& row : table.rows) {
        const auto found = place.find(row.value);
        if (found == place.end())
            return std::nullopt;
        counts[found->second] = row.count;
    }
    return fairness(counts, weights);
}

} // namespace tavelko
