// SPDX-License-Identifier: GPL-3.0-or-later
// 替换一处 and 替换全部 of the replace dialog, in its three kinds.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "numbers.h"
#include "recordops.h"
#include "recordopschoices.h"
#include "recordopsvalues.h"
#include "texts.h"

namespace tavelko {

using namespace recordops;

namespace {

// The answer to a replace function that gives nullopt, which here means only that the new record
// would pass the limit.
Message toolarge(std::size_t limit)
{
    return warning(fill(text::replacetoolarge, formatinteger(static_cast<std::int64_t>(limit))));
}

Message donebox(std::string_view text)
{
    return Message{std::string(text::replacedcaption), std::string(text), Icon::None, Buttons::Ok};
}

// One value: whole values equal to the content (maximal runs of non-blanks once
// line breaks are left out) become the replacement; the blanks stay as they
// are. A content holding a blank or a line break equals no value. The record
// without its line breaks is copied a line at a time and searched for the
// content; only the places found are checked and changed.
std::optional<Replaced> replaceone(std::string_view record, std::string_view value, std::string_view replacement,
                                   bool all, std::size_t limit)
{
    Replaced result;
    std::string& flat = result.record;
    // Leaving out line breaks can only shorten the text, so this room is enough for the whole
    // copy.
    reservelarge(flat, record.size());
    const char* p = record.data();
    const char* const end = p + record.size();
    const auto next = [&](const char* from, char c) {
        const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return found ? static_cast<const char*>(found) : end;
    };
    // Each cursor is searched again only once it has been used up, so a record without any CR is
    // scanned for one just once. For "5\r\n9" the loop appends "5", then nothing between CR and
    // LF, then "9", giving "59".
    const char* cr = next(p, '\r');
    const char* lf = next(p, '\n');
    for (;;) {
        const char* const stop = std::min(cr, lf);
        flat.append(p, stop);
        if (stop == end)
            break;
        p = stop + 1;
        if (cr == stop)
            cr = next(p, '\r');
        if (lf == stop)
            lf = next(p, '\n');
    }

    std::vector<std::size_t> found;
    const std::boyer_moore_horspool_searcher search(value.begin(), value.end());
    // The loop is skipped for a content with a space. The content must not be empty: an empty
    // match would leave from where it is, and the loop might not end.
    const bool onevalue = value.find(' ') == std::string_view::npos;
    for (auto from = flat.cbegin(); onevalue;) {
        const auto [first, last] = search(from, flat.cend());
        if (first == flat.cend())
            break;
        const auto at = static_cast<std::size_t>(first - flat.cbegin());
        const auto after = at + value.size();
        // A match counts only with a space or an end of the text on both sides. With content "5"
        // in "5 55 5", the places 0 and 5 are taken, while 2 and 3 fail because a digit stands
        // next to them.
        if ((at == 0 || flat[at - 1] == ' ') && (after == flat.size() || flat[after] == ' ')) {
            found.push_back(at);
            if (!all)
                break;
            from = last;
        } else {
            from = first + 1;
        }
    }

    if (!found.empty()) {
        // The size is worked out before anything is built. Matches never overlap, so the
        // subtraction cannot go below zero: "5 55 5" with both 5s replaced by "12" gives 6 - 2 + 4
        // = 8 bytes.
        if (flat.size() - found.size() * value.size() + found.size() * replacement.size() > limit)
            return std::nullopt;
        // At equal length the later positions stay valid, so the text is overwritten in place
        // without a second buffer.
        if (replacement.size() == value.size()) {
            for (const std::size_t at : found)
                flat.replace(at, value.size(), replacement);
        } else {
            std::string out;
            reservelarge(out, flat.size() - found.size() * value.size() + found.size() * replacement.size());
            // The positions refer to the old text, so it stays untouched until the end; copied is
            // where its part not yet taken over begins. For "5 55 5" this appends "12", then " 55
            // ", then "12".
            std::size_t copied = 0;
            for (const std::size_t at : found) {
                out.append(flat, copied, at - copied);
                out += replacement;
                copied = at + value.size();
            }
            out.append(flat, copied);
            flat = std::move(out);
        }
    }
    // This still matters when nothing was found: the record without its line breaks may itself be
    // over the limit.
    if (flat.size() > limit)
        return std::nullopt;
    // Replacing all reports even when nothing matched; replacing one without a match gives the
    // record without its line breaks and no box.
    if (all || !found.empty())
        result.done = donebox(all ? text::replacedall : text::replacedone);
    return result;
}

// The range and set kinds: every value in order, the matching ones (the first,
// or all) replaced, each followed by the value separator.
template <typename Matches>
std::optional<Replaced> replacematching(std::string_view record, std::string_view replacement, bool all,
                                        std::size_t limit, Matches matches)
{
    Replaced result;
    std::string& out = result.record;
    // The result never grows past the limit, so no more room than that is asked for.
    reservelarge(out, std::min(limit, record.size() + record.size() / 2));
    std::size_t replaced = 0;
    bool fits = true;
    eachvalue(record, valueroles, [&](std::string_view value) {
        const bool match = matches(value); // every value is read, also after the first match
        // Past the limit nothing more is written, but the values are still read: a later one that
        // is not a number throws instead of ending in the size warning.
        if (!fits)
            return;
        if (match && (all || replaced == 0)) {
            value = replacement;
            ++replaced;
        }
        // The separator counts as well, and a result of exactly limit bytes still fits.
        fits = out.size() + value.size() + valueseparator.size() <= limit;
        if (fits)
            appendvalue(out, value);
    });
    if (!fits)
        return std::nullopt;
    if (all || replaced)
        result.done = donebox(all ? text::replacedall : text::replacedone);
    return result;
}

} // namespace

std::variant<Replaced, Message> replacevalues(std::string_view record, const ReplaceRequest& request)
{
    const std::string_view content = request.content;
    if (isempty(content, replacechoices[replacerow(request.kind)].placeholder))
        return warning(text::replaceempty);
    if (content == " " || content == "  ")
        return warning(text::replaceblank);
    // Tested after the field and before the bounds, so bounds that are no numbers raise nothing on
    // an empty record.
    if (record.empty())
        return Replaced{};

    std::optional<Replaced> result;
    switch (request.kind) {
    case ReplaceKind::One: result = replaceone(record, content, request.replacement, request.all, request.limit); break;
    case ReplaceKind::Range: {
        const UserArray bounds = splitbychar(content, ' ');
        if (bounds.size() < 2 || bounds[0].empty() || bounds[1].empty())
            return warning(text::replaceboundsempty);
        const double lo = parsenumber(bounds[0]);
        const double hi = parsenumber(bounds[1]);
        if (lo > hi)
            return warning(text::boundsreversed);
        result = replacematching(record, request.replacement, request.all, request.limit, [&](std::string_view value) {
            const double v = readnumber(value);
            return lo <= v && v <= hi;
        });
        break;
    }
    case ReplaceKind::Set: {
        // Words are matched as text, and repeating one in the content changes nothing.
        ValueSet set;
        eachvalue(content, wordroles, [&](std::string_view word) { set.insert(word); });
        result = replacematching(record, request.replacement, request.all, request.limit,
                                 [&](std::string_view value) { return set.contains(value); });
        break;
    }
    }
    if (!result)
        return toolarge(request.limit);
    // The move hands the record text over to the variant; returning *result plainly would copy it.
    return std::move(*result);
}

} // namespace tavelko
