// SPDX-License-Identifier: GPL-3.0-or-later
// Collects a batch as it is drawn: whole in memory for the boxes, or handed on
// in pieces to a consumer (the command line) that may stop the draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "message.h"
#include "recordtext.h"

namespace tavelko {

// A batch larger than this is refused: no box could show it.
inline constexpr std::size_t maxbatchbytes = 64u << 20;

class BatchOutput {
public:
    // Takes one piece of the batch; false stops the draw (a failed write).
    using Consumer = std::function<bool(std::string_view)>;

    BatchOutput() = default;
    explicit BatchOutput(Consumer consumer);

    bool streaming() const { return static_cast<bool>(consumer_); }
    void reserve(std::uint64_t bytes);

    // The text the next value is written into, then endvalue() to close it.
    std::string& buffer() { return text_; }
    // Adds the value separator; false once the draw must end (an in-memory
    // batch grew too large, or the consumer stopped it).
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
    // Hands on what is left; false when the consumer refused it. An in-memory
    // batch stays in text().
    bool finish();
    std::string& text() { return text_; }

    // Why a draw ended early: the size message for an in-memory batch, nothing
    // for a consumer that stopped it (it knows why).
    std::optional<Message> interruption() const;

private:
    bool checked() { return text_.size() < chunk_ || spill(); }
    bool spill();

    Consumer consumer_;
    std::string text_;
    std::size_t chunk_ = maxbatchbytes + 1;
    bool stopped_ = false;
};

// Values written straight into a block of memory and handed to the batch a block
// at a time, so that drawing a value makes no call to write it.
class BatchBlock {
public:
    static constexpr std::size_t blockbytes = 64u << 10;

    // `longest`: the most bytes one value (with its separator) may take at cursor().
    BatchBlock(BatchOutput& out, std::size_t longest);

    char* cursor() { return p_; }
    // After a value was written up to `end`; false once the draw must end.
    bool advance(char* end)
    {
        p_ = end;
        return static_cast<std::size_t>(p_ - block_.get()) < blockbytes || flush();
    }
    // Hands on what the block holds; false once the draw must end.
    bool flush();

private:
    BatchOutput& out_;
    std::unique_ptr<char[]> block_;
    char* p_;
};

} // namespace tavelko
