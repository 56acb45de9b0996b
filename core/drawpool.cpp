// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawpool.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "errors.h"
#include "numbers.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

namespace {

// The most values a grid may hold: indices and counts stay clear of 64 bits.
const mpz_class maxgridsize = mpz_class(1) << 62;

// Every value of 15 significant digits or fewer prints as itself.
constexpr std::int64_t printeddigits = 15;

} // namespace

DrawPool DrawPool::list(std::vector<std::string> values)
{
    DrawPool pool;
    // The size is read before the move, which leaves the argument's contents unspecified.
    pool.size_ = values.size();
    pool.values_ = std::move(values);
    return pool;
}

std::variant<DrawPool, Message> DrawPool::set(std::string_view set)
{
    if (isempty(set, text::itemplaceholder))
        return warning(text::setempty);
    if (set.find_first_of("\r\n") != std::string_view::npos)
        return warning(text::setlinebreak);
    const UserArray pieces = splitbychar(set, ' ');
    std::vector<std::string> values;
    // The set holds views of the pieces, which stay put, and not of the strings in values, which
    // may move as that vector grows. Values keep the order of their first appearance: "b a b"
    // gives b, a.
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < piececount(pieces); ++i)
        if (seen.insert(pieces[i]).second)
            values.push_back(pieces[i]);
    return list(std::move(values));
}

std::variant<DrawPool, Message> DrawPool::grid(std::string_view minimum, std::string_view maximum,
                                               std::string_view precision)
{
    if (auto message = checkrangeparameters(minimum, maximum, precision))
        return std::move(*message);
    const Decimal lo = Decimal::parse(minimum), hi = Decimal::parse(maximum), p = Decimal::parse(precision);
    const mpz_class count = gridcount(lo, hi, p);
    if (count > maxgridsize)
        throw ConversionError(fill(text::notinteger, count.get_str()));

    DrawPool pool;
    pool.grid_ = true;
    // The bound checked above makes this exact; get_ui would keep only the low bits of a larger
    // count.
    pool.size_ = count.get_ui();
    pool.fields_ = {std::string(minimum), std::string(maximum), std::string(precision)};
    // All three numbers become integers in one unit, 10^base_, so value() adds and multiplies
    // without rounding. With a base of -2, a minimum of 0.5 is 50 and a precision of 0.25 is 25;
    // index 3 is then 125 units, or 1.25.
    pool.base_ = gridbase(lo, hi, p);
    pool.low_ = scaledto(lo, pool.base_);
    pool.step_ = scaledto(p, pool.base_);
    const bool whole =
        iswhole(parsenumber(minimum)) && iswhole(parsenumber(maximum)) && iswhole(parsenumber(precision));
    if (!whole) {
        // The end of larger magnitude has the most digits, so testing it covers the values
        // between. In units of 0.01, 12345678901234.56 has 16 digits and is refused.
        const mpz_class largest = std::max(mpz_class(abs(pool.low_)), mpz_class(abs(scaledto(hi, pool.base_))));
        if (largest != 0 && digitcount(largest) > printeddigits)
            return generationerror(text::indistinct);
    }
    return pool;
}

std::string DrawPool::value(std::uint64_t index) const
{
    if (!grid_)
        return values_[index];
    mpz_class units = index;
    units = low_ + units * step_;
    if (base_ >= 0)
        return mpz_class(units * pow10(base_)).get_str();
    // The exact decimal text, then the number it names, printed as a range draw prints.
    std::string digits = mpz_class(abs(units)).get_str();
    const auto point = static_cast<std::size_t>(-base_);
    // Zeros are added until one digit stands before the point: 5 units at a base of -2 become
    // "005", then "0.05". The sign goes on last because these positions count digits only.
    if (digits.size() <= point)
        digits.insert(0, point + 1 - digits.size(), '0');
    digits.insert(digits.size() - point, 1, '.');
    if (units < 0)
        digits.insert(0, 1, '-');
    return formatnumber(std::strtod(digits.c_str(), nullptr));
}

} // namespace tavelko
