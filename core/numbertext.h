// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of a number text, as parsenumber and Decimal::parse read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavelko {

struct NumberText {
    bool negative = false;
    std::string_view digits;   // integer digits, then fraction digits, point removed
    std::int64_t exponent = 0; // value = digits × 10^exponent; saturates far beyond any double
};

// Spaces, optional sign, digits with at most one ".", optional exponent, spaces.
// Empty when the text has any other form.
std::optional<NumberText> scannumber(std::string_view text, std::string& digitbuffer);

} // namespace tavelko
