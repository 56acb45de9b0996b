// SPDX-License-Identifier: GPL-3.0-or-later
// 排序 of the sort dialog: by number or by characters, ascending or descending.
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <new>

#include "errors.h"
#include "numbers.h"
#include "recordops.h"
#include "recordopsmemory.h"
#include "recordopsvalues.h"

namespace tavelko {

using namespace recordops;

namespace {

struct Items {
    std::vector<std::string_view> views;
    std::deque<std::string> joined; // the items that run across a left-out CR
};

Items itemsof(std::string_view record)
{
    Items items;
    reservelarge(items.views, record.size() / 6 + 1);
    eachvalue(record, itemroles, [&](std::string_view item) {
        items.views.push_back(within(record, item) ? item : items.joined.emplace_back(item));
    });
    // Positions are kept in 32 bits.
    if (items.views.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    return items;
}

std::string joineditems(const Items& items, const std::vector<std::uint32_t>& order, bool descending)
{
    std::size_t bytes = 0;
    for (const std::string_view item : items.views)
        bytes += item.size() + valueseparator.size();
    std::string out;
    reservelarge(out, bytes);
    // The items are read in sorted order, all over the record: ask for each one a
    // few steps before it is copied.
    constexpr std::size_t ahead = 16;
    const std::size_t n = order.size();
    const auto at = [&](std::size_t i) { return order[descending ? n - 1 - i : i]; };
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n)
            __builtin_prefetch(items.views[at(i + ahead)].data());
        appendvalue(out, items.views[at(i)]);
    }
    return out;
}

// By number: each item read once, in record order, so the first item that is
// not an integer is the one reported. Value and position in one word make the
// order stable.
std::vector<std::uint32_t> bynumber(const Items& items)
{
    std::vector<std::uint64_t> keyed;
    reservelarge(keyed, items.views.size());
    keyed.resize(items.views.size());
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        const auto biased = static_cast<std::uint32_t>(parseinteger(items.views[k])) ^ 0x8000'0000u;
        keyed[k] = std::uint64_t(biased) << 32 | k;
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> order;
    reservelarge(order, keyed.size());
    for (const std::uint64_t k : keyed)
        order.push_back(static_cast<std::uint32_t>(k));
    return order;
}

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The Chinese collation at secondary strength: case does not count. One per
// thread, opened on first use.
const UCollator& chinesecollator()
{
    thread_local const std::unique_ptr<UCollator, CollatorClose> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorClose> opened(ucol_open("zh", &status));
        if (U_FAILURE(status))
            throw Failure(std::string("Cannot open the collator: ") + u_errorName(status));
        ucol_setStrength(opened.get(), UCOL_SECONDARY);
        return opened;
    }();
    return *collator;
}

// Items made only of digits, "-", "." and "E" (whole and decimal numbers as
// the generators write them) compare in the Chinese collation exactly as their
// bytes do: each of these characters has one primary weight, in the order of
// its code ("-" < "." < "0" ... "9" < "E"), none is tailored or contracted,
// and without a letter in another case the secondary level adds nothing. Their
// own bytes are their keys.
bool numbertexts(const Items& items)
{
    return std::all_of(items.views.begin(), items.views.end(), [](std::string_view item) {
        return std::all_of(item.begin(), item.end(),
                           [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E'; });
    });
}

std::vector<std::uint32_t> bybytes(const Items& items)
{
    struct Entry {
        std::uint64_t head; // the first eight bytes, big-endian, zero-padded
        std::uint32_t index;
    };
    const std::size_t n = items.views.size();
    std::vector<Entry> entries;
    reservelarge(entries, n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view item = items.views[k];
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b)
            head = head << 8 | (b < item.size() ? static_cast<unsigned char>(item[b]) : 0u);
        entries.push_back({head, static_cast<std::uint32_t>(k)});
    }
    // No item holds a zero byte, so equal heads mean the items agree on their
    // first eight bytes (or are equal, when both are shorter); the rest decides,
    // an item of exactly eight bytes coming before the longer items it begins.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const std::string_view x = items.views[a.index], y = items.views[b.index];
        if (x.size() > 8 || y.size() > 8) {
            const int c =
                x.substr(std::min<std::size_t>(8, x.size())).compare(y.substr(std::min<std::size_t>(8, y.size())));
            if (c != 0)
                return c < 0;
        }
        return a.index < b.index;
    });
    std::vector<std::uint32_t> order;
    reservelarge(order, n);
    for (const Entry& entry : entries)
        order.push_back(entry.index);
    return order;
}

// By characters: each item's sort key computed once. Keys of texts alike
// (w123456, w123457) share many leading bytes: sixteen of them, kept in the
// entry, decide most comparisons; the rest of a longer key, then the position,
// decide the others.
struct KeyEntry {
    std::uint64_t head[2]; // the first sixteen key bytes, big-endian, zero-padded
    const char* tail;      // the rest of a longer key, or null
    std::uint32_t index;
};

