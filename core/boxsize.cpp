// SPDX-License-Identifier: GPL-3.0-or-later

#include "boxsize.h"

#include <algorithm>

#include "numbers.h"
#include "texts.h"

namespace tavelko {

namespace {

// Holds no state: the dialog texts are joined from word fragments chosen by box and dimension, a
// typed size passes a fixed sequence of tests, and a layout is computed from the frame's
// measurements plus constant margins.
std::string_view boxword(Box box)
{
    return box == Box::Generation ? text::generationword : text::recordword;
}

std::string_view dimensionword(BoxDimension dimension)
{
    return dimension == BoxDimension::Width ? text::widthword : text::heightword;
}

} // namespace

BoxSizeTexts boxsizetexts(Box box, BoxDimension dimension, std::int64_t current)
{
    const std::string_view b = boxword(box), d = dimensionword(dimension);
    BoxSizeTexts texts;
    texts.caption.append(text::sizecaptionhead).append(b).append(text::boxword).append(d).append(text::degreeword);
    texts.group.append(text::setinfohead).append(b).append(text::boxword).append(d).append(text::degreeword);
    texts.label.append(d).append(text::sizelabelunit).append(b).append(text::sizelabelof).append(d);
    texts.label.append(text::sizelabelis).append(formatinteger(current)).append(text::pixels);
    return texts;
}

std::variant<std::int32_t, Message> readboxsize(BoxDimension dimension, std::string_view typed)
{
    const std::string d(dimensionword(dimension));
    // Tested before parsing, so an empty field gets its own warning instead of going to
    // parseinteger.
    if (typed.empty())
        return warning(d + std::string(text::sizeempty));
    const std::int32_t value = parseinteger(typed);
    if (value == 0)
        return warning(d + std::string(text::sizezero));
    // The limit itself is accepted: 10000 passes and 10001 is refused.
    if (value > maxboxsize)
        return warning(d + std::string(text::sizetoolarge));
    return value;
}

BoxLayout boxlayout(const BoxFrame& frame)
{
    constexpr int groupmargin = 18, windowmargin = 49, infomargin = 15, belowrecord = 11;
    const int widest = std::max(frame.generationwidth, frame.recordwidth);
    BoxLayout layout{};
    layout.groupwidth = widest + groupmargin;
    // With recordtop 200 and recordheight 300 the group is 511 high; grouptop 20 and bottommargin
    // 10 then make the window 541 high.
    layout.groupheight = frame.recordtop + frame.recordheight + belowrecord;
    // For boxes 400 and 500 wide the boxes need 549, but an info label ending at 600 needs 615, so
    // the width is 615.
    layout.width = std::max(widest + windowmargin, frame.inforight + infomargin);
    layout.height = frame.grouptop + layout.groupheight + frame.bottommargin;
    return layout;
}

} // namespace tavelko
