// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/generationbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <limits>

namespace tavelko::ui {

namespace {

// Gaps a line edit leaves between its contents rectangle and its text.
constexpr int horizontalmargin = 2;

// What a line edit shows for a character: control characters and line and
// paragraph separators as spaces.
char16_t shown(char16_t c)
{
    // One character always gives one character, so positions in the converted text match those in
    // the original. A tab is kept, since advanceat() gives it a width of its own.
    return (c < 0x20 && c != u'\t') || c == 0x2028 || c == 0x2029 ? u' ' : c;
}

// The stretch of text around a position that word boundaries are looked for in.
constexpr int wordreach = 1024;

} // namespace

GenerationBox::GenerationBox(QWidget* parent) : EditCore(parent, "QLineEdit")
{
    setObjectName(QStringLiteral("randomvalue"));
    // The line edit's default limit of 32767 characters would cut a large batch short.
    setMaxLength(std::numeric_limits<int>::max());
    // No echo: the line edit keeps its text but lays none of it out.
    setEchoMode(QLineEdit::NoEcho);
    // Switching the echo off also marks the text as hidden and turns input methods off, so both
    // are put right after setEchoMode(), not before it.
    setInputMethodHints(Qt::ImhNone);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(false);
    ruler_.setfont(font());
    // Without echo the line edit does not say whether it can undo: an edit can
    // be undone and leaves nothing to redo; new text leaves neither.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        // textEdited comes before textChanged, so edited_ tells here whether an edit or newly set
        // text caused the change. It is cleared afterwards, or the next text set by the program
        // would pass for an edit.
        undoable_ = edited_;
        redoable_ = false;
        edited_ = false;
        update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { restartblink(); });
}

GenerationBox::~GenerationBox() = default;

// The scroll position is brought up to date only when something asks for it, so it has to be
// recomputed here before first_ is read. That is why the scroll fields are mutable.
int GenerationBox::firstshown() const
{
    scrolltocaret(linerect().width());
    return first_;
}

QRect GenerationBox::linerect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics metrics(font());
    // An odd spare pixel goes above the text: a contents height of 21 and a font height of 16 give
    // an offset of 3.
    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    return {contents.x() + horizontalmargin, top, contents.width() - 2 * horizontalmargin, metrics.height()};
}

// Measures the character as shown() presents it, so a control character counts as wide as the
// space drawn for it. Only the first half of a surrogate pair has a width; a lone second half is
// measured by itself.
qreal GenerationBox::advanceat(QStringView text, int i) const
{
    const char16_t c = shown(text[i].unicode());
    if (c == u'\t')
        return tabstop;
    if (QChar::isLowSurrogate(c) && i > 0 && text[i - 1].isHighSurrogate())
        return 0; // counted with its first half
    if (QChar::isHighSurrogate(c))
        return ruler_.advance(text, i);
    return ruler_.advance(c);
}

// Scrolls as a line edit does, looking only at the characters near the edges:
// a caret left of the text rectangle goes to its left edge, one right of it to
// its right edge, and a scrolled text whose end came into view shows as much as fits.
void GenerationBox::scrolltocaret(qreal width) const
{
    const QString text = this->text();
    const int length = static_cast<int>(text.size());
    const int caret = cursorPosition();
    // The text may have become shorter since the last call; without this the loops below would
    // start beyond its end.
    if (first_ > length) {
        first_ = length;
        shift_ = 0;
    }
    // Walks back from end until the line is full, keeping one pixel for the caret. With a width of
    // 101 and characters 8 wide, 13 of them make 104, so first_ is end - 13 and shift_ is 4, which
    // puts end at pixel 100. Text too short to fill the line is shown from its start.
    const auto endingat = [&](int end) {
        qreal used = 0;
        int start = end;
        while (start > 0 && used < width - 1)
            used += advanceat(text, --start);
        if (used < width - 1) {
            first_ = 0;
            shift_ = 0;
        } else {
            first_ = start;
            shift_ = used - (width - 1);
        }
    };
    // A caret right before a partly cut character counts as hidden too, since it would stand left
    // of the edge.
    if (caret < first_ || (caret == first_ && shift_ > 0)) {
        first_ = caret;
        shift_ = 0;
    } else {
        // Stops at the caret or at the right edge, whichever comes first, so a caret far away in a
        // long text costs no more than one line of measuring.
        qreal x = -shift_;
        int i = first_;
        while (i < caret && x < width)
            x += advanceat(text, i++);
        if (i < caret || x >= width)
            endingat(caret);
    }
    // Closes the gap that deleting near the end leaves at the right. Text that is not scrolled has
    // nothing to pull in from the left and is skipped.
    if (first_ > 0 || shift_ > 0) {
        qreal x = -shift_;
        int i = first_;
        while (i < length && x < width)
            x += advanceat(text, i++);
        if (i == length && x < width - 1)
            endingat(length);
    }
}

