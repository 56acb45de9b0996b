// 替换一处 and 替换全部 of the replace dialog, in its three kinds.
#include <algorithm>
#include <cstring>

#include "numbers.h"
#include "recordops.h"
#include "recordopsvalues.h"
#include "texts.h"

namespace tavelko {

using namespace recordops;

namespace {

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
// are. A content holding a blank or a line break equals no value.
std::optional<Replaced> replaceone(std::string_view record, std::string_view value, std::string_view replacement,
                                   bool all, std::size_t limit)
{
    Replaced result;
    std::string& out = result.record;
    reservelarge(out, record.size());
    std::size_t replaced = 0;
    std::size_t start = std::string::npos; // where the value being read began in out
    const auto endvalue = [&] {
        if ((all || replaced == 0) && out.size() - start == value.size() &&
            std::memcmp(out.data() + start, value.data(), value.size()) == 0) {
            if (start + replacement.size() > limit) return false;
            out.resize(start);
            out += replacement;
            ++replaced;
        }
        start = std::string::npos;
        return true;
    };
    for (const char c : record) {
        if (c == '\r' || c == '\n') continue;
        if (c == ' ') {
            if (start != std::string::npos && !endvalue()) return std::nullopt;
        } else if (start == std::string::npos) {
            start = out.size();
        }
        out += c;
    }
    if (start != std::string::npos && !endvalue()) return std::nullopt;
    if (out.size() > limit) return std::nullopt;
    if (all || replaced) result.done = donebox(all ? text::replacedall : text::replacedone);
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
    reservelarge(out, std::min(limit, record.size() + record.size() / 2));
    std::size_t replaced = 0;
    bool fits = true;
    eachvalue(record, valueroles, [&](std::string_view value) {
        const bool match = matches(value); // every value is read, also after the first match
        if (!fits) return;
        if (match && (all || replaced == 0)) {
            value = replacement;
            ++replaced;
        }
        fits = out.size() + value.size() + valueseparator.size() <= limit;
        if (fits) appendvalue(out, value);
    });
    if (!fits) return std::nullopt;
    if (all || replaced) result.done = donebox(all ? text::replacedall : text::replacedone);
    return result;
}

} // namespace

std::variant<Replaced, Message> replacevalues(std::string_view record, const ReplaceRequest& request)
{
    const std::string_view content = request.content;
    const auto kind = static_cast<std::size_t>(request.kind);
    if (content.empty() || content == text::replacekinds[kind].placeholder) return warning(text::replaceempty);
    if (content == " " || content == "  ") return warning(text::replaceblank);
    if (record.empty()) return Replaced{};

    std::optional<Replaced> result;
    switch (request.kind) {
    case ReplaceKind::One:
        result = replaceone(record, content, request.replacement, request.all, request.limit);
        break;
    case ReplaceKind::Range: {
        const UserArray bounds = splitbychar(content, ' ');
        if (bounds.size() < 2 || bounds[0].empty() || bounds[1].empty()) return warning(text::replaceboundsempty);
        const double lo = parsenumber(bounds[0]);
        const double hi = parsenumber(bounds[1]);
        if (lo > hi) return warning(text::boundsreversed);
        result = replacematching(record, request.replacement, request.all, request.limit, [&](std::string_view value) {
            const double v = parsenumber(value);
            return lo <= v && v <= hi;
        });
        break;
    }
    case ReplaceKind::Set: {
        ValueSet set;
        eachvalue(content, wordroles, [&](std::string_view word) { set.insert(word); });
        result = replacematching(record, request.replacement, request.all, request.limit,
                                 [&](std::string_view value) { return set.contains(value); });
        break;
    }
    }
    if (!result) return toolarge(request.limit);
    return std::move(*result);
}

} // namespace tavelko
