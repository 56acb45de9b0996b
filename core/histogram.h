// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram of a frequency table whose values are all numbers: equal-width
// bins between the least and the greatest value, and the Freedman–Diaconis bin
// count the window starts from.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "frequency.h"

namespace tavelko {

// Bin counts the histogram accepts.
inline constexpr std::size_t histogramminbins = 1;
inline constexpr std::size_t histogrammaxbins = 1000;

// The numbers of a table's rows with their counts, in ascending order of number.
struct NumberCounts {
    std::vector<double> numbers;
    std::vector<std::size_t> counts;
};

// The rows as numbers, read as the record operations read them; nothing when a
// value is no finite number or the table is empty.
std::optional<NumberCounts> numbercounts(const FrequencyTable& table);

struct HistogramBin {
    double low = 0;  // included
    double high = 0; // excluded, but for the last bin
    std::size_t count = 0;

    bool operator==(const HistogramBin&) const = default;
};

// Freedman–Diaconis: bins of width 2 × IQR ÷ ∛n over the values' span, within
// histogramminbins .. histogrammaxbins. Values with no spread between their
// quartiles get a bin per distinct value up to the same limit.
std::size_t freedmandiaconis(const NumberCounts& values);

// About `bins` bins of equal width from the least value to the greatest, which
// falls in the last bin. Whole numbers get whole widths, the bin count nearest
// to `bins` that allows them, each bin [low, high) holding the same count of
// whole numbers. All values equal make one bin, whatever `bins` is.
std::vector<HistogramBin> histogram(const NumberCounts& values, std::size_t bins);

} // namespace tavelko
