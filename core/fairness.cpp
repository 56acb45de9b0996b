// SPDX-License-Identifier: GPL-3.0-or-later

#include "fairness.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstdio>
#include <optional>
#include <string_view>

#include "message.h"
#include "texts.h"

namespace tavelko {

namespace {

// The refusals that come before any figure, or nothing when the test applies.
std::optional<std::string_view> refusal(std::uint64_t values, double leastexpected)
{
    if (values > fairnessmaxvalues)
        return text::fairtoomany;
    // One value leaves zero degrees of freedom, and there is nothing to compare.
    if (values == 1)
        return text::faironevalue;
    // An empty table ends here too, with an expectation of 0. The negated comparison also refuses
    // a NaN.
    if (!(leastexpected >= fairnessminexpected))
        return text::fairtoofew;
    return std::nullopt;
}

// The p-value of the statistic and the sentence that reports it.
Fairness verdict(double statistic, std::uint64_t freedom)
{
    Fairness result;
    result.applies = true;
    result.statistic = statistic;
    result.freedom = freedom;
    // Counts exactly as expected: the whole tail. Boost would compute Γ(df/2) on
    // the way, which overflows for a large df.
    if (statistic == 0) {
        result.p = 1;
    } else {
        using namespace boost::math::policies;
        using Quiet = policy<domain_error<errno_on_error>, overflow_error<errno_on_error>,
                             underflow_error<errno_on_error>, evaluation_error<errno_on_error>>;
        // With this policy Boost reports the listed errors through errno and a returned value
        // instead of an exception.
        const boost::math::chi_squared_distribution<double, Quiet> distribution(static_cast<double>(freedom));
        // The complement computes the upper tail directly; 1 minus the cdf would lose a very small
        // p to rounding.
        result.p = boost::math::cdf(boost::math::complement(distribution, statistic));
    }
    result.sentence = fill(result.p < fairnesslevel ? text::fairuneven : text::fairnoevidence, formatpvalue(result.p));
    return result;
}

Fairness refused(std::string_view sentence)
{
    // applies stays false and the figures stay 0, so only the sentence carries meaning.
    Fairness result;
    result.sentence = sentence;
    return result;
}

} // namespace

Fairness fairness(std::span<const std::size_t> counts, std::optional<std::uint64_t> universe)
{
    // Taking the larger number also keeps the count of undrawn values below from wrapping under
    // zero.
    const std::uint64_t values = std::max<std::uint64_t>(counts.size(), universe.value_or(0));
    std::uint64_t total = 0;
    for (const std::size_t count : counts)
        total += count;
    const double expected = values == 0 ? 0 : static_cast<double>(total) / static_cast<double>(values);
    if (const auto why = refusal(values, expected))
        return refused(*why);
    // Counts 10 and 20 in a universe of 3 expect 10 each: the terms are 0 and 10, the undrawn
    // value adds 10, and the statistic is 20 with 2 degrees of freedom.
    double statistic = 0;
    for (const std::size_t count : counts) {
        const double d = static_cast<double>(count) - expected;
        statistic += d * d / expected;
    }
    // Each value never drawn adds (0 − E)² ÷ E = E.
    statistic += static_cast<double>(values - counts.size()) * expected;
    return verdict(statistic, values - 1);
}

Fairness fairness(std::span<const std::size_t> counts, std::span<const double> weights)
{
    // weights must be at least as long as counts, since both are read by the same index.
    double total = 0, weight = 0, least = weights.empty() ? 0 : weights.front();
    for (std::size_t k = 0; k < counts.size(); ++k) {
        total += static_cast<double>(counts[k]);
        weight += weights[k];
        least = std::min(least, weights[k]);
    }
    // The value with the smallest weight has the smallest expectation, so it decides for all. Once
    // it passes, no expectation below is zero and the divisions hold.
    if (const auto why = refusal(counts.size(), weight > 0 ? total * least / weight : 0))
        return refused(*why);
    // Counts 30 and 10 with weights 2 and 1 expect 26.67 and 13.33; the terms 0.417 and 0.833 give
    // a statistic of 1.25 with 1 degree of freedom.
    double statistic = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const double expected = total * weights[k] / weight;
        const double d = static_cast<double>(counts[k]) - expected;
        statistic += d * d / expected;
    }
    return verdict(statistic, counts.size() - 1);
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
    // The # flag keeps the trailing zeros that %g drops. Zero is kept out of the exponent form,
    // which would print it as 0.000e+00.
    std::snprintf(buffer, sizeof buffer, p < 1e-4 && p != 0 ? "%.3e" : "%#.4g", p);
    return buffer;
}

} // namespace tavelko
