// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency table of a record: each distinct value with its count and its
// share of all values, and for tuples such as (3,a) a table per position too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavelko {

struct FrequencyRow {
    std::string value;
    std::size_t count = 0;
    double share = 0; // count ÷ the table's total

    bool operator==(const FrequencyRow&) const = default;
};

// By value: as numbers when every value of the table is one, else in the order
// of 排序 by characters. By count: the most frequent first, equal counts by value.
enum class FrequencyOrder { Value, Count };

struct FrequencyTable {
    std::size_t total = 0; // the values counted
    std::vector<FrequencyRow> rows;

    bool operator==(const FrequencyTable&) const = default;
};

struct RecordFrequencies {
    FrequencyTable values; // whole values, a tuple as one value
    // When every value is a tuple: a table per position, counting the tuples
    // that have that position (tuples of mixed lengths count where they reach).
    std::vector<FrequencyTable> positions;

    bool operator==(const RecordFrequencies&) const = default;
};

// The record is cut into values exactly as the record operations cut it. Whole
// numbers as the range generator writes them are counted by number; any other
// record in one pass with a hash table over the values. No limit on distinct
// values beyond memory.
RecordFrequencies frequencies(std::string_view record, FrequencyOrder order);

// The parts of a tuple "(a,b,c)" between its commas, or nothing for a value
// that is not in parentheses.
std::vector<std::string_view> tupleparts(std::string_view value);

} // namespace tavelko
