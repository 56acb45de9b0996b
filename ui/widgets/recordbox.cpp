// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/recordbox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "app/qtext.h"
#include "recordtext.h"
#include "widgets/boxaccessible.h"

namespace tavelko::ui {

namespace {

qsizetype characterlimit = qsizetype(1) << 27;
qsizetype undobytes = qsizetype(1) << 28; // 256 MB

// The gap around the text inside the viewport, as a plain text edit leaves it.
constexpr int margin = 4;

// How far from a position word boundaries are looked for.
constexpr int wordreach = 1024;

// Ctrl+Y redoes on every desktop, besides the desktop's own keys for redo
// (only Ctrl+Shift+Z on some).
bool redokey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier;
}

QString boxtext(std::string_view record)
{
    QString text = qs(record);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// Whether the document's raw text is the same as a text put in: each paragraph
// end there is a line break (LF or a lone CR) here.
bool sametext(const QString& raw, const QString& text)
{
    return std::equal(raw.begin(), raw.end(), text.begin(), text.end(), [](QChar inraw, QChar intext) {
        return inraw == intext || (inraw == QChar(LineWrapper::paragraphend) && (intext == u'\n' || intext == u'\r'));
    });
}

// The document is only the box's text store: it lays out nothing. Without a
// layout of its own it would make Qt's rich text layout on first asking, which
// lays out every paragraph on every change.
class NoLayout final : public QAbstractTextDocumentLayout {
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// An edit of the document. Cursors are only moved inside an edit block: outside
// one, a cursor lays out its whole paragraph to learn its x.
class Edit {
public:
    explicit Edit(QTextDocument* document) : cursor_(document) { cursor_.beginEditBlock(); }
    ~Edit() { cursor_.endEditBlock(); }
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    void replace(int from, int to, const QString& text)
    {
        cursor_.setPosition(from);
        cursor_.setPosition(to, QTextCursor::KeepAnchor);
        if (text.isEmpty())
            cursor_.removeSelectedText();
        else
            cursor_.insertText(text);
    }

private:
    QTextCursor cursor_;
};

} // namespace

// Reads the document's characters in order, paragraph ends as U+2029: from the
// text being put in where the caller has it, else from the document, first a
// few characters at a time, then a paragraph at a time for long runs.
class RecordBox::Reader final : public LineWrapper::Text {
public:
    Reader(const QTextDocument* document, const QString* primed, int primedat)
        : document_(document), primedat_(primedat)
    {
        if (primed)
            primed_ = *primed;
    }

    int length() const override { return document_->characterCount(); }

    QStringView from(int position) override
    {
        const qsizetype inprimed = position - primedat_;
        if (inprimed >= 0 && inprimed < primed_.size())
            return primed_.mid(inprimed);
        const qsizetype inwindow = position - windowat_;
        if (inwindow < 0 || inwindow >= window_.size())
            fill(position);
        return QStringView(window_).mid(position - windowat_);
    }

    char16_t at(int position) const override { return document_->characterAt(position).unicode(); }

private:
    void fill(int position)
    {
        windowat_ = position;
        if (read_ < (1 << 16)) {
            const int count = std::min(document_->characterCount() - position, std::max(256, read_));
            window_.resize(count);
            for (int i = 0; i < count; ++i)
                window_[i] = document_->characterAt(position + i);
        } else {
            const QTextBlock block = document_->findBlock(position);
            window_ = block.text().mid(position - block.position());
            window_ += QChar(LineWrapper::paragraphend);
        }
        read_ += static_cast<int>(window_.size());
    }

    const QTextDocument* document_;
    QStringView primed_;
    int primedat_;
    QString window_;
    int windowat_ = 0;
    int read_ = 0;
};

// What undo and redo take back and make again. A step is a stretch of the
// document and the text that stood there before; taking the step back or making
// it again swaps the two, so a step holds one text whichever way it goes. The
// steps hold at most the budget's bytes together: the oldest go first, then
// those farthest to redo. A step that alone would not fit is not kept, and
// neither is anything behind it, which could no longer be reached.
class RecordBox::History {
public:
    class Step {
    public:
        // The text is kept as UTF-8 with LF line breaks, half the room of the
        // document's UTF-16 for the digits and spaces of a record; a text
        // holding half a surrogate pair, which UTF-8 cannot, as UTF-16.
        Step(int at, int span, const QString& text, bool set) : from(at), length(span), whole(set)
        {
            QStringEncoder utf8(QStringEncoder::Utf8);
            kept_ = utf8(text);
            utf16_ = utf8.hasError();
            if (utf16_)
                kept_ =
                    QByteArray(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
            else
                kept_.replace("\xE2\x80\xA9", "\n"); // the paragraph ends
        }

        QString text() const
        {
            if (utf16_)
                return QString(reinterpret_cast<const QChar*>(kept_.constData()),
                               kept_.size() / qsizetype(sizeof(QChar)));
            return QString::fromUtf8(kept_);
        }
        qsizetype bytes() const { return kept_.size(); }

        int from;
        int length; // of the stretch in the document now
        bool whole; // the whole record was set: shown from its top again

    private:
        QByteArray kept_; // what stood there
        bool utf16_ = false;
    };

    // A text takes at least a byte a character: more characters than the
    // budget's bytes never fit.
    static bool fits(qsizetype bytes) { return bytes <= undobytes; }

    bool has(bool back) const { return !(back ? undo_ : redo_).empty(); }

    // A new change: nothing is left to redo.
    void add(std::optional<Step> step)
    {
        clear(redo_);
        push(undo_, std::move(step));
    }

    // Typing on at the end of the last step's stretch adds to that step.
    bool extend(int at, int added)
    {
        if (undo_.empty() || undo_.back().whole || undo_.back().from + undo_.back().length != at)
            return false;
        clear(redo_);
        undo_.back().length += added;
        return true;
    }

    // The next step to take back (`back`) or to make again, off its list; the
    // same step swapped goes onto the other list.
    Step take(bool back)
    {
        std::deque<Step>& steps = back ? undo_ : redo_;
        Step step = std::move(steps.back());
        steps.pop_back();
        held_ -= step.bytes();
        return step;
    }
    void taken(std::optional<Step> swapped, bool back) { push(back ? redo_ : undo_, std::move(swapped)); }

    void clear()
    {
        clear(undo_);
        clear(redo_);
    }

private:
    void push(std::deque<Step>& steps, std::optional<Step> step)
    {
        if (!step || !fits(step->bytes())) {
            clear(steps);
            return;
        }
        held_ += step->bytes();
        steps.push_back(std::move(*step));
        // The step just put on keeps its place: alone, it fits.
        for (std::deque<Step>* oldest : {&undo_, &redo_})
            while (!fits(held_) && oldest->size() > (oldest == &steps ? 1U : 0U)) {
                held_ -= oldest->front().bytes();
                oldest->pop_front();
            }
    }

    void clear(std::deque<Step>& steps)
    {
        for (const Step& step : steps)
            held_ -= step.bytes();
        steps.clear();
    }

    std::deque<Step> undo_; // the next to undo last
    std::deque<Step> redo_; // the next to redo last
    qsizetype held_ = 0;
};

RecordBox::RecordBox(QWidget* parent)
    : EditCore(parent, "QWidgetTextControl"), document_(new QTextDocument(this)), history_(std::make_unique<History>()),
      lines_(ruler_)
{
    setObjectName(QStringLiteral("randrecord"));
    document_->setDocumentLayout(new NoLayout(document_));
    // Without its own undo stack the document frees what an edit takes out.
    document_->setUndoRedoEnabled(false);
    connect(document_, &QTextDocument::contentsChange, this, &RecordBox::contentschanged);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    ruler_.setfont(font());
    wrapall(nullptr);
}

RecordBox::~RecordBox() = default;

// ---- the record text ----

std::string RecordBox::record() const
{
    // The raw text keeps every character (a no-break space, a line separator);
    // only the paragraph ends are the box's own line breaks. They are the only
    // U+2029 in the document, E2 80 A9 in UTF-8: shrink each to CR LF.
    QByteArray bytes = document_->toRawText().toUtf8();
    char* out = bytes.data();
    const char* in = bytes.constData();
    const char* const end = in + bytes.size();
    while (in < end) {
        if (end - in >= 3 && in[0] == '\xE2' && in[1] == '\x80' && in[2] == '\xA9') {
            *out++ = '\r';
            *out++ = '\n';
            in += 3;
        } else {
            *out++ = *in++;
        }
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(out - bytes.constData()));
}

void RecordBox::setrecord(std::string_view record)
{
    const QString text = boxtext(record);
    std::optional<QString> before;
    if (History::fits(length()))
        before = document_->toRawText();
    const bool same = before && sametext(*before, text);
    reset(text);
    if (same)
        return;
    if (before)
        history_->add(History::Step(0, length(), *before, true));
    else
        history_->add(std::nullopt);
}

void RecordBox::reset(const QString& text)
{
    const int before = length();
    const QString removed = removal(0, before);
    {
        const QScopedValueRollback changing(changing_, true);
        const QScopedValueRollback resetting(resetting_, true);
        document_->setPlainText(text);
    }
    caret_ = anchor_ = 0;
    goalx_ = -1;
    typing_ = false;
    droppreedit();
    wrapall(&text);
    updatescrollbar();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    announce(0, before, removed, text);
}

QString RecordBox::appendix(std::string_view batch, bool linemode) const
{
    // Only whether the record is empty or ends with a line break matters.
    std::string tail;
    if (const int end = length(); end > 0)
        tail = document_->characterAt(end - 1) == QChar::ParagraphSeparator ? std::string(linebreak) : "x";
    // Core's output step places a one-character batch; the real batch goes in
    // its place, decoded once into the text the document takes.
    const std::string placed = recordappendix(tail, "x", linemode);
    const std::size_t at = placed.find('x');
    const QString before = boxtext(std::string_view(placed).substr(0, at));
    const QString after = boxtext(std::string_view(placed).substr(at + 1));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text(before.size() + static_cast<qsizetype>(utf8.requiredSpace(batch.size())) + after.size(),
                 Qt::Uninitialized);
    QChar* out = std::copy(before.begin(), before.end(), text.data());
    out = utf8.appendToBuffer(out, QByteArrayView(batch.data(), static_cast<qsizetype>(batch.size())));
    out = std::copy(after.begin(), after.end(), out);
    text.truncate(out - text.constData());
    if (batch.find('\r') != std::string_view::npos)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

bool RecordBox::canhold(qsizetype added) const
{
    return document_->characterCount() + added <= characterlimit;
}

void RecordBox::append(const QString& appendix)
{
    const int end = length();
    replace(end, end, appendix);
    ensureCursorVisible();
}

qsizetype RecordBox::characters(std::string_view record)
{
    qsizetype count = 0;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const auto byte = static_cast<unsigned char>(record[i]);
        if ((byte & 0xC0) != 0x80)
            ++count; // a character starts here
        if (byte >= 0xF0)
            ++count; // four bytes: two UTF-16 halves
        if (byte == '\r' && i + 1 < record.size() && record[i + 1] == '\n')
            ++i;
    }
    return count;
}

qsizetype RecordBox::limit()
{
    return characterlimit;
}

void RecordBox::setlimit(qsizetype characters)
{
    characterlimit = characters;
}

qsizetype RecordBox::undobudget()
{
    return undobytes;
}

void RecordBox::setundobudget(qsizetype bytes)
{
    undobytes = bytes;
}

QString RecordBox::toPlainText() const
{
    return document_->toPlainText();
}

int RecordBox::length() const
{
    return document_->characterCount() - 1;
}

// ---- wrapping ----

qreal RecordBox::wrapwidth() const
{
    // The viewport's width, from the box's own geometry: a hidden box has not
    // laid out its viewport yet. The vertical scroll bar is always there.
    const int viewport = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    return std::max(1, viewport - 2 * margin);
}

int RecordBox::visiblelines() const
{
    return std::max(1, static_cast<int>((contentsRect().height() - margin) / ruler_.lineheight()));
}

void RecordBox::wrapall(const QString* text)
{
    Reader reader(document_, text, 0);
    lines_.wrap(reader, wrapwidth());
}

void RecordBox::rewrap()
{
    const int shown = linestart(top());
    const QString text = document_->toRawText();
    wrapall(&text);
    updatescrollbar();
    verticalScrollBar()->setValue(lineof(shown));
    viewport()->update();
}

void RecordBox::contentschanged(int position, int removed, int added)
{
    const int delta = added - removed;
    // A change made to the document from outside the box would leave the undo
    // steps pointing at the wrong text.
    if (!changing_)
        history_->clear();
    // The caret and the anchor stay with their text.
    for (int* at : {&caret_, &anchor_}) {
        if (*at >= position + removed)
            *at += delta;
        else if (*at > position)
            *at = position;
    }
    // What was taken out is gone by now: screen readers learn only what came in.
    if (!changing_ && screenreading()) {
        const int end = std::min(position + added, length());
        announce(position, removed, {}, end - position <= announcedremoval ? plaintext(position, end) : QString());
    }
    if (resetting_)
        return;
    if (lines_.width() != wrapwidth()) {
        rewrap();
        return;
    }
    Reader reader(document_, primed_, primedat_);
    lines_.edited(reader, position, removed, added);
    updatescrollbar();
    viewport()->update();
}

void RecordBox::updatescrollbar()
{
    QScrollBar* bar = verticalScrollBar();
    const int page = visiblelines();
    bar->setRange(0, std::max(0, linecount() - page));
    bar->setPageStep(page);
    bar->setSingleStep(1);
}

int RecordBox::top() const
{
    return std::clamp(verticalScrollBar()->value(), 0, linecount() - 1);
}

// ---- screen lines ----

int RecordBox::linecount() const
{
    return lines_.count();
}

int RecordBox::linestart(int line) const
{
    return lines_.start(line);
}

int RecordBox::lineof(int position) const
{
    return lines_.lineof(position);
}

int RecordBox::lineend(int line) const
{
    return line + 1 < linecount() ? linestart(line + 1) : document_->characterCount();
}

QString RecordBox::textbetween(int from, int to) const
{
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document_->findBlock(from); block.isValid() && from < to; block = block.next()) {
        const int blockend = block.position() + block.length();
        const int until = std::min(to, blockend);
        // A short stretch of a long paragraph is read a character at a time.
        if (block.length() <= 4 * (until - from)) {
            const bool whole = until == blockend; // the paragraph's end is not in its text
            text += QStringView(block.text()).mid(from - block.position(), until - from - whole);
            if (whole)
                text += QChar(LineWrapper::paragraphend);
        } else {
            for (int i = from; i < until; ++i)
                text += document_->characterAt(i);
        }
        from = until;
    }
    return text;
}

QString RecordBox::linetext(int line) const
{
    QString text = textbetween(linestart(line), lineend(line));
    if (!text.isEmpty() && LineWrapper::endsline(text.back().unicode()))
        text.chop(1);
    return text;
}

std::unique_ptr<QTextLayout> RecordBox::layout(int line, const QString& text) const
{
    auto result = std::make_unique<QTextLayout>(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    result->setTextOption(option);
    const int start = linestart(line);
    if (!preedit().isEmpty() && lineof(caret_) == line) {
        result->setPreeditArea(caret_ - start, preedit());
        QTextLayout::FormatRange underline;
        underline.start = caret_ - start;
        underline.length = static_cast<int>(preedit().size());
        underline.format.setFontUnderline(true);
        result->setFormats({underline});
    }
    result->beginLayout();
    QTextLine textline = result->createLine();
    textline.setLeadingIncluded(true);
    textline.setPosition({0, 0});
    result->endLayout();
    return result;
}

qreal RecordBox::linetop(int line) const
{
    return margin + (line - top()) * ruler_.lineheight();
}

qreal RecordBox::xof(int position) const
{
    const int line = lineof(position);
    const auto laidout = layout(line, linetext(line));
    int at = position - linestart(line);
    if (!preedit().isEmpty() && position == caret_)
        at += preeditcursor();
    return margin + laidout->lineAt(0).cursorToX(at);
}

int RecordBox::hit(QPoint point) const
{
    const int line = std::clamp(top() + static_cast<int>(std::floor((point.y() - margin) / ruler_.lineheight())), 0,
                                linecount() - 1);
    const QString text = linetext(line);
    const auto laidout = layout(line, text);
    const int at = laidout->lineAt(0).xToCursor(point.x() - margin);
    return std::min(linestart(line) + at, lineend(line) - 1);
}

QRect RecordBox::cursorRect() const
{
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(qRound(xof(caret_)), qRound(linetop(lineof(caret_))), width, qCeil(ruler_.lineheight()));
}

QRect RecordBox::cursorRect(const QTextCursor& cursor) const
{
    const int position = std::clamp(cursor.position(), 0, length());
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(qRound(xof(position)), qRound(linetop(lineof(position))), width, qCeil(ruler_.lineheight()));
}

QRect RecordBox::caretrect() const
{
    return cursorRect().translated(viewport()->pos());
}

void RecordBox::ensureCursorVisible()
{
    const int line = lineof(caret_);
    const int first = top();
    const int page = visiblelines();
    if (line < first)
        verticalScrollBar()->setValue(line);
    else if (line >= first + page)
        verticalScrollBar()->setValue(line - page + 1);
}

// ---- editing ----

void RecordBox::replace(int from, int to, QString text, bool typing)
{
    // One character a position, as the document stores it.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const int added = static_cast<int>(text.size());
    if (!(typing && typing_ && history_->extend(from, added))) {
        if (History::fits(to - from))
            history_->add(History::Step(from, added, textbetween(from, to), false));
        else
            history_->add(std::nullopt);
    }
    change(from, to, text);
    typing_ = typing;
}

void RecordBox::change(int from, int to, const QString& text)
{
    const QString removed = removal(from, to);
    {
        const QScopedValueRollback changing(changing_, true);
        primed_ = &text;
        primedat_ = from;
        Edit edit(document_);
        edit.replace(from, to, text);
    }
    primed_ = nullptr;
    caret_ = anchor_ = from + static_cast<int>(text.size());
    goalx_ = -1;
    announce(from, to - from, removed, text);
    restartblink();
}

QString RecordBox::removal(int from, int to) const
{
    return screenreading() && to - from <= announcedremoval ? plaintext(from, to) : QString();
}

void RecordBox::announce(int position, int removed, const QString& removedtext, QString inserted)
{
    if (!screenreading())
        return;
    // What the document made paragraph ends of, as plaintext() gives them.
    inserted.replace(u'\r', u'\n');
    inserted.replace(QChar(LineWrapper::paragraphend), u'\n');
    announcetextchange(this, position, removed, removedtext, inserted, caret_);
}

void RecordBox::put(const QString& text, bool typed)
{
    // Typing over a selection starts an undo step of its own.
    replace(std::min(caret_, anchor_), std::max(caret_, anchor_), text, typed && caret_ == anchor_);
}

void RecordBox::removeselection()
{
    if (caret_ != anchor_)
        replace(std::min(caret_, anchor_), std::max(caret_, anchor_), {});
}

void RecordBox::backspace()
{
    caret_ != anchor_ ? removeselection() : replace(previouschar(caret_), caret_, {});
}

void RecordBox::select(int anchor, int caret)
{
    const int oldanchor = anchor_;
    const int oldcaret = caret_;
    anchor_ = std::clamp(anchor, 0, length());
    caret_ = std::clamp(caret, 0, length());
    if (screenreading())
        announceselection(this, oldanchor, oldcaret, anchor_, caret_);
    typing_ = false;
    goalx_ = -1;
    restartblink();
    viewport()->update();
}

void RecordBox::moveto(int position, bool mark)
{
    select(mark ? anchor_ : position, position);
}

void RecordBox::movelines(int lines, bool mark)
{
    if (goalx_ < 0)
        goalx_ = xof(caret_);
    const qreal goal = goalx_;
    const int line = lineof(caret_) + lines;
    int position;
    if (line < 0)
        position = 0;
    else if (line >= linecount())
        position = length();
    else {
        const auto laidout = layout(line, linetext(line));
        position = std::min(linestart(line) + laidout->lineAt(0).xToCursor(goal - margin), lineend(line) - 1);
    }
    moveto(position, mark);
    goalx_ = goal;
}

QString RecordBox::selectedtext() const
{
    return plaintext(std::min(caret_, anchor_), std::max(caret_, anchor_));
}

// Screen readers see LF where the record keeps CR LF: a paragraph end is one
// position in the document and one character for them.
QString RecordBox::plaintext(int from, int to) const
{
    // The whole text at once, without reading it paragraph by paragraph.
    QString text = from == 0 && to == length() ? document_->toRawText() : textbetween(from, to);
    text.replace(QChar(LineWrapper::paragraphend), u'\n');
    return text;
}

std::pair<int, int> RecordBox::screenline(int position) const
{
    const int line = lineof(position);
    return {linestart(line), lineend(line)};
}

QRect RecordBox::characterrect(int position) const
{
    if (position < 0 || position >= length())
        return {};
    const int line = lineof(position);
    const qreal y = linetop(line);
    if (line < top() || y >= viewport()->height())
        return {};
    const QString text = linetext(line);
    const auto laidout = layout(line, text);
    const QTextLine textline = laidout->lineAt(0);
    const int offset = position - linestart(line);
    int at = offset;
    if (!preedit().isEmpty() && lineof(caret_) == line && position >= caret_)
        at += static_cast<int>(preedit().size());
    const qreal x = textline.cursorToX(at);
    // A line's end takes a space's width, as it shows when selected.
    const qreal width =
        offset < text.size() ? textline.cursorToX(at + nextchar(position) - position) - x : ruler_.advance(u' ');
    return QRectF(margin + x, y, width, ruler_.lineheight()).toAlignedRect().translated(viewport()->pos());
}

std::pair<int, QString> RecordBox::around(int position) const
{
    const QTextBlock block = document_->findBlock(position);
    const int from = std::max(block.position(), position - wordreach);
    const int to = std::min(block.position() + block.length() - 1, position + wordreach);
    return {from, textbetween(from, to)};
}

std::pair<int, int> RecordBox::linespan(int position) const
{
    const int line = lineof(position);
    // The end of a line broken after a space is before that space, as in a
    // plain text edit.
    const int end = lineend(line);
    const char16_t last = document_->characterAt(end - 1).unicode();
    return {linestart(line),
            end - 1 == length() || LineWrapper::endsline(last) || LineWrapper::hangs(last) ? end - 1 : end};
}

std::pair<int, int> RecordBox::paragraphspan(int position) const
{
    const QTextBlock block = document_->findBlock(position);
    return {block.position(), block.position() + block.length() - 1};
}

int RecordBox::nextchar(int position) const
{
    if (position >= length())
        return position;
    const bool pair =
        document_->characterAt(position).isHighSurrogate() && document_->characterAt(position + 1).isLowSurrogate();
    return position + (pair ? 2 : 1);
}

int RecordBox::previouschar(int position) const
{
    if (position <= 0)
        return position;
    const bool pair = position > 1 && document_->characterAt(position - 1).isLowSurrogate()
                      && document_->characterAt(position - 2).isHighSurrogate();
    return position - (pair ? 2 : 1);
}

void RecordBox::selectAll()
{
    select(0, length());
}

void RecordBox::paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    if (!canhold(text.size())) {
        QApplication::beep();
        return;
    }
    put(text, false);
    ensureCursorVisible();
}

void RecordBox::undo()
{
    takestep(true);
}

void RecordBox::redo()
{
    takestep(false);
}

void RecordBox::takestep(bool back)
{
    if (history_->has(back)) {
        const History::Step step = history_->take(back);
        const QString text = step.text();
        // What stands in the stretch now is what the swapped step gives back.
        const int to = step.from + step.length;
        std::optional<History::Step> swapped;
        if (History::fits(step.length))
            swapped.emplace(step.from, static_cast<int>(text.size()),
                            step.whole ? document_->toRawText() : textbetween(step.from, to), step.whole);
        // A record set as a whole shows from its top again; otherwise the caret
        // goes where the change taken back or made again ends.
        if (step.whole) {
            reset(text);
        } else {
            change(step.from, to, text);
            select(caret_, caret_);
        }
        history_->taken(std::move(swapped), back);
    }
    ensureCursorVisible();
}

bool RecordBox::isUndoAvailable() const
{
    return history_->has(true);
}

bool RecordBox::isRedoAvailable() const
{
    return history_->has(false);
}

bool RecordBox::linekey(QKeyEvent* event)
{
    if (event == QKeySequence::MoveToNextLine)
        movelines(1, false);
    else if (event == QKeySequence::MoveToPreviousLine)
        movelines(-1, false);
    else if (event == QKeySequence::SelectNextLine)
        movelines(1, true);
    else if (event == QKeySequence::SelectPreviousLine)
        movelines(-1, true);
    else if (event == QKeySequence::MoveToNextPage || event == QKeySequence::SelectNextPage) {
        verticalScrollBar()->setValue(top() + visiblelines());
        movelines(visiblelines(), event == QKeySequence::SelectNextPage);
    } else if (event == QKeySequence::MoveToPreviousPage || event == QKeySequence::SelectPreviousPage) {
        verticalScrollBar()->setValue(top() - visiblelines());
        movelines(-visiblelines(), event == QKeySequence::SelectPreviousPage);
    } else if (event == QKeySequence::InsertParagraphSeparator)
        put(QStringLiteral("\n"), false);
    else if (event == QKeySequence::InsertLineSeparator)
        put(QString(QChar(LineWrapper::lineseparator)), false);
    else
        return false;
    ensureCursorVisible();
    return true;
}

void RecordBox::keyPressEvent(QKeyEvent* event)
{
    if (redokey(event)) {
        redo();
        event->accept();
    } else if (linekey(event)) {
        event->accept();
    } else {
        EditCore::keyPressEvent(event);
    }
}

bool RecordBox::event(QEvent* event)
{
    // The keys the box acts on are its own, ahead of shortcuts elsewhere.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        static constexpr QKeySequence::StandardKey own[] = {QKeySequence::SelectAll,
                                                            QKeySequence::Copy,
                                                            QKeySequence::Cut,
                                                            QKeySequence::Paste,
                                                            QKeySequence::Undo,
                                                            QKeySequence::Redo,
                                                            QKeySequence::Delete,
                                                            QKeySequence::DeleteStartOfWord,
                                                            QKeySequence::DeleteEndOfWord,
                                                            QKeySequence::MoveToNextWord,
                                                            QKeySequence::MoveToPreviousWord,
                                                            QKeySequence::SelectNextWord,
                                                            QKeySequence::SelectPreviousWord,
                                                            QKeySequence::MoveToStartOfDocument,
                                                            QKeySequence::MoveToEndOfDocument,
                                                            QKeySequence::SelectStartOfDocument,
                                                            QKeySequence::SelectEndOfDocument,
                                                            QKeySequence::MoveToStartOfLine,
                                                            QKeySequence::MoveToEndOfLine,
                                                            QKeySequence::SelectStartOfLine,
                                                            QKeySequence::SelectEndOfLine};
        const bool typing = !key->text().isEmpty() && key->text()[0].isPrint()
                            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typing || redokey(key)
            || std::any_of(std::begin(own), std::end(own), [key](auto keys) { return key == keys; })) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// ---- showing ----

void RecordBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QRect area = event->rect();
    const int first = top();
    const qreal height = ruler_.lineheight();
    const int last = std::min(linecount() - 1, first + static_cast<int>(viewport()->height() / height) + 1);
    if (first > last)
        return;
    // The visible text, read at once.
    const int from = linestart(first);
    const QString text = textbetween(from, lineend(last));
    const int selectionstart = std::min(caret_, anchor_);
    const int selectionend = std::max(caret_, anchor_);
    const qreal space = ruler_.advance(u' ');
    painter.setPen(colours.color(QPalette::Text));
    for (int line = first; line <= last; ++line) {
        const qreal y = linetop(line);
        if (y > area.bottom() || y + height < area.top())
            continue;
        const int start = linestart(line);
        const int end = lineend(line);
        QString content = text.mid(start - from, end - start);
        const bool ended = !content.isEmpty() && LineWrapper::endsline(content.back().unicode());
        if (ended)
            content.chop(1);
        const auto laidout = layout(line, content);
        QList<QTextLayout::FormatRange> selections;
        const int selectedfrom = std::max(selectionstart, start);
        const int selectedto = std::min(selectionend, end);
        if (selectedfrom < selectedto) {
            QTextLayout::FormatRange selection;
            selection.start = selectedfrom - start;
            selection.length = selectedto - selectedfrom;
            selection.format.setBackground(colours.brush(QPalette::Highlight));
            selection.format.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
        const QPointF origin(margin, y);
        laidout->draw(&painter, origin, selections);
        // A selected line end shows as a selected space.
        if (ended && selectedto == end && selectedfrom < end)
            painter.fillRect(QRectF(margin + laidout->lineAt(0).naturalTextWidth(), y, space, height),
                             colours.brush(QPalette::Highlight));
        if (caretshown() && hasFocus() && caret_ >= start && caret_ < end) {
            int at = caret_ - start;
            if (!preedit().isEmpty())
                at += preeditcursor();
            laidout->drawCursor(&painter, origin, at, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
        }
    }
}

void RecordBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (lines_.width() != wrapwidth())
        rewrap();
    else
        updatescrollbar();
}

void RecordBox::scrollContentsBy(int, int)
{
    viewport()->update();
}

void RecordBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ruler_.setfont(font());
        rewrap();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

// ---- mouse ----

void RecordBox::mousePressEvent(QMouseEvent* event)
{
    if (press(event) == Press::third) {
        const auto [from, to] = paragraphspan(hit(event->position().toPoint()));
        select(from, to);
    }
}

void RecordBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag(event))
        return;
    const bool outside = dragpoint().y() < 0 || dragpoint().y() >= viewport()->height();
    if (outside && !autoscroll_.isActive())
        autoscroll_.start(50, this);
    else if (!outside)
        autoscroll_.stop();
}

void RecordBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (release(event))
        autoscroll_.stop();
}

// ---- focus and timers ----

void RecordBox::focusOutEvent(QFocusEvent* event)
{
    EditCore::focusOutEvent(event);
    typing_ = false;
}

void RecordBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != autoscroll_.timerId()) {
        EditCore::timerEvent(event);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (dragpoint().y() < 0 ? -1 : 1));
    const QPoint inside(dragpoint().x(), std::clamp(dragpoint().y(), 0, viewport()->height() - 1));
    select(anchor_, hit(inside));
}

} // namespace tavelko::ui
