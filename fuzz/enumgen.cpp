// SPDX-License-Identifier: GPL-3.0-or-later
// The enumeration generator: generateenum on the value set and count texts of the
// enumeration window.
//
// Input: a flags byte (bit 0: no repeats; bit 1: streamed), then the set and count
// texts, separated by NUL bytes. Counts above 1000 are drawn only when the set's
// distinct values must refuse them before anything is drawn.
//
// Checks: exactly the count asked for, each value followed by the value separator;
// every value is a value of the set (or the empty slot when the set begins with a
// blank); no value twice without repeats, and the capacity message exactly when the
// set has fewer distinct values than asked, with the figures right; the warnings for
// an empty set or count; no line break in a batch; a streamed batch is the same as
// one held in memory.
#include <optional>
#include <set>
#include <unordered_set>

#include "check.h"
#include "errors.h"
#include "generators.h"
#include "numbers.h"
#include "random.h"
#include "recordtext.h"
#include "texts.h"

using namespace tavelko;
using tavelko::fuzz::shown;

namespace {

constexpr std::int32_t maxdrawn = 1000;

std::string describe(const EnumRequest& r)
{
    return "set " + shown(r.set) + " count " + shown(r.count) + (r.repeat ? "" : " no-repeat");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 3);
    const EnumRequest request{std::string(fields[1]), std::string(fields[2]), (fields.flags(0) & 1) == 0};
    const std::string what = describe(request);

    // The values a draw may give: the pieces of the set cut at blanks up to the first
    // empty one, also cut at tabs (a set may be cut at either); the empty slot when
    // there are none.
    const UserArray pieces = splitbychar(request.set, ' ');
    const std::size_t n = piececount(pieces);
    std::set<std::string, std::less<>> allowed(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (const std::string_view part : fuzz::cut(pieces[i], "\t"))
            allowed.emplace(part);
    if (n == 0)
        allowed.emplace();
    const std::size_t distinct =
        std::set<std::string>(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(n)).size();

    std::optional<std::int32_t> c;
    try {
        c = parseinteger(request.count);
    } catch (const ConversionError&) {
    }
    if (c && *c > maxdrawn && (request.repeat || distinct >= static_cast<std::size_t>(*c)))
        return 0;

    const std::uint64_t seed = fuzz::seedof(data, size);
    RandomSource source(RandomSource::seeded(seed));
    Outcome outcome;
    try {
        outcome = generateenum(request, source);
    } catch (const ConversionError& failure) {
        FUZZ_CHECK(!c && fuzz::saysfailure(failure.what(), fill(text::notinteger, request.count)),
                   "conversion error " + shown(failure.what()) + " for " + what);
        return 0;
    }
    const bool linebreaks = request.set.find_first_of("\r\n") != std::string::npos;
    if (const auto* message = std::get_if<Message>(&outcome)) {
        const std::string said = what + " gave " + shown(message->text);
        if (isempty(request.set, text::itemplaceholder))
            FUZZ_CHECK(message->text == text::setempty, said);
        // A set holding a line break is refused with a warning of its own.
        else if (linebreaks)
            FUZZ_CHECK(message->caption == text::warningcaption, said);
        else if (isempty(request.count, text::countplaceholder) || iszerodigits(request.count))
            FUZZ_CHECK(message->text == text::countempty, said);
        if (message->text.starts_with(text::capacityfirst)) {
            FUZZ_CHECK(!request.repeat && c && distinct < static_cast<std::size_t>(*c), "capacity message for " + said);
            const auto lines = fuzz::cut(message->text, "\r");
            FUZZ_CHECK(lines.size() == 3 && lines[1] == std::string(text::capacitylabel) + std::to_string(distinct)
                           && lines[2] == std::string(text::requestedlabel) + std::to_string(*c),
                       "capacity figures of " + said);
        }
        return 0;
    }
    const std::string& batch = std::get<std::string>(outcome);
    FUZZ_CHECK(c.has_value() && !isempty(request.set, text::itemplaceholder)
                   && !isempty(request.count, text::countplaceholder) && !iszerodigits(request.count),
               "a batch for a request that fails a check: " + what);
    FUZZ_CHECK(!linebreaks, "a batch from a set holding a line break: " + what);
    FUZZ_CHECK(batch.find_first_of("\r\n") == std::string::npos, "a line break in the batch of " + what);
    if (*c <= 0) {
        FUZZ_CHECK(batch.empty(), "a batch for a count of " + std::to_string(*c) + ": " + what);
        return 0;
    }
    FUZZ_CHECK(request.repeat || distinct >= static_cast<std::size_t>(*c), "more values than the set holds: " + what);
    std::vector<std::string_view> values = fuzz::cut(batch, valueseparator);
    FUZZ_CHECK(!values.empty() && values.back().empty(), "the batch does not end in the separator: " + what);
    values.pop_back();
    FUZZ_CHECK(values.size() == static_cast<std::size_t>(*c),
               std::to_string(values.size()) + " values for a count of " + std::to_string(*c) + ": " + what);
    std::unordered_set<std::string_view> seen;
    for (const std::string_view v : values) {
        FUZZ_CHECK(allowed.contains(v), "value " + shown(v) + " is not in the set: " + what);
        if (!request.repeat)
            FUZZ_CHECK(seen.insert(v).second, "value " + shown(v) + " twice without repeats: " + what);
    }

    if (fields.flags(0) & 2) {
        std::string streamed;
        RandomSource again(RandomSource::seeded(seed));
        BatchOutput out([&](std::string_view piece) {
            streamed += piece;
            return true;
        });
        const std::optional<Message> message = generateenum(request, again, out);
        FUZZ_CHECK(!message && streamed == batch, "the streamed batch differs: " + what);
    }
    return 0;
}
