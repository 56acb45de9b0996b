// SPDX-License-Identifier: GPL-3.0-or-later
// Finding line breaks quickly: two memchr scans instead of a byte-by-byte search for
// either character. Used inside storage/ only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace tavelko::storage {

class LineBreaks {
public:
    explicit LineBreaks(std::string_view text) : text_(text), cr_(find('\r', 0)), lf_(find('\n', 0)) {}

    // The first CR or LF at or after `from` (which never goes back), or the text size.
    std::size_t next(std::size_t from)
    {
        if (cr_ < from)
            cr_ = find('\r', from);
        if (lf_ < from)
            lf_ = find('\n', from);
        return std::min(cr_, lf_);
    }

    // The length of the line break at `at`: 2 for CR LF, 1 for a lone CR or LF.
    std::size_t width(std::size_t at) const
    {
        return text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n' ? 2 : 1;
    }

private:
    std::size_t find(char c, std::size_t from) const
    {
        if (from >= text_.size())
            return text_.size();
        const void* hit = std::memchr(text_.data() + from, c, text_.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : text_.size();
    }

    std::string_view text_;
    std::size_t cr_;
    std::size_t lf_;
};

} // namespace tavelko::storage
