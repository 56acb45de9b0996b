// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between numbers and their texts. The decimal separator is ".".
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavelko {

// General format with 15 significant digits: fixed notation from 0.0001 up to
// (not including) 10^15, otherwise "1.5E20" / "3E-7".
std::string formatnumber(double value);

// Decimal digits, "-" in front of a negative value.
std::string formatinteger(std::int64_t value);

// Leading and trailing spaces, optional sign, digits with at most one ".",
// optional exponent. Throws ConversionError.
double parsenumber(std::string_view text);

// Leading spaces, optional sign, then decimal digits in the 32-bit range or a
// hexadecimal pattern ("$", "x", "0x" prefixes). Throws ConversionError.
std::int32_t parseinteger(std::string_view text);

// True when the text is one or more "0" characters and nothing else.
bool iszerodigits(std::string_view text);

// A field counts as empty while it is empty or still shows its placeholder.
inline bool isempty(std::string_view field, std::string_view placeholder)
{
    return field.empty() || field == placeholder;
}

inline bool iswhole(double v)
{
    return std::floor(v) == v;
}

} // namespace tavelko
