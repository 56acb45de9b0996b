// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/textruler.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace tavelko::ui {

// Fills two width caches on demand: a flat table for 16-bit units, where a negative entry means
// unmeasured, and a hash map for code points beyond them. Changing the font swaps the measure and
// must empty both, since stored widths belong to the old font.
void TextRuler::setfont(const QFont& font)
{
    font_ = font;
    const QFontMetricsF metrics(font);
    measure_ = [metrics](const QString& character) { return metrics.horizontalAdvance(character); };
    std::fill(basic_.begin(), basic_.end(), -1.0f);
    astral_.clear();
    // Measured on a real line: a Chinese character may come from a fallback
    // font with a taller line than the box's own font.
    QTextLayout sample(QStringLiteral("Xg\u6c49"), font);
    sample.beginLayout();
    QTextLine line = sample.createLine();
    sample.endLayout();
    line.setLeadingIncluded(true);
    lineheight_ = std::max(line.height(), metrics.lineSpacing());
}

float TextRuler::measure(const QString& text) const
{
    // With no measure set, the zero returned here is cached like a real width until setfont()
    // clears it.
    return measure_ ? static_cast<float>(measure_(text)) : 0.0f;
}

qreal TextRuler::advance(char32_t c)
{
    const auto known = astral_.find(c);
    if (known != astral_.end())
        return known->second;
    const char32_t code[] = {c};
    const float measured = measure(QString::fromUcs4(code, 1));
    astral_.emplace(c, measured);
    return measured;
}

qreal TextRuler::advance(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    // D840 DC00 becomes U+20000; the bounds check keeps a trailing high half from reading past the
    // end.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return advance(static_cast<char32_t>(QChar::surrogateToUcs4(c, text[i + 1])));
    // unicode() yields char16_t, which selects the table overload.
    return advance(c.unicode());
}

} // namespace tavelko::ui
