// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-dimension generator: generatedim on the count field and the rows of the
// dimension table, and the dimension count field (readdimensioncount).
//
// Input: a flags byte (bit 0: streamed), the count text, then up to 12 rows, all
// separated by NUL bytes. A row's first byte picks its type (bits 0-1: range,
// enumeration, none, range) and its repeat cell (bit 2: "不允许"; bit 3: empty);
// the rest is its parameter. Counts above 1000, or above 20000 values in all, are
// not drawn.
//
// Checks: exactly the count of tuples asked for, each "(" values ")" followed by the
// value separator with one value per dimension; a range dimension's values inside
// its range and on its grid, an enumeration's values from its set; no value twice in
// a dimension without repeats, and a capacity message only for such a dimension with
// fewer values than asked, naming it; the first failing check of the count and the
// table gives its message; no batch from a set holding a line break and no line
// break in a batch; a streamed batch is the same as one held in memory; a conversion
// error names a text that was typed, or a bound, step or grid count worked out from
// them that 32 bits cannot hold.
#include <optional>
#include <set>
#include <unordered_set>

#include "check.h"
#include "dimension.h"
#include "rangecheck.h"
#include "recordtext.h"

using namespace tavelko;
using tavelko::fuzz::shown;

namespace {

constexpr std::int32_t maxdrawn = 1000;
constexpr std::int64_t maxvalues = 20000;

using fuzz::isempty;

std::string describe(const DimRequest& r)
{
    std::string out = "count " + shown(r.count) + " rows";
    for (const DimensionRow& row : r.rows)
        out += " [" + shown(row.type) + " " + shown(row.parameter) + " " + shown(row.repeat) + "]";
    return out;
}

// What one row may draw.
struct RowPlan {
    bool range = false;
    bool norepeat = false;
    std::optional<fuzz::RangePlan> grid;
    std::set<std::string, std::less<>> allowed; // an enumeration's values
    std::size_t distinct = 0;
    bool linebreaks = false;
    bool commas = false; // a value holds ",": the tuple cannot be cut into values

