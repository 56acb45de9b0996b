// SPDX-License-Identifier: GPL-3.0-or-later

#include "configstore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "errors.h"
#include "filebytes.h"
#include "gbk.h"
#include "inifile.h"
#include "linebreaks.h"
#include "message.h"
#include "numbers.h"
#include "tavelkoconfig.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

constexpr std::string_view mainsection = "main";
constexpr std::string_view countkey = "configcount";
constexpr std::string_view namekey = "name";
constexpr std::string_view modekey = "mode";
constexpr std::string_view querykey = "query";

std::string joined(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path.append(name);
}

// A section name that is a configuration's number: a decimal from 1 up to the
// largest 32-bit integer, without leading zeros.
std::optional<std::int32_t> sectionnumber(std::string_view name)
{
    if (name.empty() || name.size() > 10 || name[0] == '0')
        return std::nullopt;
    std::int64_t number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

// The numbers of the numbered sections whose headers the text holds, ascending, each
// once. A header is a line whose first non-blank character is "[" with a "]" after it,
// its name the text between them without blanks at either end, as the INI engine
// reads it. One pass, one number per header: the work stays in proportion to the file
// whatever numbers its headers hold.
std::vector<std::int32_t> numberedsections(std::string_view text)
{
    std::vector<std::int32_t> numbers;
    LineBreaks breaks(text);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = breaks.next(at);
        const std::string_view line = text.substr(at, end - at);
        at = end < text.size() ? end + breaks.width(end) : end;
        const std::size_t open = line.find_first_not_of(blanks);
        if (open == std::string_view::npos || line[open] != '[')
            continue;
        const std::size_t close = line.find(']', open + 1);
        if (close == std::string_view::npos)
            continue;
        if (const auto number = sectionnumber(trim(line.substr(open + 1, close - open - 1))))
            numbers.push_back(*number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// `configcount` as the platform reads an integer entry: missing or no integer is 0.
std::int32_t configcount(const IniFile& ini)
{
    const std::optional<std::string> value = ini.read(mainsection, countkey);
    if (!value)
        return 0;
    try {
        return parseinteger(trim(*value));
    } catch (const ConversionError&) {
        return 0;
    }
}

// The text of the store; nothing when it is missing. A failure names the path: those
// of opening it do already, those of decoding it are given the path here.
std::optional<std::string> readstore(const std::string& path)
{
    std::optional<std::string> text;
    namingfile(path, FileAccess::Read, [&] { text = readgbkfile(path); });
    return text;
}

SavedConfiguration readsection(const IniFile& ini, std::int32_t number)
{
    const std::string section = formatinteger(number);
    const std::optional<std::string> mode = ini.read(section, modekey);
    return {ini.read(section, namekey).value_or(std::string(text::defaultconfigname) + section),
            mode ? std::string(trim(*mode)) : std::string(text::rangemodename),
            ini.read(section, querykey).value_or(std::string())};
}

// The configurations of a store's text.
std::vector<SavedConfiguration> tableof(std::string text)
{
    const std::vector<std::int32_t> present = numberedsections(text);
    const IniFile ini = IniFile::parse(std::move(text));
    const std::int32_t count = configcount(ini);

    std::vector<SavedConfiguration> table;
    if (count <= 0)
        return table;
    if (count <= maxdefaultedconfigs) {
        table.reserve(static_cast<std::size_t>(count));
        for (std::int32_t number = 1; number <= count; ++number)
            table.push_back(readsection(ini, number));
        return table;
    }
    for (const std::int32_t number : present) {
        if (number > count)
            break;
        table.push_back(readsection(ini, number));
    }
    return table;
}

// The folder of a file, made when it is missing; a folder that cannot be made is
// left to the writer, whose failure names the file.
void makefolderof(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    std::error_code ignored;
    std::filesystem::create_directories(path.substr(0, slash), ignored);
}

} // namespace

std::string installeddatafolder(std::string_view exefolder)
{
    return joined(exefolder.empty() ? std::string_view(".") : exefolder, TAVELKO_DATADIR_FROM_BINDIR);
}

bool installedcopy(std::string_view exefolder)
{
    std::error_code ignored;
    return std::filesystem::is_directory(installeddatafolder(exefolder), ignored);
}

std::string storepath(std::string_view exefolder, std::string_view userfolder)
{
    const std::string folder = exefolder.empty() ? std::string(".") : std::string(exefolder);
    const std::string beside = joined(folder, storefilename);
    if (installedcopy(folder))
        return joined(userfolder, storefilename);
    // access() asks the system on behalf of the real user, so a read-only mount or a
    // folder of another user counts as it will when the file is written. A save
    // replaces the file through a new one beside it, so the folder itself must be
    // writable: a writable config.ini in a read-only folder could never be saved.
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return beside;
    return joined(userfolder, storefilename);
}

std::string storepath(std::string_view exefolder)
{
    return storepath(exefolder, userconfigfolder());
}

namespace {

// The user's home folder as the password file records it, "/" without an entry.
// The file is read directly: tavelko-cli is one static program, which cannot load
// the name-service modules a lookup by user id would need.
std::string homefrompasswd()
{
    std::string folder = "/";
    if (std::FILE* file = std::fopen("/etc/passwd", "re")) {
        while (const passwd* entry = ::fgetpwent(file)) {
            if (entry->pw_uid == ::getuid()) {
                folder = entry->pw_dir;
                break;
            }
        }
        std::fclose(file);
    }
    return folder;
}

} // namespace

std::string userconfigfolder()
{
    // The desktop's folder for settings: $XDG_CONFIG_HOME, or .config in the home folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return joined(config, text::apptitle);
    const char* home = std::getenv("HOME");
    const std::string folder = home && home[0] ? home : homefrompasswd();
    return joined(joined(folder, ".config"), text::apptitle);
}

std::vector<SavedConfiguration> readconfigs(const std::string& path)
{
    std::optional<std::string> text = readstore(path);
    return text ? tableof(std::move(*text)) : std::vector<SavedConfiguration>();
}

std::vector<SavedConfiguration> loadconfigs(const std::string& path)
{
    if (std::optional<std::string> text = readstore(path))
        return tableof(std::move(*text));
    IniFile ini;
    ini.write(mainsection, countkey, "0");
    makefolderof(path);
    saveini(path, ini);
    return {};
}

void saveconfigs(const std::string& path, const std::vector<SavedConfiguration>& table)
{
    // A line break would end the value and start a line of its own.
    for (std::size_t row = 0; row < table.size(); ++row) {
        const SavedConfiguration& c = table[row];
        for (const std::string* value : {&c.name, &c.mode, &c.text})
            if (value->find_first_of("\r\n") != std::string::npos)
                throw Failure(fill(text::configlinebreak, formatinteger(static_cast<std::int64_t>(row + 1))));
    }

    std::optional<std::string> old = readstore(path);
    const std::vector<std::int32_t> present = old ? numberedsections(*old) : std::vector<std::int32_t>();
    IniFile ini = old ? IniFile::parse(std::move(*old)) : IniFile();

    // Only the sections present are visited, whatever the old count says.
    const std::int32_t oldcount = configcount(ini);
    for (const std::int32_t number : present) {
        if (number > oldcount)
            break;
        const std::string section = formatinteger(number);
        while (ini.removesection(section)) {
        }
    }

    ini.write(mainsection, countkey, formatinteger(static_cast<std::int64_t>(table.size())));
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::string section = formatinteger(static_cast<std::int64_t>(row + 1));
        ini.writeview(section, namekey, table[row].name);
        ini.writeview(section, modekey, table[row].mode);
        ini.writeview(section, querykey, table[row].text);
    }
    makefolderof(path);
    saveini(path, ini);
}

} // namespace tavelko::storage
