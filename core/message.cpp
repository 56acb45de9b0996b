// SPDX-License-Identifier: GPL-3.0-or-later

#include "message.h"

#include "texts.h"

namespace tavelko {

Message warning(std::string_view text)
{
    return {std::string(text::warningcaption), std::string(text), Icon::Warning, Buttons::Ok};
}

Message generationerror(std::string_view text)
{
    return {std::string(text::generrorcaption), std::string(text), Icon::Error, Buttons::Ok};
}

Message errorbox(std::string_view failure)
{
    std::string text(failure);
    // A text already closed by "." (or by any character at or below it) gets no second one.
    if (text.empty() || static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return {std::string(text::apptitle), std::move(text), Icon::Error, Buttons::Ok};
}

// The pattern is scanned once and inserted values are not scanned again, so a "%s" inside a value
// stays as text. When the values run out, any further "%s" is copied literally; surplus values are
// ignored.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(pattern.size());
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != values.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Two values are always passed on, so with the default second one a second "%s" in the pattern
// vanishes instead of staying visible.
std::string fill(std::string_view pattern, std::string_view first, std::string_view second)
{
    return fill(pattern, {first, second});
}

} // namespace tavelko