bool operator<(const KeyEntry& a, const KeyEntry& b)
{
    if (a.head[0] != b.head[0])
        return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1])
        return a.head[1] < b.head[1];
    // Keys end in their only zero byte, so equal heads with a key of sixteen
    // bytes or fewer mean equal keys.
    if (a.tail && b.tail) {
        const int c = std::strcmp(a.tail, b.tail);
        if (c != 0)
            return c < 0;
    }
    return a.index < b.index;
}

// The sorted entries of the items first .. last − 1, and the key rests they point into.
struct KeyedItems {
    std::vector<KeyEntry> entries;
    std::vector<char> tails;
};

KeyedItems sortedkeys(const Items& items, std::size_t first, std::size_t last)
{
    const UCollator& collator = chinesecollator();
    KeyedItems keyed;
    reservelarge(keyed.entries, last - first);
    std::vector<std::size_t> tailat; // offsets until the table stops growing
    std::vector<UChar> utf16;
    std::vector<std::uint8_t> key(64);
    for (std::size_t k = first; k < last; ++k) {
        const std::string_view item = items.views[k];
        utf16.resize(item.size());
        std::int32_t length = 0;
        if (std::all_of(item.begin(), item.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            std::copy(item.begin(), item.end(), utf16.begin());
            length = static_cast<std::int32_t>(item.size());
        } else {
            UErrorCode status = U_ZERO_ERROR;
            // A byte that is not UTF-8 counts as U+FFFD.
            u_strFromUTF8WithSub(utf16.data(), static_cast<std::int32_t>(utf16.size()), &length, item.data(),
                                 static_cast<std::int32_t>(item.size()), 0xFFFD, nullptr, &status);
            if (U_FAILURE(status))
                throw Failure(std::string("Cannot read a sort item: ") + u_errorName(status));
        }
        std::size_t size = 0;
        while ((size = static_cast<std::size_t>(ucol_getSortKey(&collator, utf16.data(), length, key.data(),
                                                                static_cast<std::int32_t>(key.size()))))
               > key.size())
            key.resize(size);

        KeyEntry entry{{0, 0}, nullptr, static_cast<std::uint32_t>(k)};
        for (std::size_t b = 0; b < 16; ++b)
            entry.head[b / 8] = entry.head[b / 8] << 8 | (b < size ? key[b] : 0u);
        if (size > 16) {
            tailat.push_back(keyed.tails.size());
            keyed.tails.insert(keyed.tails.end(), key.begin() + 16, key.begin() + static_cast<std::ptrdiff_t>(size));
            entry.tail = keyed.tails.data(); // marks a rest; pointed at its own below
        }
        keyed.entries.push_back(entry);
    }
    auto offset = tailat.begin();
    for (KeyEntry& entry : keyed.entries)
        if (entry.tail)
            entry.tail = keyed.tails.data() + *offset++;
    std::sort(keyed.entries.begin(), keyed.entries.end());
    return keyed;
}

// A large record is keyed and sorted in two halves at once, then merged.
std::vector<std::uint32_t> bycharacters(const Items& items)
{
    const std::size_t n = items.views.size();
    std::vector<std::uint32_t> order;
    reservelarge(order, n);
    if (n < 65536) {
        for (const KeyEntry& entry : sortedkeys(items, 0, n).entries)
            order.push_back(entry.index);
        return order;
    }
    std::future<KeyedItems> later = std::async(std::launch::async, sortedkeys, std::cref(items), n / 2, n);
    const KeyedItems front = sortedkeys(items, 0, n / 2);
    const KeyedItems back = later.get();
    auto a = front.entries.begin(), b = back.entries.begin();
    while (a != front.entries.end() && b != back.entries.end())
        order.push_back((*b < *a ? *b++ : *a++).index);
    for (; a != front.entries.end(); ++a)
        order.push_back(a->index);
    for (; b != back.entries.end(); ++b)
        order.push_back(b->index);
    return order;
}

} // namespace

std::vector<std::uint32_t> recordops::characterorder(std::span<const std::string_view> texts)
{
    Items items;
    items.views.assign(texts.begin(), texts.end());
    if (items.views.size() < 2)
        return std::vector<std::uint32_t>(items.views.size(), 0);
    return numbertexts(items) ? bybytes(items) : bycharacters(items);
}

std::string sortvalues(std::string_view record, SortKind kind, bool descending)
{
    const Items items = itemsof(record);
    std::vector<std::uint32_t> order;
    if (items.views.size() < 2) // a single item is never compared
        order.assign(items.views.size(), 0);
    else
        order = kind == SortKind::Number ? bynumber(items) : numbertexts(items) ? bybytes(items) : bycharacters(items);
    return joineditems(items, order, descending);
}

} // namespace tavelko
