// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration store config.ini: the saved configurations of the configuration
// centre, read at start-up and written by 保存.
//
// The file is INI in GBK: section `main` holds `configcount`, sections "1" .. N hold
// `name`, `mode` and `query` (the configuration text) of the configurations in table
// order. Values are read whole and verbatim, without any length limit or trimming,
// except the mode name, which is read without blanks (spaces, tabs) at either end as
// `configcount` and a record file's mode tag are; a key present with an empty value is
// the empty text, a missing key reads its default: name "配置" followed by the
// section's number, mode "范围模式", text empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "configlist.h"

namespace tavelko::storage {

// One row of the configuration table, as the centre's list holds it: the store reads
// and writes the list's rows themselves. A mode name edited into the file by hand that
// names no mode is listed and saved back unchanged but for the blanks around it.
using SavedConfiguration = ConfigRow;

inline constexpr std::string_view storefilename = "config.ini";

// The configuration count up to which missing sections read as defaults. A larger
// count (a file edited by hand) reads only the sections present.
inline constexpr std::int32_t maxdefaultedconfigs = 10000;

// The data folder an installation puts beside the executables' folder (share/tavelko/
// beside bin/), as seen from `exefolder`.
std::string installeddatafolder(std::string_view exefolder);

// Whether the executable in `exefolder` is an installed copy: the install step leaves
// the data folder beside the executables' folder, which a build folder or a folder
// the user unpacked or copied the executable into lacks.
bool installedcopy(std::string_view exefolder);

// Where the store of an executable in `exefolder` lives. An installed copy keeps it in
// `userfolder`, whoever runs it: root may write into the system's folders, and a store
// left beside /usr/bin/tavelko would outlive the package. Any other copy keeps it in
// its own folder when the folder is writable (a save replaces the file through a new
// one beside it), and otherwise in `userfolder`. Either folder may end in "/" or not.
std::string storepath(std::string_view exefolder, std::string_view userfolder);
// The same with the user's configuration folder for this application.
std::string storepath(std::string_view exefolder);
// The folder QStandardPaths gives the application for its configuration
// (AppConfigLocation of the application "Tavelko" without an organisation, e.g.
// ~/.config/Tavelko), worked out without an application object so that the
// command-line tool finds the same folder.
std::string userconfigfolder();

// The saved configurations of a store; none when the file is missing. `configcount`
// (integer text, blanks around it allowed) decides how many:
// - missing, not a 32-bit integer, zero or negative: none;
// - 1 .. maxdefaultedconfigs: exactly that many, sections 1 .. N, a missing one
//   reading as its defaults;
// - larger: the sections present among 1 .. N, in order of their numbers, so the
//   highest present section ends the table and nothing is made up for the others.
// Sections are named by their decimal number without leading zeros: "01" is foreign.
// Throws Failure naming the path when the file cannot be read or is not valid GBK.
std::vector<SavedConfiguration> readconfigs(const std::string& path);

// Start-up: as readconfigs, but a missing store is created, with its folder, holding
// only `configcount` = 0. Throws Failure naming the path when it cannot be created.
std::vector<SavedConfiguration> loadconfigs(const std::string& path);

// 保存: rewrites the store from the table, all or nothing. The sections 1 .. M of the
// old count M that are present are removed whole (every occurrence), `configcount`
// becomes the number of rows, and row r goes into section r as `name`, `mode`, `query`.
// Every other section, entry and line of the old file stays as it was; the folder is
// made when missing. Throws Failure, the old file left byte for byte as it was, when
// a value holds a line break (naming the row), a value has no GBK form (naming the
// character), the old file cannot be read, or the new one cannot be written (naming
// the path).
void saveconfigs(const std::string& path, const std::vector<SavedConfiguration>& table);

} // namespace tavelko::storage