    explicit RowPlan(const DimensionRow& row)
    {
        norepeat = row.repeat == text::notallowed;
        range = row.type == text::rangetype;
        if (range) {
            const UserArray p = splitbychar(row.parameter, ';');
            const auto piece = [&](std::size_t i) {
                return i < p.size() ? std::string_view(p[i]) : std::string_view();
            };
            grid.emplace(piece(0), piece(1), piece(2));
            return;
        }
        const UserArray pieces = splitbychar(row.parameter, ' ');
        const std::size_t n = piececount(pieces);
        for (std::size_t i = 0; i < n; ++i) {
            allowed.emplace(pieces[i]);
            for (const std::string_view part : fuzz::cut(pieces[i], "\t"))
                allowed.emplace(part);
        }
        if (n == 0)
            allowed.emplace();
        distinct = std::set<std::string>(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(n)).size();
        linebreaks = row.parameter.find_first_of("\r\n") != std::string::npos;
        commas = row.parameter.find(',') != std::string::npos;
    }
};

void checkmessage(const DimRequest& r, const std::vector<RowPlan>& plans, std::optional<std::int32_t> c,
                  const Message& message)
{
    const std::string what = describe(r) + " gave " + shown(message.text);
    FUZZ_CHECK(message.caption == text::warningcaption || message.caption == text::generrorcaption, what);
    if (isempty(r.count, text::countplaceholder)) {
        FUZZ_CHECK(message.text == text::dimcountempty, what);
        return;
    }
    if (iszerodigits(r.count)) {
        FUZZ_CHECK(message.text == text::dimcountzero, what);
        return;
    }
    if (r.rows.empty()) {
        FUZZ_CHECK(message.text == text::wszero, what);
        return;
    }
    // A set holding a line break is refused with a warning of its own.
    bool linebreaks = false;
    for (const RowPlan& plan : plans)
        linebreaks = linebreaks || plan.linebreaks;
    if (linebreaks && message.caption == text::warningcaption)
        return;
    // The first row with no type or no parameter is the one reported.
    for (const DimensionRow& row : r.rows) {
        if (row.type != text::rangetype && row.type != text::enumtype) {
            FUZZ_CHECK(message.text == text::typeempty, what);
            return;
        }
        if (row.parameter.empty()) {
            FUZZ_CHECK(message.text == text::parameterempty, what);
            return;
        }
    }
    if (!message.text.starts_with(text::capacityfirst))
        return;
    // "出错位置：第K维", then the type, the two figures and the parameters.
    const auto lines = fuzz::cut(message.text, "\r");
    FUZZ_CHECK(lines.size() >= 5 && lines[1].starts_with(text::dimposition) && lines[1].ends_with(text::dimunit)
                   && lines[3].starts_with(text::capacitylabel) && lines[4].starts_with(text::requestedlabel),
               "capacity message of " + what);
    const std::string_view k =
        lines[1].substr(text::dimposition.size(), lines[1].size() - text::dimposition.size() - text::dimunit.size());
    const std::optional<std::int32_t> row = fuzz::orfailure([&] { return parseinteger(k); });
    FUZZ_CHECK(row && *row >= 1 && static_cast<std::size_t>(*row) <= r.rows.size(),
               "capacity message naming row " + shown(k) + ": " + what);
    const RowPlan& plan = plans[static_cast<std::size_t>(*row - 1)];
    FUZZ_CHECK(plan.norepeat && c, "capacity message for a row that allows repeats: " + what);
    FUZZ_CHECK(lines[4].substr(text::requestedlabel.size()) == formatinteger(*c), "requested figure of " + what);
    const std::string_view capacity = lines[3].substr(text::capacitylabel.size());
    if (plan.range) {
        FUZZ_CHECK(plan.grid->valid && *plan.grid->capacity < *c,
                   "capacity message for a range of " + plan.grid->capacity->get_str() + " values: " + what);
        FUZZ_CHECK(capacity == plan.grid->capacity->get_str(),
                   "the grid has " + plan.grid->capacity->get_str() + " values: " + what);
    } else {
        FUZZ_CHECK(plan.distinct < static_cast<std::size_t>(*c) && capacity == std::to_string(plan.distinct),
                   "the set has " + std::to_string(plan.distinct) + " values: " + what);
    }
}

void checkbatch(const DimRequest& r, const std::vector<RowPlan>& plans, std::int32_t c, std::string_view batch)
{
    const std::string what = describe(r);
    if (c <= 0) {
        FUZZ_CHECK(batch.empty(), "a batch for a count of " + std::to_string(c) + ": " + what);
        return;
    }
    bool linebreaks = false, commas = false;
    for (const RowPlan& plan : plans) {
        linebreaks = linebreaks || plan.linebreaks;
        commas = commas || plan.commas;
    }
    FUZZ_CHECK(!linebreaks, "a batch from a set holding a line break: " + what);
    FUZZ_CHECK(batch.find_first_of("\r\n") == std::string_view::npos, "a line break in the batch of " + what);
    // No value holds a blank, so the separator ends each tuple.
    std::vector<std::string_view> tuples = fuzz::cut(batch, valueseparator);
    FUZZ_CHECK(!tuples.empty() && tuples.back().empty(), "the batch does not end in the separator: " + what);
    tuples.pop_back();
    FUZZ_CHECK(tuples.size() == static_cast<std::size_t>(c),
               std::to_string(tuples.size()) + " tuples for a count of " + std::to_string(c) + ": " + what);
    std::vector<std::unordered_set<std::string_view>> seen(plans.size());
    for (const std::string_view tuple : tuples) {
        FUZZ_CHECK(tuple.size() >= 2 && tuple.front() == '(' && tuple.back() == ')',
                   "tuple " + shown(tuple) + " of " + what);
        if (commas)
            continue;
        const std::vector<std::string_view> values = fuzz::cut(tuple.substr(1, tuple.size() - 2), ",");
        FUZZ_CHECK(values.size() == plans.size(),
                   "tuple " + shown(tuple) + " has " + std::to_string(values.size()) + " values: " + what);
        for (std::size_t k = 0; k < plans.size(); ++k) {
            const std::string_view v = values[k];
            if (plans[k].range)
                plans[k].grid->checkvalue(v, "dimension " + std::to_string(k + 1) + " of " + what);
            else
                FUZZ_CHECK(plans[k].allowed.contains(v),
                           "value " + shown(v) + " not in the set of dimension " + std::to_string(k + 1) + ": " + what);
            if (plans[k].norepeat)
                FUZZ_CHECK(seen[k].insert(v).second,
                           "value " + shown(v) + " twice in dimension " + std::to_string(k + 1) + ": " + what);
        }
    }
}

// The dimension count field: a count of 1 .. 10000 as parseinteger reads it, or its message.
void checkdimensioncount(std::string_view field)
{
    std::variant<std::int32_t, Message> read;
    try {
        read = readdimensioncount(field);
    } catch (const ConversionError& failure) {
        FUZZ_CHECK(fuzz::saysfailure(failure.what(), fill(text::notinteger, field)),
                   "readdimensioncount(" + shown(field) + ")");
        return;
    }
    const std::optional<std::int32_t> value = fuzz::orfailure([&] { return parseinteger(field); });
    if (const auto* count = std::get_if<std::int32_t>(&read)) {
        FUZZ_CHECK(value == *count && *count >= 1 && *count <= maxdimensions,
                   "readdimensioncount(" + shown(field) + ")");
        return;
    }
    const std::string& said = std::get<Message>(read).text;
    if (isempty(field, text::wsplaceholder))
        FUZZ_CHECK(said == text::wsempty, shown(field) + " gave " + shown(said));
    else if (iszerodigits(field) || (value && *value < 1))
        FUZZ_CHECK(said == text::wszero, shown(field) + " gave " + shown(said));
    else
        FUZZ_CHECK(value && *value > maxdimensions && said == text::wstoomany, shown(field) + " gave " + shown(said));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 14);
    checkdimensioncount(fields[1]);

