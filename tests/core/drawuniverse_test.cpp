// SPDX-License-Identifier: GPL-3.0-or-later
// The universe of a range or an enumeration draw: each row the fields with the
// exact count of values, or nothing where the generator refuses the fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawuniverse.h"
#include "frequency.h"
#include "texts.h"

namespace {

using namespace tavelko;

TEST(DrawUniverse, RangeCountsTheGrid)
{
    const struct {
        const char* name;
        std::string minimum, maximum, precision;
        std::optional<std::uint64_t> universe;
    } cases[] = {
        {"whole numbers", "1", "6", "1", 6},
        {"a step of 5", "-10", "10", "5", 5},
        {"one value", "3", "3", "1", 1},
        {"tenths, counted exactly", "0", "1", "0.1", 11},
        {"quarters across zero", "-1", "1", "0.25", 9},
        {"a precision in exponent form", "0", "0.003", "1e-3", 4},
        {"minimum placeholder", std::string(text::minplaceholder), "6", "1", std::nullopt},
        {"empty precision", "1", "6", "", std::nullopt},
        {"minimum above maximum", "6", "1", "1", std::nullopt},
        {"zero precision", "1", "6", "0", std::nullopt},
        {"negative precision", "1", "6", "-1", std::nullopt},
        {"bounds off the grid", "0", "1", "0.3", std::nullopt},
        {"not a number", "a", "6", "1", std::nullopt},
        {"full-width digits", "１", "6", "1", std::nullopt},
        {"beyond a double", "1", "1e400", "1", std::nullopt},
        {"bound beyond 32 bits", "0", "3000000000", "1", std::nullopt},
        {"more than 2147483647 values", "0", "1", "0.0000000001", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rangeuniverse(c.minimum, c.maximum, c.precision), c.universe) << c.name;
}

TEST(DrawUniverse, SetCountsDistinctValuesAsTheGeneratorCutsThem)
{
    const struct {
        const char* name;
        std::string set;
        std::optional<std::uint64_t> universe;
    } cases[] = {
        {"three values", "a b c", 3},
        {"repeats count once", "a b a c b a", 3},
        {"Chinese", "红 绿 红 蓝", 3},
        {"texts, not numbers", "1 1.0 01 １", 4},
        {"cut at the first empty value", "a b  c d", 2},
        {"commas and quotes are characters", "a,b \"a\" a,b", 2},
        {"one value", "7", 1},
        {"empty", "", std::nullopt},
        {"the placeholder", std::string(text::itemplaceholder), std::nullopt},
        {"an empty first value", " a b", std::nullopt},
        {"a line break", "a\r\nb", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setuniverse(c.set), c.universe) << c.name;
}

// The window tests against the whole draw only when the record can have come
// from it: every value exactly as the draw gives it.
TEST(DrawUniverse, OnlyForRecordsTheDrawCanGive)
{
    const auto table = [](const char* record) { return frequencies(record, FrequencyOrder::Value).values; };
    const struct {
        const char* record;
        const char* minimum;
        const char* precision;
        bool drawn;
    } ranges[] = {
        {"1 6 6 3", "1", "1", true},     {"", "1", "1", true},        {"1 7", "1", "1", false}, // beyond the maximum
        {"0 3", "1", "1", false},                                                               // below the minimum
        {"1 2.5", "1", "1", false},                                                             // off the grid
        {"0 2 6", "0", "2", true},                                                              // 0, 2, 4, 6
        {"0 3", "0", "2", false},                                     // 3 is off a grid of step 2
        {"1.5 2.5 6", "1", "0.5", true}, {"1.50", "1", "0.5", false}, // the grid prints 1.5
        {"01", "1", "1", false},                                      // the grid prints 1
        {"x", "1", "1", false},                                       // no number
        {"1e400", "1", "1", false},                                   // no finite number
    };
    for (const auto& r : ranges)
        EXPECT_EQ(rangefairness(table(r.record), r.minimum, "6", r.precision).has_value(), r.drawn) << r.record;
    EXPECT_EQ(rangefairness(table("1 2"), "1", "x", "1"), std::nullopt);
    EXPECT_EQ(setfairness(table("红 黄"), "红 绿 蓝"), std::nullopt);
    EXPECT_EQ(setfairness(table("红"), ""), std::nullopt);
}

// Values never drawn count as zeros, and a value the set names twice is expected
// twice as often.
TEST(DrawUniverse, FairnessOverTheWholeDraw)
{
    std::string record;
    for (int k = 0; k < 6; ++k)
        record += "1 2 3 4 5 ";
    // E = 5 over 1..6: 5 × (6 − 5)² ÷ 5 + 5 = 6, df 5: p = 0.3062.
    const std::optional<Fairness> range =
        rangefairness(frequencies(record, FrequencyOrder::Value).values, "1", "6", "1");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->freedom, 5u);
    EXPECT_DOUBLE_EQ(range->statistic, 6);
    EXPECT_EQ(range->sentence, "没有证据表明分布不均匀（p = 0.3062）");

    std::string colours;
    for (int k = 0; k < 10; ++k)
        colours += "红 红 绿 ";
    const auto table = frequencies(colours, FrequencyOrder::Value).values;
    // 红 written twice: 20 and 10 are just as expected.
    const std::optional<Fairness> weighted = setfairness(table, "红 绿 红");
    ASSERT_TRUE(weighted);
    EXPECT_EQ(weighted->statistic, 0);
    EXPECT_EQ(weighted->sentence, "没有证据表明分布不均匀（p = 1.000）");
    // Written once each, the same counts are uneven: (20 − 15)² ÷ 15 × 2 = 3.333, df 1: p = 0.06789.
    const std::optional<Fairness> equal = setfairness(table, "红 绿");
    ASSERT_TRUE(equal);
    EXPECT_NEAR(equal->statistic, 10.0 / 3, 1e-12);
    EXPECT_EQ(equal->sentence, "没有证据表明分布不均匀（p = 0.06789）");
    // A value of the set never drawn: 蓝 counts as 0 of an expected 7.5;
    // 25 ÷ 15 + 6.25 ÷ 7.5 + 7.5 = 10.
    const std::optional<Fairness> unseen = setfairness(table, "红 红 绿 蓝");
    ASSERT_TRUE(unseen);
    EXPECT_EQ(unseen->freedom, 2u);
    EXPECT_NEAR(unseen->statistic, 10, 1e-12);
}

} // namespace
