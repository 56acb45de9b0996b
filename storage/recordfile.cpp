#include "recordfile.h"

#include <cstdint>

#include <unicode/utf8.h>

#include "errors.h"
#include "filebytes.h"
#include "gbk.h"
#include "inifile.h"
#include "message.h"
#include "numbers.h"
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

std::string_view trim(std::string_view s)
{
    constexpr std::string_view blanks = " \t";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// An integer entry, trimmed; nothing when it is missing or no integer.
std::optional<std::int64_t> integerentry(const IniFile& ini, std::string_view section,
                                         std::string_view key)
{
    const std::optional<std::string> value = ini.read(section, key);
    if (!value) return std::nullopt;
    try {
        return parseinteger(trim(*value));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// The number of a record line entry: a decimal 1 .. limit without leading zeros.
std::optional<std::size_t> linenumber(std::string_view name, std::int64_t limit)
{
    if (name.empty() || name.size() > 10 || name[0] == '0') return std::nullopt;
    std::int64_t number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > limit) return std::nullopt;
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
            if (bytes + width > maxlinebytes) break;
            bytes += width;
            at = next;
            if (at - start >= 2 && s[at - 1] == ' ' && s[at - 2] == ' ' && (at == size || s[at] != ' '))
                aftervalue = at;
        }
        const int64_t cut = at == size || aftervalue == start ? at : aftervalue;
        lines.push_back(line.substr(static_cast<std::size_t>(start),
                                    static_cast<std::size_t>(cut - start)));
        start = cut;
    }
}

void saverand(const std::string& path, std::string_view record, std::string_view owntag)
{
    checkcancreate(path);
    IniFile ini;
    if (const std::optional<std::string> old = readfilebytesifexists(path))
        ini = IniFile::parse(fromgbk(*old));
    // Only the entries present are visited, whatever the old count says.
    if (const std::int64_t oldcount = integerentry(ini, linesection, countkey).value_or(0);
        oldcount > 0)
        ini.removeentries(linesection, [oldcount](std::string_view name) {
            return linenumber(name, oldcount).has_value();
        });
    const std::vector<std::string_view> lines = recordlines(record);
    ini.write(mainsection, modekey, owntag);
    ini.write(linesection, countkey, std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        ini.write(linesection, std::to_string(i + 1), lines[i]);
    writefileatomic(path, togbk(ini.text()));
}

RecordRead readrand(const std::string& path)
{
    const IniFile ini = IniFile::parse(fromgbk(readfilebytes(path)));
    RecordRead read;
    read.tag = trim(ini.read(mainsection, modekey).value_or(std::string()));
    const std::optional<std::int64_t> stated = integerentry(ini, linesection, countkey);
    const std::int64_t count = stated.value_or(1);
    if (count <= 0) return read;
    // Missing entries read as empty lines, but never more lines than the file has.
    if (stated && static_cast<std::uint64_t>(count) > ini.size())
        throw Failure(tavelko::fill(text::linecounttoolarge, std::to_string(count),
                                    std::to_string(ini.size())));

    std::vector<std::string_view> lines(static_cast<std::size_t>(count));
    std::vector<bool> seen(lines.size());
    ini.foreachentry(linesection, [&](std::string_view name, std::string_view value) {
        const std::optional<std::size_t> number = linenumber(name, count);
        if (!number || seen[*number - 1]) return; // the first occurrence wins
        seen[*number - 1] = true;
        lines[*number - 1] = value;
    });
    std::size_t total = 0;
    for (const std::string_view line : lines) total += line.size() + linebreak.size();
    read.text.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) read.text += linebreak;
        read.text += lines[i];
    }
    return read;
}

// The lines of a text file joined by CR LF: lines end at CR LF or LF, a lone CR is
// dropped, and a line break at the very end adds no empty line.
std::string textlines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool open = false; // a line has begun since the last line break
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t stop = text.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) {
            out += text.substr(at);
            open = true;
            break;
        }
        out += text.substr(at, stop - at);
        if (stop > at) open = true;
        if (text[stop] == '\r' && (stop + 1 == text.size() || text[stop + 1] != '\n')) {
            open = true; // a lone CR still begins a line
            at = stop + 1;
            continue;
        }
        out += linebreak;
        open = false;
        at = stop + (text[stop] == '\r' ? 2 : 1);
    }
    if (!open && !out.empty()) out.resize(out.size() - linebreak.size());
    return out;
}

RecordRead readtxt(const std::string& path, std::string_view owntag)
{
    std::string bytes = readfilebytes(path);
    if (!bytes.empty() && bytes.back() == endoffile) bytes.pop_back();
    RecordRead read;
    read.tag = owntag;
    if (std::string_view(bytes).starts_with(bom)) {
        const std::string_view body = std::string_view(bytes).substr(bom.size());
        checkutf8(body, bom.size());
        read.text = textlines(body);
    } else {
        read.text = textlines(fromgbk(bytes));
    }
    return read;
}

} // namespace

RecordFormat recordformat(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return RecordFormat::None;
    const std::string_view extension = name.substr(dot);
    if (extension == ".rand") return RecordFormat::Rand;
    if (extension == ".txt") return RecordFormat::Txt;
    return RecordFormat::None;
}

std::vector<std::string_view> recordlines(std::string_view record)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < record.size()) {
        std::size_t end = record.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = record.size();
        cutline(record.substr(at, end - at), lines);
        if (end == record.size()) break;
        at = end + (record.compare(end, 2, linebreak) == 0 ? 2 : 1);
    }
    return lines;
}

bool saverecordfile(const std::string& path, std::string_view record, std::string_view owntag)
{
    switch (recordformat(path)) {
    case RecordFormat::Rand:
        saverand(path, record, owntag);
        return true;
    case RecordFormat::Txt:
        writefileatomic(path, togbk(record));
        return true;
    case RecordFormat::None:
        break;
    }
    return false;
}

std::optional<RecordRead> readrecordfile(const std::string& path, std::string_view owntag)
{
    switch (recordformat(path)) {
    case RecordFormat::Rand:
        return readrand(path);
    case RecordFormat::Txt:
        return readtxt(path, owntag);
    case RecordFormat::None:
        break;
    }
    return std::nullopt;
}

} // namespace tavelko::storage
