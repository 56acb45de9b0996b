// SPDX-License-Identifier: GPL-3.0-or-later
// Record files: readrecordfile of ".rand" and ".txt" files holding the input's bytes,
// saverecordfile over them, recordlines and recordformat.
//
// Input: a flags byte (bit 0: save a record over the ".rand"; bit 1: save the ".txt"
// in UTF-8), the file's bytes, a record text and a path, separated by NUL bytes.
//
// Checks: a ".txt" reads as its text (UTF-8 after a byte-order mark; without one,
// UTF-8 when it is UTF-8 but no GBK, GBK when it is GBK but no UTF-8, either reading
// when it is both; in the chosen encoding when one is chosen) with lines joined by CR LF, a lone CR left out, no line
// after a final line break and a final 0x1A dropped, or fails exactly when it is neither; a
// ".rand" reads as a plain reading of its INI text says (the mode tag, linecount
// lines of [recordline], missing ones empty, the first entry of a number winning),
// and fails for a linecount beyond the file's lines; a record saved reads back as
// its lines (recordlines joined by CR LF) with the window's tag, and a save that
// fails leaves the old file byte for byte; recordlines keeps every byte but the line
// breaks and holds each line to 2047 GBK bytes, cut between characters.
#include <algorithm>
#include <vector>

#include <unicode/ustring.h>

#include "check.h"
#include "errors.h"
#include "gbk.h"
#include "inifile.h"
#include "message.h"
#include "numbers.h"
#include "rangecheck.h"
#include "recordfile.h"
#include "recordtext.h"
#include "scratch.h"
#include "texts.h"

using namespace tavelko;
using namespace tavelko::storage;
using tavelko::fuzz::shown;

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";

