#include "recordbox.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "qtext.h"
#include "recordtext.h"

namespace tavelko::ui {

namespace {

QString boxtext(std::string_view record)
{
    QString text = qs(record);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

std::string recordtext(const QPlainTextEdit* box)
{
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ss(text);
}

void setrecordtext(QPlainTextEdit* box, std::string_view record)
{
    box->setPlainText(boxtext(record));
}

void appendrecord(QPlainTextEdit* box, std::string_view batch, bool linemode)
{
    QTextDocument* document = box->document();
    // An empty box, or one whose last line is empty, ends with a line break.
    const bool atlinestart = document->lastBlock().length() <= 1;
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(boxtext(recordappendix(batch, linemode, atlinestart)));
}

} // namespace tavelko::ui
