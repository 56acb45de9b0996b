// What the generation box and the record box share: character widths looked up
// once per font, word boundaries found near a position, and the edit menu.
// Both boxes may hold millions of characters, so neither lays out its whole
// text: they add up the widths of characters to find what is on screen and lay
// out only that.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QMenu;

namespace tavelko::ui {

// The advance of each character in one font, measured the first time it is
// asked for. Tabs depend on where they stand and are left to the caller.
class TextRuler {
public:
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
    std::optional<QFontMetricsF> metrics_;
    std::vector<float> basic_ = std::vector<float>(0x10000, -1.0f);
    std::unordered_map<char32_t, float> astral_;
    qreal lineheight_ = 0;
};

// Tab stops every 80 pixels, as Qt's text layout places them by default.
inline constexpr qreal tabstop = 80;

// Word moves in a stretch of text, as Qt's text boxes make them: `at` lies in
// `text`; the results are indices in `text`. A word is a run of characters that
// are neither white space nor punctuation, or a run of punctuation.
int nextword(QStringView text, int at);     // past the word at `at` and the spaces after it
int previousword(QStringView text, int at); // back over spaces, then to the start of the word
// The word under `at` (its start and end) as a double click selects it.
std::pair<int, int> wordat(QStringView text, int at);

// One entry of a box's edit menu: Qt's own text in the user's language (from
// `context` of Qt's translations) with the keys that do the same.
struct EditEntry {
    const char* text;
    QKeySequence::StandardKey keys;
    bool enabled;
    std::function<void()> run;
};
// Undo, redo, cut, copy, paste, delete, select all, in the order of Qt's own text boxes.
void addeditentries(QMenu* menu, const char* context, const std::vector<EditEntry>& entries);

} // namespace tavelko::ui
