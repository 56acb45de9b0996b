// SPDX-License-Identifier: GPL-3.0-or-later
// How the record operations cut a record text: one pass over the bytes, each
// byte part of a value, a boundary between values, or left out. Used inside
// core/ only.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "numbers.h"
#include "recordopsmemory.h"
#include "recordtext.h"

namespace tavelko::recordops {

enum class Role : std::uint8_t { Value, Boundary, Dropped };

using Roles = std::array<Role, 256>;

consteval Roles roles(std::string_view boundaries, std::string_view dropped)
{
    Roles table{};
    table.fill(Role::Value);
    for (const char c : boundaries)
        table[static_cast<unsigned char>(c)] = Role::Boundary;
    for (const char c : dropped)
        table[static_cast<unsigned char>(c)] = Role::Dropped;
    return table;
}

// The values of the operations: blanks cut, line breaks are left out.
inline constexpr Roles valueroles = roles(" ", "\r\n");
// The items of the sort: blanks and LF cut, CR is left out.
inline constexpr Roles itemroles = roles(" \n", "\r");
// The words of a set typed into a field: blanks cut, nothing is left out.
inline constexpr Roles wordroles = roles(" ", "");

inline Role roleof(const Roles& table, char c)
{
    return table[static_cast<unsigned char>(c)];
}

// True when part is a view into text (not a joined copy).
inline bool within(std::string_view text, std::string_view part)
{
    const std::less_equal<const char*> le;
    return le(text.data(), part.data()) && le(part.data() + part.size(), text.data() + text.size());
}

// Calls f(value) for every non-empty value in order. A value that runs across
// left-out bytes is handed over joined, in a buffer that the next such value
// reuses; every other value is a view into text.
template <typename F>
void eachvalue(std::string_view text, const Roles& table, F&& f)
{
    std::string joined;
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto skip = [&](const char* q, Role role) {
        while (q != end && roleof(table, *q) == role)
            ++q;
        return q;
    };
    while (p != end) {
        while (p != end && roleof(table, *p) != Role::Value)
            ++p;
        if (p == end)
            break;
        const char* const start = p;
        p = skip(p, Role::Value);
        const char* q = skip(p, Role::Dropped);
        if (q == p || q == end || roleof(table, *q) != Role::Value) {
            f(std::string_view(start, static_cast<std::size_t>(p - start)));
            p = q;
            continue;
        }
        joined.assign(start, p);
        while (q != p && q != end && roleof(table, *q) == Role::Value) {
            p = skip(q, Role::Value);
            joined.append(q, p);
            q = skip(p, Role::Dropped);
        }
        f(std::string_view(joined));
        p = q;
    }
}

// Appends a value and the value separator.
inline void appendvalue(std::string& out, std::string_view value)
{
    out += value;
    out += valueseparator;
}

// A value read as a number, as parsenumber reads it. Whole numbers of up to 15
// digits, by far the most common values, are exact doubles and are read here
// directly; every other text goes to parsenumber.
inline double readnumber(std::string_view value)
{
    const bool negative = !value.empty() && value.front() == '-';
    const std::string_view digits = value.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 15)
        return parsenumber(value);
    std::int64_t whole = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return parsenumber(value);
        whole = whole * 10 + (c - '0');
    }
    const auto number = static_cast<double>(whole);
    return negative ? -number : number;
}

// A value as a finite number, read as readnumber reads it; nothing for a text
// that is no number or a number beyond a double ("1e400").
inline std::optional<double> finitenumber(std::string_view value)
{
    try {
        const double number = readnumber(value);
        if (std::isfinite(number))
            return number;
    } catch (const ConversionError&) {
    }
    return std::nullopt;
}

// The positions of the texts in the order of 排序 by characters (the Chinese
// collation, equal texts in their given order); defined with the sort.
std::vector<std::uint32_t> characterorder(std::span<const std::string_view> texts);

// A set of value texts: open addressing in one block, so that a million values
// take few pages and one probe each. It holds views: the texts must outlive it.
class ValueSet {
public:
    explicit ValueSet(std::size_t expected = 8) { grow(expected * 2); }

    // True when the value was not in the set yet.
    bool insert(std::string_view value)
    {
        Slot& slot = slots_[find(value)];
        if (slot.size != 0)
            return false;
        slot = {value.data(), value.size()};
        if (++count_ * 2 > slots_.size())
            grow(slots_.size() * 2);
        return true;
    }

    bool contains(std::string_view value) const { return slots_[find(value)].size != 0; }

private:
    struct Slot {
        const char* data = nullptr;
        std::size_t size = 0; // 0: an empty slot (values are never empty)
    };

    // The slot of the value, or the empty slot where it would go.
    std::size_t find(std::string_view value) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t k = std::hash<std::string_view>{}(value)&mask;; k = (k + 1) & mask) {
            const Slot& slot = slots_[k];
            if (slot.size == 0
                || (slot.size == value.size() && std::memcmp(slot.data, value.data(), value.size()) == 0))
                return k;
        }
    }

    void grow(std::size_t atleast)
    {
        std::size_t capacity = 16;
        while (capacity < atleast)
            capacity *= 2;
        std::vector<Slot> old;
        old.swap(slots_);
        reservelarge(slots_, capacity);
        slots_.resize(capacity);
        for (const Slot& slot : old)
            if (slot.size != 0)
                slots_[find({slot.data, slot.size})] = slot;
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace tavelko::recordops
