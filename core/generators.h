// The generate handlers of the range and enumeration windows, without the
// windows: the field texts go in, a batch or a message comes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "message.h"

namespace tavelko {

// A batch larger than this is refused: no box could show it.
inline constexpr std::size_t maxbatchbytes = 64u << 20;

// Either the batch to write out, or the message that ends the press.
using Outcome = std::variant<std::string, Message>;

struct RangeRequest {
    std::string minimum;   // field texts as they stand, placeholders included
    std::string maximum;
    std::string precision;
    std::string count;
    bool repeat = true;
};

struct EnumRequest {
    std::string set;
    std::string count;
    bool repeat = true;
};

// Validates in the order of the range window and draws the batch.
// Throws ConversionError where a text is not the number it should be.
Outcome generaterange(const RangeRequest& request);

// Validates in the order of the enumeration window and draws the batch.
Outcome generateenum(const EnumRequest& request);

// One value of the grid minimum, minimum + precision, ... maximum.
std::string drawrange(double minimum, double maximum, double precision);

// The capacity message: "可生成随机数数量" then the requested count.
Message capacitymessage(std::string_view capacity, std::int64_t requested);

} // namespace tavelko
