// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency table of a record and the fairness check on it: each row a
// record with its exact table, each fairness row counts with the exact figures.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fairness.h"
#include "frequency.h"
#include "texts.h"

namespace {

using namespace tavelko;

// A row's value and count; shares are checked as count ÷ total.
struct Counted {
    std::string value;
    std::size_t count;
};

using Counts = std::vector<Counted>;

Counts countsof(const FrequencyTable& table)
{
    Counts counts;
    for (const FrequencyRow& row : table.rows) {
        counts.push_back({row.value, row.count});
        EXPECT_EQ(row.share, static_cast<double>(row.count) / static_cast<double>(table.total)) << row.value;
    }
    return counts;
}

bool operator==(const Counted& a, const Counted& b)
{
    return a.value == b.value && a.count == b.count;
}

void PrintTo(const Counted& c, std::ostream* os)
{
    *os << "{" << c.value << ", " << c.count << "}";
}

struct TableCase {
    const char* name;
    std::string record;
    FrequencyOrder order;
    std::size_t total;
    Counts rows;
    std::vector<Counts> positions = {};
};

const TableCase tablecases[] = {
    {"ByValue", "3  1  2  3  2  3  ", FrequencyOrder::Value, 6, {{"1", 1}, {"2", 2}, {"3", 3}}},
    {"ByCount", "3  1  2  3  2  3  ", FrequencyOrder::Count, 6, {{"3", 3}, {"2", 2}, {"1", 1}}},
    {"CountTiesByValue", "b  a  b  a  c  ", FrequencyOrder::Count, 5, {{"a", 2}, {"b", 2}, {"c", 1}}},
    // Numbers in numeric order, not as characters ("10" after "9").
    {"Numeric", "10  9  -1  1.5  10  \r\n-1  ", FrequencyOrder::Value, 6, {{"-1", 2}, {"1.5", 1}, {"9", 1}, {"10", 2}}},
    // Equal numbers written differently stay apart, in character order.
    {"EqualNumbersApart", "1.0  1  2  1  ", FrequencyOrder::Value, 4, {{"1", 2}, {"1.0", 1}, {"2", 1}}},
    // Whole numbers are counted by their numbers only where text and number name
    // each other: "01" and "-0" are texts of their own.
    {"LeadingZeroApart", "01  1  2  1  ", FrequencyOrder::Value, 4, {{"01", 1}, {"1", 2}, {"2", 1}}},
    {"MinusZeroApart", "0  -0  0  ", FrequencyOrder::Value, 3, {{"-0", 1}, {"0", 2}}},
    {"WholeNumbersFarApart",
     "1000000000  -5  7  -5  -999999999999999  ",
     FrequencyOrder::Value,
     5,
     {{"-999999999999999", 1}, {"-5", 2}, {"7", 1}, {"1000000000", 1}}},
    {"SixteenDigits",
     "1234567890123456  2  1234567890123456  ",
     FrequencyOrder::Value,
     3,
     {{"2", 1}, {"1234567890123456", 2}}},
    {"WholeNumbersByCount", "5  3  5  3  9  -2  ", FrequencyOrder::Count, 6, {{"3", 2}, {"5", 2}, {"-2", 1}, {"9", 1}}},
    {"TextAfterWholeNumbers", "10  2  x  10  ", FrequencyOrder::Value, 4, {{"10", 2}, {"2", 1}, {"x", 1}}},
    // One value that is not a finite number: all in character order.
    {"NanIsText", "10  9  nan  ", FrequencyOrder::Value, 3, {{"10", 1}, {"9", 1}, {"nan", 1}}},
    {"OverflowIsText", "2  1e400  10  ", FrequencyOrder::Value, 3, {{"10", 1}, {"1e400", 1}, {"2", 1}}},
    {"FullWidthDigitsAreText", "１  2  １  ", FrequencyOrder::Value, 3, {{"１", 2}, {"2", 1}}},
    // Chinese by pinyin: hong, lan, lü.
    {"Chinese", "绿  红  蓝  红  ", FrequencyOrder::Value, 4, {{"红", 2}, {"蓝", 1}, {"绿", 1}}},
    // Values cut as the record operations cut them: a line break inside joins.
    {"AcrossLineBreak", "5\r\n9  59  7  ", FrequencyOrder::Value, 3, {{"7", 1}, {"59", 2}}},
    {"Empty", "", FrequencyOrder::Value, 0, {}},
    {"BlanksOnly", "    \r\n  ", FrequencyOrder::Count, 0, {}},
    {"Tuples",
     "(2,b)  (1,a)  (1,a)  \r\n(2,a)  ",
     FrequencyOrder::Value,
     4,
     {{"(1,a)", 2}, {"(2,a)", 1}, {"(2,b)", 1}},
     {{{"1", 2}, {"2", 2}}, {{"a", 3}, {"b", 1}}}},
    // Tuples of mixed lengths count at the positions they reach; the collation
    // puts "," before ")".
    {"TuplesMixedLengths",
     "(1,a)  (2)  (1,a,x)  ",
     FrequencyOrder::Count,
     3,
     {{"(1,a,x)", 1}, {"(1,a)", 1}, {"(2)", 1}},
     {{{"1", 2}, {"2", 1}}, {{"a", 2}}, {{"x", 1}}}},
    // Tuples joined across a line break keep their parts while positions are added.
    {"TuplesAcrossLineBreaks",
     "(1,\r\na,b,c,d,e)  (1,a,b,c,\r\nd,e)  ",
     FrequencyOrder::Value,
     2,
     {{"(1,a,b,c,d,e)", 2}},
     {{{"1", 2}}, {{"a", 2}}, {{"b", 2}}, {{"c", 2}}, {{"d", 2}}, {{"e", 2}}}},
    // A value that is no tuple: no position tables.
    {"TupleAndPlainValue", "(1,a)  5  ", FrequencyOrder::Value, 2, {{"(1,a)", 1}, {"5", 1}}},
};

class FrequencyTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(FrequencyTableTest, CountsAndOrder)
{
    const TableCase& c = GetParam();
    const RecordFrequencies result = frequencies(c.record, c.order);
    EXPECT_EQ(result.values.total, c.total);
    EXPECT_EQ(countsof(result.values), c.rows);
    ASSERT_EQ(result.positions.size(), c.positions.size());
    for (std::size_t k = 0; k < c.positions.size(); ++k)
        EXPECT_EQ(countsof(result.positions[k]), c.positions[k]) << "position " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Frequency, FrequencyTableTest, testing::ValuesIn(tablecases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FrequencyTable, ShareOfEachRow)
{
    const FrequencyTable table = frequencies("a  b  b  b  ", FrequencyOrder::Value).values;
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].share, 0.25);
    EXPECT_EQ(table.rows[1].share, 0.75);
}

