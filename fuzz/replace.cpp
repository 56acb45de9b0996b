// SPDX-License-Identifier: GPL-3.0-or-later
// 替换一处 and 替换全部 in the three kinds: replacevalues.
//
// Input: a flags byte (bits 0-1: kind one, range, set; bit 2: all; bit 3: a small
// size limit, record size + 8 × (byte >> 4)), then the content, the replacement and
// the record, separated by NUL bytes.
//
// Checks against a plain reading of each kind: one value replaces whole values
// (runs of non-blanks once line breaks are left out) and keeps the blanks; the
// range and set kinds rebuild the record value by value; the first match or all are
// replaced; the completion box; a record over the limit is refused and no
// replacement is lost; every value of a range replace is read as a number, the first
// that is not one failing the operation; the warnings of empty and blank contents.
#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "check.h"
#include "errors.h"
#include "numbers.h"
#include "recordops.h"
#include "recordtext.h"
#include "texts.h"

using namespace tavelko;
using tavelko::fuzz::plainvalues;
using tavelko::fuzz::shown;
using tavelko::fuzz::withoutbreaks;

namespace {

// The expected outcome: the record and its box, a message, or a conversion failure.
struct Expected {
    std::optional<Replaced> replaced;
    std::optional<Message> message;
    std::optional<std::string> failure;
};

Expected expected(std::string_view record, const ReplaceRequest& r)
{
    Expected e;
    const std::string_view content = r.content;
    if (content.empty() || content == text::replacekinds[static_cast<std::size_t>(r.kind)].placeholder) {
        e.message = warning(text::replaceempty);
        return e;
    }
    if (content == " " || content == "  ") {
        e.message = warning(text::replaceblank);
        return e;
    }
    if (record.empty()) {
        e.replaced = Replaced{};
        return e;
    }
    std::string out;
    std::size_t replaced = 0;
    if (r.kind == ReplaceKind::One) {
        // Whole runs of non-blanks equal to the content; the blanks stay.
        const std::string flat = withoutbreaks(record);
        const bool onevalue = content.find(' ') == std::string_view::npos;
        const std::vector<std::string_view> runs = fuzz::cut(flat, " ");
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (i > 0)
                out += ' ';
            if (onevalue && runs[i] == content && (r.all || replaced == 0)) {
                out += r.replacement;
                ++replaced;
            } else {
                out += runs[i];
            }
        }
    } else {
        const std::vector<std::string> values = plainvalues(record);
        std::function<bool(const std::string&)> matches;
        double lo = 0, hi = 0;
        std::set<std::string, std::less<>> words;
        if (r.kind == ReplaceKind::Range) {
            const UserArray bounds = splitbychar(content, ' ');
            if (bounds.size() < 2 || bounds[0].empty() || bounds[1].empty()) {
                e.message = warning(text::replaceboundsempty);
                return e;
            }
            try {
                lo = parsenumber(bounds[0]);
                hi = parsenumber(bounds[1]);
            } catch (const ConversionError& failure) {
                e.failure = failure.what();
                return e;
            }
            if (lo > hi) {
                e.message = warning(text::boundsreversed);
                return e;
            }
            matches = [&](const std::string& v) {
                const double x = parsenumber(v);
                return lo <= x && x <= hi;
            };
        } else {
            for (const std::string_view w : fuzz::cut(content, " "))
                if (!w.empty())
                    words.emplace(w);
            matches = [&](const std::string& v) { return words.contains(v); };
        }
        // Every value is read, also after the first match.
        try {
            for (const std::string& v : values) {
                const bool match = matches(v);
                if (match && (r.all || replaced == 0)) {
                    out.append(r.replacement).append(valueseparator);
                    ++replaced;
                } else {
                    out.append(v).append(valueseparator);
                }
            }
        } catch (const ConversionError& failure) {
            e.failure = failure.what();
            return e;
        }
    }
    if (out.size() > r.limit) {
        e.message = warning(fill(text::replacetoolarge, formatinteger(static_cast<std::int64_t>(r.limit))));
        return e;
    }
    Replaced done{std::move(out), std::nullopt};
    if (r.all || replaced > 0)
        done.done = Message{std::string(text::replacedcaption),
                            std::string(r.all ? text::replacedall : text::replacedone), Icon::None, Buttons::Ok};
    e.replaced = std::move(done);
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 4);
    const unsigned char flags = fields.flags(0);
    const std::string_view record = fields[3];
    ReplaceRequest request;
    request.kind = std::array{ReplaceKind::One, ReplaceKind::Range, ReplaceKind::Set, ReplaceKind::One}[flags & 3];
    request.content = fields[1];
    request.replacement = fields[2];
    request.all = flags & 4;
    if (flags & 8)
        request.limit = record.size() + 8u * (flags >> 4);
    const std::string what = std::string(request.kind == ReplaceKind::One     ? "one"
                                         : request.kind == ReplaceKind::Range ? "range"
                                                                              : "set")
                             + (request.all ? " all" : " once") + " content " + shown(request.content) + " to "
                             + shown(request.replacement) + " limit " + std::to_string(request.limit) + " in "
                             + shown(record);

    const Expected want = expected(record, request);
    std::variant<Replaced, Message> got;
    try {
        got = replacevalues(record, request);
    } catch (const ConversionError& failure) {
        FUZZ_CHECK(want.failure && fuzz::saysfailure(failure.what(), *want.failure),
                   "replace failed with " + shown(failure.what()) + ": " + what);
        return 0;
    }
    FUZZ_CHECK(!want.failure, "replace did not fail with " + shown(want.failure.value_or("")) + ": " + what);
    if (const auto* message = std::get_if<Message>(&got)) {
        FUZZ_CHECK(want.message && *message == *want.message, "replace said " + shown(message->text) + ": " + what);
        return 0;
    }
    const Replaced& replaced = std::get<Replaced>(got);
    FUZZ_CHECK(want.replaced,
               "replace gave a record instead of " + shown(want.message ? want.message->text : "") + ": " + what);
    FUZZ_CHECK(replaced.record == want.replaced->record,
               "replace gave " + shown(replaced.record) + ", expected " + shown(want.replaced->record) + ": " + what);
    FUZZ_CHECK(replaced.done == want.replaced->done,
               "replace's box: " + shown(replaced.done ? replaced.done->text : "none") + ": " + what);
    FUZZ_CHECK(replaced.record.size() <= request.limit, "a record over the limit: " + what);
    return 0;
}
