// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration text of a mode window: its parameters written into one line
// that a saved configuration keeps, and that line read back into parameters when
// the configuration is applied.
//
// A text is groups "(" content ")" joined by "%". Range: "(MIN;MAX;PRECISION)%(COUNT)%(FLAGS)",
// enumeration: "(SET)%(COUNT)%(FLAGS)", where FLAGS is "允许重复" or nothing, ";", then
// "换行记录" or nothing. Multi-dimension: "(K)%(ENTRY!ENTRY...)%(COUNT)%(换行记录 or nothing)"
// with one entry "<N*TYPE*{PARAMETER}*REPEAT>" per row of the dimension table.
//
// Reading never checks the brackets: the inner text of a group, an entry or a braced
// cell is the text without its first and last character (empty for two characters or
// fewer). A missing group, piece or entry reads as the empty text, pieces beyond those
// a field takes are ignored, and a flag is on when its word occurs anywhere in the
// flags group. Reading walks the text once and keeps only what it returns, so a text
// of any length or any number of separators costs no more than its own size.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "message.h"
#include "mode.h"
#include "parameters.h"

namespace tavelko {

using Parameters = std::variant<RangeParameters, EnumParameters, DimParameters>;

constexpr Mode modeof(const Parameters& parameters)
{
    return modes[parameters.index()];
}

// The text of a window's parameters. A field that still shows its placeholder gives
// the empty text; every other text goes in as it stands, separators and all. The
// first group of a multi-dimension text is the number of rows of its table (not the
// dimension count field, which may show its placeholder), and the entry of row i
// carries i as its 维数.
std::string configtext(const RangeParameters& parameters);
std::string configtext(const EnumParameters& parameters);
std::string configtext(const DimParameters& parameters);
std::string configtext(const Parameters& parameters);

// What 添加当前配置 adds: the text of the parameters, or the message that refuses them.
// A multi-dimension table of fewer than 1 or more than 10000 rows gives the dimension
// count message; a text that would not read back into the same fields (a value
// holding "%", a range value holding ";", a row holding "!" or "*") gives the warning
// "参数中含有配置文本的分隔符，无法添加为配置！". Placeholders read back as empty fields
// and the dimension count field as the row count: neither counts as a difference.
std::variant<std::string, Message> newconfigtext(const Parameters& parameters);

// Reading a text back. Fields not in the text are empty; the repeat and line flags
// are off unless their words occur in the flags group.
RangeParameters readrangeconfig(std::string_view text);
EnumParameters readenumconfig(std::string_view text);

// The first group's inner text is read with parseinteger (throws ConversionError:
// "" from "()" or an empty text, "abc", "1;2", "3 " are no integer; " 3", "02" and
// "$A" are). A count outside 1 .. 10000 gives the dimension count message of the
// multi-dimension window. Otherwise `dimensions` is the count in decimal and the table
// has exactly that many rows: row i from entry i of the second group (an empty row
// when the group has fewer entries; entries beyond the count are ignored), its type
// piece 2, its parameter the inner text of piece 3 and its repeat flag piece 4 of the
// entry's inner text cut at "*". The 维数 piece is not read: the table numbers its
// rows itself.
std::variant<DimParameters, Message> readdimconfig(std::string_view text);

// Applying a saved configuration by its mode name: the parameters to put into that
// mode's window, the message to show instead (changing nothing), or nothing at all
// (std::monostate) when the mode name names no mode. Throws ConversionError as
// readdimconfig.
using Applying = std::variant<std::monostate, RangeParameters, EnumParameters, DimParameters, Message>;
Applying readconfig(std::string_view modename, std::string_view text);

} // namespace tavelko
