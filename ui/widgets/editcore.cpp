// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/editcore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimerEvent>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace tavelko::ui {

namespace {

// Word moves in a stretch of text, as Qt's text boxes make them: `at` lies in
// `text`; the results are indices in `text`. A word is a run of characters that
// are neither white space nor punctuation, or a run of punctuation.

bool space(QStringView text, int at)
{
    return text[at].isSpace();
}

// The characters that end a word.
bool separator(QStringView text, int at)
{
    // clang-format off
    switch (text[at].unicode()) {
    // Only these ASCII characters count. An underscore or a digit stays part of a word, and so
    // does punctuation of other scripts, such as the ideographic full stop.
    case u'.': case u',': case u'?': case u'!': case u'@': case u'#': case u'$': case u':': case u';':
    case u'-': case u'<': case u'>': case u'[': case u']': case u'(': case u')': case u'{': case u'}':
    case u'=': case u'/': case u'+': case u'%': case u'&': case u'^': case u'*': case u'\'': case u'"':
    case u'`': case u'~': case u'|': case u'\\':
        return true;
    default:
        return false;
    }
    // clang-format on
}

// Past the word at `at` and the spaces after it.
int nextword(QStringView text, int at)
{
    const int length = static_cast<int>(text.size());
    // A run of punctuation is a word of its own: in "a, b" a move from 0 stops at 1, before the
    // comma, and the next one takes the comma and the space and stops at 3.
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

// Back over spaces, then to the start of the word.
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

// The word under `at` (its start and end) as a double click selects it.
std::pair<int, int> wordat(QStringView text, int at)
{
    const int start = previousword(text, nextword(text, at));
    int end = nextword(text, start);
    // Trimming stops at `at`, so the range reaches at least to the place clicked. In "foo   bar" a
    // click at 5, the last of the three spaces, gives {0, 5}: the word with the two spaces before
    // the click.
    while (end > at && space(text, end - 1))
        --end;
    return {start, std::max(start, end)};
}

// One entry of the edit menu: Qt's own text in the user's language (from the
// box's context of Qt's translations) with the keys that do the same.
struct EditEntry {
    const char* text;
    QKeySequence::StandardKey keys;
    bool enabled;
    std::function<void()> run;
};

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
        // The action only shows its keys as text after the tab and registers no shortcut, so the
        // key press itself still goes to the box and through key().
        QObject::connect(action, &QAction::triggered, menu, entry.run);
    }
}

} // namespace

// The context pointer is kept, not copied, so the string must outlive the box; a literal does.
template <class Widget>
EditCore<Widget>::EditCore(QWidget* parent, const char* menucontext) : Widget(parent), menucontext_(menucontext)
{}

// Repaints have to go to the widget the text is drawn on, since updating a scroll area does not
// repaint its viewport. The choice is made at compile time because QLineEdit has no viewport() to
// call.
template <class Widget>
QWidget* EditCore<Widget>::canvas()
{
    // A scroll area draws on its viewport.
    if constexpr (std::is_base_of_v<QAbstractScrollArea, Widget>)
        return this->viewport();
    else
        return this;
}

// ---- words ----

template <class Widget>
int EditCore<Widget>::wordafter(int position) const
{
    // `from` turns positions of the box into indices of the stretch and back. The scan cannot
    // leave the stretch, so a word that runs on past its end is crossed only up to there.
    const auto [from, stretch] = around(position);
    // At the end of a paragraph the next word lies past its line break.
    if (position - from == stretch.size())
        return nextchar(position);
    return from + nextword(stretch, position - from);
}

template <class Widget>
int EditCore<Widget>::wordbefore(int position) const
{
    // At position 0 the second condition fails and previousword() returns 0, so the caret stays
    // where it is.
    const auto [from, stretch] = around(position);
    // At the start of a paragraph the previous word ends before its line break.
    if (position == from && position > 0)
        return previouschar(position);
    return from + previousword(stretch, position - from);
}

// ---- keys ----

template <class Widget>
void EditCore<Widget>::keyPressEvent(QKeyEvent* event)
{
    // A key that key() turns down is marked ignored, and Qt then offers it to the parent widget.
    event->setAccepted(key(event));
}

