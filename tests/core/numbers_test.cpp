// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "decimal.h"
#include "errors.h"
#include "message.h"
#include "numbers.h"

using namespace tavelko;

namespace {

// Checks the conversions between text and numbers, the error box text and the exact decimal
// arithmetic, with each test looping over a table of inputs and expected results. Failures go
// through this helper, which runs the callable and returns the text of the ConversionError it
// throws, or a marker that equals none of the expected messages when nothing was thrown. An
// exception of an unrelated type passes through and fails the test. The tests share no state, so
// their order does not matter.
std::string conversionerror(auto&& call)
{
    try {
        call();
    } catch (const ConversionError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(Formatnumber, GeneralFormatWithFifteenDigits)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is 0.30000000000000004 as a
    // double and prints as 0.3. Plain notation holds from 0.0001 to just below 1E15, and negative
    // zero loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {100, "100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000035, "3.5E-5"},
        {0.0000003, "3E-7"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456, "1.23456789012346E15"},
        {2.5e20, "2.5E20"},
        {-0.3, "-0.3"},
        {-1e-20, "-1E-20"},
        {1.5, "1.5"},
        {12.25, "12.25"},
        {1e300, "1E300"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatnumber(c.value), c.text) << c.value;
}

TEST(Parsenumber, AcceptedForms)
{
    // A missing exponent counts as zero, and a value too small for a double becomes 0 without an
    // error. In the last row digits and exponent must be combined before rounding, since the
    // result has to equal 1 exactly.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 12 ", 12},
        {".", 0},
        {"1.5e3", 1500},
        {"1E", 1},
        {"+5", 5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e-400", 0},
        {"1E+2", 100},
        {"0.1", 0.1},
        {"-0", 0},
        {"007", 7},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"0.000000000000000000000000000000000000000000000000001e51", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsenumber(c.text), c.value) << c.text;
}

TEST(Parsenumber, RejectedFormsNameTheWholeText)
{
    // Blanks around a number are accepted, but a blank inside it, a tab or a full-width digit is
    // not.
    for (const char* text : {"-", "1.2.3", "", " ", "1 2", "e5", "1,5", "0x10", "1e5.5", "--1", "1-", "\t1", "１"}) {
        EXPECT_EQ(conversionerror([&] { parsenumber(text); }),
                  "'" + std::string(text) + "' is not a valid floating point value");
    }
}

TEST(Parsenumber, ValuesBeyondDoubleRangeOverflow)
{
    // Well-formed text that is too large gets its own message. 2e308 lies just above the largest
    // double, and one exponent is itself too long for a 64-bit integer.
    for (const std::string& text : {std::string("1e999999999"), std::string(400, '9'),
                                    std::string("1e99999999999999999999999999"), std::string("2e308")})
        EXPECT_EQ(conversionerror([&] { parsenumber(text); }), "Floating point overflow") << text;
}

TEST(Parseinteger, AcceptedForms)
{
    // Hexadecimal digits give the 32-bit pattern, so $FFFFFFFF is -1, and a minus sign may stand
    // before the prefix.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"007", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"X1f", 31},
        {"  5", 5},
        {"+5", 5},
        {"-5", -5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"0", 0},
        {"0X7fffffff", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseinteger(c.text), c.value) << c.text;
}

TEST(Parseinteger, RejectedFormsNameTheWholeText)
{
    // Leading blanks pass but a trailing one does not. Values outside 32 bits get the same message
    // as malformed text, not an overflow.
    for (const char* text : {"7 ", "2147483648", "-2147483649", "$", "", "0x", "$123456789", "1.0", "1e3", "- 5", "$G",
                             "99999999999999999999999"}) {
        EXPECT_EQ(conversionerror([&] { parseinteger(text); }),
                  "'" + std::string(text) + "' is not a valid integer value");
    }
}

TEST(Errorbox, AppendsAFullStopUnlessTheTextEndsAtOrBelowIt)
{
    // The last character is compared with the full stop: a comma and a blank sort below it and
    // stay, a slash sorts just above it and gets one. The Chinese text needs its last byte
    // compared as unsigned.
    const struct {
        const char* failure;
        const char* text;
    } cases[] = {
        {"'-' is not a valid floating point value", "'-' is not a valid floating point value."},
        {"Done.", "Done."},
        {"a,", "a,"},
        {"a ", "a "},
        {"a/", "a/."},
        {"出错", "出错."},
    };
    for (const auto& c : cases) {
        const Message m = errorbox(c.failure);
        EXPECT_EQ(m, (Message{"Tavelko", c.text, Icon::Error, Buttons::Ok})) << c.failure;
    }
}

TEST(Decimal, MultiplesAreJudgedOnTheWrittenDecimals)
{
    // Binary doubles would misjudge rows such as 0.9 / 0.3. A tiny value stays non-zero here,
    // although parsenumber turns 1e-400 into 0.
    const struct {
        const char* x;
        const char* p;
        bool multiple;
    } cases[] = {
        {"1", "0.1", true},          {"2", "0.1", true},
        {"0.25", "0.1", false},      {"0.3", "0.3", true},
        {"0.9", "0.3", true},        {"1", "0.3", false},
        {"0", "0.3", true},          {"-10", "5", true},
        {"3", "1.5", true},          {"1.5", "1", false},
        {"1e300", "1", true},        {"1e-400", "1", false},
        {"1e-99999999", "1", false}, {"0.000035", "0.000005", true},
        {"100", "1e2", true},        {"150", "100", false},
        {" -0.6 ", "0.2", true},     {"1E", "0.5", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ismultiple(Decimal::parse(c.x), Decimal::parse(c.p)), c.multiple) << c.x << " / " << c.p;
}

TEST(Decimal, GridCount)
{
    // The count is (hi − lo) ÷ p + 1: from 1 to 2 by 0.1 there are 10 steps and 11 points.
    const struct {
        const char *lo, *hi, *p;
        std::string count;
    } cases[] = {
        {"1", "2", "0.1", "11"},
        {"-10", "10", "5", "5"},
        {"0", "0.0001", "0.00001", "11"},
        {"7", "7", "1", "1"},
        {"0", "1e300", "1", "1" + std::string(299, '0') + "1"},
        {"1", "1.000000000000002", "0.000000000000001", "3"},
        {"0", "0", "0.5", "1"},
    };
    for (const auto& c : cases) {
        const Decimal lo = Decimal::parse(c.lo), hi = Decimal::parse(c.hi), p = Decimal::parse(c.p);
        EXPECT_EQ(gridcount(lo, hi, p).get_str(), c.count) << c.lo << ".." << c.hi;
    }
}
