// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers see of the generation box and the record box: editable
// text, read, searched by character, word, sentence and screen line, and edited
// through the box's own operations, so a box holding millions of characters is
// never copied as a whole unless the whole text is asked for. Offsets count
// UTF-16 units, as positions in the boxes do; a line break of the record box is
// one of them and reads as LF.
//
// The box's name is the window's to give (an accessible name or a label's
// buddy); its description is the box's placeholder hint, if it has one.
#pragma once

#include <QAccessibleWidget>

#include "widgets/editcore.h"

namespace tavelko::ui {

template <class Widget>
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit BoxAccessible(EditCore<Widget>* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text which) const override;

    // Reading
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The caret and the selection
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    // Where the text is on screen
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // Editing
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    EditCore<Widget>* box() const;
    int clamped(int offset) const;
    // The offset a screen reader asks about: -1 stands for the end, -2 for the caret.
    int asked(int offset) const;
    // A search by Qt's rules for characters, words and sentences, run on the
    // text around the offset; the bounds it finds are the box's.
    using Search = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    QString nearby(Search search, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                   int* endOffset) const;
    // One screen line, from its start to the next line's, and where it lies.
    QString line(std::pair<int, int> span, int* startOffset, int* endOffset) const;
};

extern template class BoxAccessible<QLineEdit>;
extern template class BoxAccessible<QAbstractScrollArea>;

// Makes Qt's accessibility ask BoxAccessible for both kinds of box; once, at start-up.
void installboxaccessibility();

// Whether a screen reader listens (QAccessible::isActive()): the record box
// tells of its changes only then, so they cost nothing without one.
bool screenreading();
// Where the record box's events go in place of Qt's accessibility, or nullptr
// for Qt's again. Offscreen Qt's accessibility never becomes active and hands
// events to nobody, not even to an update handler; tests listen here.
using BoxEventSink = void (*)(QAccessibleEvent* event);
void setboxeventsink(BoxEventSink sink);

// The most characters of taken-out text a change event carries. A longer text
// is not read out of the box for the event (see announcetextchange).
constexpr int announcedremoval = 1 << 16;

// Tells screen readers that `removed` characters at `position` gave way to
// `inserted`, and where the caret is now. `removedtext` is what was taken out,
// or empty when it was too long to carry.
void announcetextchange(QObject* box, int position, int removed, const QString& removedtext, const QString& inserted,
                        int caret);
// Tells screen readers of a move of the caret or a change of the selection.
void announceselection(QObject* box, int oldanchor, int oldcaret, int anchor, int caret);

} // namespace tavelko::ui
