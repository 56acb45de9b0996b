// SPDX-License-Identifier: GPL-3.0-or-later
// The grid of a range draw: minimum, minimum + precision, ... maximum, as the
// range window and the range-type dimensions draw from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "decimal.h"
#include "indexpermutation.h"
#include "random.h"

namespace tavelko {

class RangeGrid {
public:
    // Reads its parameters the way one range draw does, so it raises the same
    // conversion errors (bounds beyond 32 bits, more than 2147483647 values).
    // A grid of fractions is counted exactly, from the texts' decimal values.
    RangeGrid(std::string_view minimum, std::string_view maximum, std::string_view precision);

    // The whole-number path: minimum, maximum and precision are all whole.
    bool whole() const { return whole_; }
    // How many indices a draw chooses among.
    std::uint64_t count() const { return count_; }

    // Appends the text of the value at an index.
    void append(std::string& out, std::uint64_t index) const;
    // Writes it at p, at most longestvalue bytes; returns its end.
    char* write(char* p, std::uint64_t index) const;
    static constexpr std::size_t longestvalue = 32;

private:
    bool whole_ = false;
    std::int64_t low_ = 0, step_ = 1;
    double h_ = 1, mh_ = 0;
    std::uint64_t count_ = 0;
};

// Why a grid cannot step by this precision (a fraction above 1, zero, a negative
// number, asked in that order); nothing for a precision it can step by.
std::optional<std::string_view> precisionrefusal(double precision);

// Whether every value of the grid lo, lo + p, ... hi prints as a text of its
// own, judged on the texts the values print as. lo and hi are multiples of p.
bool printsdistinct(const RangeGrid& grid, const Decimal& lo, const Decimal& hi, const Decimal& p);

// Working memory of a no-repeat draw: a table of every index when the draw takes
// much of the grid, a set of the indices drawn when it takes few of many. Beyond
// these the draw follows a keyed permutation in constant memory instead.
inline constexpr std::uint64_t maxindextable = 1u << 24; // 64 MB
inline constexpr std::uint32_t maxdrawnset = 1u << 20;   // about 40 MB

// c distinct indices of 0 .. n − 1 in random order, each found with one reseed
// and one randomint among the indices not drawn yet: the outcome of redrawing
// on every repeat, with one draw per value. emit returns false to stop.
template <typename Emit>
void drawdistinct(RandomSource& source, std::uint64_t n, std::uint32_t c, Emit emit)
{
    if (n <= std::max<std::uint64_t>(2ull * c, 1u << 20)) {
        if (n <= maxindextable) {
            const auto order = std::make_unique_for_overwrite<std::uint32_t[]>(n);
            for (std::uint64_t i = 0; i < n; ++i)
                order[i] = static_cast<std::uint32_t>(i);
            // Each step's pick is made one step early, so that its place in the
            // table is on its way from memory while the step before is written.
            std::uint64_t j = source.pickindex(n);
            for (std::uint32_t k = 0; k < c; ++k) {
                const std::uint64_t next = k + 1 < c ? k + 1 + source.pickindex(n - k - 1) : k;
                __builtin_prefetch(&order[next]);
                std::swap(order[k], order[j]);
                if (!emit(order[k]))
                    return;
                j = next;
            }
            return;
        }
    } else if (c <= maxdrawnset) {
        // Few values from a large grid: redraw on a repeat, which is rare here.
        std::unordered_set<std::uint64_t> drawn;
        drawn.reserve(c);
        while (drawn.size() < c) {
            const std::uint64_t r = source.pickindex(n);
            if (drawn.insert(r).second && !emit(r))
                return;
        }
        return;
    }
    const IndexPermutation order(source, n);
    for (std::uint32_t k = 0; k < c; ++k)
        if (!emit(order(k)))
            return;
}

} // namespace tavelko