GenerationBox::Slice GenerationBox::slice() const
{
    const QRect line = linerect();
    // Has to run first: everything below relies on first_ and shift_ being current and on the
    // caret not lying before first_.
    scrolltocaret(line.width());
    const QString text = this->text();
    const int length = static_cast<int>(text.size());
    Slice result;
    result.first = first_;
    // One character beyond the right edge, so the last one shown is whole.
    qreal x = -shift_;
    int end = first_;
    while (end < length && x <= line.width())
        x += advanceat(text, end++);
    // The second half of a surrogate pair adds no width, so the loop can stop between the halves;
    // a pair must not be split in the layout.
    if (end < length && text[end].isLowSurrogate())
        ++end;
    result.end = end;

    QString part(end - first_, Qt::Uninitialized);
    for (int i = first_; i < end; ++i)
        part[i - first_] = QChar(shown(text[i].unicode()));
    result.layout = std::make_unique<QTextLayout>(part, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    result.layout->setTextOption(option);
    // The composed text exists only in the layout, not in text(). Layout positions behind the
    // caret are therefore larger by its length, which callers have to add themselves.
    if (!preedit().isEmpty()) {
        result.layout->setPreeditArea(cursorPosition() - first_, preedit());
        QTextLayout::FormatRange underline;
        underline.start = cursorPosition() - first_;
        underline.length = static_cast<int>(preedit().size());
        underline.format.setFontUnderline(true);
        result.layout->setFormats({underline});
    }
    result.layout->beginLayout();
    // No width is set, so the whole slice goes on this one line; its ascent is read after
    // endLayout() has laid it out.
    QTextLine textline = result.layout->createLine();
    result.layout->endLayout();
    // The baseline stays where the line edit puts it, whatever fonts the slice uses.
    const qreal raise = qRound(textline.ascent()) - QFontMetricsF(font()).ascent();
    // Moving left by shift_ puts the cut part of the first character outside the text rectangle.
    // If a fallback font raises the line's ascent to 15 where the box's font has 12, the layout is
    // drawn 3 pixels higher.
    result.origin = QPointF(line.x() - shift_, line.y() - raise);
    return result;
}

// Measures in a fresh slice, so the result already takes any scrolling to the caret into account.
QRect GenerationBox::caretrect() const
{
    const Slice shown = slice();
    int at = cursorPosition() - shown.first;
    if (!preedit().isEmpty())
        at += preeditcursor();
    const QTextLine line = shown.layout->lineAt(0);
    const qreal x = shown.origin.x() + line.cursorToX(at);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(qRound(x), qRound(shown.origin.y()), width, qCeil(line.height()));
}

QRect GenerationBox::characterrect(int position) const
{
    const Slice shown = slice();
    if (position < shown.first || position >= shown.end)
        return {};
    // What an input method is composing stands before the caret's character.
    int at = position - shown.first;
    if (!preedit().isEmpty() && position >= cursorPosition())
        at += static_cast<int>(preedit().size());
    // A surrogate pair takes two layout positions: at 5 the next character starts at 7. Both edges
    // are measured in the layout, and the result is cut to the text rectangle because the outer
    // characters may be partly hidden.
    const int next = at + nextchar(position) - position;
    const QTextLine line = shown.layout->lineAt(0);
    const QRectF rect(shown.origin.x() + line.cursorToX(at), shown.origin.y(),
                      line.cursorToX(next) - line.cursorToX(at), line.height());
    return rect.toAlignedRect().intersected(linerect());
}

// A point outside the text rectangle gives a position just out of view, so that a caret put there
// makes scrolltocaret() scroll. At the left a partly cut first character is itself that position;
// at the right it lies behind the first character not laid out.
int GenerationBox::hit(QPoint point) const
{
    const QRect line = linerect();
    const Slice shown = slice();
    const int length = static_cast<int>(text().size());
    if (point.x() < line.left())
        return shift_ > 0 ? shown.first : std::max(0, shown.first - 1);
    if (point.x() > line.right() && shown.end < length)
        return shown.end + (text()[shown.end].isHighSurrogate() ? 2 : 1);
    return shown.first + shown.layout->lineAt(0).xToCursor(point.x() - shown.origin.x());
}

int GenerationBox::anchor() const
{
    if (!hasSelectedText())
        return cursorPosition();
    // The caret stands at one end of the selection, so the anchor is the other: with 3 to 8
    // selected and the caret at 3, the anchor is 8.
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void GenerationBox::moveto(int position, bool mark)
{
    if (mark) {
        const int from = anchor();
        // The length may be negative, which leaves the caret at the front: anchor 8 and position 3
        // select with a length of -5.
        setSelection(from, position - from);
    } else {
        deselect();
        setCursorPosition(position);
    }
}

void GenerationBox::removerange(int from, int to)
{
    // With nothing selected, del() would delete the character after the caret.
    if (from == to)
        return;
    setSelection(from, to - from);
    del();
}

// Steps over a surrogate pair as one character and stays put at the end of the text. A first half
// that ends the text counts as one, so the result never exceeds the length.
int GenerationBox::nextchar(int position) const
{
    const QString text = this->text();
    const int length = static_cast<int>(text.size());
    return position < length ? position + (text[position].isHighSurrogate() && position + 1 < length ? 2 : 1)
                             : position;
}

int GenerationBox::previouschar(int position) const
{
    const QString text = this->text();
    return position > 0 ? position - (text[position - 1].isLowSurrogate() && position > 1 ? 2 : 1) : position;
}

// Returns where the piece starts and the piece itself, so a position found in it needs the start
// added back. Position 5000 in a long text gives 3976 and 2048 characters, without searching
// millions.
std::pair<int, QString> GenerationBox::around(int position) const
{
    const QString text = this->text();
    const int from = std::max(0, position - wordreach);
    const int to = std::min(static_cast<int>(text.size()), position + wordreach);
    return {from, text.mid(from, to - from)};
}

void GenerationBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // Set after the frame is drawn, because it leaves only the inside of the frame to paint on.
    painter.setClipRect(
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()));

    const Slice shown = slice();
    const QPalette& colours = palette();
    QList<QTextLayout::FormatRange> selections;
    // Selection positions count from the start of the text, the layout's from the slice. With 0 to
    // 1000000 selected and 500 to 560 laid out, the highlight starts at 0 and is 60 long; a
    // selection wholly outside the slice adds none.
    if (hasSelectedText()) {
        const int from = std::max(selectionStart(), shown.first);
        const int to = std::min(selectionEnd(), shown.end);
        if (from < to) {
            QTextLayout::FormatRange selection;
            selection.start = from - shown.first;
            selection.length = to - from;
            selection.format.setBackground(colours.brush(QPalette::Highlight));
            selection.format.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    painter.setPen(colours.color(QPalette::Text));
    shown.layout->draw(&painter, shown.origin, selections);
    if (caretshown() && hasFocus() && !isReadOnly()) {
        int at = cursorPosition() - shown.first;
        if (!preedit().isEmpty())
            at += preeditcursor();
        shown.layout->drawCursor(&painter, shown.origin, at,
                                 style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    }
}

void GenerationBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        QLineEdit::keyPressEvent(event); // the line edit's signals; the key goes on to the window
    else
        EditCore::keyPressEvent(event);
}

void GenerationBox::mousePressEvent(QMouseEvent* event)
{
    // A press already taken must not reach the line edit as well, which would place the caret by
    // its own empty display.
    switch (press(event)) {
    case Press::third: selectAll(); break;
    case Press::other: QLineEdit::mousePressEvent(event); break;
    case Press::taken: break;
    }
}

void GenerationBox::withecho(void (QLineEdit::*action)())
{
    if (isReadOnly())
        return;
    // Lays the text out twice; only an undo or a redo pays for it.
    const Qt::InputMethodHints hints = inputMethodHints();
    // This changes the input method hints and the input method attribute, hence the copy above and
    // the restoring below.
    setEchoMode(QLineEdit::Normal);
    (this->*action)();
    // Asked while the echo is still on, since the line edit denies both without it. This also
    // replaces what the textChanged handler set during the action. The qualified calls bypass the
    // box's overrides, which would only return these same fields.
    undoable_ = QLineEdit::isUndoAvailable();
    redoable_ = QLineEdit::isRedoAvailable();
    setEchoMode(QLineEdit::NoEcho);
    setInputMethodHints(hints);
    setAttribute(Qt::WA_InputMethodEnabled);
}

void GenerationBox::undo()
{
    // QLineEdit::undo() is not virtual, so the pointer runs the line edit's own undo and does not
    // come back to this override.
    withecho(&QLineEdit::undo);
}

void GenerationBox::redo()
{
    withecho(&QLineEdit::redo);
}

void GenerationBox::changeEvent(QEvent* event)
{
    // The ruler measures with the font it was last given; with a stale one, scrolling would no
    // longer match the slice, which is laid out in the current font.
    if (event->type() == QEvent::FontChange)
        ruler_.setfont(font());
    QLineEdit::changeEvent(event);
}

} // namespace tavelko::ui
