// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordfile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <unicode/utf8.h>

#include "errors.h"
#include "filebytes.h"
#include "gbk.h"
#include "inifile.h"
#include "linebreaks.h"
#include "message.h"
#include "numbers.h"
#include "plausibility.h"
#include "recordtext.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

constexpr std::string_view mainsection = "main";
constexpr std::string_view modekey = "mode";
constexpr std::string_view linesection = "recordline";
constexpr std::string_view countkey = "linecount";
constexpr std::string_view bom = "\xEF\xBB\xBF";
constexpr char endoffile = '\x1A';
constexpr std::size_t piecesize = 256 * 1024;

// An integer value, trimmed of blanks; nothing when it is no integer.
std::optional<std::int64_t> integervalue(std::string_view value)
{
    try {
        return parseinteger(trim(value));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// The number of a record line entry: a decimal 1 .. limit without leading zeros.
std::optional<std::size_t> linenumber(std::string_view name, std::int64_t limit)
{
    if (name.empty() || name.size() > 10 || name[0] == '0')
        return std::nullopt;
    std::int64_t number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > limit)
        return std::nullopt;
    return static_cast<std::size_t>(number);
}

// Cuts one line (no line breaks) into pieces of at most maxlinebytes GBK bytes.
void cutline(std::string_view line, std::vector<std::string_view>& lines)
{
    // No character is longer in GBK than in UTF-8.
    if (line.size() <= maxlinebytes) {
        lines.push_back(line);
        return;
    }
    const auto* s = reinterpret_cast<const uint8_t*>(line.data());
    const auto size = static_cast<int64_t>(line.size());
    int64_t start = 0;
    while (start < size) {
        std::size_t bytes = 0;
        int64_t at = start;
        int64_t aftervalue = start; // right after the last complete run of blanks
        while (at < size) {
            int64_t next = at;
            UChar32 c;
            U8_NEXT(s, next, size, c);
            const std::size_t width = c < 0 ? 2 : gbksize(static_cast<char32_t>(c));
            if (bytes + width > maxlinebytes)
                break;
            bytes += width;
            at = next;
            if (at - start >= 2 && s[at - 1] == ' ' && s[at - 2] == ' ' && (at == size || s[at] != ' '))
                aftervalue = at;
        }
        const int64_t cut = at == size || aftervalue == start ? at : aftervalue;
        lines.push_back(line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(cut - start)));
        start = cut;
    }
}

void saverand(const std::string& path, std::string_view record, std::string_view owntag,
              const std::function<void(IniFile&)>& extend = {}, TextEncoding encoding = TextEncoding::Gbk)
{
    checkcancreate(path);
    checkutf8(record); // so that a failure counts its bytes in the record, not in the file
    IniFile ini;
    std::optional<std::string> old;
    namingfile(path, FileAccess::Read, [&] { old = readgbkfile(path); }); // the old file must read
    if (old)
        ini = IniFile::parse(std::move(*old));
    // Only the entries present are visited, whatever the old count says.
    const std::optional<std::string> oldvalue = ini.read(linesection, countkey);
    if (const std::int64_t oldcount = oldvalue ? integervalue(*oldvalue).value_or(0) : 0; oldcount > 0)
        ini.removeentries(linesection,
                          [oldcount](std::string_view name) { return linenumber(name, oldcount).has_value(); });
    // The lines stay views into the record, which outlives the document.
    const std::vector<std::string_view> lines = recordlines(record);
    ini.write(mainsection, modekey, owntag);
    ini.write(linesection, countkey, std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        ini.writeview(linesection, std::to_string(i + 1), lines[i]);
    if (extend)
        extend(ini);
    if (encoding == TextEncoding::Gbk) {
        writegbkfile(path, [&ini](const PieceSink& put) { ini.foreachpiece(put); });
        return;
    }
    // The mark makes every reader of ".rand" (readgbkfile) read it as UTF-8.
    std::string text(bom);
    ini.foreachpiece([&text](std::string_view piece) { text += piece; });
    checkutf8(text);
    writefileatomic(path, text);
}

// The lines joined by CR LF. The lines are views into `text`; when each of them lands
// at or before the place it comes from and the whole fits in the text, they are moved
// to the front of the text itself, which spares a second buffer as large as the file.
// (Missing lines add line breaks the file never held: CR LF for each LF-ended line.)
std::string joinlines(std::string&& text, const std::vector<std::string_view>& lines)
{
    const char* base = text.data();
    bool inplace = true;
    std::size_t total = 0;   // the joined length so far: where the next line lands
    const char* done = base; // the end of the last line taken
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            total += linebreak.size();
        if (lines[i].empty())
            continue;
        if (lines[i].data() < done || base + total > lines[i].data())
            inplace = false;
        total += lines[i].size();
        done = lines[i].data() + lines[i].size();
    }
    if (!inplace || total > text.size()) {
        std::string joined;
        joined.reserve(total);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                joined += linebreak;
            joined += lines[i];
        }
        return joined;
    }
    char* out = text.data();
    std::size_t to = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            std::memcpy(out + to, linebreak.data(), linebreak.size());
            to += linebreak.size();
        }
        if (!lines[i].empty())
            std::memmove(out + to, lines[i].data(), lines[i].size());
        to += lines[i].size();
    }
    text.resize(to);
    return std::move(text);
}

