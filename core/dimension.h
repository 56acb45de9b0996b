// SPDX-License-Identifier: GPL-3.0-or-later
// The generate handler of the multi-dimension window, without the window: the
// count field text and the rows of the dimension table go in, a batch of tuples
// or a message comes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batchoutput.h"
#include "generators.h"
#include "message.h"
#include "random.h"

namespace tavelko {

// The dimension count lies in 1 .. maxdimensions, wherever it comes from.
inline constexpr std::int32_t maxdimensions = 10000;

// The values of all dimensions but the last are held until the tuples are
// written; a request that would hold more is refused.
inline constexpr std::uint64_t maxheldvalues = std::uint64_t(1) << 28;

// The texts of columns 1 to 3 of one row of the dimension table.
struct DimensionRow {
    std::string type;      // "范围类型" or "列举类型"
    std::string parameter; // "MIN;MAX;PRECISION" or the value set
    std::string repeat;    // "不允许" forbids repeats; anything else allows them

    bool operator==(const DimensionRow&) const = default;
};

// The three texts of a range dimension's parameter, "MIN;MAX;PRECISION".
struct RangeParameter {
    std::string minimum;
    std::string maximum;
    std::string precision;

    bool operator==(const RangeParameter&) const = default;
};

// Cuts the parameter at ';': a missing text is empty, and what follows a third
// ';' is dropped. No blank is trimmed.
RangeParameter splitrangeparameter(std::string_view parameter);

// The parameter text of the three texts, joined by ';'.
std::string joinrangeparameter(const RangeParameter& parameter);

struct DimRequest {
    std::string count;              // the count field text as it stands, placeholder included
    std::vector<DimensionRow> rows; // rows 1 .. d of the table

    bool operator==(const DimRequest&) const = default;
};

// The dimension count field: empty or its placeholder, zeros only, then its
// value read with parseinteger (throws ConversionError) and held to 1 .. 10000.
std::variant<std::int32_t, Message> readdimensioncount(std::string_view field);

// A dimension count from a field, a configuration or the command line: the
// message when it lies outside 1 .. 10000.
std::optional<Message> checkdimensioncount(std::int64_t count);

// The checks of the range-type dialog on its three texts, in order, with the
// negative precision refused right after the zero check, as the range window
// does. Throws ConversionError where a text is not a number.
std::optional<Message> checkrangeparameters(std::string_view minimum, std::string_view maximum,
                                            std::string_view precision);

// Validates the count and the table in the window's order, then every range row
// with the checks of the range-type dialog, and draws the tuples into out (each
// dimension in turn, all of them before the first tuple is written); the message
// instead when a check or a capacity fails. Throws ConversionError where a text
// is not the number it should be.
std::optional<Message> generatedim(const DimRequest& request, RandomSource& source, BatchOutput& out);
Outcome generatedim(const DimRequest& request, RandomSource& source);

} // namespace tavelko