// Maps a key press to one of the box's operations and returns whether it was taken. The standard
// sequences are tried before the typed text, so a shortcut is never inserted as a character. A key
// that is recognised counts as taken even where nothing changes, such as a move right at the end
// of the text.
template <class Widget>
bool EditCore<Widget>::key(QKeyEvent* event)
{
    const int at = caret();
    const bool selected = at != anchor();
    // With a selection, a plain move left or right goes to that end of it instead of one character
    // on: with the anchor at 2 and the caret at 6, right gives 6 and left gives 2. The delete keys
    // take away just the selection if there is one. Backspace is also matched by key code, so that
    // it works with Shift held too.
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
        moveto(selected ? std::max(at, anchor()) : nextchar(at), false);
    else if (event == QKeySequence::MoveToPreviousChar)
        moveto(selected ? std::min(at, anchor()) : previouschar(at), false);
    else if (event == QKeySequence::SelectNextChar)
        moveto(nextchar(at), true);
    else if (event == QKeySequence::SelectPreviousChar)
        moveto(previouschar(at), true);
    else if (event == QKeySequence::MoveToNextWord)
        moveto(wordafter(at), false);
    else if (event == QKeySequence::MoveToPreviousWord)
        moveto(wordbefore(at), false);
    else if (event == QKeySequence::SelectNextWord)
        moveto(wordafter(at), true);
    else if (event == QKeySequence::SelectPreviousWord)
        moveto(wordbefore(at), true);
    else if (event == QKeySequence::MoveToStartOfLine)
        moveto(linespan(at).first, false);
    else if (event == QKeySequence::SelectStartOfLine)
        moveto(linespan(at).first, true);
    else if (event == QKeySequence::MoveToEndOfLine)
        moveto(linespan(at).second, false);
    else if (event == QKeySequence::SelectEndOfLine)
        moveto(linespan(at).second, true);
    else if (event == QKeySequence::MoveToStartOfBlock)
        moveto(paragraphspan(at).first, false);
    else if (event == QKeySequence::SelectStartOfBlock)
        moveto(paragraphspan(at).first, true);
    else if (event == QKeySequence::MoveToEndOfBlock)
        moveto(paragraphspan(at).second, false);
    else if (event == QKeySequence::SelectEndOfBlock)
        moveto(paragraphspan(at).second, true);
    else if (event == QKeySequence::MoveToStartOfDocument)
        moveto(0, false);
    else if (event == QKeySequence::SelectStartOfDocument)
        moveto(0, true);
    else if (event == QKeySequence::MoveToEndOfDocument)
        moveto(length(), false);
    else if (event == QKeySequence::SelectEndOfDocument)
        moveto(length(), true);
    else if (event == QKeySequence::Delete)
        selected ? removeselection() : removerange(at, nextchar(at));
    else if (event == QKeySequence::Backspace
             || (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)))
        backspace();
    else if (event == QKeySequence::DeleteStartOfWord)
        selected ? removeselection() : removerange(wordbefore(at), at);
    else if (event == QKeySequence::DeleteEndOfWord)
        selected ? removeselection() : removerange(at, wordafter(at));
    else {
        // Typed text; a key held with Alt (not AltGr) or Ctrl types nothing.
        const QString typed = event->text();
        // AltGr may arrive as Ctrl and Alt together, so both at once count as typing while either
        // alone does not. The text is judged by its first character: Return yields a control
        // character and is left to the box, while a tab and format characters such as the
        // zero-width joiner, which isPrint() rejects, are let through.
        const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        const bool typing = !typed.isEmpty()
                            && (typed[0].isPrint() || typed[0] == u'\t' || typed[0].category() == QChar::Other_Format)
                            && (held == Qt::NoModifier || held == (Qt::ControlModifier | Qt::AltModifier));
        if (!typing || !editable())
            return false;
        put(typed, true);
    }
    ensureCursorVisible();
    return true;
}

// ---- the clipboard ----

template <class Widget>
void EditCore<Widget>::copy() const
{
    // Without this test, copying with nothing selected would empty the clipboard.
    if (caret() != anchor())
        QGuiApplication::clipboard()->setText(selectedtext());
}

