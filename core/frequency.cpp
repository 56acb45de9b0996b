// SPDX-License-Identifier: GPL-3.0-or-later

#include "frequency.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <limits>
#include <new>
#include <optional>

#include "recordops.h"
#include "recordopsmemory.h"
#include "recordopsvalues.h"

namespace tavelko {

using namespace recordops;

namespace {

struct Counted {
    std::string_view text;
    std::size_t count;
    std::uint64_t head; // the text's first eight bytes, zero-padded
};

// The first eight bytes of a text, zero-padded: with the size they tell texts of
// up to eight bytes apart without reading them again.
std::uint64_t headof(std::string_view text)
{
    std::uint64_t head = 0;
    for (std::size_t b = 0; b < 8 && b < text.size(); ++b)
        head |= std::uint64_t(static_cast<unsigned char>(text[b])) << (8 * b);
    return head;
}

// Counts of distinct texts in the order they were first seen. The keys are views
// into the record, or into `joined` for values that run across a line break.
// The table is open addressing in one block: a slot holds a text's place in
// order_ and a part of its hash, so most probes touch no text at all.
class Counter {
public:
    // Room for `expected` distinct texts, and for up to `most` before the list
    // of texts moves (untouched room costs no memory).
    Counter(std::size_t expected, std::size_t most)
    {
        grow(expected * 2);
        reservelarge(order_, most);
    }
    // A copy's keys would still point into the original's `joined`.
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    void add(std::string_view value, bool stable) { insert(value, std::hash<std::string_view>{}(value), stable); }

    // add, a few values later: the value's slot, then its entry, are fetched from
    // memory while the values before it are counted. finish() counts the last.
    void push(std::string_view value, bool stable)
    {
        if (!stable) // the view would not outlast the next value
            value = joined_.emplace_back(value);
        const std::size_t hash = std::hash<std::string_view>{}(value);
        __builtin_prefetch(&slots_[hash & mask_]);
        Pending& oldest = pending_[pushed_ % pipeline];
        if (pushed_ >= pipeline)
            insert(oldest.value, oldest.hash, true);
        oldest = {value, hash};
        ++pushed_;
        if (pushed_ > pipeline / 2) {
            const Pending& half = pending_[(pushed_ - 1 - pipeline / 2) % pipeline];
            const Slot slot = slots_[half.hash & mask_];
            if (slot.place != 0)
                __builtin_prefetch(&order_[slot.place - 1]);
        }
    }

    void finish()
    {
        for (std::size_t k = pushed_ > pipeline ? pushed_ - pipeline : 0; k < pushed_; ++k)
            insert(pending_[k % pipeline].value, pending_[k % pipeline].hash, true);
        pushed_ = 0;
    }

    FrequencyTable table(FrequencyOrder order) const;

private:
    struct Slot {
        std::uint32_t place = 0; // 1 + the text's place in order_; 0 for an empty slot
        std::uint32_t tag = 0;   // the upper half of the text's hash
    };
    struct Pending {
        std::string_view value;
        std::size_t hash;
    };
    static constexpr std::size_t pipeline = 16;

