// SPDX-License-Identifier: GPL-3.0-or-later

#include "histogram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "recordopsvalues.h"

namespace tavelko {

std::optional<NumberCounts> numbercounts(const FrequencyTable& table)
{
    if (table.rows.empty())
        return std::nullopt;
    NumberCounts values;
    values.numbers.reserve(table.rows.size());
    values.counts.reserve(table.rows.size());
    std::vector<std::uint32_t> order(table.rows.size());
    for (const FrequencyRow& row : table.rows) {
        const std::optional<double> number = recordops::finitenumber(row.value);
        if (!number)
            return std::nullopt;
        values.numbers.push_back(*number);
    }
    // Tables sorted by count come in another order.
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return values.numbers[a] < values.numbers[b]; });
    std::vector<double> sorted;
    sorted.reserve(order.size());
    for (const std::uint32_t k : order) {
        sorted.push_back(values.numbers[k]);
        values.counts.push_back(table.rows[k].count);
    }
    values.numbers = std::move(sorted);
    return values;
}

namespace {

// The value below which a share q of all values lies (the lower of the two
// middle values where q falls between them).
double quantile(const NumberCounts& values, std::size_t total, double q)
{
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(total)));
    std::size_t seen = 0;
    for (std::size_t k = 0; k < values.numbers.size(); ++k) {
        seen += values.counts[k];
        if (seen >= std::max<std::size_t>(rank, 1))
            return values.numbers[k];
    }
    return values.numbers.back();
}

std::size_t withinlimits(double bins)
{
    if (!(bins >= static_cast<double>(histogramminbins)))
        return histogramminbins;
    if (bins >= static_cast<double>(histogrammaxbins))
        return histogrammaxbins;
    return static_cast<std::size_t>(bins);
}

} // namespace

std::size_t freedmandiaconis(const NumberCounts& values)
{
    const std::size_t total = std::accumulate(values.counts.begin(), values.counts.end(), std::size_t{0});
    const double span = values.numbers.back() - values.numbers.front();
    const double spread = quantile(values, total, 0.75) - quantile(values, total, 0.25);
    if (span == 0)
        return histogramminbins;
    if (spread == 0)
        return withinlimits(static_cast<double>(values.numbers.size()));
    const double width = 2 * spread / std::cbrt(static_cast<double>(total));
    return withinlimits(std::ceil(span / width));
}

std::vector<HistogramBin> histogram(const NumberCounts& values, std::size_t bins)
{
    const double low = values.numbers.front();
    const double high = values.numbers.back();
    bins = std::clamp(bins, histogramminbins, histogrammaxbins);
    if (low == high)
        return {{low, high, std::accumulate(values.counts.begin(), values.counts.end(), std::size_t{0})}};
    double width = (high - low) / static_cast<double>(bins);
    // Whole numbers get bins of whole widths: bins of 9 and of 10 numbers side by
    // side would show a fair draw as a comb.
    constexpr double exactwhole = 4503599627370496.0; // 2^52
    const bool whole =
        high - low < exactwhole
        && std::all_of(values.numbers.begin(), values.numbers.end(), [](double n) { return n == std::floor(n); });
    if (whole) {
        const double slots = high - low + 1;
        width = std::ceil(slots / static_cast<double>(bins));
        bins = static_cast<std::size_t>(std::ceil(slots / width));
    }
    std::vector<HistogramBin> result(bins);
    for (std::size_t k = 0; k < bins; ++k) {
        result[k].low = low + width * static_cast<double>(k);
        result[k].high = k + 1 == bins && !whole ? high : low + width * static_cast<double>(k + 1);
    }
    for (std::size_t k = 0; k < values.numbers.size(); ++k) {
        // Values on an edge count in the bin above it, as their decimal text
        // says, even where the edge as a double lies a little above them.
        const double place = (values.numbers[k] - low) / width + 1e-9;
        const std::size_t bin = std::min(static_cast<std::size_t>(place), bins - 1);
        result[bin].count += values.counts[k];
    }
    return result;
}

} // namespace tavelko