// Many distinct values: every one counted, in numeric order.
TEST(FrequencyTable, MillionDistinctValues)
{
    std::string record;
    for (int k = 1000000; k >= 1; --k)
        record += std::to_string(k) + "  ";
    const FrequencyTable table = frequencies(record, FrequencyOrder::Value).values;
    ASSERT_EQ(table.rows.size(), 1000000u);
    EXPECT_EQ(table.rows.front().value, "1");
    EXPECT_EQ(table.rows[9].value, "10");
    EXPECT_EQ(table.rows.back().value, "1000000");
}

// Reference p-values from closed forms of the chi-square tail, computed outside
// the code: df = 1: erfc(√(x/2)); df = 2: exp(−x/2); df = 4: exp(−x/2)·(1 + x/2).
struct FairCase {
    const char* name;
    std::vector<std::size_t> counts;
    std::optional<std::uint64_t> universe;
    double statistic;
    std::uint64_t freedom;
    double p;
    std::string sentence;
};

const FairCase faircases[] = {
    {"Even", {10, 10}, std::nullopt, 0, 1, 1.0, "没有证据表明分布不均匀（p = 1.000）"},
    {"TwoValuesUneven", {30, 10}, std::nullopt, 10, 1, 0.0015654022580025488, "分布明显不均匀（p = 0.001565）"},
    {"ThreeValuesUneven", {10, 20, 30}, std::nullopt, 10, 2, 0.006737946999085467, "分布明显不均匀（p = 0.006738）"},
    {"ThreeValuesFair", {18, 22, 20}, std::nullopt, 0.4, 2, 0.8187307530779818, "没有证据表明分布不均匀（p = 0.8187）"},
    // A value of the universe never drawn counts as zero: 20 draws over 3
    // values, E = 20/3, χ² = 2·(10 − E)²/E + E = 10.
    {"UniverseWithUndrawn", {10, 10}, 3, 10, 2, 0.006737946999085467, "分布明显不均匀（p = 0.006738）"},
    {"FiveValues", {13, 7, 11, 9, 10}, std::nullopt, 2, 4, 0.7357588823428847, "没有证据表明分布不均匀（p = 0.7358）"},
    {"FiveValuesSmallP",
     {20, 0, 20, 0, 10},
     std::nullopt,
     40,
     4,
     4.3284226071209714e-08,
     "分布明显不均匀（p = 4.328e-08）"},
    {"UniverseSmallerThanSeen", {10, 10}, 1, 0, 1, 1.0, "没有证据表明分布不均匀（p = 1.000）"},
};

