// SPDX-License-Identifier: GPL-3.0-or-later
// Where the screen lines of a text start when it is wrapped at a width: the
// line breaking rules, greedy wrapping by summed character advances, and the
// rewrap after an edit that stops where the lines agree with the old ones
// again. It knows no widget: the record box hands it its text and its ruler.
#pragma once

#include <QStringView>
#include <vector>

#include "widgets/textruler.h"

namespace tavelko::ui {

class LineWrapper {
public:
    // The text being wrapped, as the wrapper reads it.
    class Text {
    public:
        virtual ~Text() = default;
        // How many characters there are, a final paragraph end included.
        virtual int length() const = 0;
        // The characters from a position on, as many as lie together (at
        // least one), valid until the next call; a paragraph end may read as
        // '\n', '\r' or U+2029.
        virtual QStringView from(int position) = 0;
        // The character at a position.
        virtual char16_t at(int position) const = 0;
    };

    static constexpr char16_t paragraphend = 0x2029;
    static constexpr char16_t lineseparator = 0x2028;

    // Whether a character ends its line: a paragraph end or a line separator.
    static bool endsline(char16_t c) { return c == paragraphend || c == lineseparator; }
    // Whether a line may run past the edge with a character and break after it.
    static bool hangs(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

    // Measures with `ruler`, which must outlive the wrapper.
    explicit LineWrapper(TextRuler& ruler) : ruler_(ruler) {}

    // Wraps the whole text at `width`.
    void wrap(Text& text, qreal width);
    // After `removed` characters at `position` gave way to `added` ones, at
    // the width of the last wrap: wraps again from the line before the edit
    // until a line starts where one started before it. `text` is the new text.
    void edited(Text& text, int position, int removed, int added);

    qreal width() const { return width_; }
    // How many lines there are, where each starts, and the line a position is on.
    int count() const { return static_cast<int>(starts_.size()); }
    int start(int line) const { return starts_[static_cast<std::size_t>(line)]; }
    int lineof(int position) const;

private:
    template <class Next>
    void wrapfrom(Text& text, int from, Next&& next);

    TextRuler& ruler_;
    std::vector<int> starts_{0};
    qreal width_ = 0;
};

} // namespace tavelko::ui
