// SPDX-License-Identifier: GPL-3.0-or-later

#include "fairness.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstdio>

#include "message.h"
#include "texts.h"

namespace tavelko {

Fairness fairness(std::span<const std::size_t> counts, std::optional<std::uint64_t> universe)
{
    Fairness result;
    const std::uint64_t values = std::max<std::uint64_t>(counts.size(), universe.value_or(0));
    std::uint64_t total = 0;
    for (const std::size_t count : counts)
        total += count;
    if (values > fairnessmaxvalues) {
        result.sentence = text::fairtoomany;
        return result;
    }
    if (values == 1) {
        result.sentence = text::faironevalue;
        return result;
    }
    const double expected = values == 0 ? 0 : static_cast<double>(total) / static_cast<double>(values);
    if (expected < fairnessminexpected) {
        result.sentence = text::fairtoofew;
        return result;
    }
    double statistic = 0;
    for (const std::size_t count : counts) {
        const double d = static_cast<double>(count) - expected;
        statistic += d * d / expected;
    }
    // Each value never drawn adds (0 − E)² ÷ E = E.
    statistic += static_cast<double>(values - counts.size()) * expected;
    result.applies = true;
    result.statistic = statistic;
    result.freedom = values - 1;
    // Counts exactly as expected: the whole tail. Boost would compute Γ(df/2) on
    // the way, which overflows for a large df.
    if (statistic == 0) {
        result.p = 1;
    } else {
        using namespace boost::math::policies;
        using Quiet = policy<domain_error<errno_on_error>, overflow_error<errno_on_error>,
                             underflow_error<errno_on_error>, evaluation_error<errno_on_error>>;
        const boost::math::chi_squared_distribution<double, Quiet> distribution(static_cast<double>(result.freedom));
        result.p = boost::math::cdf(boost::math::complement(distribution, statistic));
    }
    result.sentence = fill(result.p < fairnesslevel ? text::fairuneven : text::fairnoevidence, formatpvalue(result.p));
    return result;
}

Fairness fairness(const FrequencyTable& table, std::optional<std::uint64_t> universe)
{
    std::vector<std::size_t> counts;
    counts.reserve(table.rows.size());
    for (const FrequencyRow& row : table.rows)
        counts.push_back(row.count);
    return fairness(counts, universe);
}

std::string formatpvalue(double p)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, p < 1e-4 && p != 0 ? "%.3e" : "%#.4g", p);
    return buffer;
}

} // namespace tavelko
