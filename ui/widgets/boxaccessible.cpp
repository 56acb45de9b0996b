// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/boxaccessible.h"

#include <QAccessible>
#include <algorithm>
#include <type_traits>

#include "widgets/generationbox.h"
#include "widgets/recordbox.h"

namespace tavelko::ui {

namespace {

BoxEventSink eventsink = nullptr;

// How far from an offset characters, words and sentences are looked for: a
// word or a sentence of a record is far shorter.
constexpr int boundaryreach = 1024;

// A stretch of a box's text, read as a whole text by Qt's own rules for
// character, word and sentence boundaries, so the boxes find them as Qt's own
// text widgets do without handing over their whole text.
class Stretch final : public QAccessibleTextInterface {
public:
    explicit Stretch(QString text) : text_(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override
    {
        return text_.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(text_.size()); }

    // Nothing else is asked of a stretch.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int*, int*) const override { return {}; }

private:
    QString text_;
};

// Which boundary searches a box answers from its own lines and paragraphs.
bool bylines(QAccessible::TextBoundaryType type)
{
    return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
}

QAccessibleInterface* boxinterface(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<GenerationBox*>(object))
        return new BoxAccessible<QLineEdit>(box);
    if (auto* box = qobject_cast<RecordBox*>(object))
        return new BoxAccessible<QAbstractScrollArea>(box);
    return nullptr;
}

void tell(QAccessibleEvent& event)
{
    if (eventsink)
        eventsink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

void send(QAccessibleTextCursorEvent& event, int caret)
{
    event.setCursorPosition(caret);
    tell(event);
}

} // namespace

template <class Widget>
BoxAccessible<Widget>::BoxAccessible(EditCore<Widget>* box) : QAccessibleWidget(box, QAccessible::EditableText)
{}

template <class Widget>
EditCore<Widget>* BoxAccessible<Widget>::box() const
{
    return static_cast<EditCore<Widget>*>(widget());
}

template <class Widget>
int BoxAccessible<Widget>::clamped(int offset) const
{
    return std::clamp(offset, 0, box()->length());
}

template <class Widget>
void* BoxAccessible<Widget>::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

template <class Widget>
QAccessible::State BoxAccessible<Widget>::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const bool editable = box()->editable();
    state.editable = editable;
    state.readOnly = !editable;
    state.selectableText = true;
    state.multiLine = std::is_base_of_v<QAbstractScrollArea, Widget>;
    // The generation box hides its text from the line edit's display, not from anyone.
    state.passwordEdit = false;
    return state;
}

template <class Widget>
QString BoxAccessible<Widget>::text(QAccessible::Text which) const
{
    QString result = QAccessibleWidget::text(which);
    if constexpr (std::is_base_of_v<QLineEdit, Widget>)
        if (which == QAccessible::Description && result.isEmpty())
            result = box()->placeholderText();
    return result;
}

// ---- reading ----

template <class Widget>
QString BoxAccessible<Widget>::text(int startOffset, int endOffset) const
{
    const int from = clamped(startOffset);
    const int to = endOffset < 0 ? box()->length() : clamped(endOffset);
    return from < to ? box()->plaintext(from, to) : QString();
}

template <class Widget>
int BoxAccessible<Widget>::characterCount() const
{
    return box()->length();
}

template <class Widget>
int BoxAccessible<Widget>::asked(int offset) const
{
    return offset == -1 ? box()->length() : offset == -2 ? box()->caret() : offset;
}

template <class Widget>
QString BoxAccessible<Widget>::nearby(Search search, int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const
{
    const int from = std::max(0, offset - boundaryreach);
    const Stretch stretch(box()->plaintext(from, std::min(box()->length(), offset + boundaryreach)));
    const QString found = (stretch.*search)(offset - from, boundaryType, startOffset, endOffset);
    if (*startOffset >= 0) {
        *startOffset += from;
        *endOffset += from;
    }
    return found;
}

template <class Widget>
QString BoxAccessible<Widget>::line(std::pair<int, int> span, int* startOffset, int* endOffset) const
{
    *startOffset = span.first;
    *endOffset = std::min(span.second, box()->length());
    return box()->plaintext(*startOffset, *endOffset);
}

// Lines are the box's screen lines, each with the space or the line break it
// ends with; paragraphs end at line breaks. The start of a box's last line is
// followed by one past the end.
template <class Widget>
QString BoxAccessible<Widget>::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    const int length = box()->length();
    offset = asked(offset);
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > length)
        return {};
    if (boundaryType == QAccessible::NoBoundary)
        return line({0, length}, startOffset, endOffset);
    if (boundaryType == QAccessible::LineBoundary)
        return line(box()->screenline(offset), startOffset, endOffset);
    if (boundaryType == QAccessible::ParagraphBoundary) {
        const auto [from, to] = box()->paragraphspan(offset);
        return line({from, to + 1}, startOffset, endOffset);
    }
    return nearby(&QAccessibleTextInterface::textAtOffset, offset, boundaryType, startOffset, endOffset);
}

