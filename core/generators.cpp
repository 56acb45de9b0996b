// SPDX-License-Identifier: GPL-3.0-or-later

#include "generators.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "decimal.h"
#include "errors.h"
#include "numbers.h"
#include "random.h"
#include "rangegrid.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko {

namespace {

// A count of nothing but zero digits gets the same answer as an untouched field, so typing 0
// brings the empty-count message, while a negative count passes here and ends the press silently
// later.
bool iscountempty(std::string_view count)
{
    return isempty(count, text::countplaceholder) || iszerodigits(count);
}

Message batchtoolarge()
{
    return generationerror(text::batchtoolarge);
}

} // namespace

// The capacity comes as text because the exact grid count can be larger than a 64-bit integer
// holds; the requested count is a plain integer and is formatted here.
Message capacitymessage(std::string_view capacity, std::int64_t requested)
{
    std::string text(text::capacityfirst);
    text += '\r';
    text += text::capacitylabel;
    text += capacity;
    text += '\r';
    text += text::requestedlabel;
    text += formatinteger(requested);
    return generationerror(text);
}

// Reseeds the source and builds its grid anew on each call, and makes none of the checks
// generaterange makes on its fields.
std::string drawrange(RandomSource& source, std::string_view minimum, std::string_view maximum,
                      std::string_view precision)
{
    source.reseed();
    const RangeGrid grid(minimum, maximum, precision);
    std::string value;
    grid.append(value, source.randomint(grid.count()));
    return value;
}

namespace {

// Values with their separator up to this long are copied as one block of this size.
constexpr std::size_t shortslot = 32;

// The message of a press, or the batch it collected.
Outcome outcome(std::optional<Message> message, BatchOutput& out)
{
    // A message wins over the batch: whatever was collected before it is dropped.
    if (message)
        return std::move(*message);
    return std::move(out.text());
}

} // namespace

Outcome generaterange(const RangeRequest& request, RandomSource& source)
{
    BatchOutput out;
    // out goes in by reference, so the draw has finished filling it before outcome reads it.
    return outcome(generaterange(request, source, out), out);
}

Outcome generateenum(const EnumRequest& request, RandomSource& source)
{
    BatchOutput out;
    return outcome(generateenum(request, source, out), out);
}

std::optional<Message> generaterange(const RangeRequest& request, RandomSource& source, BatchOutput& out)
{
    if (isempty(request.minimum, text::minplaceholder))
        return warning(text::minempty);
    if (isempty(request.maximum, text::maxplaceholder))
        return warning(text::maxempty);
    if (isempty(request.precision, text::precisionplaceholder))
        return warning(text::precisionempty);
    // The placeholders are ruled out before any text is parsed. Equal bounds pass, as only a
    // minimum above the maximum is refused.
    const double m = parsenumber(request.minimum);
    const double M = parsenumber(request.maximum);
    if (m > M)
        return warning(text::mingreater);
    if (const auto refusal = precisionrefusal(parsenumber(request.precision)))
        return warning(*refusal);
    if (iscountempty(request.count))
        return warning(text::countempty);
    const Decimal dm = Decimal::parse(request.minimum);
    const Decimal dM = Decimal::parse(request.maximum);
    const Decimal dp = Decimal::parse(request.precision);
    // Divisibility is tested on decimals, since doubles would miss it: 0.3 / 0.1 comes out just
    // under 3. With a precision of 0.5, bounds 0.5 and 2 pass, but 0.3 and 2 do not.
    if (!ismultiple(dm, dp) || !ismultiple(dM, dp))
        return warning(text::notmultiple);

    const std::int32_t c = parseinteger(request.count);
    // A negative count is no error: the press ends without a message and without drawing anything.
    if (c <= 0)
        return std::nullopt;
    const auto count = static_cast<std::uint32_t>(c);

    if (!request.repeat) {
        // Without repeats the request must fit the grid: 0 to 1 by 0.1 has 11 values, so a count
        // of 12 is refused with both figures.
        const mpz_class capacity = gridcount(dm, dM, dp);
        if (capacity < c)
            return capacitymessage(capacity.get_str(), c);
    }
    const RangeGrid grid(request.minimum, request.maximum, request.precision);
    // Every value text is at least one character, followed by the separator.
    if (!out.streaming() && std::uint64_t(count) * 3 > maxbatchbytes)
        return batchtoolarge();
    // Only an estimate of ten bytes a value. The product needs 64 bits: a count of 2147483647
    // gives 21474836470.
    out.reserve(std::uint64_t(count) * 10);

    // The slot size is the most one emit can write, the longest value and its separator, so the
    // cursor needs that much room each time.
    BatchBlock block(out, RangeGrid::longestvalue + valueseparator.size());
    const auto emit = [&](std::uint64_t index) {
        char* end = grid.write(block.cursor(), index);
        return block.advance(std::copy(valueseparator.begin(), valueseparator.end(), end));
    };
    // Stays true while the output takes values; once false, it ends the drawing and leads to the
    // interruption below.
    bool whole = true;
    if (request.repeat) {
        for (std::uint32_t k = 0; k < count && whole; ++k)
            whole = emit(source.pickindex(grid.count()));
    } else {
        // Distinct indices are distinct values only if their texts differ, so this is settled
        // before the first draw. With repeats it does not matter.
        if (!printsdistinct(grid, dm, dM, dp))
            return generationerror(text::indistinct);
        // drawdistinct takes its indices from the grid's own count, so that count has to cover the
        // request as well as the exact one above.
        if (grid.count() < count)
            return capacitymessage(formatinteger(std::int64_t(grid.count())), c);
        drawdistinct(source, grid.count(), count, [&](std::uint64_t index) { return whole = emit(index); });
    }
    // The order matters: values still in the block must reach the output before it is finished,
    // and after a failed draw neither step runs.
    if (!whole || !block.flush() || !out.finish())
        return out.interruption();
    return std::nullopt;
}

