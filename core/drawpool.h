// SPDX-License-Identifier: GPL-3.0-or-later
// The pool of a round draw: a list of values (the names of a roster, or a set
// as the enumeration window splits it) or a range grid MIN;MAX;PRECISION.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "decimal.h"
#include "dimension.h"
#include "message.h"

namespace tavelko {

class DrawPool {
public:
    // The values as they are, each kept whole (a name may hold blanks, or any
    // character); a value given twice is two values of the pool.
    static DrawPool list(std::vector<std::string> values);

    // The set of the enumeration window: refused as its draw refuses it (an
    // empty set, a line break), cut at blanks as it cuts it. A value given twice
    // is one value, as for its draw without repeats: no round may show it again.
    static std::variant<DrawPool, Message> set(std::string_view set);

    // The grid of the range window: the checks of the range-type dialog
    // (checkrangeparameters), in order, give their message. Unlike a range draw
    // the grid is not bound to 32 bits: it may hold up to 2^62 values, and only
    // its values are texts. Whole bounds and precision give integer texts
    // (exact, any size); otherwise each value prints as formatnumber prints it
    // (15 significant digits), so a grid whose values need more digits is
    // refused with the message of the range window (text::indistinct). Throws
    // ConversionError where a text is not a number, or for a larger grid
    // ("'N' is not a valid integer value", N its size).
    static std::variant<DrawPool, Message> grid(std::string_view minimum, std::string_view maximum,
                                                std::string_view precision);

    bool isgrid() const { return grid_; }
    std::uint64_t size() const { return size_; }
    // The text of the value at an index below size().
    std::string value(std::uint64_t index) const;

    // A list's values; empty for a grid.
    const std::vector<std::string>& values() const { return values_; }
    // A grid's three texts as given; empty for a list.
    const RangeParameter& fields() const { return fields_; }

private:
    DrawPool() = default;

    bool grid_ = false;
    std::uint64_t size_ = 0;
    std::vector<std::string> values_;
    RangeParameter fields_;
    // A grid's values: (low + index × step) × 10^base.
    mpz_class low_, step_;
    std::int64_t base_ = 0;
};

} // namespace tavelko
