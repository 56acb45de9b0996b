// SPDX-License-Identifier: GPL-3.0-or-later

#include "batchoutput.h"

#include <algorithm>

#include "texts.h"

namespace tavelko {

// Gathers closed values until the text reaches chunk_, when spill() hands it to the consumer and
// empties it, or refuses an in-memory batch as too large. A BatchBlock fills its own memory first
// and passes it on through addclosed(), so it must be flushed before finish() or its last values
// are left behind.
BatchOutput::BatchOutput(Consumer consumer) : consumer_(std::move(consumer)), chunk_(64u << 10)
{
    text_.reserve(chunk_ + 256);
}

void BatchOutput::reserve(std::uint64_t bytes)
{
    if (!streaming())
        text_.reserve(std::min<std::uint64_t>(bytes, maxbatchbytes + 64));
}

bool BatchOutput::spill()
{
    if (!streaming())
        return text_.size() <= maxbatchbytes;
    // Once stopped, the consumer is not called again; later pieces are discarded.
    if (stopped_ || !consumer_(text_))
        stopped_ = true;
    text_.clear();
    return !stopped_;
}

bool BatchOutput::finish()
{
    if (streaming() && !text_.empty())
        return spill();
    return !stopped_;
}

std::optional<Message> BatchOutput::interruption() const
{
    if (stopped_)
        return std::nullopt;
    return generationerror(text::batchtoolarge);
}

BatchBlock::BatchBlock(BatchOutput& out, std::size_t longest)
    : out_(out), block_(std::make_unique_for_overwrite<char[]>(blockbytes + longest)), p_(block_.get())
{}

bool BatchBlock::flush()
{
    const std::string_view held(block_.get(), static_cast<std::size_t>(p_ - block_.get()));
    // Resetting the cursor leaves the bytes in place, so `held` still views them.
    p_ = block_.get();
    return held.empty() || out_.addclosed(held);
}

} // namespace tavelko
