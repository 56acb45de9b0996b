// SPDX-License-Identifier: GPL-3.0-or-later
// 筛选 and 筛除 with the seven conditions: filtervalues.
//
// Input: a flags byte (bits 0-2: the condition in the order of the list, 7 reading
// as 介于; bit 3: 筛除 instead of 筛选), the condition text and the record,
// separated by NUL bytes.
//
// Checks against a plain reading: the values that stay are those that meet the
// condition on 筛选 and the others on 筛除, in order, each followed by the value
// separator; numeric conditions read the bound first and then every value as a
// number, the first that is not one failing the operation; 等于 compares texts and
// 列举 the words of the set; the warnings of an empty, blank or reversed condition.
#include <algorithm>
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

namespace {

// The kept record, a message, or the text of a conversion failure.
using Expected = std::variant<std::string, Message, ConversionError>;

Expected expected(std::string_view record, const FilterRequest& r)
{
    const std::string_view condition = r.text;
    if (condition.empty() || condition == text::filterconditions[static_cast<std::size_t>(r.condition)].placeholder)
        return warning(text::filterempty);
    if (condition == " " || condition == "  ")
        return warning(text::filterblank);
    if (record.empty())
        return std::string();
    try {
        std::function<bool(const std::string&)> meets;
        double lo = 0, hi = 0;
        std::set<std::string, std::less<>> words;
        switch (r.condition) {
        case Condition::Between: {
            const UserArray bounds = splitbychar(condition, ' ');
            if (bounds.size() < 2 || bounds[0].empty() || bounds[1].empty())
                return warning(text::filterboundsempty);
            lo = parsenumber(bounds[0]);
            hi = parsenumber(bounds[1]);
            if (lo > hi)
                return warning(text::boundsreversed);
            meets = [&](const std::string& v) {
                const double x = parsenumber(v);
                return lo <= x && x <= hi;
            };
            break;
        }
        case Condition::Equal: meets = [&](const std::string& v) { return v == condition; }; break;
        case Condition::Listed:
            for (const std::string_view w : fuzz::cut(condition, " "))
                if (!w.empty())
                    words.emplace(w);
            meets = [&](const std::string& v) { return words.contains(v); };
            break;
        default: {
            const double a = parsenumber(condition);
            const Condition c = r.condition;
            meets = [a, c](const std::string& v) {
                const double x = parsenumber(v);
                switch (c) {
                case Condition::Greater: return x > a;
                case Condition::Less: return x < a;
                case Condition::GreaterOrEqual: return x >= a;
                default: return x <= a;
                }
            };
        }
        }
        std::string out;
        for (const std::string& v : plainvalues(record))
            if (meets(v) == r.keep)
                out.append(v).append(valueseparator);
        return out;
    } catch (const ConversionError& failure) {
        return failure;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 3);
    const unsigned char flags = fields.flags(0);
    FilterRequest request;
    request.condition = static_cast<Condition>((flags & 7) % 7);
    request.keep = !(flags & 8);
    request.text = fields[1];
    const std::string_view record = fields[2];
    const std::string what = std::string(text::filterconditions[static_cast<std::size_t>(request.condition)].caption)
                             + (request.keep ? " 筛选 " : " 筛除 ") + shown(request.text) + " in " + shown(record);

    const Expected want = expected(record, request);
    RecordOutcome got;
    try {
        got = filtervalues(record, request);
    } catch (const ConversionError& failure) {
        const auto* expectedfailure = std::get_if<ConversionError>(&want);
        FUZZ_CHECK(expectedfailure && std::string_view(failure.what()) == expectedfailure->what(),
                   "filter failed with " + shown(failure.what()) + ": " + what);
        return 0;
    }
    if (const auto* message = std::get_if<Message>(&got)) {
        const auto* expectedmessage = std::get_if<Message>(&want);
        FUZZ_CHECK(expectedmessage && *message == *expectedmessage,
                   "filter said " + shown(message->text) + ": " + what);
        return 0;
    }
    const auto* expectedrecord = std::get_if<std::string>(&want);
    FUZZ_CHECK(expectedrecord, "filter gave a record where it should not: " + what);
    FUZZ_CHECK(std::get<std::string>(got) == *expectedrecord, "filter gave " + shown(std::get<std::string>(got))
                                                                  + ", expected " + shown(*expectedrecord) + ": "
                                                                  + what);
    return 0;
}
