#include "widgets/generationbox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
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
    return (c < 0x20 && c != u'\t') || c == 0x2028 || c == 0x2029 ? u' ' : c;
}

// The stretch of text around a position that word boundaries are looked for in.
constexpr int wordreach = 1024;

} // namespace

GenerationBox::GenerationBox(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("randomvalue"));
    setMaxLength(std::numeric_limits<int>::max());
    // No echo: the line edit keeps its text but lays none of it out.
    setEchoMode(QLineEdit::NoEcho);
    setInputMethodHints(Qt::ImhNone);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(false);
    ruler_.setfont(font());
    // Without echo the line edit does not say whether it can undo: an edit can
    // be undone and leaves nothing to redo; new text leaves neither.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        undoable_ = edited_;
        redoable_ = false;
        edited_ = false;
        update();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        restartblink();
        update();
    });
}

GenerationBox::~GenerationBox() = default;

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
    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    return {contents.x() + horizontalmargin, top, contents.width() - 2 * horizontalmargin, metrics.height()};
}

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
    if (first_ > length) {
        first_ = length;
        shift_ = 0;
    }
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
    if (caret < first_ || (caret == first_ && shift_ > 0)) {
        first_ = caret;
        shift_ = 0;
    } else {
        qreal x = -shift_;
        int i = first_;
        while (i < caret && x < width)
            x += advanceat(text, i++);
        if (i < caret || x >= width)
            endingat(caret);
    }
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
    if (!preedit_.isEmpty()) {
        result.layout->setPreeditArea(cursorPosition() - first_, preedit_);
        QTextLayout::FormatRange underline;
        underline.start = cursorPosition() - first_;
        underline.length = static_cast<int>(preedit_.size());
        underline.format.setFontUnderline(true);
        result.layout->setFormats({underline});
    }
    result.layout->beginLayout();
    QTextLine textline = result.layout->createLine();
    result.layout->endLayout();
    // The baseline stays where the line edit puts it, whatever fonts the slice uses.
    const qreal raise = qRound(textline.ascent()) - QFontMetricsF(font()).ascent();
    result.origin = QPointF(line.x() - shift_, line.y() - raise);
    return result;
}

QRect GenerationBox::caretrect() const
{
    const Slice shown = slice();
    int at = cursorPosition() - shown.first;
    if (!preedit_.isEmpty())
        at += preeditcursor_;
    const QTextLine line = shown.layout->lineAt(0);
    const qreal x = shown.origin.x() + line.cursorToX(at);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(qRound(x), qRound(shown.origin.y()), width, qCeil(line.height()));
}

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
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void GenerationBox::moveto(int position, bool mark)
{
    if (mark) {
        const int from = anchor();
        setSelection(from, position - from);
    } else {
        deselect();
        setCursorPosition(position);
    }
}

void GenerationBox::removerange(int from, int to)
{
    if (from == to)
        return;
    setSelection(from, to - from);
    del();
}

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
    painter.setClipRect(
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()));

    const Slice shown = slice();
    const QPalette& colours = palette();
    QList<QTextLayout::FormatRange> selections;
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
    if (caretshown_ && hasFocus() && !isReadOnly()) {
        int at = cursorPosition() - shown.first;
        if (!preedit_.isEmpty())
            at += preeditcursor_;
        shown.layout->drawCursor(&painter, shown.origin, at,
                                 style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    }
}

void GenerationBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = this->text();
    const int length = static_cast<int>(text.size());
    const int caret = cursorPosition();
    const auto next = [&](int at) {
        return at < length ? at + (text[at].isHighSurrogate() && at + 1 < length ? 2 : 1) : at;
    };
    const auto previous = [&](int at) {
        return at > 0 ? at - (text[at - 1].isLowSurrogate() && at > 1 ? 2 : 1) : at;
    };
    const auto wordafter = [&](int at) {
        const auto [from, stretch] = around(at);
        return from + nextword(stretch, at - from);
    };
    const auto wordbefore = [&](int at) {
        const auto [from, stretch] = around(at);
        return from + previousword(stretch, at - from);
    };

    if (event == QKeySequence::SelectAll)
        selectAll();
    else if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::Cut)
        cut();
    else if (event == QKeySequence::Paste)
        paste();
    else if (event == QKeySequence::Undo)
        undo();
    else if (event == QKeySequence::Redo)
        redo();
    else if (event == QKeySequence::MoveToNextChar)
        moveto(hasSelectedText() ? selectionEnd() : next(caret), false);
    else if (event == QKeySequence::MoveToPreviousChar)
        moveto(hasSelectedText() ? selectionStart() : previous(caret), false);
    else if (event == QKeySequence::SelectNextChar)
        moveto(next(caret), true);
    else if (event == QKeySequence::SelectPreviousChar)
        moveto(previous(caret), true);
    else if (event == QKeySequence::MoveToNextWord)
        moveto(wordafter(caret), false);
    else if (event == QKeySequence::MoveToPreviousWord)
        moveto(wordbefore(caret), false);
    else if (event == QKeySequence::SelectNextWord)
        moveto(wordafter(caret), true);
    else if (event == QKeySequence::SelectPreviousWord)
        moveto(wordbefore(caret), true);
    else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock
             || event == QKeySequence::MoveToStartOfDocument)
        moveto(0, false);
    else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock
             || event == QKeySequence::MoveToEndOfDocument)
        moveto(length, false);
    else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock
             || event == QKeySequence::SelectStartOfDocument)
        moveto(0, true);
    else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock
             || event == QKeySequence::SelectEndOfDocument)
        moveto(length, true);
    else if (event == QKeySequence::Delete)
        hasSelectedText() ? del() : removerange(caret, next(caret));
    else if (event == QKeySequence::Backspace
             || (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)))
        backspace();
    else if (event == QKeySequence::DeleteStartOfWord)
        hasSelectedText() ? del() : removerange(wordbefore(caret), caret);
    else if (event == QKeySequence::DeleteEndOfWord)
        hasSelectedText() ? del() : removerange(caret, wordafter(caret));
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event); // the line edit's signals; the key goes on to the window
        return;
    } else {
        // Typed text; a key held with Alt (not AltGr) or Ctrl types nothing.
        const QString typed = event->text();
        const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        const bool typing = !typed.isEmpty() && (typed[0].isPrint() || typed[0] == u'\t'
                                                 || typed[0].category() == QChar::Other_Format)
                            && (held == Qt::NoModifier || held == (Qt::ControlModifier | Qt::AltModifier));
        if (!typing || isReadOnly()) {
            event->ignore();
            return;
        }
        insert(typed);
    }
    event->accept();
}

void GenerationBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        pasteselection(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int distance = QApplication::startDragDistance();
    if (doubleclicked_.isValid()
        && doubleclicked_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
        && (event->position().toPoint() - doubleclickpoint_).manhattanLength() < distance) {
        doubleclicked_.invalidate();
        selectAll();
        return;
    }
    moveto(hit(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
    selecting_ = true;
}

void GenerationBox::mouseMoveEvent(QMouseEvent* event)
{
    if (selecting_ && (event->buttons() & Qt::LeftButton))
        moveto(hit(event->position().toPoint()), true);
}

void GenerationBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    selecting_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void GenerationBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int at = hit(event->position().toPoint());
    const auto [from, stretch] = around(at);
    const auto [start, end] = wordat(stretch, at - from);
    setSelection(from + start, end - start);
    doubleclicked_.start();
    doubleclickpoint_ = event->position().toPoint();
}

void GenerationBox::pasteselection(QPoint point)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || isReadOnly())
        return;
    const QString text = clipboard->text(QClipboard::Selection);
    if (text.isEmpty())
        return;
    moveto(hit(point), false);
    insert(text);
}

void GenerationBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0) {
            const int from = std::clamp(cursorPosition() + event->replacementStart(), 0,
                                        static_cast<int>(text().size()));
            setSelection(from, std::min(event->replacementLength(), static_cast<int>(text().size()) - from));
        }
        insert(event->commitString());
    }
    preedit_ = event->preeditString();
    preeditcursor_ = static_cast<int>(preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            preeditcursor_ = attribute.start;
    update();
    event->accept();
}

QVariant GenerationBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return !isReadOnly();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return caretrect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition: {
        const auto [from, stretch] = around(cursorPosition());
        return cursorPosition() - from;
    }
    case Qt::ImAnchorPosition: {
        const auto [from, stretch] = around(cursorPosition());
        return std::clamp(anchor() - from, 0, static_cast<int>(stretch.size()));
    }
    case Qt::ImSurroundingText:
        return around(cursorPosition()).second;
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImAbsolutePosition:
        return cursorPosition();
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    default:
        return QLineEdit::inputMethodQuery(query);
    }
}

void GenerationBox::withecho(void (QLineEdit::*action)())
{
    if (isReadOnly())
        return;
    // Lays the text out twice; only an undo or a redo pays for it.
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(QLineEdit::Normal);
    (this->*action)();
    undoable_ = QLineEdit::isUndoAvailable();
    redoable_ = QLineEdit::isRedoAvailable();
    setEchoMode(QLineEdit::NoEcho);
    setInputMethodHints(hints);
    setAttribute(Qt::WA_InputMethodEnabled);
}

void GenerationBox::undo()
{
    withecho(&QLineEdit::undo);
}

void GenerationBox::redo()
{
    withecho(&QLineEdit::redo);
}

void GenerationBox::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void GenerationBox::cut()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    copy();
    del();
}

void GenerationBox::restartblink()
{
    caretshown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void GenerationBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    restartblink();
    update();
}

void GenerationBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    blink_.stop();
    caretshown_ = false;
    update();
}

void GenerationBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        ruler_.setfont(font());
    QLineEdit::changeEvent(event);
}

void GenerationBox::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = hasSelectedText();
    const bool editable = !isReadOnly();
    const bool clipboardtext = !QGuiApplication::clipboard()->text().isEmpty();
    addeditentries(menu, "QLineEdit",
                   {{"&Undo", QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); }},
                    {"&Redo", QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); }},
                    {nullptr, QKeySequence::UnknownKey, false, {}},
                    {"Cu&t", QKeySequence::Cut, editable && selected, [this] { cut(); }},
                    {"&Copy", QKeySequence::Copy, selected, [this] { copy(); }},
                    {"&Paste", QKeySequence::Paste, editable && clipboardtext, [this] { paste(); }},
                    {"Delete", QKeySequence::UnknownKey, editable && selected, [this] { del(); }},
                    {nullptr, QKeySequence::UnknownKey, false, {}},
                    {"Select All", QKeySequence::SelectAll, !text().isEmpty(), [this] { selectAll(); }}});
    menu->popup(event->globalPos());
}

void GenerationBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    caretshown_ = !caretshown_;
    update();
}

} // namespace tavelko::ui
