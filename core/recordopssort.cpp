// 排序 of the sort dialog: by number or by characters, ascending or descending.
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <deque>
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
    if (items.views.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    return items;
}

std::string joineditems(const Items& items, const std::vector<std::uint32_t>& order, bool descending)
{
    std::size_t bytes = 0;
    for (const std::string_view item : items.views) bytes += item.size() + valueseparator.size();
    std::string out;
    reservelarge(out, bytes);
    if (descending)
        for (auto k = order.rbegin(); k != order.rend(); ++k) appendvalue(out, items.views[*k]);
    else
        for (const std::uint32_t k : order) appendvalue(out, items.views[k]);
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
    for (const std::uint64_t k : keyed) order.push_back(static_cast<std::uint32_t>(k));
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
        if (U_FAILURE(status)) throw Failure(std::string("Cannot open the collator: ") + u_errorName(status));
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
    // No item holds a zero byte, so equal heads with an item of eight bytes or
    // fewer mean equal items.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head != b.head) return a.head < b.head;
        const std::string_view x = items.views[a.index], y = items.views[b.index];
        if (x.size() > 8 && y.size() > 8) {
            const int c = x.substr(8).compare(y.substr(8));
            if (c != 0) return c < 0;
        }
        return a.index < b.index;
    });
    std::vector<std::uint32_t> order;
    reservelarge(order, n);
    for (const Entry& entry : entries) order.push_back(entry.index);
    return order;
}

// By characters: each item's sort key computed once. The first eight key bytes
// decide most comparisons; the rest of the key, then the position, the others.
std::vector<std::uint32_t> bycharacters(const Items& items)
{
    const UCollator& collator = chinesecollator();
    const std::size_t n = items.views.size();
    std::vector<std::uint8_t> keys;
    reservelarge(keys, n * 16);
    std::vector<std::size_t> at;
    reservelarge(at, n + 1);
    at.resize(n + 1);
    std::vector<UChar> utf16;
    for (std::size_t k = 0; k < n; ++k) {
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
            if (U_FAILURE(status)) throw Failure(std::string("Cannot read a sort item: ") + u_errorName(status));
        }
        const std::size_t start = keys.size();
        std::size_t room = std::max<std::size_t>(item.size() * 4 + 16, 64);
        for (;;) {
            if (start + room > keys.capacity()) reservelarge(keys, 2 * (start + room));
            keys.resize(start + room);
            const auto need = static_cast<std::size_t>(ucol_getSortKey(
                &collator, utf16.data(), length, keys.data() + start, static_cast<std::int32_t>(room)));
            if (need <= room) {
                keys.resize(start + need);
                break;
            }
            room = need;
        }
        at[k + 1] = keys.size();
    }

    // Keys of texts alike (w123456, w123457) share many leading bytes: sixteen
    // of them decide most comparisons without reaching the rest of the key.
    struct Entry {
        std::uint64_t head[2]; // the first sixteen key bytes, big-endian, zero-padded
        std::uint32_t index;
        std::uint32_t longkey; // whether the key goes on beyond them
    };
    std::vector<Entry> entries;
    reservelarge(entries, n);
    entries.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        std::uint8_t bytes[16] = {};
        std::memcpy(bytes, keys.data() + at[k], std::min<std::size_t>(16, at[k + 1] - at[k]));
        Entry& entry = entries[k];
        entry = {{0, 0}, static_cast<std::uint32_t>(k), at[k + 1] - at[k] > 16};
        for (int b = 0; b < 16; ++b) entry.head[b / 8] = entry.head[b / 8] << 8 | bytes[b];
    }
    // Keys end in their only zero byte, so equal heads with a key of sixteen
    // bytes or fewer mean equal keys.
    const auto tail = [&](std::uint32_t k) { return reinterpret_cast<const char*>(keys.data() + at[k] + 16); };
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
        if (a.longkey && b.longkey) {
            const int c = std::strcmp(tail(a.index), tail(b.index));
            if (c != 0) return c < 0;
        }
        return a.index < b.index;
    });
    std::vector<std::uint32_t> order;
    reservelarge(order, n);
    for (const Entry& entry : entries) order.push_back(entry.index);
    return order;
}

} // namespace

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
