// SPDX-License-Identifier: GPL-3.0-or-later
// The record box: a multi-line box holding a record text. Core writes line
// breaks as CR LF; the box keeps one paragraph per line, so the two are
// translated here and nowhere else. A lone CR or LF put into the box becomes a
// line break of its own.
//
// A record may hold millions of values in one line, so the box never lays out
// its text as a whole. The text lives in a QTextDocument (its change signals
// with it); a line wrapper wraps it at the box's width by adding up character
// widths and keeps where each screen line starts, and the box lays out, draws
// and hit-tests only the lines on screen. A change rewraps from the line before
// it until the line starts agree with the old ones again.
//
// Undo is the box's own: a record operation replaces the whole text, which the
// document's undo stack would keep without bound. The box keeps, for each step,
// only the text the step took out, within a budget.
//
// Screen readers get the box's text through BoxAccessible, a paragraph end as
// one LF, and the box tells them of each change of its text, caret and
// selection while one is listening.
#pragma once

#include <QBasicTimer>
#include <QPlainTextEdit>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/editcore.h"
#include "widgets/linewrapper.h"
#include "widgets/textruler.h"

class QTextCursor;
class QTextDocument;
class QTextLayout;

namespace tavelko::ui {

class RecordBox : public EditCore<QAbstractScrollArea> {
    Q_OBJECT

public:
    explicit RecordBox(QWidget* parent);
    ~RecordBox() override;

    // The record text: every character as the box holds it, line breaks as CR LF.
    std::string record() const;
    // Replaces the whole record text, shown from its top: one undo step, none
    // when the text stays as it was.
    void setrecord(std::string_view record);

    // What the output step adds at the end of this box's record for a batch.
    QString appendix(std::string_view batch, bool linemode) const;
    // Whether the record can grow by that many characters.
    bool canhold(qsizetype added) const override;
    // Adds prepared text at the end with one edit, one undo step, and shows
    // where it ends.
    void append(const QString& appendix);

    // How many characters a record text takes in the box, counted without
    // converting it: a line break (CR LF, a lone CR or LF) counts one, a
    // character beyond the basic plane two.
    static qsizetype characters(std::string_view record);

    // The most characters a record box holds, about 128 MB of record text.
    static qsizetype limit();
    static void setlimit(qsizetype characters); // for tests

    // How many bytes of text the undo steps may hold together, 256 MB: they
    // keep it as UTF-8 with LF line breaks. The oldest steps go first.
    static qsizetype undobudget();
    static void setundobudget(qsizetype bytes); // for tests

    // What a plain text edit offers of the same. The document holds one
    // paragraph per line; edit it through the box or the document alike, but
    // an edit of the document itself leaves the box nothing to undo.
    QTextDocument* document() const { return document_; }
    QString toPlainText() const;
    QPlainTextEdit::LineWrapMode lineWrapMode() const { return QPlainTextEdit::WidgetWidth; }
    // The caret's rectangle, or that of a document position, in the viewport.
    QRect cursorRect() const;
    QRect cursorRect(const QTextCursor& cursor) const;
    void ensureCursorVisible() override;

    // The caret and the other end of the selection, as document positions.
    int caret() const override { return caret_; }
    int anchor() const override { return anchor_; }
    void select(int anchor, int caret) override;
    // The selected text as the clipboard gets it: line breaks as LF.
    QString selectedtext() const override;
    // The text between two document positions, line breaks as LF.
    QString plaintext(int from, int to) const override;

    // The screen lines: how many, and the document position each starts at.
    int linecount() const;
    int linestart(int line) const;

public slots:
    void selectAll() override;
    void paste() override;
    void undo() override;
    void redo() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    class Reader;
    class History;

    // Wrapping
    qreal wrapwidth() const;
    int visiblelines() const;
    void wrapall(const QString* text);
    void rewrap(); // after the width or the font changed, keeping the top line's text in view
    void contentschanged(int position, int removed, int added);
    void updatescrollbar();
    int top() const;

    // Screen lines
    int lineof(int position) const;
    int lineend(int line) const; // the next line's start, or the document's end
    QString textbetween(int from, int to) const;
    std::unique_ptr<QTextLayout> layout(int line, const QString& text) const;
    QString linetext(int line) const;
    qreal linetop(int line) const;
    int hit(QPoint point) const override;
    qreal xof(int position) const;

    // Editing
    int length() const override; // positions 0 .. length(), the last one before the final paragraph end
    // An edit of the user's or of append(): one undo step, or part of the
    // last one when typing goes on where it left off.
    void replace(int from, int to, QString text, bool typing = false);
    // The changes themselves, for an edit and for undo and redo alike.
    void change(int from, int to, const QString& text);
    void reset(const QString& text); // the whole text, shown from its top
    void movelines(int lines, bool mark);
    void takestep(bool back); // an undo (back) or a redo
    // What screen readers are told of a change of the text: the text between
    // two positions before it, when one is listening and it is short enough to
    // tell; then the change itself.
    QString removal(int from, int to) const;
    void announce(int position, int removed, const QString& removedtext, QString inserted);
    // The keys of a box of many lines: up and down a line or a page, line breaks.
    bool linekey(QKeyEvent* event);

    // What the editing core asks of the box.
    int nextchar(int position) const override;
    int previouschar(int position) const override;
    std::pair<int, QString> around(int position) const override;
    std::pair<int, int> linespan(int position) const override;
    std::pair<int, int> paragraphspan(int position) const override;
    std::pair<int, int> screenline(int position) const override;
    QRect characterrect(int position) const override;
    QRect caretrect() const override;
    bool editable() const override { return true; }
    bool isUndoAvailable() const override;
    bool isRedoAvailable() const override;
    void moveto(int position, bool mark) override;
    void put(const QString& text, bool typed) override;
    void removeselection() override;
    void removerange(int from, int to) override { replace(from, to, {}); }
    void backspace() override;

    QTextDocument* document_;
    std::unique_ptr<History> history_;
    mutable TextRuler ruler_; // it keeps the advances it measured
    LineWrapper lines_;       // where each screen line starts
    int caret_ = 0;
    int anchor_ = 0;
    qreal goalx_ = -1;                // the x that moving up and down keeps
    const QString* primed_ = nullptr; // the text being put in, at primedat_
    int primedat_ = 0;
    bool resetting_ = false;
    bool changing_ = false;  // the box is changing the document, not someone else
    bool typing_ = false;    // the last edit was typing at the caret
    QBasicTimer autoscroll_; // while a drag selects past the top or the bottom
};

} // namespace tavelko::ui
