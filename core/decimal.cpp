// SPDX-License-Identifier: GPL-3.0-or-later

#include "decimal.h"

#include <algorithm>
#include <string>

#include "errors.h"
#include "message.h"
#include "numbers.h"
#include "numbertext.h"
#include "texts.h"

namespace tavelko {

// Holds numbers as an integer mantissa times a power of ten, so that divisibility and grid sizes
// come out exact. Decimal::parse brings a text into that form, ismultiple compares exponents to
// keep its powers small, and gridcount rescales its three values to the common exponent from
// gridbase before dividing. The powers of pow10 need k ≥ 0, since the unsigned cast would make a
// negative one enormous.
mpz_class pow10(std::int64_t k)
{
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(k));
    return r;
}

mpz_class scaledto(const Decimal& d, std::int64_t base)
{
    // Zero has exponent 0, which may lie below base and would ask for a negative power.
    if (d.iszero())
        return 0;
    return d.mantissa * pow10(d.exponent - base);
}

std::int64_t digitcount(const mpz_class& v)
{
    mpz_class a = abs(v);
    auto size = static_cast<std::int64_t>(mpz_sizeinbase(a.get_mpz_t(), 10));
    if (a < pow10(size - 1))
        --size; // mpz_sizeinbase may be one too large
    return size;
}

Decimal Decimal::parse(std::string_view text)
{
    std::string buffer;
    const auto scanned = scannumber(text, buffer);
    if (!scanned)
        throw ConversionError(fill(text::notfloat, text));

    std::string_view digits = scanned->digits;
    std::int64_t exponent = scanned->exponent;
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    Decimal d;
    if (digits.empty())
        return d;
    // Counted after stripping, so a 1 followed by thousands of zeros passes.
    if (static_cast<std::int64_t>(digits.size()) > maxsignificantdigits) {
        // Named by its beginning: the whole text may run to millions of characters.
        constexpr std::size_t shown = 24;
        std::string beginning(text.substr(0, shown));
        if (text.size() > shown)
            beginning += "…";
        throw ConversionError(fill(text::numbertoolong, beginning, formatinteger(maxsignificantdigits)));
    }
    d.mantissa = mpz_class(std::string(digits), 10);
    if (scanned->negative)
        d.mantissa = -d.mantissa;
    d.exponent = exponent;
    return d;
}

bool ismultiple(const Decimal& x, const Decimal& p)
{
    if (x.iszero())
        return true;
    const mpz_class b = abs(p.mantissa);
    // For x = 2 and p = 0.3, k is 1 and b is 3: 2 × (10 mod 3) leaves 2, so x is no multiple.
    const std::int64_t k = x.exponent - p.exponent;
    if (k >= 0) {
        // b divides x.mantissa × 10^k; 10^k is taken modulo b, so k may be large.
        mpz_class tenk;
        const mpz_class ten = 10, kk = static_cast<unsigned long>(k);
        mpz_powm(tenk.get_mpz_t(), ten.get_mpz_t(), kk.get_mpz_t(), b.get_mpz_t());
        return (x.mantissa * tenk) % b == 0;
    }
    // b × 10^|k| divides x.mantissa: impossible once it is larger than |x.mantissa|.
    if (-k > digitcount(x.mantissa))
        return false;
    return x.mantissa % (b * pow10(-k)) == 0;
}

std::int64_t gridbase(const Decimal& lo, const Decimal& hi, const Decimal& p)
{
    // Zeros are left out, as their exponent 0 would needlessly refine a grid such as 0 .. 3000 by
    // 1000.
    return std::min({p.exponent, lo.iszero() ? p.exponent : lo.exponent, hi.iszero() ? p.exponent : hi.exponent});
}

mpz_class gridcount(const Decimal& lo, const Decimal& hi, const Decimal& p)
{
    const std::int64_t base = gridbase(lo, hi, p);
    // From -0.5 to 1 by 0.5 the base is -1, giving (10 + 5) / 5 + 1 = 4 values.
    return (scaledto(hi, base) - scaledto(lo, base)) / scaledto(p, base) + 1;
}

} // namespace tavelko