class FairnessTest : public testing::TestWithParam<FairCase> {};

TEST_P(FairnessTest, Figures)
{
    const FairCase& c = GetParam();
    const Fairness result = fairness(c.counts, c.universe);
    ASSERT_TRUE(result.applies) << result.sentence;
    EXPECT_NEAR(result.statistic, c.statistic, 1e-12);
    EXPECT_EQ(result.freedom, c.freedom);
    EXPECT_NEAR(result.p, c.p, c.p * 1e-12);
    EXPECT_EQ(result.sentence, c.sentence);
}

INSTANTIATE_TEST_SUITE_P(Fairness, FairnessTest, testing::ValuesIn(faircases),
                         [](const auto& row) { return std::string(row.param.name); });

struct NotApplicable {
    const char* name;
    std::vector<std::size_t> counts;
    std::optional<std::uint64_t> universe;
    std::string_view sentence;
};

const NotApplicable notapplicable[] = {
    {"Empty", {}, std::nullopt, text::fairtoofew},
    {"EmptyWithUniverse", {}, 6, text::fairtoofew},
    {"FewerThanFiveExpected", {4, 5}, std::nullopt, text::fairtoofew},
    // 10 draws over a universe of 3: 3.33 expected each.
    {"UniverseThinsExpected", {5, 5}, 3, text::fairtoofew},
    {"OneValue", {100}, std::nullopt, text::faironevalue},
    {"UniverseBeyondLimit", {100, 100}, 1000001, text::fairtoomany},
};

class FairnessNotApplicable : public testing::TestWithParam<NotApplicable> {};

TEST_P(FairnessNotApplicable, SaysWhy)
{
    const NotApplicable& c = GetParam();
    const Fairness result = fairness(c.counts, c.universe);
    EXPECT_FALSE(result.applies);
    EXPECT_EQ(result.sentence, c.sentence);
}

INSTANTIATE_TEST_SUITE_P(Fairness, FairnessNotApplicable, testing::ValuesIn(notapplicable),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FairnessLimit, MillionValuesStillTested)
{
    const std::vector<std::size_t> counts(1000000, 5);
    const Fairness result = fairness(counts);
    EXPECT_TRUE(result.applies);
    EXPECT_EQ(result.freedom, 999999u);
    EXPECT_EQ(result.sentence, "没有证据表明分布不均匀（p = 1.000）");

    // Far more spread than chance gives: a tail below the smallest double.
    std::vector<std::size_t> spread(1000000);
    for (std::size_t k = 0; k < spread.size(); ++k)
        spread[k] = k % 2 ? 5 : 15;
    const Fairness uneven = fairness(spread);
    EXPECT_EQ(uneven.statistic, 2500000);
    EXPECT_EQ(uneven.sentence, "分布明显不均匀（p = 0.000）");
}

TEST(FairnessLimit, RecordOfMoreThanMillionDistinctValues)
{
    std::string record;
    for (int k = 0; k <= 1000000; ++k)
        record += std::to_string(k) + "  ";
    const FrequencyTable table = frequencies(record, FrequencyOrder::Count).values;
    EXPECT_EQ(table.rows.size(), 1000001u);
    EXPECT_EQ(fairness(table).sentence, text::fairtoomany);
}

TEST(FairnessLimit, FrequencyTableOfOneValue)
{
    EXPECT_EQ(fairness(frequencies("7  7  7  7  7  7  ", FrequencyOrder::Value).values).sentence, text::faironevalue);
}

struct PCase {
    double p;
    const char* text;
};

TEST(PValueText, FourSignificantDigits)
{
    const PCase cases[] = {{0.37123, "0.3712"}, {0.5, "0.5000"},          {1, "1.000"},           {0.0001, "0.0001000"},
                           {0.01, "0.01000"},   {1.2344e-5, "1.234e-05"}, {3e-300, "3.000e-300"}, {0, "0.000"}};
    for (const PCase& c : cases)
        EXPECT_EQ(formatpvalue(c.p), c.text) << c.p;
}

} // namespace
