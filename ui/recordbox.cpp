#include "recordbox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "qtext.h"
#include "recordtext.h"

namespace tavelko::ui {

namespace {

qsizetype characterlimit = qsizetype(1) << 27;

QString boxtext(std::string_view record)
{
    QString text = qs(record);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

RecordBox::RecordBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("randrecord"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // Without it the box lays out the lines at its bottom after every change to
    // size its scroll bar: a batch line of 100,000 values costs ~150 ms to lay
    // out, so each append would wait for it even when the line is out of view.
    setCenterOnScroll(true);
    // Record text runs left to right: saying so spares scanning every line for its direction.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
}

std::string RecordBox::record() const
{
    // The raw text keeps every character (a no-break space, a line separator);
    // only the paragraph separators are the box's own line breaks.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return ss(text);
}

void RecordBox::setrecord(std::string_view record)
{
    setPlainText(boxtext(record));
}

std::string RecordBox::tail() const
{
    const QTextBlock last = document()->lastBlock();
    if (last.length() <= 1) // an empty last line: the record is empty or ends with a line break
        return last.previous().isValid() ? std::string(linebreak) : std::string();
    return ss(last.text().right(2));
}

QString RecordBox::appendix(std::string_view batch, bool linemode) const
{
    return boxtext(recordappendix(tail(), batch, linemode));
}

bool RecordBox::canhold(qsizetype added) const
{
    return document()->characterCount() + added <= characterlimit;
}

void RecordBox::append(const QString& appendix)
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(appendix);
    setTextCursor(end);
    ensureCursorVisible();
}

qsizetype RecordBox::limit()
{
    return characterlimit;
}

void RecordBox::setlimit(qsizetype characters)
{
    characterlimit = characters;
}

} // namespace tavelko::ui