template <class Widget>
void EditCore<Widget>::cut()
{
    if (caret() == anchor() || !editable())
        return;
    // The copy has to come first, because it reads the selection that the next call takes away.
    copy();
    removeselection();
    ensureCursorVisible();
}

template <class Widget>
void EditCore<Widget>::pasteselection(QPoint point)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !editable())
        return;
    const QString text = clipboard->text(QClipboard::Selection);
    // Size is checked before the caret moves, so a text the box cannot hold leaves the caret and
    // the selection as they were.
    if (text.isEmpty() || !canhold(text.size()))
        return;
    // Moving without a mark drops the old selection, so put() inserts at the point clicked and
    // does not replace what was selected elsewhere.
    moveto(hit(point), false);
    put(text, false);
    ensureCursorVisible();
}

template <class Widget>
void EditCore<Widget>::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is shown with popup(), which returns at once, so it lives on the heap and deletes
    // itself when closed. As a child of the box it cannot outlive it, which keeps the `this` in
    // the entries valid. What is enabled is settled here, when the menu opens.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = caret() != anchor();
    const bool editable = this->editable();
    const bool clipboardtext = !QGuiApplication::clipboard()->text().isEmpty();
    // Undo, redo, cut, copy, paste, delete, select all, in the order of Qt's own text boxes.
    addeditentries(menu, menucontext_,
                   {{"&Undo", QKeySequence::Undo, editable && isUndoAvailable(), [this] { undo(); }},
                    {"&Redo", QKeySequence::Redo, editable && isRedoAvailable(), [this] { redo(); }},
                    {nullptr, QKeySequence::UnknownKey, false, {}},
                    {"Cu&t", QKeySequence::Cut, editable && selected, [this] { cut(); }},
                    {"&Copy", QKeySequence::Copy, selected, [this] { copy(); }},
                    {"&Paste", QKeySequence::Paste, editable && clipboardtext, [this] { paste(); }},
                    {"Delete", QKeySequence::UnknownKey, editable && selected, [this] { removeselection(); }},
                    {nullptr, QKeySequence::UnknownKey, false, {}},
                    {"Select All", QKeySequence::SelectAll, length() > 0, [this] { selectAll(); }}});
    menu->popup(event->globalPos());
}

// ---- the mouse ----

template <class Widget>
typename EditCore<Widget>::Press EditCore<Widget>::press(QMouseEvent* event)
{
    // Qt delivers the second press of a double click as mouseDoubleClickEvent(), so the third
    // arrives here as an ordinary press and is told apart by time and distance. The box has to act
    // on the value returned, as a third click changes neither the caret nor the selection here.
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        pasteselection(point);
        return Press::taken;
    }
    if (event->button() != Qt::LeftButton)
        return Press::other;
    // The timer must be valid before elapsed() means anything. Distance is the sum of both axes: a
    // press 3 pixels across and 4 down from the double click counts as 7.
    if (doubleclicked_.isValid() && doubleclicked_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
        && (point - doubleclickpoint_).manhattanLength() < QApplication::startDragDistance()) {
        // Used up, so that a fourth quick press places the caret again.
        doubleclicked_.invalidate();
        return Press::third;
    }
    moveto(hit(point), event->modifiers().testFlag(Qt::ShiftModifier));
    ensureCursorVisible();
    selecting_ = true;
    dragpoint_ = point;
    return Press::taken;
}

template <class Widget>
bool EditCore<Widget>::drag(QMouseEvent* event)
{
    // selecting_ is set only by a press that placed the caret, so moving the mouse after a double
    // click leaves the word selected. The button is checked as well, in case its release never
    // reached the box.
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return false;
    dragpoint_ = event->position().toPoint();
    moveto(hit(dragpoint_), true);
    ensureCursorVisible();
    return true;
}

template <class Widget>
bool EditCore<Widget>::release(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    selecting_ = false;
    // On platforms with a mouse selection the selected text is offered for middle-click pasting.
    // This waits for the release, so a long drag does not copy the text at every move; the release
    // after a double click passes here too.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (caret() != anchor() && clipboard->supportsSelection())
        clipboard->setText(selectedtext(), QClipboard::Selection);
    return true;
}

