// SPDX-License-Identifier: GPL-3.0-or-later
// The draw section of a ".rand": what a round draw needs to be checked later,
// saved beside the record lines of its rounds, and the check of such a file.
//
// The section, after the record's own sections (readers of ".rand" that do not
// know it keep and skip it):
//   [rounddraw]
//   format=1                   the draw's definition (drawformat)
//   program=1.5                the version of the program that drew
//   seed=<64 hex digits>
//   commitment=<64 hex digits> SHA-256 of the seed's 32 bytes
//   pool=list                  then values=N and value.1 .. value.N, each quoted
//   pool=range                 then minimum=, maximum=, precision=, each quoted
//   roster=<64 hex digits>     SHA-256 of the roster file, when drawn from one
//   rounds=R                   then for each round i = 1 .. R:
//   per.i=K
//   reset.i=1                  only for a round drawn after a reset
//   result.i="a" "b"           the values drawn, quoted, one blank between
// A quoted text is "…" with \\ for a backslash, \" for a quote and \xHH (two
// lowercase hex digits) for each byte below 0x20 and for 0x7F, so that a value
// holding line breaks, "=", quotes or blanks at either end comes back exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "drawrecord.h"
#include "recordfile.h"

namespace tavelko::storage {

class IniFile;

inline constexpr std::string_view drawsectionname = "rounddraw";

// A text as the section quotes it, and back (nothing for a malformed one).
std::string quotevalue(std::string_view value);
std::optional<std::string> unquotevalue(std::string_view quoted);

// Replaces the draw section of the document by the record's.
void writedrawsection(IniFile& ini, const DrawRecord& record);

// The draw section of a ".rand"'s text (UTF-8), or what is missing: no section
// (text::drawnosection), a format other than drawformat (text::drawformatunknown,
// before anything else is read), a field missing (text::drawfieldmissing) or
// malformed (text::drawfieldmalformed), each naming the field.
std::variant<DrawRecord, std::string> readdrawsection(std::string_view text);

// Saves the record text as a ".rand" (saverandwith: the record lines and the mode
// tag as a window saves them, other sections kept) with the draw section, all or
// nothing. In GBK unless UTF-8 is asked for; a text GBK cannot hold fails and
// nothing is written.
void savedrawfile(const std::string& path, std::string_view record, std::string_view owntag, const DrawRecord& draw,
                  TextEncoding encoding = TextEncoding::Gbk);

// Reads a ".rand" (GBK, or UTF-8 after a byte-order mark) and checks its draw:
// verifydraw on its section, or Incomplete with what readdrawsection found
// missing. Throws Failure, naming the file, for a file that cannot be read.
Verification verifydrawfile(const std::string& path);

} // namespace tavelko::storage
