// SPDX-License-Identifier: GPL-3.0-or-later

#include "rangegrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "errors.h"
#include "message.h"
#include "numbers.h"
#include "texts.h"

namespace tavelko {

namespace {

// Past this many neighbouring values of one decade without two printing alike,
// the grid is taken as indistinct: its step is then finer than the printed
// digits by a margin no real request has.
constexpr std::uint64_t maxcompared = 1u << 20;

// ⌈a ÷ b⌉ and ⌊a ÷ b⌋ for b > 0.
mpz_class ceildiv(const mpz_class& a, const mpz_class& b)
{
    mpz_class q;
    mpz_cdiv_q(q.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return q;
}

mpz_class floordiv(const mpz_class& a, const mpz_class& b)
{
    mpz_class q;
    mpz_fdiv_q(q.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return q;
}

} // namespace

RangeGrid::RangeGrid(std::string_view minimumtext, std::string_view maximumtext, std::string_view precisiontext)
{
    const double minimum = parsenumber(minimumtext), maximum = parsenumber(maximumtext),
                 precision = parsenumber(precisiontext);
    whole_ = iswhole(minimum) && iswhole(maximum) && iswhole(precision);
    if (whole_) {
        // Through the number text, so bounds beyond 32 bits fail as their text.
        low_ = parseinteger(formatnumber(minimum));
        const std::int64_t high = parseinteger(formatnumber(maximum));
        step_ = parseinteger(formatnumber(precision));
        count_ = static_cast<std::uint64_t>((high - low_) / step_ + 1);
        return;
    }
    h_ = 1 / precision;
    mh_ = minimum * h_;
    // The count in floating point only names a grid too large to draw from; a
    // step far below the bounds' scale leaves it no number at all.
    const double approximate = maximum * h_ - mh_ + 1;
    if (!std::isfinite(approximate))
        throw ConversionError(fill(text::gridnocount, {minimumtext, maximumtext, precisiontext}));
    const mpz_class exact =
        gridcount(Decimal::parse(minimumtext), Decimal::parse(maximumtext), Decimal::parse(precisiontext));
    if (exact > std::numeric_limits<std::int32_t>::max()) {
        (void)parseinteger(formatnumber(approximate));
        throw ConversionError(fill(text::notinteger, exact.get_str()));
    }
    count_ = exact.get_ui();
}

void RangeGrid::append(std::string& out, std::uint64_t index) const
{
    char buf[longestvalue];
    out.append(buf, write(buf, index));
}

char* RangeGrid::write(char* p, std::uint64_t index) const
{
    if (whole_)
        return std::to_chars(p, p + longestvalue, low_ + static_cast<std::int64_t>(index) * step_).ptr;
    const std::string text = formatnumber((mh_ + static_cast<double>(index)) / h_);
    return std::copy(text.begin(), text.end(), p);
}

std::optional<std::string_view> precisionrefusal(double precision)
{
    if (!iswhole(precision) && precision > 1)
        return text::precisionfraction;
    if (precision == 0)
        return text::precisionzero;
    if (precision < 0)
        return text::precisionnegative;
    return std::nullopt;
}

bool printsdistinct(const RangeGrid& grid, const Decimal& lo, const Decimal& hi, const Decimal& p)
{
    if (grid.whole())
        return true; // integer texts are exact

    // Values in units of 10^base: L, L + P, ... H.
    const std::int64_t base = gridbase(lo, hi, p);
    const mpz_class L = scaledto(lo, base), H = scaledto(hi, base), P = abs(scaledto(p, base));

    std::string previous, current;
    const auto text = [&](std::string& out, const mpz_class& index) {
        out.clear();
        grid.append(out, index.get_ui());
    };
    // Whether the values at index and index + 1 print alike.
    const auto alike = [&](const mpz_class& index) {
        text(previous, index);
        text(current, index + 1);
        return previous == current;
    };

    // A value of magnitude 10^d ≤ |v| < 10^(d+1) prints with 15 significant
    // digits: in steps of 10^(d − 14). Within a decade whose printed step is no
    // finer than P, neighbours print apart; elsewhere they are compared.
    for (const int sign : {1, -1}) {
        const mpz_class one = 1;
        const mpz_class lowmag = std::max(sign > 0 ? L : mpz_class(-H), one);
        const mpz_class highmag = sign > 0 ? H : mpz_class(-L);
        if (highmag < lowmag)
            continue;
        for (std::int64_t d = digitcount(lowmag) - 1; d <= digitcount(highmag) - 1; ++d) {
            const mpz_class from = std::max(lowmag, pow10(d));
            const mpz_class to = std::min(highmag, mpz_class(pow10(d + 1) - 1));
            // The indices of the decade's values, lowest first.
            const mpz_class first = sign > 0 ? ceildiv(from - L, P) : ceildiv(-to - L, P);
            const mpz_class last = sign > 0 ? floordiv(to - L, P) : floordiv(-from - L, P);
            if (first > last)
                continue;
            // The pair across the decade's edge.
            if (first > 0 && alike(first - 1))
                return false;
            if (d <= 14 || P >= pow10(d - 14))
                continue;
            if (last - first > maxcompared)
                return false;
            text(previous, first);
            for (std::uint64_t k = first.get_ui() + 1, end = last.get_ui(); k <= end; ++k) {
                current.clear();
                grid.append(current, k);
                if (current == previous)
                    return false;
                std::swap(current, previous);
            }
        }
    }
    return true;
}

} // namespace tavelko
