// SPDX-License-Identifier: GPL-3.0-or-later
// The INI engine: IniFile::parse, read, write, writeview, remove, removesection,
// removeentries, foreachentry, scan, size and text.
//
// Input: the INI text, a script of edits (four bytes each: the edit, then a section,
// a key and a value, each an index into the names and values at hand), then more
// names and values, all separated by NUL bytes. The names at hand are those of the
// text's headers and entries and those given; names given are made to keep to the
// engine's rules (no "=", "]", CR or LF, no blanks at either end).
//
// Checks: the text written back is the text read with every line ended by CR LF;
// reads, foreachentry and scan agree with a plain reading of the text (first
// section of a name, first entry of a name, names trimmed and compared ignoring ASCII
// case); after each edit, a written entry reads back as written, a removed one gives
// way to the next of its name, removeentries removes exactly the entries it accepts,
// and the document written out and parsed again reads the same entries of every
// section at hand; size() counts the lines written.
#include <algorithm>
#include <deque>
#include <functional>
#include <set>

#include "check.h"
#include "inifile.h"

using tavelko::fuzz::shown;
using tavelko::storage::IniFile;

namespace {

constexpr std::string_view blanks = " \t";

std::string_view trim(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The lines of a text: cut at CR LF, CR and LF, no empty line after a final break.
std::vector<std::string_view> linesof(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// A plain reading of an INI text: its sections in order, each with its entries.
struct Plain {
    struct Section {
        std::string name;
        Entries entries;
    };
    std::vector<Section> sections; // the part before the first header has no name and is not listed
    std::size_t lines = 0;

    explicit Plain(std::string_view text)
    {
        bool inside = false;
        for (const std::string_view line : linesof(text)) {
            ++lines;
            const std::size_t first = line.find_first_not_of(blanks);
            if (first != std::string_view::npos && line[first] == '[') {
                const std::size_t close = line.find(']', first + 1);
                if (close != std::string_view::npos) {
                    sections.push_back({std::string(trim(line.substr(first + 1, close - first - 1))), {}});
                    inside = true;
                    continue;
                }
            }
            const std::size_t equals = line.find('=');
            if (!inside || equals == std::string_view::npos || line[first] == ';')
                continue;
            sections.back().entries.emplace_back(trim(line.substr(0, equals)), line.substr(equals + 1));
        }
    }

    // The entries of the first section of that name.
    const Entries* entries(std::string_view section) const
    {
        for (const Section& s : sections)
            if (lower(s.name) == lower(section))
                return &s.entries;
        return nullptr;
    }

    std::optional<std::string> read(std::string_view section, std::string_view key) const
    {
        if (const Entries* e = entries(section))
            for (const auto& [name, value] : *e)
                if (lower(name) == lower(key))
                    return value;
        return std::nullopt;
    }
};

Entries entriesof(const IniFile& ini, std::string_view section)
{
    Entries out;
    ini.foreachentry(section, [&](std::string_view name, std::string_view value) { out.emplace_back(name, value); });
    return out;
}

// A name the engine accepts: no "=", "]", CR or LF, no blanks at either end.
std::string asname(std::string_view given)
{
    std::string name;
    for (const char c : given)
        if (c != '=' && c != ']' && c != '\r' && c != '\n')
            name += c;
    name = std::string(trim(name));
    // A key that begins with ";" or "[" cannot be written at all ("[k=v]" reads as a
    // header, ";k=v" as a comment); the system's own keys never do.
    while (!name.empty() && (name[0] == ';' || name[0] == '['))
        name = std::string(trim(name.substr(1)));
    return name;
}

std::size_t countlines(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

// The document written out and read again reads as the document does.
void checkreparsed(const IniFile& ini, const std::vector<std::string>& names, const std::string& what)
{
    const std::string text = ini.text();
    FUZZ_CHECK(ini.size() == countlines(text), "size() " + std::to_string(ini.size()) + " for " + shown(text) + what);
    const IniFile again = IniFile::parse(text);
    FUZZ_CHECK(again.text() == text,
               "written out and read again, " + shown(text) + " became " + shown(again.text()) + what);
    for (const std::string& section : names) {
        FUZZ_CHECK(entriesof(again, section) == entriesof(ini, section),
                   "the entries of " + shown(section) + " differ once written out as " + shown(text) + what);
        for (const std::string& key : names)
            FUZZ_CHECK(again.read(section, key) == ini.read(section, key),
                       "[" + shown(section) + "] " + shown(key) + " reads differently once written out as "
                           + shown(text) + what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tavelko::fuzz::Fields fields(data, size, 12);
    const std::string_view text = fields[0], script = fields[1];
    const std::string what = " (from " + shown(text) + ")";

    // The text written back: every line ended by CR LF.
    const Plain plain(text);
    std::string normal;
    for (const std::string_view line : linesof(text))
        normal.append(line).append("\r\n");
    IniFile ini = IniFile::parse(std::string(text));
    FUZZ_CHECK(ini.text() == normal, "text() = " + shown(ini.text()) + ", expected " + shown(normal));
    FUZZ_CHECK(ini.size() == plain.lines, "size() = " + std::to_string(ini.size()) + what);

    // The names at hand, and the values.
    std::set<std::string> nameset;
    for (const Plain::Section& s : plain.sections) {
        nameset.insert(s.name);
        for (const auto& [name, value] : s.entries)
            nameset.insert(name);
    }
    std::deque<std::string> values = {""}; // writeview keeps views: the texts stay put
    for (std::size_t i = 2; i < fields.size(); ++i) {
        nameset.insert(std::string(fields[i]));
        std::string value(fields[i]);
        std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
        values.push_back(std::move(value));
    }
    const std::vector<std::string> names(nameset.begin(), nameset.end());
    // Edits take names that keep to the rules.
    std::set<std::string> editset;
    for (const std::string& name : names)
        editset.insert(asname(name));
    const std::vector<std::string> editnames(editset.begin(), editset.end());

    // Reads, foreachentry and scan against the plain reading.
    for (const std::string& section : names) {
        const Entries* want = plain.entries(section);
        FUZZ_CHECK(entriesof(ini, section) == (want ? *want : Entries()),
                   "foreachentry(" + shown(section) + ")" + what);
        Entries scanned;
        const std::size_t lines =
            IniFile::scan(text, section, [&](std::string_view n, std::string_view v) { scanned.emplace_back(n, v); });
        FUZZ_CHECK(scanned == (want ? *want : Entries()) && lines == plain.lines,
                   "scan(" + shown(section) + ")" + what);
        for (const std::string& key : names)
            FUZZ_CHECK(ini.read(section, key) == plain.read(section, key),
                       "read(" + shown(section) + ", " + shown(key) + ")" + what);
    }
    if (names.empty())
        return 0;

    // The edits, each checked as it is made.
    const auto pick = [&](unsigned char b) -> const std::string& { return editnames[b % editnames.size()]; };
    for (std::size_t at = 0; at + 4 <= script.size() && at < 4 * 16; at += 4) {
        const auto op = static_cast<unsigned char>(script[at]);
        const std::string& section = pick(static_cast<unsigned char>(script[at + 1]));
        const std::string& key = pick(static_cast<unsigned char>(script[at + 2]));
        const std::string& value = values[static_cast<unsigned char>(script[at + 3]) % values.size()];
        const std::string edit = " after editing [" + shown(section) + "] " + shown(key) + what;
        const Entries before = entriesof(ini, section);
        switch (op % 5) {
        case 0:
        case 1:
            if (op % 5 == 0)
                ini.write(section, key, value);
            else
                ini.writeview(section, key, value);
            FUZZ_CHECK(ini.read(section, key) == value,
                       "a written entry reads " + shown(ini.read(section, key).value_or("(none)")) + edit);
            break;
        case 2: {
            // The next entry of the name becomes the one read.
            std::vector<std::string> same;
            for (const auto& [name, v] : before)
                if (IniFile::samename(name, key))
                    same.push_back(v);
            FUZZ_CHECK(ini.remove(section, key) == !same.empty(), "remove's answer" + edit);
            const std::optional<std::string> next = same.size() > 1 ? std::optional(same[1]) : std::nullopt;
            FUZZ_CHECK(ini.read(section, key) == next,
                       "after remove, read gives " + shown(ini.read(section, key).value_or("(none)")) + edit);
            break;
        }
        case 3:
            // A later section of the name, if any, becomes the one read.
            ini.removesection(section);
            break;
        default: {
            // Entries whose name is the key, ignoring case, or shorter than the key.
            const auto which = [&](std::string_view name) {
                return IniFile::samename(name, key) || name.size() < key.size();
            };
            Entries kept;
            for (const auto& entry : before)
                if (!which(entry.first))
                    kept.push_back(entry);
            const std::size_t removed = ini.removeentries(section, which);
            FUZZ_CHECK(removed == before.size() - kept.size() && entriesof(ini, section) == kept,
                       "removeentries" + edit);
            break;
        }
        }
        checkreparsed(ini, names, edit);
        checkreparsed(ini, editnames, edit);
    }
    return 0;
}