template <class Widget>
void EditCore<Widget>::mouseMoveEvent(QMouseEvent* event)
{
    drag(event);
}

template <class Widget>
void EditCore<Widget>::mouseReleaseEvent(QMouseEvent* event)
{
    release(event);
}

template <class Widget>
void EditCore<Widget>::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int at = hit(point);
    const auto [from, stretch] = around(at);
    const auto [start, end] = wordat(stretch, at - from);
    // wordat() counts from the start of the stretch: with `from` at 100 and a word at {4, 8},
    // positions 104 to 108 are selected.
    select(from + start, from + end);
    doubleclicked_.start();
    doubleclickpoint_ = point;
}

// ---- input methods ----

template <class Widget>
void EditCore<Widget>::inputMethodEvent(QInputMethodEvent* event)
{
    if (!editable()) {
        event->ignore();
        return;
    }
    // Committed text goes in before the new composition is stored. An event that only changes the
    // composition skips this block and leaves the text and the selection alone.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        if (event->replacementLength() > 0) {
            // The replaced range is given relative to the caret: with the caret at 10, a start of
            // -3 and a length of 3, 7 to 10 is selected and put() replaces it. Both ends are
            // clamped to the text. An empty commit string then simply deletes the range.
            const int from = std::clamp(caret() + event->replacementStart(), 0, length());
            select(from, std::clamp(from + event->replacementLength(), from, length()));
        }
        put(event->commitString(), false);
        ensureCursorVisible();
    }
    preedit_ = event->preeditString();
    // The cursor stands at the end of the composition unless the event carries an attribute that
    // places it.
    preeditcursor_ = static_cast<int>(preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            preeditcursor_ = attribute.start;
    canvas()->update();
    event->accept();
}

template <class Widget>
QVariant EditCore<Widget>::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return editable();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: return caretrect();
    case Qt::ImFont: return this->font();
    // Counted from the start of the stretch, because the input method applies it to the
    // surrounding text returned below; both must come from around() at the same position.
    // ImAbsolutePosition alone counts from the start of the whole text.
    case Qt::ImCursorPosition: return caret() - around(caret()).first;
    case Qt::ImAnchorPosition: {
        const auto [from, stretch] = around(caret());
        // The selection may begin far outside the stretch. With a stretch of 50 characters from
        // 100 and the anchor at 20, the difference of -80 becomes 0, the nearest index the input
        // method can use.
        return std::clamp(anchor() - from, 0, static_cast<int>(stretch.size()));
    }
    case Qt::ImSurroundingText: return around(caret()).second;
    case Qt::ImCurrentSelection: return selectedtext();
    case Qt::ImAbsolutePosition: return caret();
    case Qt::ImHints: return static_cast<int>(this->inputMethodHints());
    default: return Widget::inputMethodQuery(query);
    }
}

// ---- the caret ----

template <class Widget>
void EditCore<Widget>::restartblink()
{
    caretshown_ = true;
    // The flash time covers one showing and one hiding, so the timer runs at half of it: 1000 ms
    // gives a change every 500. Below 2 the half would be a timer of 0 ms, firing without pause;
    // the caret then stays shown and does not blink.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (this->hasFocus() && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    canvas()->update();
}

template <class Widget>
void EditCore<Widget>::focusInEvent(QFocusEvent* event)
{
    Widget::focusInEvent(event);
    restartblink();
}

template <class Widget>
void EditCore<Widget>::focusOutEvent(QFocusEvent* event)
{
    Widget::focusOutEvent(event);
    blink_.stop();
    caretshown_ = false;
    canvas()->update();
}

template <class Widget>
void EditCore<Widget>::timerEvent(QTimerEvent* event)
{
    // The Qt base may run timers of its own on the same object, and those must reach it.
    if (event->timerId() != blink_.timerId()) {
        Widget::timerEvent(event);
        return;
    }
    caretshown_ = !caretshown_;
    canvas()->update();
}

// The templates are defined in this file and the header declares these two extern, so they have to
// be instantiated here for other files to link. A box over another Qt base needs a line in both
// places.
template class EditCore<QLineEdit>;
template class EditCore<QAbstractScrollArea>;

} // namespace tavelko::ui
