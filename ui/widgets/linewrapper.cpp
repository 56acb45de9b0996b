// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/linewrapper.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tavelko::ui {

namespace {

// Text put into the document: CR LF, a lone CR, a lone LF and the paragraph
// separator each become one paragraph end.
bool paragraphbreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == LineWrapper::paragraphend || c == 0xFDD0 || c == 0xFDD1;
}

// Chinese, Japanese and Korean characters: a line may break before and after each.
bool ideographic(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF)
           || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)
           || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that never starts a line.
bool closing(char32_t c)
{
    // clang-format off
    switch (c) {
    case u'!': case u')': case u',': case u'.': case u':': case u';': case u'?': case u']': case u'}':
    case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
    case 0x3015: case 0x3017: case 0x3019: case 0x301B: case 0xFF01: case 0xFF09: case 0xFF0C:
    case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D: case 0xFF5D:
        return true;
    default:
        return false;
    }
    // clang-format on
}

// Punctuation that never ends a line.
bool opening(char32_t c)
{
    // clang-format off
    switch (c) {
    case u'(': case u'[': case u'{': case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010:
    case 0x3014: case 0x3016: case 0x3018: case 0x301A: case 0xFF08: case 0xFF3B: case 0xFF5B:
        return true;
    default:
        return false;
    }
    // clang-format on
}

// What wrapping needs to know of a character, looked up once per character.
enum Kind : std::uint8_t {
    plain = 0,
    ends = 1,    // ends a line: a paragraph end or a line separator
    hanging = 2, // a line may run past the edge with it and breaks after it
    tab = 4,
    surrogate = 8,  // the first half of a pair: looked at with its second half
    ideograph = 16, // a line may break before and after it
    closer = 32,    // never starts a line
    opener = 64,    // never ends a line
};

std::uint8_t kindof(char32_t c)
{
    const bool basic = c <= 0xFFFF;
    const auto unit = static_cast<char16_t>(c);
    if (basic && (LineWrapper::endsline(unit) || paragraphbreak(unit)))
        return ends;
    std::uint8_t kind = plain;
    if (basic && LineWrapper::hangs(unit))
        kind |= hanging;
    if (c == u'\t')
        kind |= tab;
    if (basic && QChar::isHighSurrogate(unit))
        kind |= surrogate;
    if (ideographic(c))
        kind |= ideograph;
    if (closing(c))
        kind |= closer;
    if (opening(c))
        kind |= opener;
    return kind;
}

const std::array<std::uint8_t, 0x10000>& kinds()
{
    static const std::array<std::uint8_t, 0x10000> table = [] {
        std::array<std::uint8_t, 0x10000> made{};
        for (char32_t c = 0; c < 0x10000; ++c)
            made[c] = kindof(c);
        return made;
    }();
    return table;
}

} // namespace

int LineWrapper::lineof(int position) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return static_cast<int>(after - starts_.begin()) - 1;
}

