// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts: parsenumber, parseinteger, formatnumber, formatinteger, iszerodigits,
// scannumber and the exact decimals (Decimal::parse, ismultiple, gridcount).
//
// Input: up to three texts separated by NUL bytes. Each is read every way; the first
// two are also tried as a value and a step, and all three as a grid.
//
// Checks: a text is a number for every reader or for none; parsenumber rounds the
// exact decimal value to the nearest double (or overflows only beyond the largest);
// formatnumber gives the 15 significant digits printf gives, in fixed notation
// exactly from 1E-4 up to 1E15, and reads back to the same text; parseinteger agrees
// with a plain reading of the documented syntax and round-trips through
// formatinteger; a Decimal equals the text's value, without trailing zeros; whether
// a value is a multiple of a step and how many values a grid has agree with exact
// rational arithmetic.
#include <gmpxx.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "check.h"
#include "decimal.h"
#include "errors.h"
#include "message.h"
#include "numbers.h"
#include "numbertext.h"
#include "texts.h"

using namespace tavelko;
using tavelko::fuzz::shown;

namespace {

// Exponents beyond this are left out of the rational checks, which would need
// powers of ten of that many digits.
constexpr std::int64_t maxexactexponent = 4000;

bool isdigit(char c)
{
    return c >= '0' && c <= '9';
}

mpz_class tenpower(std::int64_t k)
{
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(k));
    return r;
}

mpq_class exact(const Decimal& d)
{
    if (d.exponent >= 0)
        return mpq_class(d.mantissa * tenpower(d.exponent));
    mpq_class q(d.mantissa, tenpower(-d.exponent));
    q.canonicalize();
    return q;
}

bool bounded(const Decimal& d)
{
    return d.exponent >= -maxexactexponent && d.exponent <= maxexactexponent;
}

// The documented integer syntax, read plainly: blanks, a sign, then "$", "x", "X",
// "0x" or "0X" and one to eight hexadecimal digits (a 32-bit pattern, negated by
// "-"), or decimal digits within the 32-bit range.
std::optional<std::int32_t> plaininteger(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    std::string_view rest = t.substr(i);
    std::optional<std::size_t> prefix;
    if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X"))
        prefix = 1;
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;
    if (prefix) {
        rest.remove_prefix(*prefix);
        if (rest.empty() || rest.size() > 8)
            return std::nullopt;
        std::uint32_t pattern = 0;
        for (const char c : rest) {
            const char l = static_cast<char>(c | 0x20);
            int v = -1;
            if (isdigit(c))
                v = c - '0';
            else if (l >= 'a' && l <= 'f')
                v = l - 'a' + 10;
            if (v < 0)
                return std::nullopt;
            pattern = pattern * 16 + static_cast<std::uint32_t>(v);
        }
        if (negative)
            pattern = ~pattern + 1;
        return static_cast<std::int32_t>(pattern);
    }
    if (rest.empty())
        return std::nullopt;
    mpz_class v = 0;
    for (const char c : rest) {
        if (!isdigit(c))
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > mpz_class("2147483648"))
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v.get_si());
}

// The shape formatnumber promises: "-"? digits ("." digits without a trailing 0)?
// ("E" "-"? digits)?, or "0", "NAN", "INF", "-INF".
bool wellformed(std::string_view s)
{
    if (s == "0" || s == "NAN" || s == "INF" || s == "-INF")
        return true;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    const std::size_t intstart = i;
    while (i < s.size() && isdigit(s[i]))
        ++i;
    if (i == intstart)
        return false;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracstart = ++i;
        while (i < s.size() && isdigit(s[i]))
            ++i;
        if (i == fracstart || s[i - 1] == '0')
            return false;
    }
    if (i < s.size() && s[i] == 'E') {
        ++i;
        if (i < s.size() && s[i] == '-')
            ++i;
        const std::size_t expstart = i;
        while (i < s.size() && isdigit(s[i]))
            ++i;
        if (i == expstart)
            return false;
    }
    return i == s.size();
}

void checkformat(double d)
{
    const std::string text = formatnumber(d);
    FUZZ_CHECK(wellformed(text), "formatnumber(" + std::to_string(d) + ") = " + shown(text));
    if (d == 0) {
        FUZZ_CHECK(text == "0", "formatnumber of zero gives " + shown(text));
        return;
    }
    if (!std::isfinite(d))
        return;
    // The 15 significant digits, correctly rounded, as the C library prints them.
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.14e", d);
    const Decimal want = Decimal::parse(sci);
    const Decimal got = Decimal::parse(text);
    FUZZ_CHECK(got.mantissa == want.mantissa && got.exponent == want.exponent,
               "formatnumber(" + std::string(sci) + ") = " + shown(text) + ", not its 15 significant digits");
    const int exp10 = std::atoi(std::strchr(sci, 'e') + 1);
    const bool fixed = exp10 >= -4 && exp10 <= 14;
    FUZZ_CHECK(fixed == (text.find('E') == std::string::npos),
               "formatnumber(" + std::string(sci) + ") = " + shown(text) + " in the wrong notation");
    // Known: the 15 digits of a value above 1.79769313486231E308 round up beyond the
    // largest double, and their text reads back as an overflow.
    if (!fuzz::strict() && std::fabs(d) > 1.79769313486231e308)
        return;
    // Reading the text back and printing it again gives the same text.
    double back = 0;
    try {
        back = parsenumber(text);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(false, "formatnumber(" + std::string(sci) + ") = " + shown(text) + " reads back as: " + e.what());
    }
    FUZZ_CHECK(formatnumber(back) == text,
               "formatnumber(parsenumber(" + shown(text) + ")) = " + shown(formatnumber(back)));
}

