// SPDX-License-Identifier: GPL-3.0-or-later
// The fairness check: a chi-square goodness-of-fit test of observed counts
// against equal chances, with the sentence that reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "frequency.h"

namespace tavelko {

// Below this p-value the counts are called clearly uneven.
inline constexpr double fairnesslevel = 0.01;
// The test needs this many expected draws of each value.
inline constexpr double fairnessminexpected = 5;
// More values than this are not tested.
inline constexpr std::uint64_t fairnessmaxvalues = 1000000;

struct Fairness {
    bool applies = false;
    double statistic = 0;
    std::uint64_t freedom = 0; // degrees of freedom: the values − 1
    double p = 0;              // the chance of a statistic this large or larger
    std::string sentence;      // the verdict, or why the test does not apply

    bool operator==(const Fairness&) const = default;
};

// The counts of the values drawn. Without a universe every value has the same
// chance among the distinct values seen; with one (a range grid's value count,
// a set's distinct values), among that many values, those never drawn counting
// as zeros. A universe smaller than the values seen counts the values seen.
Fairness fairness(std::span<const std::size_t> counts, std::optional<std::uint64_t> universe = std::nullopt);

// Against unequal chances: the value of counts[k] has a chance in proportion to
// weights[k] (a set's value written twice has twice the chance of one written
// once). Every value of the draw is listed, those never drawn with count 0.
Fairness fairness(std::span<const std::size_t> counts, std::span<const double> weights);

// The same for the rows of a frequency table.
Fairness fairness(const FrequencyTable& table, std::optional<std::uint64_t> universe = std::nullopt);

// A p-value with 4 significant digits, in exponent form below 0.0001:
// "0.3712", "0.5000", "1.234e-05" (0 as "0.000").
std::string formatpvalue(double p);

} // namespace tavelko