// Greedy wrapping as a plain text edit does it: a line takes characters until
// the next would pass the width; it then breaks after the last run of spaces
// (which may run past the edge) or between Chinese characters, and anywhere
// when the line has no such place. Hands each line start after `from` to
// `next` until it says stop or the text ends.
template <class Next>
void LineWrapper::wrapfrom(Text& text, int from, Next&& next)
{
    const auto& kind = kinds();
    const int end = text.length();
    const qreal width = width_;
    int start = from; // the line being filled
    int breakat = -1; // where the next line may start
    qreal x = 0;
    bool previousideographic = false;
    bool previousopening = false;
    QStringView stretch; // the text at hand, from `base` on
    int base = 0;
    const auto charat = [&](int position) {
        if (position < base || position - base >= stretch.size()) {
            stretch = text.from(position);
            base = position;
        }
        return stretch[position - base].unicode();
    };
    int i = from;
    // Ends the line where it may break; the carried part is measured again on
    // its new line. False when `next` says stop.
    const auto breakline = [&] {
        const int at = breakat > start ? breakat : i;
        if (!next(at))
            return false;
        start = i = at;
        breakat = -1;
        x = 0;
        previousideographic = previousopening = false;
        return true;
    };
    while (i < end) {
        const char16_t c = charat(i);
        std::uint8_t k = kind[c];
        qreal advance;
        if (k == plain) {
            advance = ruler_.advance(c);
            if (previousideographic && !previousopening && i > start)
                breakat = i;
            if (i > start && x + advance > width) {
                if (!breakline())
                    return;
                continue;
            }
            x += advance;
            ++i;
            previousideographic = previousopening = false;
            continue;
        }
        if (k & ends) {
            ++i;
            if (i >= end || !next(i))
                return;
            start = i;
            breakat = -1;
            x = 0;
            previousideographic = previousopening = false;
            continue;
        }
        int step = 1;
        if (k & tab) {
            advance = tabstop - std::fmod(x, tabstop);
        } else if ((k & surrogate) && i + 1 < end && QChar::isLowSurrogate(charat(i + 1))) {
            const char32_t code = QChar::surrogateToUcs4(c, charat(i + 1));
            advance = ruler_.advance(code);
            k = kindof(code);
            step = 2;
        } else {
            advance = ruler_.advance(c);
        }
        if (k & hanging) {
            x += advance;
            i += step;
            breakat = i;
            previousideographic = previousopening = false;
            continue;
        }
        if (i > start && ((k & ideograph) || previousideographic) && !(k & closer) && !previousopening)
            breakat = i;
        if (i > start && x + advance > width) {
            if (!breakline())
                return;
            continue;
        }
        x += advance;
        i += step;
        previousideographic = k & ideograph;
        previousopening = k & opener;
    }
}

void LineWrapper::wrap(Text& text, qreal width)
{
    width_ = width;
    starts_.assign(1, 0);
    wrapfrom(text, 0, [this](int start) {
        starts_.push_back(start);
        return true;
    });
}

void LineWrapper::edited(Text& text, int position, int removed, int added)
{
    const int delta = added - removed;
    // From the line before the edit: a word shortened may now fit there. A
    // line that starts where no break is allowed (inside a word broken
    // anywhere, after an opening bracket, before a closing comma) depends on
    // the lines before it, back to one that starts at a break.
    const auto atbreak = [&text](int start) {
        const char16_t before = text.at(start - 1);
        const char16_t first = text.at(start);
        return endsline(before) || hangs(before)
               || ((ideographic(before) || ideographic(first)) && !opening(before) && !closing(first));
    };
    std::size_t first = static_cast<std::size_t>(lineof(position));
    while (first > 0 && !atbreak(starts_[first]))
        --first;
    if (first > 0 && !endsline(text.at(starts_[first] - 1)))
        --first;

    // Wrap again until a line starts where one started before the edit: from
    // there on the lines are as they were, moved by the edit.
    const int changedend = position + added;
    std::vector<int> fresh;
    std::size_t kept = first + 1;
    bool agreed = false;
    wrapfrom(text, starts_[first], [&](int start) {
        if (start >= changedend) {
            const int before = start - delta;
            while (kept < starts_.size() && starts_[kept] < before)
                ++kept;
            if (kept < starts_.size() && starts_[kept] == before) {
                agreed = true;
                return false;
            }
        }
        fresh.push_back(start);
        return true;
    });
    if (!agreed)
        kept = starts_.size();
    for (std::size_t i = kept; i < starts_.size(); ++i)
        starts_[i] += delta;
    const auto firstreplaced = starts_.begin() + static_cast<std::ptrdiff_t>(first + 1);
    const auto at = starts_.erase(firstreplaced, starts_.begin() + static_cast<std::ptrdiff_t>(kept));
    starts_.insert(at, fresh.begin(), fresh.end());
}

} // namespace tavelko::ui
