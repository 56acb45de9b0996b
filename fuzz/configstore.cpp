// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration store: readconfigs of a config.ini holding the input's bytes,
// saveconfigs over it, and loadconfigs of a missing store.
//
// Input: a flags byte (bit 0: save a changed table over the store; bit 1: create a
// missing store; bits 4-7: rows kept), the store's bytes, then the name, mode name
// and configuration text of a row to add, separated by NUL bytes.
//
// Checks: a store reads as a plain reading of its INI text says (configcount
// configurations, a missing section reading as its defaults, or beyond 10000 the
// numbered sections present, in order; values verbatim but the mode name, read without
// the blanks around it), or fails exactly when it is not GBK; the table saved back
// reads as itself; a changed table saved over the store reads as the new table (its
// mode name without blanks around it) while every other section and entry stays, or
// the save fails and leaves the file byte for byte; a missing store is made holding
// configcount 0.
#include <algorithm>
#include <set>

#include "check.h"
#include "configstore.h"
#include "errors.h"
#include "gbk.h"
#include "inifile.h"
#include "numbers.h"
#include "rangecheck.h"
#include "scratch.h"
#include "texts.h"

using namespace tavelko;
using namespace tavelko::storage;
using tavelko::fuzz::shown;

namespace {

constexpr std::size_t maxsavedrows = 200;

// The section names of the headers of an INI text.
std::vector<std::string> headers(std::string_view text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
            continue;
        const std::string_view line = text.substr(start, i - start);
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
        const std::size_t open = line.find_first_not_of(" \t");
        if (open == std::string_view::npos || line[open] != '[')
            continue;
        const std::size_t close = line.find(']', open + 1);
        if (close != std::string_view::npos)
            names.emplace_back(trim(line.substr(open + 1, close - open - 1)));
    }
    return names;
}

