// SPDX-License-Identifier: GPL-3.0-or-later
// The range generator: generaterange on the field texts of the range window.
//
// Input: a flags byte (bit 0: no repeats; bit 1: streamed), then minimum, maximum,
// precision and count texts, separated by NUL bytes. Counts above 1000 are drawn
// only when the request must be refused for its capacity before anything is drawn.
//
// Checks: a batch holds exactly the count asked for, each value followed by the
// value separator and nothing else; every value reads as a number inside the range
// and on its grid (exactly for whole numbers); no value twice without repeats; a
// batch only for a request that passes every check; the capacity message only when
// the grid has fewer values than asked, with the figures right; an empty field gets
// its warning; a streamed batch is the same as one held in memory; a conversion
// error names a text that was typed, or a bound, step or grid count worked out from
// them that 32 bits cannot hold.
#include <gmpxx.h>

#include <cmath>
#include <optional>
#include <unordered_set>

#include "check.h"
#include "decimal.h"
#include "errors.h"
#include "generators.h"
#include "numbers.h"
#include "random.h"
#include "rangecheck.h"
#include "recordtext.h"
#include "texts.h"

using namespace tavelko;
using tavelko::fuzz::shown;

namespace {

constexpr std::int32_t maxdrawn = 1000;

using fuzz::isempty;

std::string describe(const RangeRequest& r)
{
    return "min " + shown(r.minimum) + " max " + shown(r.maximum) + " precision " + shown(r.precision) + " count "
           + shown(r.count) + (r.repeat ? "" : " no-repeat");
}

// What the harness works out itself from the texts.
struct Expected {
    fuzz::RangePlan range;
    std::optional<std::int32_t> c;
    bool valid = false; // every check of the window passes

    explicit Expected(const RangeRequest& r)
        : range(r.minimum, r.maximum, r.precision), c(fuzz::orfailure([&] { return parseinteger(r.count); }))
    {
        valid = range.valid && c && !fuzz::isempty(r.count, text::countplaceholder) && !iszerodigits(r.count);
    }
};

// The capacity message's two figures.
std::pair<std::string, std::string> capacityfigures(const Message& message)
{
    const auto lines = fuzz::cut(message.text, "\r");
    FUZZ_CHECK(lines.size() == 3 && lines[1].starts_with(text::capacitylabel)
                   && lines[2].starts_with(text::requestedlabel),
               "capacity message " + shown(message.text));
    return {std::string(lines[1].substr(text::capacitylabel.size())),
            std::string(lines[2].substr(text::requestedlabel.size()))};
}

void checkbatch(const RangeRequest& r, const Expected& e, std::string_view batch)
{
    const std::string what = describe(r);
    FUZZ_CHECK(e.valid, "a batch for a request that fails a check: " + what);
    const std::int32_t c = *e.c;
    if (c <= 0) {
        FUZZ_CHECK(batch.empty(), "a count of " + std::to_string(c) + " gave a batch: " + what);
        return;
    }
    FUZZ_CHECK(batch.ends_with(valueseparator), "the batch does not end in the value separator: " + what);
    std::vector<std::string_view> values = fuzz::cut(batch, valueseparator);
    values.pop_back(); // after the last separator
    FUZZ_CHECK(values.size() == static_cast<std::size_t>(c),
               std::to_string(values.size()) + " values for a count of " + std::to_string(c) + ": " + what);
    FUZZ_CHECK(r.repeat || mpz_class(c) <= *e.range.capacity, "more values than the grid holds: " + what);

    std::unordered_set<std::string_view> seen;
    for (const std::string_view v : values) {
        e.range.checkvalue(v, what);
        if (!r.repeat)
            FUZZ_CHECK(seen.insert(v).second, "value " + shown(v) + " twice without repeats: " + what);
    }
}

void checkmessage(const RangeRequest& r, const Expected& e, const Message& message)
{
    const std::string what = describe(r) + " gave " + shown(message.text);
    FUZZ_CHECK(message.caption == text::warningcaption || message.caption == text::generrorcaption,
               "a message captioned " + shown(message.caption) + ": " + what);
    // The first empty field is the one named.
    if (isempty(r.minimum, text::minplaceholder))
        FUZZ_CHECK(message.text == text::minempty, what);
    else if (isempty(r.maximum, text::maxplaceholder))
        FUZZ_CHECK(message.text == text::maxempty, what);
    else if (isempty(r.precision, text::precisionplaceholder))
        FUZZ_CHECK(message.text == text::precisionempty, what);
    if (!message.text.starts_with(text::capacityfirst))
        return;
    FUZZ_CHECK(!r.repeat && e.valid, "a capacity message for a request that fails a check: " + what);
    const auto [capacity, requested] = capacityfigures(message);
    FUZZ_CHECK(requested == formatinteger(*e.c), "the capacity message names another count: " + what);
    FUZZ_CHECK(*e.range.capacity < *e.c,
               "a capacity message although the grid has " + e.range.capacity->get_str() + " values: " + what);
    FUZZ_CHECK(capacity == e.range.capacity->get_str(),
               "the grid has " + e.range.capacity->get_str() + " values: " + what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 5);
    RangeRequest request{std::string(fields[1]), std::string(fields[2]), std::string(fields[3]), std::string(fields[4]),
                         (fields.flags(0) & 1) == 0};
    const Expected e(request);
    // Large counts only where the capacity refuses them before any drawing.
    if (e.c && *e.c > maxdrawn && !(e.valid && !request.repeat && *e.range.capacity < *e.c))
        return 0;

    const std::uint64_t seed = fuzz::seedof(data, size);
    RandomSource source(RandomSource::seeded(seed));
    Outcome outcome;
    try {
        outcome = generaterange(request, source);
    } catch (const ConversionError& failure) {
        const bool typed =
            fuzz::namestyped(failure, {request.minimum, request.maximum, request.precision, request.count});
        FUZZ_CHECK(typed || fuzz::namesalargenumber(failure),
                   "a conversion error naming a text not typed: " + shown(failure.what()) + " for "
                       + describe(request));
        return 0;
    }
    if (const auto* message = std::get_if<Message>(&outcome)) {
        checkmessage(request, e, *message);
        return 0;
    }
    const std::string& batch = std::get<std::string>(outcome);
    checkbatch(request, e, batch);

    if (fields.flags(0) & 2) {
        // Streamed, the same seed draws the same batch.
        std::string streamed;
        RandomSource again(RandomSource::seeded(seed));
        BatchOutput out([&](std::string_view piece) {
            streamed += piece;
            return true;
        });
        const std::optional<Message> message = generaterange(request, again, out);
        FUZZ_CHECK(!message && streamed == batch, "the streamed batch differs: " + describe(request));
    }
    return 0;
}
