#include "widgets/boxkit.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QTextLayout>

namespace tavelko::ui {

void TextRuler::setfont(const QFont& font)
{
    font_ = font;
    metrics_.emplace(font);
    std::fill(basic_.begin(), basic_.end(), -1.0f);
    astral_.clear();
    // Measured on a real line: a Chinese character may come from a fallback
    // font with a taller line than the box's own font.
    QTextLayout sample(QStringLiteral("Xg\u6c49"), font);
    sample.beginLayout();
    QTextLine line = sample.createLine();
    sample.endLayout();
    line.setLeadingIncluded(true);
    lineheight_ = std::max(line.height(), metrics_->lineSpacing());
}

float TextRuler::measure(const QString& text) const
{
    return metrics_ ? static_cast<float>(metrics_->horizontalAdvance(text)) : 0.0f;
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
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return advance(static_cast<char32_t>(QChar::surrogateToUcs4(c, text[i + 1])));
    return advance(c.unicode());
}

namespace {

bool space(QStringView text, int at)
{
    return text[at].isSpace();
}

// The characters that end a word.
bool separator(QStringView text, int at)
{
    switch (text[at].unicode()) {
    case u'.': case u',': case u'?': case u'!': case u'@': case u'#': case u'$': case u':': case u';':
    case u'-': case u'<': case u'>': case u'[': case u']': case u'(': case u')': case u'{': case u'}':
    case u'=': case u'/': case u'+': case u'%': case u'&': case u'^': case u'*': case u'\'': case u'"':
    case u'`': case u'~': case u'|': case u'\\':
        return true;
    default:
        return false;
    }
}

} // namespace

int nextword(QStringView text, int at)
{
    const int length = static_cast<int>(text.size());
    if (at < length && separator(text, at)) {
        while (++at < length && separator(text, at)) {
        }
    } else {
        while (at < length && !space(text, at) && !separator(text, at))
            ++at;
    }
    while (at < length && space(text, at))
        ++at;
    return at;
}

int previousword(QStringView text, int at)
{
    while (at > 0 && space(text, at - 1))
        --at;
    if (at > 0 && separator(text, at - 1)) {
        while (--at > 0 && separator(text, at - 1)) {
        }
    } else {
        while (at > 0 && !space(text, at - 1) && !separator(text, at - 1))
            --at;
    }
    return at;
}

std::pair<int, int> wordat(QStringView text, int at)
{
    const int start = previousword(text, nextword(text, at));
    int end = nextword(text, start);
    while (end > at && space(text, end - 1))
        --end;
    return {start, std::max(start, end)};
}

void addeditentries(QMenu* menu, const char* context, const std::vector<EditEntry>& entries)
{
    const bool showkeys = QGuiApplication::styleHints()->showShortcutsInContextMenus()
                          && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    for (const EditEntry& entry : entries) {
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        QString text = QCoreApplication::translate(context, entry.text);
        const QKeySequence keys(entry.keys);
        if (showkeys && !keys.isEmpty())
            text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(text);
        action->setEnabled(entry.enabled);
        QObject::connect(action, &QAction::triggered, menu, entry.run);
    }
}

} // namespace tavelko::ui