RecordRead readrand(const std::string& path)
{
    std::string text = *readgbkfile(path, true);
    RecordRead read;
    bool tagged = false;
    IniFile::scan(text, mainsection, [&](std::string_view name, std::string_view value) {
        if (tagged || !IniFile::samename(name, modekey))
            return;
        read.tag = trim(value);
        tagged = true;
    });
    std::optional<std::string_view> countvalue;
    std::vector<std::pair<std::size_t, std::string_view>> numbered;
    const std::size_t filelines = IniFile::scan(text, linesection, [&](std::string_view name, std::string_view value) {
        if (IniFile::samename(name, countkey)) {
            if (!countvalue)
                countvalue = value;
        } else if (const auto number = linenumber(name, INT32_MAX)) {
            numbered.emplace_back(*number, value);
        }
    });

    const std::optional<std::int64_t> stated = countvalue ? integervalue(*countvalue) : std::nullopt;
    const std::int64_t count = stated.value_or(1);
    if (count <= 0)
        return read;
    // Missing entries read as empty lines, but never more lines than the file has.
    if (stated && static_cast<std::uint64_t>(count) > filelines)
        throw Failure(tavelko::fill(text::linecounttoolarge, std::to_string(count), std::to_string(filelines)));

    std::vector<std::string_view> lines(static_cast<std::size_t>(count));
    std::vector<bool> seen(lines.size());
    for (const auto& [number, value] : numbered) {
        if (number > lines.size() || seen[number - 1])
            continue; // the first occurrence wins
        seen[number - 1] = true;
        lines[number - 1] = value;
    }
    read.text = joinlines(std::move(text), lines);
    return read;
}

// The lines of a text file joined by CR LF, fed piece by piece: lines end at CR LF or
// LF, a lone CR is dropped, and a line break at the very end adds no empty line.
class TextLines {
public:
    explicit TextLines(std::size_t expected) { text_.reserve(expected); }

    void add(std::string_view s)
    {
        if (s.empty())
            return;
        std::size_t at = 0;
        if (cr_) { // a CR ended the last piece
            cr_ = false;
            if (s[0] == '\n') {
                linebreak();
                at = 1;
            } else {
                open_ = true;
            }
        }
        LineBreaks breaks(s);
        while (at < s.size()) {
            const std::size_t end = breaks.next(at);
            text_.append(s, at, end - at);
            if (end > at)
                open_ = true;
            if (end == s.size())
                break;
            if (s[end] == '\n' || (end + 1 < s.size() && s[end + 1] == '\n')) {
                linebreak();
                at = end + breaks.width(end);
            } else if (end + 1 == s.size()) {
                cr_ = true;
                at = end + 1;
            } else {
                open_ = true; // a lone CR is dropped but still begins a line
                at = end + 1;
            }
        }
    }

    std::string finish()
    {
        if (cr_)
            open_ = true;
        if (!open_ && !text_.empty())
            text_.resize(text_.size() - tavelko::linebreak.size());
        return std::move(text_);
    }

private:
    void linebreak()
    {
        text_ += tavelko::linebreak;
        open_ = false;
    }

    std::string text_;
    bool open_ = false; // a line has begun since the last line break
    bool cr_ = false;
};

// Decodes a ".txt" piece by piece into `sink`: as UTF-8 after a byte-order mark
// (which is left out), else in `encoding`. With `tentative`, bytes that do not
// decode end the reading with false instead of a failure; a failure to read the
// file throws either way.
bool decodetxt(const std::string& path, TextEncoding encoding, bool tentative, const Transcoder::Sink& sink)
{
    FileReader file(path, true);
    std::string piece(std::min(piecesize, file.size() + 1), '\0');
    std::size_t got = file.read(piece.data(), piece.size());
    const bool marked = encoding == TextEncoding::Utf8 && std::string_view(piece.data(), got).starts_with(bom);
    Transcoder decoder(encoding == TextEncoding::Utf8 ? Transcoder::Direction::FromUtf8
                                                      : Transcoder::Direction::FromGbk,
                       sink, marked ? bom.size() : 0, marked ? text::notutf8file : text::notutf8txt);
    bool refused = false;
    const auto decode = [&](auto&& step) {
        if (!tentative)
            return step();
        try {
            step();
        } catch (const Failure&) {
            refused = true;
        }
    };
    // Each piece's last byte waits for the next one: a 0x1A ends the file only as its last byte.
    std::size_t from = marked ? bom.size() : 0;
    std::string_view held;
    char last = 0;
    while (got > from && !refused) {
        decode([&] {
            if (!held.empty())
                decoder.add(held);
            decoder.add(std::string_view(piece.data() + from, got - from - 1));
        });
        last = piece[got - 1];
        held = std::string_view(&last, 1);
        if (got < piece.size())
            break;
        from = 0;
        got = file.read(piece.data(), piece.size());
    }
    if (!refused)
        decode([&] {
            if (!held.empty() && last != endoffile)
                decoder.add(held);
            decoder.finish();
        });
    return !refused;
}

