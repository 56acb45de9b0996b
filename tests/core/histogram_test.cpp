// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram of a numeric frequency table: which tables have one, the
// Freedman–Diaconis bin count and the exact bins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frequency.h"
#include "histogram.h"

namespace {

using namespace tavelko;

TEST(Histogram, OnlyTablesOfFiniteNumbersHaveOne)
{
    for (const char* record : {"", "1 2 x", "1 1e400", "1 nan", "(1,2) (3,4)", "１ ２"})
        EXPECT_FALSE(numbercounts(frequencies(record, FrequencyOrder::Value).values)) << record;
    // A table by count gives its numbers in ascending order all the same.
    const auto values = numbercounts(frequencies("3 -1.5 3 10 3 10", FrequencyOrder::Count).values);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->numbers, (std::vector<double>{-1.5, 3, 10}));
    EXPECT_EQ(values->counts, (std::vector<std::size_t>{1, 3, 2}));
}

std::string dice(std::size_t each)
{
    std::string record;
    for (int face = 1; face <= 6; ++face)
        for (std::size_t k = 0; k < each; ++k)
            record += std::to_string(face) + ' ';
    return record;
}

TEST(Histogram, FreedmanDiaconisBinCount)
{
    struct Case {
        std::string record;
        std::size_t bins;
    };
    // 600 dice: IQR 5 − 2 = 3, width 6 ÷ ∛600 = 0.711, span 5: 8 bins.
    // One value: 1 bin. No spread between the quartiles: a bin per value.
    // 0..999 once each: IQR 749 − 249 = 500, width 1000 ÷ ∛1000 = 100, span 999: 10 bins.
    std::string thousand;
    for (int k = 0; k < 1000; ++k)
        thousand += std::to_string(k) + ' ';
    const std::vector<Case> cases = {{dice(100), 8}, {"7 7 7", 1}, {"1 1 1 1 1 1 1 1 1 1 2 3", 3}, {thousand, 10}};
    for (const Case& c : cases) {
        const auto values = numbercounts(frequencies(c.record, FrequencyOrder::Value).values);
        ASSERT_TRUE(values);
        EXPECT_EQ(freedmandiaconis(*values), c.bins) << c.record.substr(0, 40);
    }
}

TEST(Histogram, EqualBinsWholeWidthsForWholeNumbers)
{
    const auto values = numbercounts(frequencies("0 1 2 3 4 5 6 7 8 9 10 10", FrequencyOrder::Value).values);
    ASSERT_TRUE(values);
    // Whole numbers 0..10 are 11 slots: 5 bins asked give widths of 3, so 4 bins.
    EXPECT_EQ(histogram(*values, 5), (std::vector<HistogramBin>{{0, 3, 3}, {3, 6, 3}, {6, 9, 3}, {9, 12, 3}}));
    // Other numbers get the count asked; the greatest closes the last bin.
    const auto halves = numbercounts(frequencies("0 0.5 1 1.5 2", FrequencyOrder::Value).values);
    ASSERT_TRUE(halves);
    EXPECT_EQ(histogram(*halves, 2), (std::vector<HistogramBin>{{0, 1, 2}, {1, 2, 3}}));
    // Bins of width 0.1 whose edges are not exact doubles keep each value in its bin.
    const auto tenths = numbercounts(frequencies("0 0.1 0.2 0.3 0.4 0.5", FrequencyOrder::Value).values);
    ASSERT_TRUE(tenths);
    std::vector<std::size_t> counts;
    for (const HistogramBin& bin : histogram(*tenths, 5))
        counts.push_back(bin.count);
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 1, 1, 2}));
    // All values equal: one bin, whatever was asked; the count is kept within limits.
    const auto same = numbercounts(frequencies("4 4", FrequencyOrder::Value).values);
    ASSERT_TRUE(same);
    EXPECT_EQ(histogram(*same, 20), (std::vector<HistogramBin>{{4, 4, 2}}));
    EXPECT_EQ(histogram(*tenths, 5000).size(), histogrammaxbins);
}

} // namespace
