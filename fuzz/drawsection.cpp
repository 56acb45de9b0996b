// SPDX-License-Identifier: GPL-3.0-or-later
// What a draw in rounds reads from outside: the draw section of a ".rand"
// (readdrawsection, verifydraw) and roster files (readroster).
//
// Input: a flags byte (bit 0: a roster, else a draw section; bit 1: the roster is
// a ".csv", else a ".txt"; bit 2: merge duplicates; bits 4-5: the CSV column
// less one), then the bytes.
//
// Checks: a draw section that reads, written back and read again, writes the same
// text again, and its verification names a round only within the rounds it holds;
// a roster's names are never empty nor begin or end in a blank, merged names are
// distinct, each duplicate is reported once with a count of 2 or more, and a
// failure names the file.
#include <set>
#include <string>

#include "check.h"
#include "drawrecord.h"
#include "drawsection.h"
#include "errors.h"
#include "inifile.h"
#include "roster.h"
#include "scratch.h"

using namespace tavelko;
using namespace tavelko::storage;
using tavelko::fuzz::shown;

namespace {

std::string sectiontext(const DrawRecord& record)
{
    IniFile ini;
    writedrawsection(ini, record);
    return ini.text();
}

void checksection(std::string_view text)
{
    const auto read = readdrawsection(text);
    const auto* record = std::get_if<DrawRecord>(&read);
    if (!record)
        return;
    const std::string written = sectiontext(*record);
    const auto again = readdrawsection(written);
    const auto* reread = std::get_if<DrawRecord>(&again);
    FUZZ_CHECK(reread, "the written section does not read back: " + shown(written));
    FUZZ_CHECK(sectiontext(*reread) == written, "the section changes on a second writing: " + shown(written));
    const Verification verdict = verifydraw(*record);
    if (verdict.verdict == Verification::Verdict::RoundDiffers)
        FUZZ_CHECK(verdict.round >= 1 && verdict.round <= record->rounds.size(),
                   "a differing round outside the rounds: " + std::to_string(verdict.round));
}

void checkroster(std::string_view bytes, bool csv, bool merge, std::size_t column)
{
    const std::string path = fuzz::scratchfile(csv ? "names.csv" : "names.txt");
    fuzz::putfile(path, bytes);
    Roster roster;
    try {
        roster = readroster(path, {column, std::nullopt, merge, std::nullopt});
    } catch (const Failure& failure) {
        FUZZ_CHECK(std::string_view(failure.what()).find(path) != std::string_view::npos,
                   "a failure that does not name the file: " + shown(failure.what()));
        return;
    }
    std::set<std::string> seen;
    for (const std::string& name : roster.names) {
        FUZZ_CHECK(!name.empty(), "an empty name");
        FUZZ_CHECK(name.front() != ' ' && name.front() != '\t' && name.back() != ' ' && name.back() != '\t',
                   "a name not trimmed: " + shown(name));
        FUZZ_CHECK(seen.insert(name).second || !merge, "a name twice after merging: " + shown(name));
    }
    std::set<std::string> reported;
    for (const RosterDuplicate& duplicate : roster.duplicates) {
        FUZZ_CHECK(duplicate.count >= 2, "a duplicate counted " + std::to_string(duplicate.count));
        FUZZ_CHECK(reported.insert(duplicate.name).second, "a duplicate reported twice: " + shown(duplicate.name));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (flags & 1)
        checkroster(bytes, flags & 2, flags & 4, ((flags >> 4) & 3) + 1);
    else
        checksection(bytes);
    return 0;
}
