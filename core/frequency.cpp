// SPDX-License-Identifier: GPL-3.0-or-later

#include "frequency.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

#include "errors.h"
#include "recordops.h"
#include "recordopsmemory.h"
#include "recordopsvalues.h"

namespace tavelko {

using namespace recordops;

namespace {

// Counts of distinct texts in the order they were first seen. The keys are views
// into the record, or into `joined` for values that run across a line break.
class Counter {
public:
    explicit Counter(std::size_t expected) { counts_.reserve(expected); }

    void add(std::string_view value, bool stable)
    {
        ++total_;
        const auto found = counts_.find(value);
        if (found != counts_.end()) {
            ++order_[found->second].second;
            return;
        }
        const std::string_view key = stable ? value : std::string_view(joined_.emplace_back(value));
        counts_.emplace(key, order_.size());
        order_.emplace_back(key, 1);
    }

    FrequencyTable table(FrequencyOrder order) const;

private:
    std::unordered_map<std::string_view, std::size_t> counts_; // value -> its place in order_
    std::vector<std::pair<std::string_view, std::size_t>> order_;
    std::deque<std::string> joined_;
    std::size_t total_ = 0;
};

// Every text a finite number as parsenumber reads it.
std::optional<std::vector<double>> asnumbers(std::span<const std::string_view> texts)
{
    std::vector<double> numbers;
    numbers.reserve(texts.size());
    for (const std::string_view text : texts) {
        try {
            const double number = readnumber(text);
            if (!std::isfinite(number))
                return std::nullopt;
            numbers.push_back(number);
        } catch (const ConversionError&) {
            return std::nullopt;
        }
    }
    return numbers;
}

// The positions of the texts by value: numerically when all are numbers (equal
// numbers such as "1" and "1.0" then by characters), else by characters.
std::vector<std::uint32_t> valueorder(std::span<const std::string_view> texts)
{
    std::vector<std::uint32_t> order = characterorder(texts);
    if (const auto numbers = asnumbers(texts))
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return (*numbers)[a] < (*numbers)[b]; });
    return order;
}

FrequencyTable Counter::table(FrequencyOrder order) const
{
    std::vector<std::string_view> texts;
    texts.reserve(order_.size());
    for (const auto& [text, count] : order_)
        texts.push_back(text);
    std::vector<std::uint32_t> sorted = valueorder(texts);
    if (order == FrequencyOrder::Count)
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return order_[a].second > order_[b].second; });
    FrequencyTable table;
    table.total = total_;
    table.rows.reserve(sorted.size());
    for (const std::uint32_t k : sorted) {
        const auto& [text, count] = order_[k];
        table.rows.push_back({std::string(text), count, static_cast<double>(count) / static_cast<double>(total_)});
    }
    return table;
}

} // namespace

std::vector<std::string_view> tupleparts(std::string_view value)
{
    std::vector<std::string_view> parts;
    if (value.size() < 2 || value.front() != '(' || value.back() != ')')
        return parts;
    std::string_view inside = value.substr(1, value.size() - 2);
    for (;;) {
        const std::size_t comma = inside.find(',');
        parts.push_back(inside.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        inside.remove_prefix(comma + 1);
    }
}

RecordFrequencies frequencies(std::string_view record, FrequencyOrder order)
{
    Counter whole(record.size() / 16 + 1);
    std::vector<Counter> positions;
    bool tuples = true;
    eachvalue(record, valueroles, [&](std::string_view value) {
        const bool stable = within(record, value);
        whole.add(value, stable);
        if (!tuples)
            return;
        const std::vector<std::string_view> parts = tupleparts(value);
        if (parts.empty()) {
            tuples = false;
            positions.clear();
            return;
        }
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k == positions.size())
                positions.emplace_back(record.size() / 64 + 1);
            positions[k].add(parts[k], stable);
        }
    });
    RecordFrequencies result;
    result.values = whole.table(order);
    for (const Counter& position : positions)
        result.positions.push_back(position.table(order));
    return result;
}

} // namespace tavelko