    DimRequest request;
    request.count = fields[1];
    for (std::size_t i = 2; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        const unsigned char b = fields.flags(i);
        DimensionRow row;
        switch (b & 3) {
        case 1: row.type = text::enumtype; break;
        case 2: break;
        default: row.type = text::rangetype; break;
        }
        row.repeat = b & 4 ? text::notallowed : b & 8 ? std::string_view() : text::allowed;
        row.parameter = field.substr(field.empty() ? 0 : 1);
        request.rows.push_back(std::move(row));
    }
    const std::optional<std::int32_t> c = fuzz::orfailure([&] { return parseinteger(request.count); });
    if (c && (*c > maxdrawn || std::int64_t(*c) * std::int64_t(request.rows.size()) > maxvalues))
        return 0;
    std::vector<RowPlan> plans;
    for (const DimensionRow& row : request.rows)
        plans.emplace_back(row);

    const std::uint64_t seed = fuzz::seedof(data, size);
    RandomSource source(RandomSource::seeded(seed));
    Outcome outcome;
    try {
        outcome = generatedim(request, source);
    } catch (const ConversionError& failure) {
        std::vector<std::string_view> typed = {request.count};
        for (const DimensionRow& row : request.rows)
            for (const std::string_view part : fuzz::cut(row.parameter, ";"))
                typed.push_back(part);
        bool named = fuzz::namesalargenumber(failure);
        for (const std::string_view t : typed)
            named = named || fuzz::namestyped(failure, {t});
        FUZZ_CHECK(named, "a conversion error naming a text not typed: " + shown(failure.what()) + " for "
                              + describe(request));
        return 0;
    }
    if (const auto* message = std::get_if<Message>(&outcome)) {
        checkmessage(request, plans, c, *message);
        return 0;
    }
    FUZZ_CHECK(c.has_value(), "a batch without a count: " + describe(request));
    const std::string& batch = std::get<std::string>(outcome);
    checkbatch(request, plans, *c, batch);

    if (fields.flags(0) & 1) {
        std::string streamed;
        RandomSource again(RandomSource::seeded(seed));
        BatchOutput out([&](std::string_view piece) {
            streamed += piece;
            return true;
        });
        const std::optional<Message> message = generatedim(request, again, out);
        FUZZ_CHECK(!message && streamed == batch, "the streamed batch differs: " + describe(request));
    }
    return 0;
}
