// SPDX-License-Identifier: GPL-3.0-or-later
// 筛选 and 筛除 with the seven conditions of the filter dialog.
#include "numbers.h"
#include "recordops.h"
#include "recordopschoices.h"
#include "recordopsvalues.h"
#include "texts.h"

namespace tavelko {

using namespace recordops;

namespace {

// The values that stay: those that meet the condition on 筛选, the others on 筛除.
template <typename Meets>
std::string keptvalues(std::string_view record, bool keep, Meets meets)
{
    std::string out;
    reservelarge(out, record.size() + record.size() / 2);
    eachvalue(record, valueroles, [&](std::string_view value) {
        // One test serves both tabs: with keep false a value stays when meets gives false, so 筛除
        // leaves exactly what 筛选 would drop.
        if (meets(value) == keep)
            appendvalue(out, value);
    });
    return out;
}

// A numeric condition: every value read as a number in record order.
template <typename Compare>
std::string keptnumbers(std::string_view record, bool keep, Compare compare)
{
    // The number is read before the comparison, whatever its result, so one value that is not a
    // number throws and the text gathered so far is dropped.
    return keptvalues(record, keep, [&](std::string_view value) { return compare(readnumber(value)); });
}

} // namespace

// The field is checked before the record: an empty field warns even when the record is empty too,
// while bounds are parsed only for a record that is not empty.
RecordOutcome filtervalues(std::string_view record, const FilterRequest& request)
{
    const std::string_view condition = request.text;
    if (isempty(condition, filterchoices[filterrow(request.condition)].placeholder))
        return warning(text::filterempty);
    if (condition == " " || condition == "  ")
        return warning(text::filterblank);
    if (record.empty())
        return std::string();

    const bool keep = request.keep;
    switch (request.condition) {
    case Condition::Between: {
        const UserArray bounds = splitbychar(condition, ' ');
        if (bounds.size() < 2 || bounds[0].empty() || bounds[1].empty())
            return warning(text::filterboundsempty);
        const double lo = parsenumber(bounds[0]);
        const double hi = parsenumber(bounds[1]);
        if (lo > hi)
            return warning(text::boundsreversed);
        // Both ends belong to the range: with bounds 3 and 7 the values 3 and 7 meet it, and equal
        // bounds select a single number.
        return keptnumbers(record, keep, [&](double v) { return lo <= v && v <= hi; });
    }
    // Texts are compared here, not numbers: the condition "5" is not met by the value "5.0".
    case Condition::Equal: return keptvalues(record, keep, [&](std::string_view value) { return value == condition; });
    case Condition::Listed: {
        ValueSet set;
        eachvalue(condition, wordroles, [&](std::string_view word) { set.insert(word); });
        return keptvalues(record, keep, [&](std::string_view value) { return set.contains(value); });
    }
    // The four conditions with a single bound go on below, where they share one parse of it.
    default: break;
    }
    // The bound is read before the first value.
    const double a = parsenumber(condition);
    switch (request.condition) {
    case Condition::Greater: return keptnumbers(record, keep, [&](double v) { return v > a; });
    case Condition::Less: return keptnumbers(record, keep, [&](double v) { return v < a; });
    case Condition::GreaterOrEqual: return keptnumbers(record, keep, [&](double v) { return v >= a; });
    // Only LessOrEqual is left here; as the default it gives every path a return.
    default: return keptnumbers(record, keep, [&](double v) { return v <= a; });
    }
}

} // namespace tavelko