// A configuration's number: decimal, no leading zero, within 32 bits.
std::optional<std::int32_t> number(std::string_view name)
{
    if (name.empty() || name.size() > 10 || name[0] == '0'
        || name.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const long long n = std::stoll(std::string(name));
    return n <= INT32_MAX ? std::optional(static_cast<std::int32_t>(n)) : std::nullopt;
}

std::int32_t configcount(const IniFile& ini)
{
    const std::optional<std::string> value = ini.read("main", "configcount");
    return value ? fuzz::orfailure([&] { return parseinteger(trim(*value)); }).value_or(0) : 0;
}

std::vector<SavedConfiguration> plaintable(const std::string& text)
{
    const IniFile ini = IniFile::parse(text);
    const std::int32_t count = configcount(ini);
    const auto row = [&](std::int32_t n) {
        const std::string section = std::to_string(n);
        const std::optional<std::string> mode = ini.read(section, "mode");
        return SavedConfiguration{ini.read(section, "name").value_or(std::string(text::defaultconfigname) + section),
                                  mode ? std::string(trim(*mode)) : std::string(text::rangemodename),
                                  ini.read(section, "query").value_or("")};
    };
    std::vector<SavedConfiguration> table;
    if (count <= 0)
        return table;
    if (count <= maxdefaultedconfigs) {
        for (std::int32_t n = 1; n <= count; ++n)
            table.push_back(row(n));
        return table;
    }
    std::set<std::int32_t> present;
    for (const std::string& name : headers(text))
        if (const auto n = number(name); n && *n <= count)
            present.insert(*n);
    for (const std::int32_t n : present)
        table.push_back(row(n));
    return table;
}

std::string describe(const std::vector<SavedConfiguration>& table)
{
    std::string out = std::to_string(table.size()) + " rows";
    for (std::size_t i = 0; i < table.size() && i < 5; ++i)
        out += " [" + shown(table[i].name) + " " + shown(table[i].mode) + " " + shown(table[i].text) + "]";
    return out;
}

std::vector<std::pair<std::string, std::string>> entriesof(const IniFile& ini, std::string_view section)
{
    std::vector<std::pair<std::string, std::string>> out;
    ini.foreachentry(section, [&](std::string_view n, std::string_view v) { out.emplace_back(n, v); });
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Fields fields(data, size, 5);
    const unsigned char flags = fields.flags(0);
    const std::string_view bytes = fields[1];
    const std::string store = fuzz::scratchfile("config.ini");
    fuzz::putfile(store, bytes);

    // GBK, or UTF-8 after a byte-order mark.
    std::optional<std::string> text;
    try {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            checkutf8(bytes.substr(3));
            text = std::string(bytes.substr(3));
        } else {
            text = fromgbk(bytes);
        }
    } catch (const Failure&) {
    }
    std::vector<SavedConfiguration> table;
    try {
        table = readconfigs(store);
    } catch (const Failure& failure) {
        FUZZ_CHECK(!text, "readconfigs of " + shown(bytes) + " failed: " + failure.what());
        FUZZ_CHECK(std::string_view(failure.what()).find(store) != std::string_view::npos,
                   "the failure does not name the store: " + std::string(failure.what()));
        return 0;
    }
    FUZZ_CHECK(text.has_value(), "readconfigs read " + shown(bytes) + ", which is not GBK");
    const std::vector<SavedConfiguration> want = plaintable(*text);
    FUZZ_CHECK(table == want,
               "readconfigs of " + shown(bytes) + " gave " + describe(table) + ", expected " + describe(want));

    if (flags & 2) {
        const std::string missing = fuzz::scratchfile("new/config.ini");
        std::filesystem::remove_all(fuzz::scratchfile("new"));
        FUZZ_CHECK(loadconfigs(missing).empty() && fuzz::getfile(missing) == "[main]\r\nconfigcount=0\r\n",
                   "a missing store is made as " + shown(fuzz::getfile(missing)));
    }
    if (!(flags & 1) || table.size() > maxsavedrows)
        return 0;

    // The table saved back as it is reads as itself. A store read as UTF-8 may hold
    // what GBK cannot: then the save is refused and the file stays as it was.
    try {
        saveconfigs(store, table);
    } catch (const Failure& failure) {
        FUZZ_CHECK(bytes.starts_with("\xEF\xBB\xBF")
                       && std::string_view(failure.what()).find("GBK") != std::string_view::npos,
                   "saving the table of " + shown(bytes) + " back failed: " + failure.what());
        FUZZ_CHECK(fuzz::getfile(store) == bytes, "a failed save changed the store");
        return 0;
    }
    FUZZ_CHECK(readconfigs(store) == table,
               "the table of " + shown(bytes) + " saved back reads " + describe(readconfigs(store)));

    // A changed table: some rows kept and one added.
    const std::string before = fuzz::getfile(store);
    const IniFile old = IniFile::parse(fromgbk(before));
    std::vector<SavedConfiguration> changed(
        table.begin(), table.begin() + std::min<std::ptrdiff_t>(flags >> 4, static_cast<std::ptrdiff_t>(table.size())));
    changed.push_back({std::string(fields[2]), std::string(fields[3]), std::string(fields[4])});
    try {
        saveconfigs(store, changed);
    } catch (const Failure& failure) {
        const SavedConfiguration& added = changed.back();
        bool refusable = false;
        for (const std::string* v : {&added.name, &added.mode, &added.text}) {
            bool encodes = true;
            try {
                togbk(*v);
            } catch (const Failure&) {
                encodes = false;
            }
            refusable = refusable || v->find_first_of("\r\n") != std::string::npos || !encodes;
        }
        FUZZ_CHECK(refusable, "saving " + describe(changed) + " failed: " + failure.what());
        FUZZ_CHECK(fuzz::getfile(store) == before, "a failed save changed the store");
        return 0;
    }
    std::vector<SavedConfiguration> reread = changed;
    reread.back().mode = std::string(trim(reread.back().mode));
    FUZZ_CHECK(readconfigs(store) == reread,
               "the changed table " + describe(changed) + " reads back as " + describe(readconfigs(store)));
    // Every section that holds no configuration stays as it was, and so does main
    // but for its configcount.
    const IniFile now = IniFile::parse(fromgbk(fuzz::getfile(store)));
    const std::int32_t oldcount = configcount(old);
    for (const std::string& section : headers(fromgbk(before))) {
        const std::optional<std::int32_t> n = number(section);
        if (n && (*n <= oldcount || static_cast<std::size_t>(*n) <= changed.size()))
            continue;
        auto was = entriesof(old, section), is = entriesof(now, section);
        if (IniFile::samename(section, "main")) {
            const auto count = [](const auto& entry) { return IniFile::samename(entry.first, "configcount"); };
            std::erase_if(was, count);
            std::erase_if(is, count);
        }
        FUZZ_CHECK(was == is, "saving changed section " + shown(section) + " of " + shown(before));
    }
    return 0;
}