template <class Widget>
QString BoxAccessible<Widget>::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    const int length = box()->length();
    offset = asked(offset);
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > length || boundaryType == QAccessible::NoBoundary)
        return {};
    if (bylines(boundaryType)) {
        const int start = boundaryType == QAccessible::LineBoundary ? box()->screenline(offset).first
                                                                    : box()->paragraphspan(offset).first;
        if (start == 0)
            return {};
        return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
    }
    return nearby(&QAccessibleTextInterface::textBeforeOffset, offset, boundaryType, startOffset, endOffset);
}

template <class Widget>
QString BoxAccessible<Widget>::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const
{
    const int length = box()->length();
    offset = asked(offset);
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > length || boundaryType == QAccessible::NoBoundary)
        return {};
    if (bylines(boundaryType)) {
        const int next = boundaryType == QAccessible::LineBoundary ? box()->screenline(offset).second
                                                                   : box()->paragraphspan(offset).second + 1;
        if (next > length)
            return {};
        return textAtOffset(next, boundaryType, startOffset, endOffset);
    }
    return nearby(&QAccessibleTextInterface::textAfterOffset, offset, boundaryType, startOffset, endOffset);
}

template <class Widget>
QString BoxAccessible<Widget>::attributes(int, int* startOffset, int* endOffset) const
{
    // Plain text: one run without attributes.
    *startOffset = 0;
    *endOffset = box()->length();
    return {};
}

// ---- the caret and the selection ----

template <class Widget>
int BoxAccessible<Widget>::cursorPosition() const
{
    return box()->caret();
}

template <class Widget>
void BoxAccessible<Widget>::setCursorPosition(int position)
{
    box()->moveto(clamped(position), false);
    box()->ensureCursorVisible();
}

template <class Widget>
int BoxAccessible<Widget>::selectionCount() const
{
    return box()->caret() != box()->anchor() ? 1 : 0;
}

template <class Widget>
void BoxAccessible<Widget>::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = std::min(box()->caret(), box()->anchor());
    *endOffset = std::max(box()->caret(), box()->anchor());
}

// A box has one selection: a new one takes its place.
template <class Widget>
void BoxAccessible<Widget>::addSelection(int startOffset, int endOffset)
{
    box()->select(clamped(startOffset), clamped(endOffset));
}

template <class Widget>
void BoxAccessible<Widget>::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->moveto(box()->caret(), false);
}

template <class Widget>
void BoxAccessible<Widget>::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        addSelection(startOffset, endOffset);
}

// ---- where the text is on screen ----

template <class Widget>
QRect BoxAccessible<Widget>::characterRect(int offset) const
{
    const QRect rect = box()->characterrect(offset);
    if (rect.isEmpty())
        return {};
    return {box()->mapToGlobal(rect.topLeft()), rect.size()};
}

