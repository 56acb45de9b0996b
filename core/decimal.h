// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal values of number texts, for the checks that must not suffer
// binary rounding ("is 0.3 a multiple of 0.1?").
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <string_view>

namespace tavelko {

inline constexpr std::int64_t maxsignificantdigits = 1000;

// mantissa × 10^exponent, the mantissa without trailing zeros (0 has exponent 0).
struct Decimal {
    mpz_class mantissa;
    std::int64_t exponent = 0;

    // Reads a text that parsenumber accepts and whose value is finite. A text of
    // more than maxsignificantdigits significant digits throws ConversionError: it
    // would make the exact checks slow (a second for a million digits) without
    // changing any value a draw can print.
    static Decimal parse(std::string_view text);

    bool iszero() const { return mantissa == 0; }
    bool isnegative() const { return mantissa < 0; }
};

// Exact number of decimal digits of a non-zero value.
std::int64_t digitcount(const mpz_class& v);

// 10^k for k ≥ 0.
mpz_class pow10(std::int64_t k);

// The value as a whole number of units of 10^base (its exponent ≥ base).
mpz_class scaledto(const Decimal& d, std::int64_t base);

// The finest exponent of a grid lo .. hi of step p: every grid value is a whole
// number of units of 10^gridbase.
std::int64_t gridbase(const Decimal& lo, const Decimal& hi, const Decimal& p);

// Whether x is a whole multiple of p (p not zero).
bool ismultiple(const Decimal& x, const Decimal& p);

// (hi − lo) ÷ p + 1 for lo and hi that are multiples of p, lo ≤ hi, p > 0.
mpz_class gridcount(const Decimal& lo, const Decimal& hi, const Decimal& p);

} // namespace tavelko
