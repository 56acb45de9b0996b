// SPDX-License-Identifier: GPL-3.0-or-later
// 排序 by number and by characters, ascending and descending: sortvalues.
//
// Input: a flags byte (bit 0: by characters; bit 1: descending), then the record,
// separated by a NUL byte.
//
// Checks against a plain stable sort of the items (the record cut at blanks and LF,
// CR left out): by number each item read as a 32-bit integer in record order, the
// first that is not one failing the sort (a single item is never read); by
// characters the order of ICU's Chinese collation at secondary strength, compared
// item by item with ucol_strcoll; descending is the ascending order reversed as a
// whole; every item kept, each followed by the value separator.
#include <algorithm>
#include <memory>

#include "check.h"
#include "collation.h"
#include "errors.h"
#include "numbers.h"
#include "recordops.h"
#include "recordtext.h"
#include "texts.h"

using namespace tavelko;
using tavelko::fuzz::collator;
using tavelko::fuzz::shown;
using tavelko::fuzz::utf16;

namespace {

std::vector<std::string> items(std::string_view record)
{
    std::string flat(record);
    std::erase(flat, '\r');
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::vector<std::string> out;
    for (const std::string_view piece : fuzz::cut(flat, " "))
        if (!piece.empty())
            out.emplace_back(piece);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 2);
    const bool bycharacters = fields.flags(0) & 1, descending = fields.flags(0) & 2;
    const std::string_view record = fields[1];
    const std::string what = std::string(bycharacters ? "by characters" : "by number")
                             + (descending ? " descending " : " ascending ") + shown(record);

    std::vector<std::string> sorted = items(record);
    std::optional<std::string> failure;
    if (sorted.size() >= 2) {
        if (bycharacters) {
            std::vector<std::pair<std::u16string, std::string>> keyed;
            for (std::string& item : sorted)
                keyed.emplace_back(utf16(item), std::move(item));
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
                return ucol_strcoll(collator(), reinterpret_cast<const UChar*>(a.first.data()),
                                    static_cast<std::int32_t>(a.first.size()),
                                    reinterpret_cast<const UChar*>(b.first.data()),
                                    static_cast<std::int32_t>(b.first.size()))
                       == UCOL_LESS;
            });
            for (std::size_t i = 0; i < keyed.size(); ++i)
                sorted[i] = std::move(keyed[i].second);
        } else {
            std::vector<std::pair<std::int32_t, std::string>> keyed;
            try {
                for (std::string& item : sorted)
                    keyed.emplace_back(parseinteger(item), std::move(item));
            } catch (const ConversionError& e) {
                failure = e.what();
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            if (!failure)
                for (std::size_t i = 0; i < keyed.size(); ++i)
                    sorted[i] = std::move(keyed[i].second);
        }
    }
    if (descending)
        std::reverse(sorted.begin(), sorted.end());

    std::string got;
    try {
        got = sortvalues(record, bycharacters ? SortKind::Characters : SortKind::Number, descending);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(failure && fuzz::saysfailure(e.what(), *failure),
                   "the sort failed with " + shown(e.what()) + ": " + what);
        return 0;
    }
    FUZZ_CHECK(!failure, "the sort did not fail with " + shown(failure.value_or("")) + ": " + what);
    std::string want;
    for (const std::string& item : sorted)
        want.append(item).append(valueseparator);
    FUZZ_CHECK(got == want, "the sort gave " + shown(got) + ", expected " + shown(want) + ": " + what);
    return 0;
}
