// SPDX-License-Identifier: GPL-3.0-or-later

#include "roster.h"

#include <algorithm>
#include <unordered_map>

#include "errors.h"
#include "filebytes.h"
#include "gbk.h"
#include "inifile.h"
#include "message.h"
#include "plausibility.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

// Turns the bytes of a name list into trimmed names, together with their repeat counts and a
// digest of the file. The bytes are read whole, decoded to UTF-8, cut into rows of cells, and then
// filtered row by row into the result. Each row carries the file line it began on through these
// steps, so that a later complaint about a cell can point to it. No state outlives a call, and a
// failure at any step leaves the caller without a partial roster.
constexpr std::string_view bom = "\xEF\xBB\xBF";

// Checked UTF-8; a failure counts its bytes from the start of the file, which
// has `offset` bytes before them.
std::string fromutf8(std::string_view bytes, std::size_t offset, std::string_view notutf8)
{
    std::string text;
    Transcoder decoder(
        Transcoder::Direction::FromUtf8, [&text](std::string_view piece) { text += piece; }, offset, notutf8);
    decoder.add(bytes);
    decoder.finish();
    return text;
}

bool isvalidutf8(std::string_view bytes)
{
    // Validity is tested by a full trial decoding whose text is dropped; only Failure means
    // invalid, other exceptions pass through.
    try {
        fromutf8(bytes, 0, text::notutf8txt);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

std::optional<std::string> asgbk(std::string_view bytes)
{
    try {
        return fromgbk(bytes);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The text of the file's bytes, as the header describes.
std::string decode(std::string_view bytes, std::optional<TextEncoding> chosen)
{
    // The mark wins even over a chosen GBK. It is cut off here, as it would otherwise stick to the
    // first name, and its 3 bytes are passed on as the offset for failure positions.
    if (bytes.starts_with(bom))
        return fromutf8(bytes.substr(bom.size()), bom.size(), text::notutf8file);
    if (chosen == TextEncoding::Utf8)
        return fromutf8(bytes, 0, text::notutf8txt);
    if (chosen == TextEncoding::Gbk)
        return fromgbk(bytes);
    const bool utf8 = isvalidutf8(bytes);
    std::optional<std::string> gbk = asgbk(bytes);
    // Many byte sequences are valid in both encodings, so the two readings are compared as text.
    // GBK has to score strictly higher; a tie, or a text of ASCII alone, stays UTF-8.
    if (utf8 && gbk) {
        Plausibility asutf8, asgbktext;
        asutf8.add(bytes);
        asgbktext.add(*gbk);
        return asutf8.nonascii() && asgbktext.above(asutf8) ? std::move(*gbk) : std::string(bytes);
    }
    if (utf8)
        return std::string(bytes);
    if (gbk)
        return std::move(*gbk);
    throw Failure(std::string(text::rosterencoding));
}

struct Row {
    std::size_t line = 0; // the file line it begins on, from 1
    std::vector<std::string> cells;
};

// Cuts the text into rows at CR LF, LF and lone CR; a ".csv" row into cells.
std::vector<Row> rowsof(std::string_view text, bool csv)
{
    std::vector<Row> rows;
    std::size_t line = 1, at = 0;
    const auto linebreakat = [&](std::size_t i) { return text[i] == '\n' || text[i] == '\r'; };
    // Steps over the line break at i, counting the line.
    const auto skipbreak = [&](std::size_t i) {
        ++line;
        return i + (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1);
    };
    // Testing for remaining text here means that a final line break adds no empty row.
    while (at < text.size()) {
        Row row{line, {}};
        std::string cell;
        for (;;) {
            // A quote opens a quoted cell only as its very first character: in a cell that begins
            // with a blank, quotes are kept as plain text.
            if (csv && at < text.size() && text[at] == '"' && cell.empty()) {
                const std::size_t opened = line;
                ++at;
                for (;;) {
                    if (at >= text.size())
                        throw Failure(fill(text::rosterquote, std::to_string(opened)));
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            cell += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    // CR LF inside quotes is counted once, at its LF, while both characters stay
                    // in the cell.
                    if (text[at] == '\n' || (text[at] == '\r' && !(at + 1 < text.size() && text[at + 1] == '\n')))
                        ++line;
                    cell += text[at++];
                }
            }
            // Also picks up what follows a closing quote, so "ab"c gives the cell abc.
            while (at < text.size() && !linebreakat(at) && !(csv && text[at] == ','))
                cell += text[at++];
            row.cells.push_back(std::move(cell));
            cell.clear();
            // After a comma another cell always follows, even at the end of the text: "a," gives
            // two cells, the second empty. In a ".txt" the loop above runs past commas, so this is
            // never reached with one.
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        if (at < text.size())
            at = skipbreak(at);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool isheaderword(std::string_view cell)
{
    return std::any_of(std::begin(rosterheaderwords), std::end(rosterheaderwords),
                       [&](std::string_view word) { return IniFile::samename(cell, word); });
}

Roster parse(std::string_view bytes, bool csv, const RosterOptions& options)
{
    Roster roster;
    // Taken before decoding, so the same names saved in another encoding give another digest.
    roster.digest = sha256(bytes);
    const std::string text = decode(bytes, options.encoding);
    std::unordered_map<std::string, std::size_t> counts;
    std::vector<std::string> order; // names in the order first seen
    bool first = true;
    for (Row& row : rowsof(text, csv)) {
        for (std::string& cell : row.cells)
            cell = std::string(trim(cell));
        if (std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return c.empty(); }))
            continue;
        // The column option is ignored for a ".txt", whose rows have exactly one cell.
        const std::size_t column = csv ? options.column : 1;
        if (column < 1 || column > row.cells.size())
            throw Failure(fill(text::rosternocolumn, std::to_string(row.line), std::to_string(column)));
        std::string& name = row.cells[column - 1];
        if (name.empty())
            throw Failure(fill(text::rosteremptycell, std::to_string(row.line), std::to_string(column)));
        // Only the first row that is not blank is tested; a header word further down counts as a
        // name. An explicit choice in the options overrides the detection both ways.
        if (first) {
            first = false;
            if (options.header.value_or(isheaderword(name))) {
                roster.header = true;
                continue;
            }
        }
        // Counting goes on when merging, so the duplicates are still reported: A, B, A gives the
        // names A, B when merged and A, B, A otherwise, with A counted 2 in both cases.
        const std::size_t seen = ++counts[name];
        if (seen == 1)
            order.push_back(name);
        if (seen == 1 || !options.merge)
            roster.names.push_back(std::move(name));
    }
    // Walks the separate list because the map has no dependable order and the names themselves may
    // have been moved into the roster.
    for (const std::string& name : order)
        if (const std::size_t count = counts[name]; count > 1)
            roster.duplicates.push_back({name, count});
    return roster;
}

} // namespace

Roster readroster(const std::string& path, const RosterOptions& options)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "lists.csv/names" has no extension.
    const std::string_view extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                           ? ""
                                           : std::string_view(path).substr(dot);
    if (extension != ".txt" && extension != ".csv")
        throw Failure(std::string(text::rosterextension));
    Roster roster;
    // Decoding and parsing run inside the wrapper too, because their failures know at most a
    // position or line, not the path.
    namingfile(path, FileAccess::Read, [&] { roster = parse(readfilebytes(path), extension == ".csv", options); });
    return roster;
}

} // namespace tavelko::storage
