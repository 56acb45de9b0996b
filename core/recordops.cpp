// SPDX-License-Identifier: GPL-3.0-or-later
// Clean-up and statistics: 清除, 删除重复项, 批量换行, 批量删除换行, 统计.
#include "recordops.h"

#include <algorithm>
#include <deque>

#include "numbers.h"
#include "recordopsvalues.h"
#include "texts.h"

namespace tavelko {

using namespace recordops;

std::vector<std::string> recordvalues(std::string_view record)
{
    std::vector<std::string> values;
    eachvalue(record, valueroles, [&](std::string_view value) { values.emplace_back(value); });
    return values;
}

std::string clearrecord()
{
    return {};
}

std::string removerepeats(std::string_view record)
{
    std::string out;
    reservelarge(out, record.size() + record.size() / 2);
    ValueSet seen(record.size() / 8);
    std::deque<std::string> joined; // keeps the values that are no views into the record
    eachvalue(record, valueroles, [&](std::string_view value) {
        if (seen.contains(value))
            return;
        if (!within(record, value))
            value = joined.emplace_back(value);
        seen.insert(value);
        appendvalue(out, value);
    });
    return out;
}

std::string removelinebreaks(std::string_view record)
{
    std::string out;
    reservelarge(out, record.size());
    std::size_t start = 0;
    for (std::size_t k = 0; k < record.size(); ++k)
        if (record[k] == '\r' || record[k] == '\n') {
            out.append(record, start, k - start);
            start = k + 1;
        }
    out.append(record, start);
    return out;
}

RecordOutcome breaklines(std::string_view record, std::string_view perline)
{
    if (perline.empty())
        return warning(text::linezero);
    // A negative length, possible only by pasting, is refused like 0.
    const std::int32_t n = parseinteger(perline);
    if (n <= 0)
        return warning(text::linezero);
    if (record.empty())
        return std::string();

    std::string out;
    reservelarge(out, record.size() + record.size() / 2);
    std::int32_t k = 1;
    eachvalue(record, valueroles, [&](std::string_view value) {
        appendvalue(out, value);
        if (k == n) {
            out += linebreak;
            k = 1;
        } else {
            ++k;
        }
    });
    // No line break after the last value, and the value separator at the end.
    out.resize(out.size() - std::min<std::size_t>(out.size(), 2));
    if (!out.ends_with(valueseparator))
        out += valueseparator;
    return out;
}

std::optional<Message> statistics(std::string_view record)
{
    if (record.empty())
        return std::nullopt;
    std::size_t values = 0;
    eachvalue(record, valueroles, [&](std::string_view) { ++values; });
    // A CR LF pair is one line break, a lone CR or LF one each.
    std::size_t lines = 1;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == '\n' || record[i] == '\r')
            ++lines;
        if (record[i] == '\r' && i + 1 < record.size() && record[i + 1] == '\n')
            ++i;
    }
    std::string text(text::statvalues);
    text += formatinteger(static_cast<std::int64_t>(values));
    text += '\r';
    text += text::statlines;
    text += formatinteger(static_cast<std::int64_t>(lines));
    text += '\r';
    return Message{std::string(text::statcaption), std::move(text), Icon::Information, Buttons::Ok};
}

} // namespace tavelko
