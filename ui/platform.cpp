#include "platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

#include "qtext.h"

namespace tavelko::ui {

void Platform::error(QWidget* owner, std::string_view failure)
{
    message(owner, errorbox(failure));
}

namespace {

QMessageBox::Icon boxicon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Answer QtPlatform::message(QWidget* owner, const Message& message)
{
    // QMessageBox shows a lone CR as nothing: turn it into a line break for display.
    QString text = qs(message.text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const bool yesno = message.buttons == Buttons::YesNo;
    QMessageBox box(boxicon(message.icon), qs(message.caption), text,
                    yesno ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    const int pressed = box.exec();
    if (!yesno)
        return Answer::Ok;
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtPlatform::open(QWidget*, const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtPlatform::exedir() const
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

} // namespace tavelko::ui
