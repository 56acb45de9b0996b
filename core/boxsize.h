// SPDX-License-Identifier: GPL-3.0-or-later
// The box-size rules: what the box-size dialog shows, the size typed into it
// checked against the limit, and how a mode window's group and window follow
// the sizes of its two boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "message.h"

namespace tavelko {

// The two boxes of a mode window, and which of their sizes a request changes.
enum class Box { Generation, Record };
enum class BoxDimension { Width, Height };

// What the box-size dialog is asked: one size of one box, and what it is now.
struct BoxRequest {
    Box box;
    BoxDimension dimension;
    std::int32_t current;
};

// The largest size a box takes, in pixels.
inline constexpr std::int32_t maxboxsize = 10000;

// The dialog's caption, the title of its group and the label under the field,
// for a request on one size of one box whose size is now `current`.
struct BoxSizeTexts {
    std::string caption;
    std::string group;
    std::string label;

    bool operator==(const BoxSizeTexts&) const = default;
};
BoxSizeTexts boxsizetexts(Box box, BoxDimension dimension, std::int64_t current);

// The size typed into the field, or the warning: empty, 0, above maxboxsize,
// in that order. Throws ConversionError where the text is not a 32-bit integer.
std::variant<std::int32_t, Message> readboxsize(BoxDimension dimension, std::string_view typed);

// Where a mode window's boxes stand, in pixels of its client area.
struct BoxFrame {
    int generationwidth;
    int recordtop; // relative to the group
    int recordwidth;
    int recordheight;
    int grouptop;
    int inforight;    // the right edge of the info label
    int bottommargin; // below the group
};

// The group follows the wider box and the record box's bottom; the client area
// follows the group and stays wide enough for the info label.
struct BoxLayout {
    int groupwidth;
    int groupheight;
    int width;
    int height;

    bool operator==(const BoxLayout&) const = default;
};
BoxLayout boxlayout(const BoxFrame& frame);

} // namespace tavelko
