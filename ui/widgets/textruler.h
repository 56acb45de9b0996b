// SPDX-License-Identifier: GPL-3.0-or-later
// The advance of each character, in one font or by a measure of the caller's,
// taken the first time it is asked for. The generation box, the record box and
// the line wrapper add up these advances instead of laying text out: a box may
// hold millions of characters, and only what is on screen is ever laid out.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavelko::ui {

// Tabs depend on where they stand and are left to the caller.
class TextRuler {
public:
    // What a character's text advances by.
    using Measure = std::function<qreal(const QString& character)>;

    TextRuler() = default;
    // Without a font: every advance from `measure`, the line height zero.
    explicit TextRuler(Measure measure) : measure_(std::move(measure)) {}

    // Measures in `font` from now on.
    void setfont(const QFont& font);
    const QFont& font() const { return font_; }

    // The advance of a character of the basic plane (not half a surrogate pair).
    qreal advance(char16_t c)
    {
        float& known = basic_[c];
        if (known < 0)
            known = measure(QString(QChar(c)));
        return known;
    }
    // The advance of a character beyond the basic plane.
    qreal advance(char32_t c);
    // The advance of the character at text[i]: a surrogate pair counts at its
    // first half; a lone half is measured as it stands.
    qreal advance(QStringView text, qsizetype i);

    // The height of a line holding Latin and Chinese characters, leading included.
    qreal lineheight() const { return lineheight_; }

private:
    float measure(const QString& text) const;

    QFont font_;
    Measure measure_;
    std::vector<float> basic_ = std::vector<float>(0x10000, -1.0f);
    std::unordered_map<char32_t, float> astral_;
    qreal lineheight_ = 0;
};

// Tab stops every 80 pixels, as Qt's text layout places them by default.
inline constexpr qreal tabstop = 80;

} // namespace tavelko::ui
