// SPDX-License-Identifier: GPL-3.0-or-later
// The editing the generation box and the record box share: the keys that move
// the caret, select, cut, copy, paste, delete and undo, input methods, the
// blinking caret, double and triple clicks, pasting the mouse selection and the
// edit menu. A box derives from EditCore over its Qt base and says through the
// operations below how it stores its text, lays it out and maps positions to
// points. Both boxes may hold millions of characters: the core asks only for
// positions and for a stretch of text near one, never for the whole text.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <utility>

namespace tavelko::ui {

template <class Widget>
class BoxAccessible;

// `Widget` is the box's Qt base: QLineEdit or QAbstractScrollArea.
template <class Widget>
class EditCore : public Widget {
public:
    // `menucontext` is where Qt's translations hold the texts of the box's
    // kind of edit menu.
    EditCore(QWidget* parent, const char* menucontext);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The selection to the clipboard; cut takes it out of an editable box.
    void copy() const;
    void cut();

protected:
    // A key the core does not know is ignored.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    // What a mouse press was: the core's own, the third click in a row (the
    // box selects its paragraph), or a button the core leaves to the box.
    enum class Press { taken, third, other };
    Press press(QMouseEvent* event);
    // A move of the mouse: true when it drags the selection to dragpoint().
    bool drag(QMouseEvent* event);
    QPoint dragpoint() const { return dragpoint_; }
    // A release: true for the left button, which ends a drag.
    bool release(QMouseEvent* event);

    // The caret shows at once and then blinks while the box has the focus.
    void restartblink();
    bool caretshown() const { return caretshown_; }

    // What an input method is composing at the caret, and where its cursor is in it.
    const QString& preedit() const { return preedit_; }
    int preeditcursor() const { return preeditcursor_; }
    void droppreedit() { preedit_.clear(); }

private:
    // Screen readers read and edit the box through the operations below.
    friend class BoxAccessible<Widget>;

    // ---- what each box does its own way ----

    // The caret and the other end of the selection; positions run from 0 to length().
    virtual int caret() const = 0;
    virtual int anchor() const = 0;
    virtual int length() const = 0;
    // The position after or before the character at a position: a surrogate
    // pair is one character.
    virtual int nextchar(int position) const = 0;
    virtual int previouschar(int position) const = 0;
    // A stretch of text around a position, within its paragraph, and where it
    // starts: word moves and input methods look no further.
    virtual std::pair<int, QString> around(int position) const = 0;
    // Where the screen line and the paragraph holding a position start and end.
    virtual std::pair<int, int> linespan(int position) const = 0;
    virtual std::pair<int, int> paragraphspan(int position) const = 0;
    // The position nearest a point where the text is drawn, and the caret's
    // rectangle in the box.
    virtual int hit(QPoint point) const = 0;
    virtual QRect caretrect() const = 0;
    // The selected text as the clipboard gets it.
    virtual QString selectedtext() const = 0;
    // The text between two positions as screen readers get it: line breaks as LF.
    virtual QString plaintext(int from, int to) const = 0;
    // Where the screen line holding a position starts, and where the next one
    // starts (one past length() for the last line).
    virtual std::pair<int, int> screenline(int position) const = 0;
    // The rectangle of the character at a position in the box, or an empty
    // one when it is not on screen.
    virtual QRect characterrect(int position) const = 0;

    virtual bool editable() const = 0;
    virtual bool canhold(qsizetype added) const = 0;
    virtual bool isUndoAvailable() const = 0;
    virtual bool isRedoAvailable() const = 0;

    // Puts the caret at a position; `mark` keeps the anchor where it is.
    virtual void moveto(int position, bool mark) = 0;
    virtual void select(int anchor, int caret) = 0;
    virtual void selectAll() = 0;
    // Puts text in place of the selection; `typed` when a key typed it.
    virtual void put(const QString& text, bool typed) = 0;
    virtual void removeselection() = 0;
    virtual void removerange(int from, int to) = 0;
    // Takes away the selection, or else the character before the caret.
    virtual void backspace() = 0;
    virtual void paste() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Scrolls the caret into view where the box does not follow it by itself.
    virtual void ensureCursorVisible() = 0;

    bool key(QKeyEvent* event);
    int wordafter(int position) const;
    int wordbefore(int position) const;
    void pasteselection(QPoint point);
    QWidget* canvas();

    const char* menucontext_;
    QString preedit_;
    int preeditcursor_ = 0;
    QBasicTimer blink_;
    bool caretshown_ = false;
    bool selecting_ = false;
    QPoint dragpoint_;
    QElapsedTimer doubleclicked_; // a third click soon after selects the paragraph
    QPoint doubleclickpoint_;
};

extern template class EditCore<QLineEdit>;
extern template class EditCore<QAbstractScrollArea>;

} // namespace tavelko::ui