bool marked(const std::string& path)
{
    FileReader file(path, true);
    char start[bom.size()];
    return std::string_view(start, file.read(start, sizeof start)) == bom;
}

// The lines of a ".txt" joined by CR LF. Without a chosen encoding, a file is
// UTF-8 after a byte-order mark; else it is read as UTF-8 when all of it is UTF-8,
// unless its GBK reading is the more plausible text (GBK text can be valid UTF-8
// too), and as GBK otherwise. ASCII reads the same either way.
RecordRead readtxt(const std::string& path, std::string_view owntag, std::optional<TextEncoding> chosen)
{
    const auto read = [&path](TextEncoding encoding, bool tentative, Plausibility* score) {
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(path, unknown);
        TextLines lines(unknown ? 0 : 2 * size); // room for LF becoming CR LF and GBK growing in UTF-8
        const bool whole = decodetxt(path, encoding, tentative, [&](std::string_view text) {
            lines.add(text);
            if (score)
                score->add(text);
        });
        return whole ? std::optional<std::string>(lines.finish()) : std::nullopt;
    };
    if (chosen)
        return {std::string(owntag), *read(*chosen, false, nullptr)};
    if (marked(path))
        return {std::string(owntag), *read(TextEncoding::Utf8, false, nullptr)};

    Plausibility asutf8, asgbk;
    std::optional<std::string> text = read(TextEncoding::Utf8, true, &asutf8);
    if (!text)
        return {std::string(owntag), *read(TextEncoding::Gbk, false, nullptr)};
    if (asutf8.nonascii()
        && decodetxt(path, TextEncoding::Gbk, true, [&asgbk](std::string_view piece) { asgbk.add(piece); })
        && asgbk.above(asutf8)) {
        text.reset();
        text = read(TextEncoding::Gbk, false, nullptr);
    }
    return {std::string(owntag), std::move(*text)};
}

} // namespace

RecordFormat recordformat(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return RecordFormat::None;
    const std::string_view extension = name.substr(dot);
    if (extension == ".rand")
        return RecordFormat::Rand;
    if (extension == ".txt")
        return RecordFormat::Txt;
    return RecordFormat::None;
}

std::vector<std::string_view> recordlines(std::string_view record)
{
    std::vector<std::string_view> lines;
    LineBreaks breaks(record);
    std::size_t at = 0;
    while (at < record.size()) {
        const std::size_t end = breaks.next(at);
        cutline(record.substr(at, end - at), lines);
        if (end == record.size())
            break;
        at = end + breaks.width(end);
    }
    return lines;
}

bool saverecordfile(const std::string& path, std::string_view record, std::string_view owntag, TextEncoding txtencoding)
{
    const RecordFormat format = recordformat(path);
    namingfile(path, FileAccess::Write, [&] {
        if (format == RecordFormat::Rand) {
            saverand(path, record, owntag);
        } else if (format == RecordFormat::Txt && txtencoding == TextEncoding::Utf8) {
            checkcancreate(path);
            checkutf8(record);
            writefileatomic(path, record);
        } else if (format == RecordFormat::Txt) {
            writegbkfile(path, [record](const PieceSink& put) { put(record); });
        }
    });
    return format != RecordFormat::None;
}

void saverandwith(const std::string& path, std::string_view record, std::string_view owntag,
                  const std::function<void(IniFile&)>& extend, TextEncoding encoding)
{
    namingfile(path, FileAccess::Write, [&] { saverand(path, record, owntag, extend, encoding); });
}

void checksavable(std::string_view path, std::string_view record, TextEncoding txtencoding)
{
    const RecordFormat format = recordformat(path);
    if (format == RecordFormat::None)
        return;
    namingfile(std::string(path), FileAccess::Write, [&] {
        if (format == RecordFormat::Txt && txtencoding == TextEncoding::Utf8) {
            checkutf8(record);
            return;
        }
        Transcoder encoder(Transcoder::Direction::ToGbk, [](std::string_view) {});
        encoder.add(record);
        encoder.finish();
    });
}

std::optional<RecordRead> readrecordfile(const std::string& path, std::string_view owntag,
                                         std::optional<TextEncoding> txtencoding)
{
    std::optional<RecordRead> read;
    namingfile(path, FileAccess::Read, [&] {
        switch (recordformat(path)) {
        case RecordFormat::Rand: read = readrand(path); break;
        case RecordFormat::Txt: read = readtxt(path, owntag, txtencoding); break;
        case RecordFormat::None: break;
        }
    });
    return read;
}

} // namespace tavelko::storage