std::optional<Message> generateenum(const EnumRequest& request, RandomSource& source, BatchOutput& out)
{
    if (isempty(request.set, text::itemplaceholder))
        return warning(text::setempty);
    if (request.set.find_first_of("\r\n") != std::string::npos)
        return warning(text::setlinebreak);
    if (iscountempty(request.count))
        return warning(text::countempty);

    const UserArray pieces = splitbychar(request.set, ' ');
    const std::size_t n = piececount(pieces);
    const std::int32_t c = parseinteger(request.count);
    if (c <= 0)
        return std::nullopt;
    const auto count = static_cast<std::uint32_t>(c);

    bool whole = true;
    if (request.repeat) {
        // A value may be empty: the batch is at least its separators.
        if (!out.streaming() && std::uint64_t(count) * 2 > maxbatchbytes)
            return batchtoolarge();
        // Slot 0 stands for every draw when no value is usable.
        std::vector<std::string> closed(std::max<std::size_t>(n, 1));
        std::uint64_t usable = 0;
        for (std::size_t i = 0; i < closed.size(); ++i) {
            closed[i] = pieces[i] + std::string(valueseparator);
            usable += closed[i].size();
        }
        // The average closed length, plus one because the division rounds down: lengths 3 and 6
        // give 9 / 2 + 1 = 5 bytes a draw.
        out.reserve(count * (usable / closed.size() + 1));
        std::size_t longest = 0;
        for (const std::string& value : closed)
            longest = std::max(longest, value.size());
        if (longest <= shortslot) {
            // Short values sit in slots of one size and are copied whole, with
            // whatever follows them in the slot, at no cost of a call.
            std::vector<char> slots(closed.size() * shortslot);
            for (std::size_t i = 0; i < closed.size(); ++i)
                std::copy(closed[i].begin(), closed[i].end(), slots.begin() + std::ptrdiff_t(i * shortslot));
            // Each draw writes a full slot however short its value, so the block must offer that
            // much room.
            BatchBlock block(out, shortslot);
            for (std::uint32_t k = 0; k < count && whole; ++k) {
                const std::uint32_t i = source.pickindex(n);
                char* p = block.cursor();
                std::memcpy(p, slots.data() + i * shortslot, shortslot);
                // The cursor moves by the real length only: a closed value of 3 bytes copies 32,
                // and the next draw overwrites the other 29.
                whole = block.advance(p + closed[i].size());
            }
            // Flushed here because the block ends with this branch, before the shared finish
            // below.
            whole = whole && block.flush();
        } else {
            for (std::uint32_t k = 0; k < count && whole; ++k)
                whole = out.addclosed(closed[source.pickindex(n)]);
        }
    } else {
        // Each occurrence names its value; a value written twice is drawn twice as often.
        std::unordered_map<std::string_view, std::uint32_t> ids;
        // Maps each piece to the number of its distinct value: pieces a, b, a get 0, 1, 0, since
        // try_emplace keeps the first number of a repeated key.
        std::vector<std::uint32_t> idof(n);
        for (std::size_t i = 0; i < n; ++i)
            idof[i] = ids.try_emplace(pieces[i], static_cast<std::uint32_t>(ids.size())).first->second;
        // Counts distinct values, not pieces: a, b, a can fill a count of 2 but not 3. The loop
        // below relies on this, as it would never end if asked for more values than exist.
        if (ids.size() < count)
            return capacitymessage(formatinteger(std::int64_t(ids.size())), c);
        std::vector<bool> seen(ids.size());
        for (std::uint32_t got = 0; got < count && whole;) {
            const std::uint32_t i = source.pickindex(n);
            // Marked by value, not by piece, so drawing one a rules out the other. A rejected draw
            // leaves got unchanged and is simply tried again, which happens more often as fewer
            // values remain.
            if (seen[idof[i]])
                continue;
            seen[idof[i]] = true;
            ++got;
            whole = out.add(pieces[i]);
        }
    }
    if (!whole || !out.finish())
        return out.interruption();
    return std::nullopt;
}

} // namespace tavelko
