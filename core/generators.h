// SPDX-License-Identifier: GPL-3.0-or-later
// The generate handlers of the range and enumeration windows, without the
// windows: the field texts go in, a batch or a message comes out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "batchoutput.h"
#include "message.h"
#include "random.h"

namespace tavelko {

// Either the batch to write out, or the message that ends the press.
using Outcome = std::variant<std::string, Message>;

struct RangeRequest {
    std::string minimum; // field texts as they stand, placeholders included
    std::string maximum;
    std::string precision;
    std::string count;
    bool repeat = true;

    bool operator==(const RangeRequest&) const = default;
};

struct EnumRequest {
    std::string set;
    std::string count;
    bool repeat = true;

    bool operator==(const EnumRequest&) const = default;
};

// Validates in the order of the range window and draws the batch into out;
// the message instead when a check fails. Throws ConversionError where a text
// is not the number it should be.
std::optional<Message> generaterange(const RangeRequest& request, RandomSource& source, BatchOutput& out);
Outcome generaterange(const RangeRequest& request, RandomSource& source);

// Validates in the order of the enumeration window and draws the batch.
std::optional<Message> generateenum(const EnumRequest& request, RandomSource& source, BatchOutput& out);
Outcome generateenum(const EnumRequest& request, RandomSource& source);

// One value of the grid minimum, minimum + precision, ... maximum.
std::string drawrange(RandomSource& source, std::string_view minimum, std::string_view maximum,
                      std::string_view precision);

// The capacity message: "可生成随机数数量" then the requested count.
Message capacitymessage(std::string_view capacity, std::int64_t requested);

} // namespace tavelko