// parsenumber against the exact value of the text.
void checkparsenumber(std::string_view t, const Decimal& value)
{
    std::optional<double> d;
    bool overflow = false;
    try {
        d = parsenumber(t);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(std::string_view(e.what()) == text::floatoverflow,
                   "parsenumber(" + shown(t) + ") refused a number text: " + e.what());
        overflow = true;
    }
    if (value.iszero()) {
        FUZZ_CHECK(d && *d == 0, "parsenumber(" + shown(t) + ") of a zero text is not zero");
        return;
    }
    // value = 0.ddd × 10^magnitude
    const std::int64_t magnitude = tavelko::digitcount(value.mantissa) + value.exponent;
    if (magnitude > 400) {
        FUZZ_CHECK(overflow, "parsenumber(" + shown(t) + ") did not overflow");
        return;
    }
    if (magnitude < -400) {
        FUZZ_CHECK(d && *d == 0, "parsenumber(" + shown(t) + ") of a value below 1E-400 is not zero");
        return;
    }
    const mpq_class x = exact(value);
    // The first value that rounds to infinity: DBL_MAX plus half its last unit.
    const mpq_class overflowat = mpq_class(DBL_MAX) + mpq_class(DBL_MAX - std::nextafter(DBL_MAX, 0.0)) / 2;
    if (overflow) {
        FUZZ_CHECK(abs(x) >= overflowat, "parsenumber(" + shown(t) + ") overflowed below the largest double");
        return;
    }
    FUZZ_CHECK(std::isfinite(*d), "parsenumber(" + shown(t) + ") is not finite");
    FUZZ_CHECK(abs(x) < overflowat, "parsenumber(" + shown(t) + ") did not overflow");
    // Nearest: x lies within half a unit of d on either side.
    const double below = std::nextafter(*d, -INFINITY), above = std::nextafter(*d, INFINITY);
    const mpq_class dq(*d);
    const mpq_class low =
        std::isfinite(below) ? mpq_class((mpq_class(below) + dq) / 2) : mpq_class(dq - (mpq_class(above) - dq) / 2);
    const mpq_class high =
        std::isfinite(above) ? mpq_class((mpq_class(above) + dq) / 2) : mpq_class(dq + (dq - mpq_class(below)) / 2);
    char got[40];
    std::snprintf(got, sizeof got, "%.17g", *d);
    FUZZ_CHECK(low <= x && x <= high, "parsenumber(" + shown(t) + ") = " + got + " is not the nearest double");
}

void checkinteger(std::string_view t)
{
    const std::optional<std::int32_t> want = plaininteger(t);
    std::optional<std::int32_t> got;
    try {
        got = parseinteger(t);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(fuzz::saysfailure(e.what(), fill(text::notinteger, t)),
                   "parseinteger(" + shown(t) + ") failed with " + shown(e.what()));
    }
    FUZZ_CHECK(got == want, "parseinteger(" + shown(t) + ") = " + (got ? std::to_string(*got) : "failure")
                                + ", expected " + (want ? std::to_string(*want) : "failure"));
    if (got) {
        const std::string text = formatinteger(*got);
        FUZZ_CHECK(text == std::to_string(*got), "formatinteger(" + std::to_string(*got) + ") = " + shown(text));
        FUZZ_CHECK(parseinteger(text) == *got, "parseinteger(formatinteger(" + text + ")) differs");
    }
    FUZZ_CHECK(iszerodigits(t) == (!t.empty() && t.find_first_not_of('0') == std::string_view::npos),
               "iszerodigits(" + shown(t) + ")");
}

// parsenumber of a number text that has no Decimal: it reads it or overflows.
void checkparsenumberonly(std::string_view t)
{
    try {
        checkformat(parsenumber(t));
    } catch (const ConversionError& e) {
        FUZZ_CHECK(std::string_view(e.what()) == text::floatoverflow,
                   "parsenumber(" + shown(t) + ") failed with " + shown(e.what()));
    }
}

