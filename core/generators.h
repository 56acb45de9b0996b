// The generate handlers of the range and enumeration windows, without the
// windows: the field texts go in, a batch or a message comes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "message.h"
#include "recordtext.h"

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

// Collects a batch as it is drawn: whole in memory (refused beyond
// maxbatchbytes), or handed on in pieces to a consumer that has no such limit.
class BatchOutput {
public:
    using Consumer = std::function<void(std::string_view)>;

    BatchOutput() = default;
    explicit BatchOutput(Consumer consumer);

    bool streaming() const { return static_cast<bool>(consumer_); }
    void reserve(std::uint64_t bytes);

    // The text the next value is written into, then endvalue() to close it.
    std::string& buffer() { return text_; }
    // Adds the value separator; false once an in-memory batch is too large.
    bool endvalue()
    {
        text_ += valueseparator;
        return checked();
    }
    bool add(std::string_view value)
    {
        text_ += value;
        return endvalue();
    }
    // A value already followed by its separator.
    bool addclosed(std::string_view closedvalue)
    {
        text_ += closedvalue;
        return checked();
    }
    // Hands on what is left; an in-memory batch stays in text().
    void finish();
    std::string& text() { return text_; }

private:
    bool checked() { return text_.size() < chunk_ || spill(); }
    bool spill();

    Consumer consumer_;
    std::string text_;
    std::size_t chunk_ = maxbatchbytes + 1;
};

// Validates in the order of the range window and draws the batch into out;
// the message instead when a check fails. Throws ConversionError where a text
// is not the number it should be.
std::optional<Message> generaterange(const RangeRequest& request, BatchOutput& out);
Outcome generaterange(const RangeRequest& request);

// Validates in the order of the enumeration window and draws the batch.
std::optional<Message> generateenum(const EnumRequest& request, BatchOutput& out);
Outcome generateenum(const EnumRequest& request);

// One value of the grid minimum, minimum + precision, ... maximum.
std::string drawrange(double minimum, double maximum, double precision);

// The capacity message: "可生成随机数数量" then the requested count.
Message capacitymessage(std::string_view capacity, std::int64_t requested);

} // namespace tavelko
