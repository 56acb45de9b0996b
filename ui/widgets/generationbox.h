// SPDX-License-Identifier: GPL-3.0-or-later
// The generation box: the one-line box holding the last batch, which may run to
// millions of characters. It is a QLineEdit, so its text, undo history and
// signals are the line edit's own; but a line edit lays out its whole text on
// every change, so its own display is switched off (no echo) and the box draws,
// measures and hit-tests only the characters on screen. Horizontal scrolling
// is kept as the first character shown and how much of it is cut off.
//
// What the line edit answers from its own (empty) display is not the box's:
// cursorPositionAt(), displayText() and createStandardContextMenu(). Undo,
// redo, copy and cut are the box's own; call them on the box. Keys, input
// methods, the caret, clicks and the edit menu are the editing core's.
//
// Screen readers get the box's text through BoxAccessible; the line edit tells
// them of every change of the text, the caret and the selection itself.
#pragma once

#include <QLineEdit>
#include <memory>

#include "widgets/editcore.h"
#include "widgets/textruler.h"

class QTextLayout;

namespace tavelko::ui {

class GenerationBox : public EditCore<QLineEdit> {
    Q_OBJECT

public:
    explicit GenerationBox(QWidget* parent);
    ~GenerationBox() override;

    // The character shown first at the left edge.
    int firstshown() const;

    // Without echo the line edit's own undo clears the text and its redo does
    // nothing: both run with the echo back on for the moment.
    void undo() override;
    void redo() override;
    bool isUndoAvailable() const override { return undoable_; }
    bool isRedoAvailable() const override { return redoable_; }
    // The line edit's own, as the editing core asks for them; copy() and
    // cut() are the core's, since the line edit copies nothing without echo.
    void selectAll() override { QLineEdit::selectAll(); }
    void paste() override { QLineEdit::paste(); }
    void backspace() override { QLineEdit::backspace(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The characters on screen, laid out from the first one shown.
    struct Slice {
        std::unique_ptr<QTextLayout> layout;
        int first = 0;
        int end = 0;    // one past the last character laid out
        QPointF origin; // where the layout is drawn
    };

    QRect linerect() const;
    qreal advanceat(QStringView text, int i) const;
    void scrolltocaret(qreal width) const;
    Slice slice() const;
    void withecho(void (QLineEdit::*action)());

    // What the editing core asks of the box: one line, the whole text one paragraph.
    int caret() const override { return cursorPosition(); }
    int anchor() const override;
    int length() const override { return static_cast<int>(text().size()); }
    int nextchar(int position) const override;
    int previouschar(int position) const override;
    std::pair<int, QString> around(int position) const override;
    std::pair<int, int> linespan(int) const override { return {0, length()}; }
    std::pair<int, int> paragraphspan(int) const override { return {0, length()}; }
    int hit(QPoint point) const override;
    QRect caretrect() const override;
    QString selectedtext() const override { return selectedText(); }
    QString plaintext(int from, int to) const override { return text().mid(from, to - from); }
    std::pair<int, int> screenline(int) const override { return {0, length() + 1}; }
    QRect characterrect(int position) const override;
    bool editable() const override { return !isReadOnly(); }
    bool canhold(qsizetype) const override { return true; }
    void moveto(int position, bool mark) override;
    void select(int anchor, int caret) override { setSelection(anchor, caret - anchor); }
    void put(const QString& text, bool) override { insert(text); }
    void removeselection() override { del(); }
    void removerange(int from, int to) override;
    // The line edit shows the caret whenever it draws.
    void ensureCursorVisible() override {}

    mutable TextRuler ruler_;
    mutable int first_ = 0;   // the first character shown
    mutable qreal shift_ = 0; // how much of it lies left of the edge
    bool undoable_ = false;   // what the line edit would say with its echo on
    bool redoable_ = false;
    bool edited_ = false;
};

} // namespace tavelko::ui