    void insert(std::string_view value, std::size_t hash, bool stable)
    {
        ++total_;
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const std::uint64_t head = headof(value);
        std::size_t k = hash & mask_;
        for (;; k = (k + 1) & mask_) {
            const Slot slot = slots_[k];
            if (slot.place == 0)
                break;
            if (slot.tag != tag)
                continue;
            Counted& entry = order_[slot.place - 1];
            if (entry.head == head && entry.text.size() == value.size()
                && (value.size() <= 8 || value.substr(8) == entry.text.substr(8))) {
                ++entry.count;
                return;
            }
        }
        const std::string_view key = stable ? value : std::string_view(joined_.emplace_back(value));
        order_.push_back({key, 1, head});
        slots_[k] = {static_cast<std::uint32_t>(order_.size()), tag};
        if (order_.size() * 2 > slots_.size())
            grow(slots_.size() * 2);
    }
    void grow(std::size_t atleast)
    {
        std::size_t capacity = 16;
        while (capacity < atleast)
            capacity *= 2;
        // Places are kept in 32 bits, as the sort keeps positions.
        if (capacity / 2 > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_alloc();
        slots_.clear();
        reservelarge(slots_, capacity);
        slots_.resize(capacity);
        mask_ = capacity - 1;
        for (std::size_t p = 0; p < order_.size(); ++p) {
            const std::size_t hash = std::hash<std::string_view>{}(order_[p].text);
            std::size_t k = hash & mask_;
            while (slots_[k].place != 0)
                k = (k + 1) & mask_;
            slots_[k] = {static_cast<std::uint32_t>(p + 1), static_cast<std::uint32_t>(hash >> 32)};
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<Counted> order_;
    std::deque<std::string> joined_;
    std::size_t total_ = 0;
    Pending pending_[pipeline];
    std::size_t pushed_ = 0;
};

// The texts of a list of counted texts.
std::vector<std::string_view> textsof(std::span<const Counted> counted)
{
    std::vector<std::string_view> texts;
    reservelarge(texts, counted.size());
    for (const Counted& entry : counted)
        texts.push_back(entry.text);
    return texts;
}

// Each text's number as parsenumber reads it, with the text's position; nothing
// when a text is not a finite number.
std::optional<std::vector<std::pair<double, std::uint32_t>>> asnumbers(std::span<const Counted> counted)
{
    std::vector<std::pair<double, std::uint32_t>> numbers;
    reservelarge(numbers, counted.size());
    for (std::size_t k = 0; k < counted.size(); ++k) {
        const std::optional<double> number = finitenumber(counted[k].text);
        if (!number)
            return std::nullopt;
        numbers.emplace_back(*number, static_cast<std::uint32_t>(k));
    }
    return numbers;
}

// The positions of the texts by value: numerically when all are numbers (equal
// numbers such as "1" and "1.0" then by characters), else by characters. The
// numbers are sorted by themselves: only a run of equal numbers, which is rare
// among distinct texts, is put in the order of the characters.
std::vector<std::uint32_t> valueorder(std::span<const Counted> counted)
{
    auto keyed = asnumbers(counted);
    if (!keyed)
        return characterorder(textsof(counted));
    // Equal numbers stay in their given order, which the characters' order keeps
    // for texts that collate alike ("1E5", "1e5").
    std::sort(keyed->begin(), keyed->end());
    std::vector<std::uint32_t> order;
    reservelarge(order, keyed->size());
    std::vector<std::string_view> run;
    for (auto first = keyed->begin(); first != keyed->end();) {
        auto last = first + 1;
        while (last != keyed->end() && last->first == first->first)
            ++last;
        if (last - first == 1) {
            order.push_back(first->second);
        } else {
            run.clear();
            for (auto at = first; at != last; ++at)
                run.push_back(counted[at->second].text);
            for (const std::uint32_t k : characterorder(run))
                order.push_back(first[k].second);
        }
        first = last;
    }
    return order;
}

FrequencyTable Counter::table(FrequencyOrder order) const
{
    std::vector<std::uint32_t> sorted = valueorder(order_);
    if (order == FrequencyOrder::Count)
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return order_[a].count > order_[b].count; });
    FrequencyTable table;
    table.total = total_;
    reservelarge(table.rows, sorted.size());
    for (const std::uint32_t k : sorted) {
        const Counted& entry = order_[k];
        table.rows.push_back(
            {std::string(entry.text), entry.count, static_cast<double>(entry.count) / static_cast<double>(total_)});
    }
    return table;
}

// A whole number as the range generator writes one: an optional "-", then up to
// 15 digits without a leading zero ("0" alone, never "-0"). Such a text and its
// number name each other, and the number is an exact double.
std::optional<std::int64_t> plaininteger(std::string_view text)
{
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 15 || (digits.front() == '0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return negative ? -number : number;
}

// The table of a record whose values are all plain integers, the commonest
// record, counted by their numbers: no text is hashed, compared or kept, and
// the numbers' order is the table's. Nothing for any other record.
std::optional<FrequencyTable> integertable(std::string_view record, FrequencyOrder order)
{
    // Room for values of a few digits each; more grow the list as usual.
    std::vector<std::int64_t> numbers;
    reservelarge(numbers, record.size() / 4 + 1);
    bool plain = true;
    eachvalue(record, valueroles, [&](std::string_view value) {
        if (!plain)
            return;
        const auto number = plaininteger(value);
        plain = number.has_value();
        if (plain)
            numbers.push_back(*number);
    });
    if (!plain || numbers.empty() || numbers.size() > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    FrequencyTable table;
    table.total = numbers.size();
    const auto row = [&](std::int64_t number, std::size_t count) {
        char text[24];
        table.rows.push_back({std::string(text, std::to_chars(text, text + sizeof text, number).ptr), count,
                              static_cast<double>(count) / static_cast<double>(table.total)});
    };
    const auto [lowest, highest] = std::minmax_element(numbers.begin(), numbers.end());
    const std::int64_t low = *lowest;
    const auto span = static_cast<std::uint64_t>(*highest - low) + 1;
    if (span <= std::max<std::uint64_t>(2 * numbers.size(), 1u << 16)) {
        // Numbers close together: a count for each number between the ends.
        std::vector<std::uint32_t> counts;
        reservelarge(counts, span);
        counts.resize(span);
        for (const std::int64_t number : numbers)
            ++counts[static_cast<std::uint64_t>(number - low)];
        std::size_t distinct = 0;
        for (const std::uint32_t count : counts)
            distinct += count != 0;
        reservelarge(table.rows, distinct);
        for (std::uint64_t k = 0; k < span; ++k)
            if (counts[k] != 0)
                row(low + static_cast<std::int64_t>(k), counts[k]);
    } else {
        std::sort(numbers.begin(), numbers.end());
        for (auto first = numbers.begin(); first != numbers.end();) {
            const auto last = std::find_if(first, numbers.end(), [&](std::int64_t n) { return n != *first; });
            row(*first, static_cast<std::size_t>(last - first));
            first = last;
        }
    }
    if (order == FrequencyOrder::Count)
        std::stable_sort(table.rows.begin(), table.rows.end(),
                         [](const FrequencyRow& a, const FrequencyRow& b) { return a.count > b.count; });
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
    RecordFrequencies result;
    if (auto table = integertable(record, order)) {
        result.values = std::move(*table);
        return result;
    }
    // Distinct values of about twelve bytes each (with their separator) are
    // held without growing the table; the list of texts has room for values of
    // eight bytes before it moves. Both grow beyond as usual.
    Counter whole(record.size() / 12 + 1, record.size() / 8 + 1);
    // A deque: a new position moves no counter, so no key moves away from its text.
    std::deque<Counter> positions;
    bool tuples = true;
    eachvalue(record, valueroles, [&](std::string_view value) {
        const bool stable = within(record, value);
        whole.push(value, stable);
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
                positions.emplace_back(64, 64);
            positions[k].add(parts[k], stable);
        }
    });
    whole.finish();
    result.values = whole.table(order);
    for (const Counter& position : positions)
        result.positions.push_back(position.table(order));
    return result;
}

} // namespace tavelko
