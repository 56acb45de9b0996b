// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency table of a record, the fairness check on it, a draw's universe,
// and the record and the table as CSV: frequencies, fairness, rangeuniverse,
// setuniverse, recordcsv, frequencycsv.
//
// Input: a flags byte (bit 0: by count; bit 1: a universe from the third field;
// bit 2: that field is a range "MIN;MAX;PRECISION", else a set), then the
// record, then the universe's text, separated by NUL bytes.
//
// Checks against the record's values read plainly (cut at blanks, CR and LF left
// out): every value once, with the times it occurs, the counts summing to the
// total and the shares to 1; by value, numbers in numeric order when all are
// numbers, else each row not after the next in ICU's Chinese collation; by count,
// counts falling and equal counts in the order by value; a table per tuple
// position when every value is a tuple. The fairness check's figures recomputed
// from the counts and the universe; the set's universe its distinct values
// before the first empty one. Both CSV texts read back by RFC 4180 give the
// values (or the tuples' parts, padded to the widest) and the table's rows.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "collation.h"
#include "dimension.h"
#include "drawuniverse.h"
#include "errors.h"
#include "fairness.h"
#include "frequency.h"
#include "message.h"
#include "numbers.h"
#include "recordexport.h"
#include "recordops.h"
#include "recordopsvalues.h"
#include "texts.h"

using namespace tavelko;
using tavelko::fuzz::collator;
using tavelko::fuzz::shown;
using tavelko::fuzz::utf16;

