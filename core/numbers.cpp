// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "errors.h"
#include "message.h"
#include "numbertext.h"
#include "texts.h"

namespace tavelko {

namespace {

// Compares with the ASCII range directly, so the locale has no say and negative chars are simply
// refused.
bool isdigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexvalue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Far beyond the decimal exponent of any double, small enough never to overflow.
constexpr std::int64_t exponentcap = 1'000'000'000'000'000;

} // namespace

// The digits of the result view either the text itself or, when there is a fraction, digitbuffer,
// so both must outlive the result and stay unchanged while it is used. "-12.50e3" gives negative,
// digits "1250" and exponent 3 - 2 = 1.
std::optional<NumberText> scannumber(std::string_view text, std::string& digitbuffer)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    NumberText out;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        out.negative = text[i++] == '-';

    const std::size_t intstart = i;
    while (i < n && isdigit(text[i]))
        ++i;
    const std::size_t intend = i;
    std::size_t fracstart = i, fracend = i;
    bool point = false;
    if (i < n && text[i] == '.') {
        point = true;
        fracstart = ++i;
        while (i < n && isdigit(text[i]))
            ++i;
        fracend = i;
    }
    // A point alone is enough: "." passes with no digits, which parsenumber reads as zero. An
    // empty text, a lone sign or "e5" is refused.
    if (intend == intstart && !point)
        return std::nullopt;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negexp = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negexp = text[i++] == '-';
        while (i < n && isdigit(text[i])) {
            // Past the cap further digits are consumed but no longer counted, so the exponent
            // stays below 10^16 and cannot overflow. An "e" without digits leaves it 0.
            if (exponent < exponentcap)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negexp)
            exponent = -exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;

    const std::string_view intdigits = text.substr(intstart, intend - intstart);
    const std::string_view fracdigits = text.substr(fracstart, fracend - fracstart);
    if (fracdigits.empty()) {
        out.digits = intdigits;
    } else {
        digitbuffer.assign(intdigits);
        digitbuffer.append(fracdigits);
        out.digits = digitbuffer;
    }
    out.exponent = exponent - static_cast<std::int64_t>(fracdigits.size());
    return out;
}

std::string formatnumber(double value)
{
    // Catches negative zero too, which therefore prints without a sign.
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // d.dddddddddddddde±x: the 15 significant digits, rounded to nearest.
    char buf[40];
    // One digit before the point and 14 after it make the 15. The sign is left out here and added
    // in front later, so sci[0] is always a digit.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t epos = sci.find('e');
    std::string digits;
    digits += sci[0];
    digits.append(sci.substr(2, epos - 2));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exp10 = 0;
    // from_chars accepts a leading '-' but not a '+', so a plus is skipped.
    std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
    // value = 0.d1…dk × 10^e
    const int e = exp10 + 1;
    const int k = static_cast<int>(digits.size());

    std::string out;
    if (value < 0)
        out += '-';
    // With e the position of the point relative to the digits, 0.0001 has digits "1" and e = -3
    // and becomes "0." + "000" + "1"; 1500 has "15" and e = 4 and gets two zeros; 12.5 has "125"
    // and e = 2 and is split after "12". 10^15 has e = 16 and goes to the exponent form.
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-e), '0');
            out += digits;
        } else if (k <= e) {
            out += digits;
            out.append(static_cast<std::size_t>(e - k), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(e));
            out += '.';
            out.append(digits, static_cast<std::size_t>(e));
        }
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(e - 1);
    }
    return out;
}

std::string formatinteger(std::int64_t value)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

double parsenumber(std::string_view text)
{
    std::string buffer;
    const auto scanned = scannumber(text, buffer);
    if (!scanned)
        throw ConversionError(fill(text::notfloat, text));

    // Without leading zeros the digit count gives the true magnitude. A text of zeros ends here as
    // a signed zero whatever its exponent, so "0e999" is no overflow.
    std::string_view digits = scanned->digits;
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    const double zero = scanned->negative ? -0.0 : 0.0;
    if (digits.empty())
        return zero;

    // value = 0.digits × 10^magnitude
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.size()) + scanned->exponent;
    // "12.5e3" has digits "125" and exponent 2, so magnitude 5. The largest double has magnitude
    // 309 and the smallest -323, so outside these bounds the outcome is certain without a
    // conversion.
    if (magnitude > 310)
        throw ConversionError(std::string(text::floatoverflow));
    if (magnitude < -330)
        return zero;

    std::string normal;
    normal.reserve(digits.size() + 24);
    if (scanned->negative)
        normal += '-';
    normal += digits;
    normal += 'e';
    normal += std::to_string(scanned->exponent);
    double value = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // from_chars reports overflow and underflow with the same code and leaves value untouched; the
    // sign of the magnitude tells them apart.
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            throw ConversionError(std::string(text::floatoverflow));
        return zero;
    }
    return value;
}

std::int32_t parseinteger(std::string_view text)
{
    const auto fail = [&] { return ConversionError(fill(text::notinteger, text)); };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // n + 1 means no prefix. A bare "$" gives hexstart = n instead, so it enters the hexadecimal
    // branch and fails there for want of digits.
    std::size_t hexstart = n + 1;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
        hexstart = i + 1;
    else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        hexstart = i + 2;

    if (hexstart <= n) {
        // A 32-bit two's-complement pattern of one to eight hexadecimal digits.
        const std::size_t count = n - hexstart;
        if (count < 1 || count > 8)
            throw fail();
        std::uint32_t pattern = 0;
        for (std::size_t j = hexstart; j < n; ++j) {
            const int v = hexvalue(text[j]);
            if (v < 0)
                throw fail();
            pattern = pattern << 4 | static_cast<std::uint32_t>(v);
        }
        // Negation wraps in unsigned arithmetic: "-$1" becomes 0xFFFFFFFF and returns -1, just as
        // "$FFFFFFFF" does.
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    if (i == n)
        throw fail();
    // The negative side reaches one further, so "-2147483648" is accepted. Checking after each
    // digit keeps the 64-bit value from overflowing however long the text is. A trailing space
    // fails as a non-digit.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (!isdigit(text[i]))
            throw fail();
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            throw fail();
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

bool iszerodigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

} // namespace tavelko
