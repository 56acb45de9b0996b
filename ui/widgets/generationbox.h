// The generation box: the one-line box holding the last batch, which may run to
// millions of characters. It is a QLineEdit, so its text, undo history and
// signals are the line edit's own; but a line edit lays out its whole text on
// every change, so its own display is switched off (no echo) and the box draws,
// measures and hit-tests only the characters on screen. Horizontal scrolling
// is kept as the first character shown and how much of it is cut off.
//
// What the line edit answers from its own (empty) display is not the box's:
// cursorPositionAt(), displayText() and createStandardContextMenu(). Undo,
// redo, copy and cut are the box's own; call them on the box.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <memory>

#include "widgets/boxkit.h"
#include "widgets/textruler.h"

class QTextLayout;

namespace tavelko::ui {

class GenerationBox : public QLineEdit {
    Q_OBJECT

public:
    explicit GenerationBox(QWidget* parent);
    ~GenerationBox() override;

    // The character shown first at the left edge.
    int firstshown() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Without echo the line edit's own undo clears the text and its redo does
    // nothing: both run with the echo back on for the moment.
    void undo();
    void redo();
    bool isUndoAvailable() const { return undoable_; }
    bool isRedoAvailable() const { return redoable_; }
    // The line edit copies nothing without echo.
    void copy() const;
    void cut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The characters on screen, laid out from the first one shown.
    struct Slice {
        std::unique_ptr<QTextLayout> layout;
        int first = 0;
        int end = 0;     // one past the last character laid out
        QPointF origin;  // where the layout is drawn
    };

    QRect linerect() const;
    qreal advanceat(QStringView text, int i) const;
    void scrolltocaret(qreal width) const;
    Slice slice() const;
    int hit(QPoint point) const;
    QRect caretrect() const;
    // Where the unmoved end of the selection is.
    int anchor() const;
    void moveto(int position, bool mark);
    void removerange(int from, int to);
    // A stretch of text around a position for word boundaries and input methods.
    std::pair<int, QString> around(int position) const;
    void restartblink();
    void withecho(void (QLineEdit::*action)());
    void pasteselection(QPoint point);

    mutable TextRuler ruler_;
    mutable int first_ = 0;      // the first character shown
    mutable qreal shift_ = 0;    // how much of it lies left of the edge
    QString preedit_;            // what an input method is composing
    int preeditcursor_ = 0;
    QBasicTimer blink_;
    bool caretshown_ = false;
    bool selecting_ = false;
    bool undoable_ = false;      // what the line edit would say with its echo on
    bool redoable_ = false;
    bool edited_ = false;
    QElapsedTimer doubleclicked_; // a third click soon after selects everything
    QPoint doubleclickpoint_;
};

} // namespace tavelko::ui
