// SPDX-License-Identifier: GPL-3.0-or-later
// The range of a draw as the harnesses work it out for themselves from the three
// texts, and the check of one drawn value against it. Shared by the range and the
// multi-dimension harnesses.
#pragma once

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "decimal.h"
#include "errors.h"
#include "message.h"
#include "numbers.h"
#include "texts.h"

namespace tavelko::fuzz {

// f(), or nothing where it throws ConversionError.
template <typename F>
auto orfailure(F f) -> std::optional<decltype(f())>
{
    try {
        return f();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

inline bool isempty(std::string_view field, std::string_view placeholder)
{
    return field.empty() || field == placeholder;
}

struct RangePlan {
    std::optional<double> m, M, p;
    std::optional<Decimal> dm, dM, dp;
    bool valid = false;                // the range's own checks pass
    std::optional<mpz_class> capacity; // the exact number of grid values, when valid
    // How checkvalue judges a value, worked out once. Whole texts are checked
    // exactly, on the grid origin + k·step in whole units. Their doubles are whole
    // too, but a whole double may come from a text that is not (902991.99999999999):
    // such a grid is checked within slack.
    bool exact = false;
    double slack = 0;
    mpz_class origin, step;

    RangePlan(std::string_view minimum, std::string_view maximum, std::string_view precision)
    {
        m = orfailure([&] { return parsenumber(minimum); });
        M = orfailure([&] { return parsenumber(maximum); });
        p = orfailure([&] { return parsenumber(precision); });
        dm = orfailure([&] { return Decimal::parse(minimum); });
        dM = orfailure([&] { return Decimal::parse(maximum); });
        dp = orfailure([&] { return Decimal::parse(precision); });
        if (!m || !M || !p || !dm || !dM || !dp)
            return;
        if (isempty(minimum, text::minplaceholder) || isempty(maximum, text::maxplaceholder)
            || isempty(precision, text::precisionplaceholder))
            return;
        if (*m > *M || *p <= 0 || (std::floor(*p) != *p && *p > 1))
            return;
        if (!ismultiple(*dm, *dp) || !ismultiple(*dM, *dp))
            return;
        valid = true;
        capacity = gridcount(*dm, *dM, *dp);
        exact = dm->exponent >= 0 && dM->exponent >= 0 && dp->exponent >= 0;
        if (exact) {
            origin = scaledto(*dm, 0);
            step = scaledto(*dp, 0);
        } else {
            slack = std::max({std::fabs(*m), std::fabs(*M), *p}) * 1e-12 + 1e-300;
        }
    }

    // A drawn value text: a number inside the range and on its grid (exactly for a
    // grid of whole numbers written whole, which print exactly).
    void checkvalue(std::string_view v, const std::string& what) const
    {
        FUZZ_CHECK(valid, "a value of a range that fails a check: " + what);
        FUZZ_CHECK(!v.empty() && v.find_first_of(" \r\n\t,()") == std::string_view::npos,
                   "value " + shown(v) + " holds a blank, a line break or a tuple character: " + what);
        const std::optional<double> x = orfailure([&] { return parsenumber(v); });
        FUZZ_CHECK(x.has_value(), "value " + shown(v) + " is no number: " + what);
        FUZZ_CHECK(*m - slack <= *x && *x <= *M + slack, "value " + shown(v) + " outside the range: " + what);
        if (exact) {
            const mpz_class offset = scaledto(Decimal::parse(v), 0) - origin;
            FUZZ_CHECK(offset % step == 0, "value " + shown(v) + " off the grid: " + what);
        } else if ((*M - *m) / *p < 1e12) {
            const double k = std::nearbyint((*x - *m) / *p);
            FUZZ_CHECK(std::fabs(*m + k * *p - *x) <= slack + std::fabs(*x) * 1e-14,
                       "value " + shown(v) + " off the grid: " + what);
        }
    }
};

// Whether a conversion error names one of the texts typed (whole, or by its first
// 24 bytes when it is longer), or is an overflow.
inline bool namestyped(const ConversionError& failure, std::initializer_list<std::string_view> typed)
{
    const std::string_view said = failure.what();
    if (said == text::floatoverflow)
        return true;
    for (const std::string_view t : typed) {
        if (saysfailure(failure.what(), tavelko::fill(text::notfloat, t))
            || saysfailure(failure.what(), tavelko::fill(text::notinteger, t)))
            return true;
        const std::string_view beginning = t.substr(0, std::min<std::size_t>(t.size(), 24));
        if (!beginning.empty() && beginning.find('\0') == std::string_view::npos
            && said.find(beginning) != std::string_view::npos)
            return true;
    }
    return false;
}

// Whether a conversion error is the integer error of a number a request works out
// from its texts: a whole bound or step beyond 32 bits, or a grid's count. Such a
// text is a number (never "NAN" or "INF"; the largest double prints as
// 1.79769313486232E308, which is read exactly here) that 32 bits cannot hold, give
// or take the rounding of a count worked out in floating point.
inline bool namesalargenumber(const ConversionError& failure)
{
    const std::string_view said = failure.what(), format = text::notinteger;
    const std::size_t slot = format.find("%s");
    const std::string_view head = format.substr(0, slot), tail = format.substr(slot + 2);
    if (said.size() < head.size() + tail.size() || !said.starts_with(head) || !said.ends_with(tail))
        return false;
    const std::string_view named = said.substr(head.size(), said.size() - head.size() - tail.size());
    const std::optional<Decimal> x = orfailure([&] { return Decimal::parse(named); });
    if (!x || x->iszero())
        return false;
    // Digits before the point: ten for 2147483646 and its neighbours.
    const std::int64_t digits = digitcount(x->mantissa) + x->exponent;
    if (digits != 10)
        return digits > 10;
    const mpz_class limit = 2147483646;
    return x->exponent >= 0 ? abs(x->mantissa) * pow10(x->exponent) >= limit
                            : abs(x->mantissa) >= limit * pow10(-x->exponent);
}

} // namespace tavelko::fuzz