// Every reading of one text; its Decimal when it is a number text.
std::optional<Decimal> checktext(std::string_view t)
{
    checkinteger(t);
    std::string buffer;
    const std::optional<NumberText> scanned = scannumber(t, buffer);
    std::optional<Decimal> value;
    try {
        value = Decimal::parse(t);
    } catch (const ConversionError& e) {
        if (scanned && !fuzz::saysfailure(e.what(), fill(text::notfloat, t))) {
            // A number text too long to be worked with exactly: more than
            // maxsignificantdigits significant digits, or very many after the point.
            std::string_view digits = scanned->digits;
            std::int64_t exponent = scanned->exponent;
            while (!digits.empty() && digits.front() == '0')
                digits.remove_prefix(1);
            while (!digits.empty() && digits.back() == '0')
                digits.remove_suffix(1), ++exponent;
            FUZZ_CHECK(static_cast<std::int64_t>(digits.size()) > maxsignificantdigits || exponent < -10000,
                       "Decimal::parse(" + shown(t) + ") refused a short number text: " + shown(e.what()));
            checkparsenumberonly(t);
            return std::nullopt;
        }
        FUZZ_CHECK(fuzz::saysfailure(e.what(), fill(text::notfloat, t)),
                   "Decimal::parse(" + shown(t) + ") failed with " + shown(e.what()));
    }
    FUZZ_CHECK(scanned.has_value() == value.has_value(), "scannumber and Decimal::parse disagree on " + shown(t));
    if (!value) {
        try {
            parsenumber(t);
            FUZZ_CHECK(false, "parsenumber(" + shown(t) + ") read a text that is no number");
        } catch (const ConversionError& e) {
            FUZZ_CHECK(fuzz::saysfailure(e.what(), fill(text::notfloat, t)),
                       "parsenumber(" + shown(t) + ") failed with " + shown(e.what()));
        }
        return std::nullopt;
    }
    // The Decimal is the text's value, without trailing zeros.
    if (value->iszero()) {
        FUZZ_CHECK(value->exponent == 0, "the zero of " + shown(t) + " has an exponent");
    } else {
        FUZZ_CHECK(value->mantissa % 10 != 0, "the mantissa of " + shown(t) + " ends in 0");
        FUZZ_CHECK(value->exponent >= scanned->exponent, "the exponent of " + shown(t) + " went down");
        if (value->exponent - scanned->exponent <= static_cast<std::int64_t>(scanned->digits.size())) {
            mpz_class digits(std::string(scanned->digits.empty() ? "0" : scanned->digits), 10);
            if (scanned->negative)
                digits = -digits;
            FUZZ_CHECK(value->mantissa * tenpower(value->exponent - scanned->exponent) == digits,
                       "Decimal::parse(" + shown(t) + ") = " + value->mantissa.get_str() + "E"
                           + std::to_string(value->exponent));
        }
        const std::string abs10 = mpz_class(abs(value->mantissa)).get_str();
        FUZZ_CHECK(tavelko::digitcount(value->mantissa) == static_cast<std::int64_t>(abs10.size()),
                   "digitcount(" + abs10 + ")");
    }
    checkparsenumber(t, *value);
    if (const std::optional<double> d = [&]() -> std::optional<double> {
            try {
                return parsenumber(t);
            } catch (const ConversionError&) {
                return std::nullopt;
            }
        }())
        checkformat(*d);
    return value;
}

void checkmultiple(const Decimal& x, const Decimal& p)
{
    if (p.iszero() || !bounded(x) || !bounded(p))
        return;
    const mpq_class ratio = exact(x) / exact(p);
    const bool want = ratio.get_den() == 1;
    FUZZ_CHECK(ismultiple(x, p) == want, x.mantissa.get_str() + "E" + std::to_string(x.exponent)
                                             + (want ? " is" : " is not") + " a multiple of " + p.mantissa.get_str()
                                             + "E" + std::to_string(p.exponent));
}

void checkgrid(const Decimal& lo, const Decimal& hi, const Decimal& p)
{
    if (!bounded(lo) || !bounded(hi) || !bounded(p) || p.iszero() || p.isnegative())
        return;
    if (exact(lo) > exact(hi) || !ismultiple(lo, p) || !ismultiple(hi, p))
        return;
    const std::int64_t base = gridbase(lo, hi, p);
    for (const Decimal* d : {&lo, &hi, &p})
        FUZZ_CHECK(d->iszero() || d->exponent >= base, "gridbase is above an exponent of the grid");
    const mpq_class want = (exact(hi) - exact(lo)) / exact(p) + 1;
    const mpz_class got = gridcount(lo, hi, p);
    FUZZ_CHECK(mpq_class(got) == want, "gridcount = " + got.get_str() + ", expected " + want.get_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 3);
    std::optional<Decimal> values[3];
    for (std::size_t i = 0; i < 3; ++i)
        values[i] = checktext(fields[i]);
    if (values[0] && values[1])
        checkmultiple(*values[0], *values[1]);
    if (values[0] && values[1] && values[2])
        checkgrid(*values[0], *values[1], *values[2]);
    for (const std::string_view t : {fields[0], fields[1]}) {
        // formatinteger over the whole 64-bit range, from the text's first bytes.
        std::int64_t v = 0;
        if (!t.empty())
            std::memcpy(&v, t.data(), std::min<std::size_t>(t.size(), sizeof v));
        FUZZ_CHECK(formatinteger(v) == std::to_string(v), "formatinteger(" + std::to_string(v) + ")");
        // formatnumber over every bit pattern of a double.
        double d = 0;
        std::memcpy(&d, &v, sizeof d);
        checkformat(d);
    }
    return 0;
}
