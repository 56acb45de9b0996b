// SPDX-License-Identifier: GPL-3.0-or-later
// Record text and the record operations that keep every value: tokenise,
// splitbychar, piececount, recordvalues, 清除, 删除重复项, 批量删除换行, 批量换行,
// 统计 and the output step (recordappendix, appendbatch).
//
// Input: a flags byte (bit 0: line mode), the record, the per-line count text of
// 批量换行 and a batch, separated by NUL bytes.
//
// Checks, each against a plain reading of what the operation promises: the values
// are the record cut at blanks once line breaks are left out; 删除重复项 keeps the
// first occurrence of every value and nothing else; 批量删除换行 leaves out exactly
// the CR and LF bytes; 批量换行 keeps the sequence of values and puts N on a line;
// 统计 counts the values and the lines; the output step starts a batch on a line of
// its own in line mode.
#include <algorithm>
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

std::string joinedvalues(const std::vector<std::string>& values)
{
    std::string out;
    for (const std::string& v : values)
        out.append(v).append(valueseparator);
    return out;
}

void checksplit(std::string_view t, char c)
{
    const UserArray pieces = splitbychar(t, c);
    FUZZ_CHECK(pieces.size() == static_cast<std::size_t>(std::count(t.begin(), t.end(), c)) + 1,
               "splitbychar(" + shown(t) + ") gave " + std::to_string(pieces.size()) + " pieces");
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FUZZ_CHECK(pieces[i].find(c) == std::string::npos,
                   "a piece of splitbychar(" + shown(t) + ") holds the separator");
        if (i > 0)
            joined += c;
        joined += pieces[i];
    }
    FUZZ_CHECK(joined == t, "the pieces of splitbychar(" + shown(t) + ") do not join to it");
    std::size_t first = 0;
    while (first < pieces.size() && !pieces[first].empty())
        ++first;
    FUZZ_CHECK(piececount(pieces) == first, "piececount of the pieces of " + shown(t));
}

// tokenise: every run of k blanks (line breaks end a run) becomes ⌈k ÷ 2⌉ blanks,
// then CR and LF are left out and the text is cut at blanks, up to the first empty piece.
void checktokenise(std::string_view record)
{
    std::string halved;
    for (std::size_t i = 0; i < record.size();) {
        if (record[i] != ' ') {
            halved += record[i++];
            continue;
        }
        std::size_t k = 0;
        while (i < record.size() && record[i] == ' ')
            ++k, ++i;
        halved.append((k + 1) / 2, ' ');
    }
    UserArray want = splitbychar(withoutbreaks(halved), ' ');
    want.resize(static_cast<std::size_t>(
        std::find_if(want.begin(), want.end(), [](const std::string& p) { return p.empty(); }) - want.begin()));
    FUZZ_CHECK(tokenise(record) == want, "tokenise(" + shown(record) + ")");
}

void checkbreaklines(std::string_view record, std::string_view perline, const std::vector<std::string>& values)
{
    RecordOutcome outcome;
    try {
        outcome = breaklines(record, perline);
    } catch (const ConversionError& failure) {
        FUZZ_CHECK(!perline.empty() && fuzz::saysfailure(failure.what(), fill(text::notinteger, perline)),
                   "breaklines(" + shown(perline) + ") failed with " + shown(failure.what()));
        bool integer = true;
        try {
            parseinteger(perline);
        } catch (const ConversionError&) {
            integer = false;
        }
        FUZZ_CHECK(!integer, "breaklines refused the integer " + shown(perline));
        return;
    }
    const std::optional<std::int32_t> n = perline.empty() ? std::nullopt : std::optional(parseinteger(perline));
    if (const auto* message = std::get_if<Message>(&outcome)) {
        FUZZ_CHECK((!n || *n <= 0) && message->text == text::linezero,
                   "breaklines(" + shown(perline) + ") said " + shown(message->text));
        return;
    }
    FUZZ_CHECK(n && *n > 0, "breaklines(" + shown(perline) + ") gave a record");
    const std::string& got = std::get<std::string>(outcome);
    std::string want;
    if (!record.empty()) {
        // N values a line, lines joined by CR LF, the separator after every value.
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0 && i % static_cast<std::size_t>(*n) == 0)
                want += linebreak;
            want.append(values[i]).append(valueseparator);
        }
        if (values.empty())
            want = valueseparator;
    }
    FUZZ_CHECK(got == want, "breaklines(" + shown(record) + ", " + shown(perline) + ") = " + shown(got) + ", expected "
                                + shown(want));
    FUZZ_CHECK(record.empty() || recordvalues(got) == values, "breaklines lost or changed a value of " + shown(record));
}

void checkstatistics(std::string_view record, const std::vector<std::string>& values)
{
    const std::optional<Message> stats = statistics(record);
    if (record.empty()) {
        FUZZ_CHECK(!stats, "statistics of the empty record");
        return;
    }
    std::size_t lines = 1;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record.substr(i, 2) == "\r\n")
            ++i;
        if (record[i] == '\r' || record[i] == '\n')
            ++lines;
    }
    const std::string want = std::string(text::statvalues) + std::to_string(values.size()) + "\r"
                             + std::string(text::statlines) + std::to_string(lines) + "\r";
    FUZZ_CHECK(stats && stats->caption == text::statcaption && stats->text == want && stats->icon == Icon::Information,
               "statistics(" + shown(record) + ") = " + (stats ? shown(stats->text) : "nothing") + ", expected "
                   + shown(want));
}

void checkappendix(std::string_view record, std::string_view batch, bool linemode)
{
    const bool atlinestart = record.empty() || record.ends_with(linebreak);
    std::string want(linemode && !atlinestart ? linebreak : "");
    want.append(batch).append(linemode && atlinestart ? linebreak : "");
    const std::string got = recordappendix(record, batch, linemode);
    FUZZ_CHECK(got == want, "recordappendix(" + shown(record) + ", " + shown(batch) + ") = " + shown(got));
    std::string appended(record);
    appendbatch(appended, batch, linemode);
    FUZZ_CHECK(appended == std::string(record) + want, "appendbatch(" + shown(record) + ", " + shown(batch) + ")");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 4);
    const std::string_view record = fields[1], perline = fields[2], batch = fields[3];

    checksplit(record, ' ');
    checksplit(record, ';');
    checktokenise(record);

    const std::vector<std::string> values = plainvalues(record);
    FUZZ_CHECK(recordvalues(record) == values, "recordvalues(" + shown(record) + ")");
    FUZZ_CHECK(clearrecord().empty(), "clearrecord");

    // 删除重复项: the first occurrence of each value, in order.
    std::vector<std::string> firsts;
    std::set<std::string> seen;
    for (const std::string& v : values)
        if (seen.insert(v).second)
            firsts.push_back(v);
    const std::string deduped = removerepeats(record);
    FUZZ_CHECK(deduped == joinedvalues(firsts), "removerepeats(" + shown(record) + ") = " + shown(deduped));

    const std::string joined = removelinebreaks(record);
    FUZZ_CHECK(joined == withoutbreaks(record), "removelinebreaks(" + shown(record) + ") = " + shown(joined));

    checkbreaklines(record, perline, values);
    checkstatistics(record, values);
    checkappendix(record, batch, fields.flags(0) & 1);
    return 0;
}