bool isutf8(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

std::optional<std::string> gbktext(std::string_view bytes)
{
    try {
        return fromgbk(bytes);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

bool encodable(std::string_view text)
{
    try {
        togbk(text);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The lines of a text file joined by CR LF: lines end at CR LF or LF, a lone CR is
// left out, and a line break at the very end adds no empty line.
std::string txtlines(std::string_view text)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            lines.emplace_back();
        else if (text.substr(i, 2) == "\r\n")
            lines.emplace_back(), ++i;
        else
            lines.back() += text[i];
    }
    // The line after a final break is dropped when nothing, not even a lone CR, began it.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    if (lines.size() == 1 && lines[0].empty())
        return {};
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::erase(lines[i], '\r');
        if (i > 0)
            out += linebreak;
        out += lines[i];
    }
    return out;
}

// The texts a ".txt" may read as, in the encoding chosen or without a choice: one,
// two when its bytes are valid both as UTF-8 and as GBK, none when it cannot be read.
std::vector<std::string> readtxt(std::string_view bytes, std::optional<TextEncoding> chosen)
{
    const bool marked = bytes.starts_with(bom) && chosen != TextEncoding::Gbk;
    std::string_view body = marked ? bytes.substr(bom.size()) : bytes;
    if (body.ends_with('\x1A'))
        body.remove_suffix(1);
    std::vector<std::string> texts;
    if ((marked || chosen != TextEncoding::Gbk) && isutf8(body))
        texts.push_back(txtlines(body));
    if (!marked && chosen != TextEncoding::Utf8)
        if (const std::optional<std::string> text = gbktext(body))
            texts.push_back(txtlines(*text));
    return texts;
}

// A ".rand" read as a plain reading of its INI text says: the tag and the text, or a failure.
struct RandRead {
    std::optional<RecordRead> read;
};

// The text of an INI file: GBK, or UTF-8 after a byte-order mark.
std::optional<std::string> initext(std::string_view bytes)
{
    if (!bytes.starts_with(bom))
        return gbktext(bytes);
    const std::string_view body = bytes.substr(bom.size());
    return isutf8(body) ? std::optional<std::string>(body) : std::nullopt;
}

RandRead readrand(std::string_view bytes)
{
    const std::optional<std::string> text = initext(bytes);
    if (!text)
        return {};
    const IniFile ini = IniFile::parse(*text);
    RecordRead read;
    read.tag = trim(ini.read("main", "mode").value_or(""));
    std::size_t filelines = 0;
    for (std::size_t i = 0; i < text->size(); ++i) {
        if (text->compare(i, 2, "\r\n") == 0)
            ++i;
        if ((*text)[i] == '\r' || (*text)[i] == '\n')
            ++filelines;
    }
    if (!text->empty() && text->back() != '\r' && text->back() != '\n')
        ++filelines;
    std::optional<std::int64_t> stated;
    if (const std::optional<std::string> value = ini.read("recordline", "linecount"))
        stated = fuzz::orfailure([&] { return parseinteger(trim(*value)); });
    const std::int64_t count = stated.value_or(1);
    if (count <= 0)
        return {read};
    if (stated && static_cast<std::size_t>(count) > filelines)
        return {};
    for (std::int64_t i = 1; i <= count; ++i) {
        if (i > 1)
            read.text += linebreak;
        read.text += ini.read("recordline", std::to_string(i)).value_or("");
    }
    return {read};
}

std::optional<RecordRead> tryread(const std::string& path, std::string* failure = nullptr,
                                  std::optional<TextEncoding> chosen = std::nullopt)
{
    try {
        std::optional<RecordRead> read = readrecordfile(path, text::rangetag, chosen);
        FUZZ_CHECK(read.has_value(), "readrecordfile(" + path + ") took it for another format");
        return read;
    } catch (const Failure& e) {
        if (failure)
            *failure = e.what();
        return std::nullopt;
    }
}

void checkrecordlines(std::string_view record)
{
    const std::vector<std::string_view> lines = recordlines(record);
    std::string joined, flat(record);
    std::erase_if(flat, [](char c) { return c == '\r' || c == '\n'; });
    for (const std::string_view line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos,
                   "a record line holds a line break: " + shown(record));
        joined += line;
        if (!isutf8(record))
            continue;
        FUZZ_CHECK(isutf8(line), "a record line is cut inside a character: " + shown(line));
        if (encodable(line))
            FUZZ_CHECK(togbk(line).size() <= maxlinebytes,
                       "a record line of " + std::to_string(togbk(line).size()) + " GBK bytes");
    }
    FUZZ_CHECK(joined == flat, "recordlines lost or added bytes of " + shown(record));
}

void checkformat(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    const RecordFormat want = extension == ".rand"  ? RecordFormat::Rand
                              : extension == ".txt" ? RecordFormat::Txt
                                                    : RecordFormat::None;
    FUZZ_CHECK(recordformat(path) == want, "recordformat(" + shown(path) + ")");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 4);
    const unsigned char flags = fields.flags(0);
    const std::string_view bytes = fields[1], record = fields[2];
    checkformat(fields[3]);
    checkrecordlines(record);

    // The bytes as a ".txt".
    const std::string txt = fuzz::scratchfile("record.txt");
    fuzz::putfile(txt, bytes);
    std::string failure;
    for (const std::optional<TextEncoding> chosen :
         {std::optional<TextEncoding>(), std::optional(TextEncoding::Gbk), std::optional(TextEncoding::Utf8)}) {
        const std::vector<std::string> wanttxt = readtxt(bytes, chosen);
        const std::optional<RecordRead> gottxt = tryread(txt, &failure, chosen);
        FUZZ_CHECK(gottxt.has_value() == !wanttxt.empty(),
                   "reading the .txt " + shown(bytes) + (gottxt ? " did not fail" : " failed: " + failure));
        if (gottxt)
            FUZZ_CHECK(std::find(wanttxt.begin(), wanttxt.end(), gottxt->text) != wanttxt.end()
                           && gottxt->tag == text::rangetag,
                       "the .txt " + shown(bytes) + " reads " + shown(gottxt->text) + ", expected "
                           + shown(wanttxt[0]));
    }

    // The bytes as a ".rand".
    const std::string rand = fuzz::scratchfile("record.rand");
    fuzz::putfile(rand, bytes);
    const RandRead wantrand = readrand(bytes);
    const std::optional<RecordRead> gotrand = tryread(rand, &failure);
    FUZZ_CHECK(gotrand.has_value() == wantrand.read.has_value(),
               "reading the .rand " + shown(bytes) + (gotrand ? " did not fail" : " failed: " + failure));
    if (gotrand)
        FUZZ_CHECK(gotrand->text == wantrand.read->text && gotrand->tag == wantrand.read->tag,
                   "the .rand " + shown(bytes) + " reads tag " + shown(gotrand->tag) + " text " + shown(gotrand->text)
                       + ", expected " + shown(wantrand.read->tag) + " " + shown(wantrand.read->text));

    if (!(flags & 1))
        return 0;
    // A record saved over each file reads back as its lines, or the file stays as it was.
    std::string lines;
    const std::vector<std::string_view> cut = recordlines(record);
    for (std::size_t i = 0; i < cut.size(); ++i)
        lines.append(i > 0 ? linebreak : "").append(cut[i]);
    // The other sections of the old file are written back, in GBK.
    const std::optional<std::string> oldtext = initext(bytes);
    const bool savable = isutf8(record) && encodable(record) && oldtext && encodable(*oldtext);
    try {
        FUZZ_CHECK(saverecordfile(rand, record, text::enumtag), "saverecordfile took a .rand for another format");
        FUZZ_CHECK(savable, "saved " + shown(record) + " over " + shown(bytes));
        const std::optional<RecordRead> back = tryread(rand, &failure);
        FUZZ_CHECK(back && back->tag == text::enumtag && back->text == lines,
                   "saved over " + shown(bytes) + ", " + shown(record) + " reads back as "
                       + (back ? shown(back->text) : failure));
    } catch (const Failure& e) {
        FUZZ_CHECK(!savable, "saving " + shown(record) + " over " + shown(bytes) + " failed: " + e.what());
        FUZZ_CHECK(fuzz::getfile(rand) == bytes, "a failed save changed the .rand " + shown(bytes));
    }

    const TextEncoding encoding = flags & 2 ? TextEncoding::Utf8 : TextEncoding::Gbk;
    try {
        FUZZ_CHECK(saverecordfile(txt, record, text::enumtag, encoding),
                   "saverecordfile took a .txt for another format");
        const std::string written = fuzz::getfile(txt);
        FUZZ_CHECK(written == (encoding == TextEncoding::Utf8 ? std::string(record) : togbk(record)),
                   "the .txt of " + shown(record) + " holds " + shown(written));
        // Read back as itself in the encoding it was saved in, unless it begins with a
        // byte-order mark or ends in 0x1A; without a choice its bytes may read in the
        // other encoding too when they are valid in both (checked above for any bytes).
        if (!record.starts_with(bom) && !record.ends_with('\x1A')) {
            const std::optional<RecordRead> back = tryread(txt, &failure, encoding);
            FUZZ_CHECK(back && back->text == txtlines(record),
                       "the .txt of " + shown(record) + " reads back as " + (back ? shown(back->text) : failure));
        }
    } catch (const Failure& e) {
        FUZZ_CHECK(encoding == TextEncoding::Utf8 ? !isutf8(record) : !savable,
                   "saving the .txt " + shown(record) + " failed: " + e.what());
    }
    return 0;
}