template <class Widget>
int BoxAccessible<Widget>::offsetAtPoint(const QPoint& point) const
{
    // The box hit-tests where it draws: a scroll area on its viewport.
    const QWidget* canvas = box();
    if constexpr (std::is_base_of_v<QAbstractScrollArea, Widget>)
        canvas = box()->viewport();
    const QPoint local = canvas->mapFromGlobal(point);
    return canvas->rect().contains(local) ? box()->hit(local) : -1;
}

// The boxes scroll to their caret: it goes to the end, then to the start, so
// that as much of the stretch as fits shows.
template <class Widget>
void BoxAccessible<Widget>::scrollToSubstring(int startIndex, int endIndex)
{
    box()->moveto(clamped(endIndex), false);
    box()->ensureCursorVisible();
    box()->moveto(clamped(startIndex), false);
    box()->ensureCursorVisible();
}

// ---- editing ----

template <class Widget>
void BoxAccessible<Widget>::deleteText(int startOffset, int endOffset)
{
    const int from = clamped(std::min(startOffset, endOffset));
    const int to = clamped(std::max(startOffset, endOffset));
    if (!box()->editable() || from == to)
        return;
    box()->removerange(from, to);
    box()->ensureCursorVisible();
}

template <class Widget>
void BoxAccessible<Widget>::insertText(int offset, const QString& text)
{
    if (!box()->editable() || text.isEmpty() || !box()->canhold(text.size()))
        return;
    box()->moveto(clamped(offset), false);
    box()->put(text, false);
    box()->ensureCursorVisible();
}

template <class Widget>
void BoxAccessible<Widget>::replaceText(int startOffset, int endOffset, const QString& text)
{
    const int from = clamped(std::min(startOffset, endOffset));
    const int to = clamped(std::max(startOffset, endOffset));
    if (!box()->editable() || !box()->canhold(text.size() - (to - from)))
        return;
    box()->select(from, to);
    if (text.isEmpty())
        box()->removeselection();
    else
        box()->put(text, false);
    box()->ensureCursorVisible();
}

template class BoxAccessible<QLineEdit>;
template class BoxAccessible<QAbstractScrollArea>;

void installboxaccessibility()
{
    QAccessible::installFactory(boxinterface);
}

bool screenreading()
{
    return eventsink || QAccessible::isActive();
}

void setboxeventsink(BoxEventSink sink)
{
    eventsink = sink;
}

// A change with a short text taken out goes as one update (or a removal or an
// insertion alone). The inserted text is the box's own string, shared, never
// copied. A taken-out text too long to carry (a record of 100 MB replaced as a
// whole) is not read out of the box at all: it goes as a removal with an empty
// text, then the insertion. Reading it only to send it over the bus would cost
// the change its speed and twice its memory, and no reader speaks it; a reader
// reads the text anew around the caret after the caret event that follows.
void announcetextchange(QObject* box, int position, int removed, const QString& removedtext, const QString& inserted,
                        int caret)
{
    const bool known = removedtext.size() == removed;
    if (removed > 0 && known && !inserted.isEmpty()) {
        QAccessibleTextUpdateEvent event(box, position, removedtext, inserted);
        send(event, caret);
    } else {
        if (removed > 0) {
            QAccessibleTextRemoveEvent event(box, position, known ? removedtext : QString());
            send(event, caret);
        }
        if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(box, position, inserted);
            send(event, caret);
        }
    }
    QAccessibleTextCursorEvent event(box, caret);
    tell(event);
}

// As Qt's own text widgets tell it: a selection that changes, or goes, with
// the caret at its end; a caret that moves without a selection.
void announceselection(QObject* box, int oldanchor, int oldcaret, int anchor, int caret)
{
    const bool selected = anchor != caret;
    const bool moved = std::minmax(anchor, caret) != std::minmax(oldanchor, oldcaret) || caret != oldcaret;
    if ((selected || oldanchor != oldcaret) && moved) {
        QAccessibleTextSelectionEvent event(box, std::min(anchor, caret), std::max(anchor, caret));
        send(event, caret);
    }
    if (!selected && caret != oldcaret) {
        QAccessibleTextCursorEvent event(box, caret);
        tell(event);
    }
}

} // namespace tavelko::ui