namespace {

bool collatesafter(std::string_view a, std::string_view b)
{
    const std::u16string x = utf16(a), y = utf16(b);
    return ucol_strcoll(collator(), reinterpret_cast<const UChar*>(x.data()), static_cast<std::int32_t>(x.size()),
                        reinterpret_cast<const UChar*>(y.data()), static_cast<std::int32_t>(y.size()))
           == UCOL_GREATER;
}

// CSV read by RFC 4180: rows of fields, each row ended by CR LF.
std::vector<std::vector<std::string>> readcsv(std::string_view csv, const std::string& what)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t i = 0;
    while (i < csv.size()) {
        std::vector<std::string> row;
        for (;;) {
            std::string field;
            if (i < csv.size() && csv[i] == '"') {
                for (++i;; ++i) {
                    FUZZ_CHECK(i < csv.size(), "a quoted field runs to the end: " + what);
                    if (csv[i] == '"') {
                        if (i + 1 < csv.size() && csv[i + 1] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += csv[i];
                }
            } else {
                while (i < csv.size() && csv[i] != ',' && csv[i] != '\r' && csv[i] != '\n') {
                    FUZZ_CHECK(csv[i] != '"', "a quote inside an unquoted field: " + what);
                    field += csv[i++];
                }
            }
            row.push_back(std::move(field));
            FUZZ_CHECK(i < csv.size(), "a row without its CR LF: " + what);
            if (csv[i] == ',') {
                ++i;
                continue;
            }
            FUZZ_CHECK(csv.substr(i, 2) == "\r\n", "a field not ended by a comma or CR LF: " + what);
            i += 2;
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

constexpr std::string_view bom = "\xEF\xBB\xBF";

// Counts of the values read plainly, and the order of their first occurrence.
std::map<std::string, std::size_t> countsof(const std::vector<std::string>& values)
{
    std::map<std::string, std::size_t> counts;
    for (const std::string& value : values)
        ++counts[value];
    return counts;
}

void checktable(const FrequencyTable& table, const std::vector<std::string>& values, FrequencyOrder order,
                const std::string& what)
{
    FUZZ_CHECK(table.total == values.size(),
               "total " + std::to_string(table.total) + ", values " + std::to_string(values.size()) + ": " + what);
    const std::map<std::string, std::size_t> expected = countsof(values);
    FUZZ_CHECK(table.rows.size() == expected.size(),
               std::to_string(table.rows.size()) + " rows for " + std::to_string(expected.size()) + " values: " + what);
    std::set<std::string> seen;
    std::size_t sum = 0;
    double shares = 0;
    for (const FrequencyRow& row : table.rows) {
        FUZZ_CHECK(seen.insert(row.value).second, "the value " + shown(row.value) + " twice: " + what);
        const auto found = expected.find(row.value);
        FUZZ_CHECK(found != expected.end(), "the value " + shown(row.value) + " is not in the record: " + what);
        FUZZ_CHECK(row.count == found->second, "the value " + shown(row.value) + " counted " + std::to_string(row.count)
                                                   + " times, not " + std::to_string(found->second) + ": " + what);
        FUZZ_CHECK(row.share == static_cast<double>(row.count) / static_cast<double>(table.total),
                   "the share of " + shown(row.value) + ": " + what);
        sum += row.count;
        shares += row.share;
    }
    FUZZ_CHECK(sum == table.total, "the counts sum to " + std::to_string(sum) + ": " + what);
    FUZZ_CHECK(table.rows.empty() || std::fabs(shares - 1) < 1e-9,
               "the shares sum to " + std::to_string(shares) + ": " + what);
    if (order == FrequencyOrder::Count) {
        for (std::size_t k = 1; k < table.rows.size(); ++k)
            FUZZ_CHECK(table.rows[k - 1].count >= table.rows[k].count,
                       "counts rise at row " + std::to_string(k) + ": " + what);
        return;
    }
    std::vector<double> numbers;
    for (const FrequencyRow& row : table.rows)
        if (const auto number = recordops::finitenumber(row.value))
            numbers.push_back(*number);
    const bool allnumbers = numbers.size() == table.rows.size();
    for (std::size_t k = 1; k < table.rows.size(); ++k) {
        const std::string &a = table.rows[k - 1].value, &b = table.rows[k].value;
        if (allnumbers) {
            FUZZ_CHECK(numbers[k - 1] <= numbers[k], shown(a) + " before " + shown(b) + " by number: " + what);
            if (numbers[k - 1] == numbers[k])
                FUZZ_CHECK(!collatesafter(a, b), "equal numbers " + shown(a) + " before " + shown(b) + ": " + what);
        } else {
            FUZZ_CHECK(!collatesafter(a, b), shown(a) + " before " + shown(b) + " by characters: " + what);
        }
    }
}

// The count order is the value order, stably sorted by count.
void checkcountorder(const FrequencyTable& bycount, const FrequencyTable& byvalue, const std::string& what)
{
    std::vector<FrequencyRow> expected = byvalue.rows;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const FrequencyRow& a, const FrequencyRow& b) { return a.count > b.count; });
    FUZZ_CHECK(bycount.rows == expected, "the order by count is not the order by value sorted by count: " + what);
}

void checkfairness(const FrequencyTable& table, std::optional<std::uint64_t> universe, const std::string& what)
{
    const Fairness result = fairness(table, universe);
    const std::uint64_t values = std::max<std::uint64_t>(table.rows.size(), universe.value_or(0));
    const double expected = values == 0 ? 0 : static_cast<double>(table.total) / static_cast<double>(values);
    if (values > fairnessmaxvalues || values == 1 || expected < fairnessminexpected) {
        FUZZ_CHECK(!result.applies, "the test applied: " + what);
        const std::string_view why = values > fairnessmaxvalues ? text::fairtoomany
                                     : values == 1              ? text::faironevalue
                                                                : text::fairtoofew;
        FUZZ_CHECK(result.sentence == why, "the sentence " + shown(result.sentence) + ": " + what);
        return;
    }
    FUZZ_CHECK(result.applies, "the test did not apply: " + shown(result.sentence) + ": " + what);
    FUZZ_CHECK(result.freedom == values - 1, "freedom " + std::to_string(result.freedom) + ": " + what);
    double statistic = static_cast<double>(values - table.rows.size()) * expected;
    for (const FrequencyRow& row : table.rows)
        statistic +=
            (static_cast<double>(row.count) - expected) * (static_cast<double>(row.count) - expected) / expected;
    FUZZ_CHECK(std::fabs(result.statistic - statistic) <= 1e-9 * std::max(1.0, statistic),
               "statistic " + std::to_string(result.statistic) + ", not " + std::to_string(statistic) + ": " + what);
    FUZZ_CHECK(result.p >= 0 && result.p <= 1, "p " + std::to_string(result.p) + ": " + what);
    const std::string sentence =
        fill(result.p < fairnesslevel ? text::fairuneven : text::fairnoevidence, formatpvalue(result.p));
    FUZZ_CHECK(result.sentence == sentence, "the sentence " + shown(result.sentence) + ": " + what);
}

// The distinct values of a set before its first empty one, or nothing for a
// set the generator refuses or without a value.
std::optional<std::uint64_t> plainsetuniverse(std::string_view set)
{
    if (isempty(set, text::itemplaceholder) || set.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    std::set<std::string_view> distinct;
    for (const std::string_view piece : fuzz::cut(set, " ")) {
        if (piece.empty())
            break;
        distinct.insert(piece);
    }
    if (distinct.empty())
        return std::nullopt;
    return distinct.size();
}

void checkcsv(std::string_view record, const std::vector<std::string>& values, const FrequencyTable& table,
              const std::string& what)
{
    const std::string csv = storage::recordcsv(record);
    FUZZ_CHECK(csv.starts_with(bom), "the record's CSV has no byte-order mark: " + what);
    const auto rows = readcsv(std::string_view(csv).substr(bom.size()), "record CSV " + shown(csv) + ": " + what);
    FUZZ_CHECK(rows.size() == values.size(),
               std::to_string(rows.size()) + " CSV rows for " + std::to_string(values.size()) + " values: " + what);
    std::vector<std::vector<std::string_view>> tuples;
    std::size_t columns = 0;
    for (const std::string& value : values) {
        tuples.push_back(tupleparts(value));
        columns = std::max(columns, tuples.back().size());
    }
    const bool alltuples = std::all_of(tuples.begin(), tuples.end(), [](const auto& parts) { return !parts.empty(); });
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::vector<std::string> want;
        if (alltuples) {
            want.assign(tuples[k].begin(), tuples[k].end());
            want.resize(columns);
        } else {
            want = {values[k]};
        }
        FUZZ_CHECK(rows[k] == want, "CSV row " + std::to_string(k + 1) + " for " + shown(values[k]) + ": " + what);
    }

    const std::string tablecsv = storage::frequencycsv(table);
    FUZZ_CHECK(tablecsv.starts_with(bom), "the table's CSV has no byte-order mark: " + what);
    const auto tablerows =
        readcsv(std::string_view(tablecsv).substr(bom.size()), "table CSV " + shown(tablecsv) + ": " + what);
    FUZZ_CHECK(tablerows.size() == table.rows.size() + 1, "table CSV rows: " + what);
    FUZZ_CHECK(tablerows[0] == (std::vector<std::string>{"value", "count", "share"}), "table CSV heading: " + what);
    for (std::size_t k = 0; k < table.rows.size(); ++k) {
        const FrequencyRow& row = table.rows[k];
        const std::vector<std::string> want = {row.value, std::to_string(row.count), storage::formatshare(row.share)};
        FUZZ_CHECK(tablerows[k + 1] == want, "table CSV row for " + shown(row.value) + ": " + what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 3);
    const unsigned char flags = fields.flags(0);
    const FrequencyOrder order = flags & 1 ? FrequencyOrder::Count : FrequencyOrder::Value;
    const std::string_view record = fields[1], universetext = fields[2];
    const std::string what = std::string(order == FrequencyOrder::Count ? "by count " : "by value ") + shown(record);

    const std::vector<std::string> values = fuzz::plainvalues(record);
    const RecordFrequencies result = frequencies(record, order);
    checktable(result.values, values, order, what);

    // Tuples: a table per position, of the parts of the tuples that reach it.
    std::vector<std::vector<std::string>> positions;
    bool tuples = !values.empty();
    for (const std::string& value : values) {
        const std::vector<std::string_view> parts = tupleparts(value);
        tuples = tuples && !parts.empty();
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k == positions.size())
                positions.emplace_back();
            positions[k].emplace_back(parts[k]);
        }
    }
    if (!tuples)
        positions.clear();
    FUZZ_CHECK(result.positions.size() == positions.size(), std::to_string(result.positions.size())
                                                                + " position tables, not "
                                                                + std::to_string(positions.size()) + ": " + what);
    for (std::size_t k = 0; k < positions.size(); ++k)
        checktable(result.positions[k], positions[k], order, "position " + std::to_string(k + 1) + ", " + what);

    const FrequencyOrder other = order == FrequencyOrder::Count ? FrequencyOrder::Value : FrequencyOrder::Count;
    const RecordFrequencies otherresult = frequencies(record, other);
    if (order == FrequencyOrder::Count)
        checkcountorder(result.values, otherresult.values, what);
    else
        checkcountorder(otherresult.values, result.values, what);

    std::optional<std::uint64_t> universe;
    if (flags & 2) {
        if (flags & 4) {
            const RangeParameter p = splitrangeparameter(universetext);
            universe = rangeuniverse(p.minimum, p.maximum, p.precision);
        } else {
            universe = setuniverse(universetext);
            FUZZ_CHECK(universe == plainsetuniverse(universetext), "the universe of the set " + shown(universetext));
        }
    }
    checkfairness(result.values, universe, what + " universe " + (universe ? std::to_string(*universe) : "none"));

    checkcsv(record, values, result.values, what);
    return 0;
}
