/*
 * Puts the application's messages and questions to the user in modal Qt dialogs, and hands paths
 * to the desktop. Both error overloads end in the message call, so a failure looks like any other
 * message. The dialogs block until they are closed, and a cancelled file or font dialog gives an
 * empty optional, which callers must test before use.
 */
#include "platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>
#include <new>

#include "fontdialog.h"
#include "qtext.h"
#include "texts.h"

namespace tavelko::ui {

void Platform::error(QWidget* owner, std::string_view failure)
{
    message(owner, errorbox(failure));
}

void Platform::error(QWidget* owner, const std::exception& failure)
{
    // The pointer form of dynamic_cast gives null for other exceptions instead of throwing.
    // Running out of memory gets its own text because what() of bad_alloc is only a library
    // string.
    error(owner, dynamic_cast<const std::bad_alloc*>(&failure) ? text::outofmemory : std::string_view(failure.what()));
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
    // The pair goes first: replacing lone CRs before it would turn one CR LF into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const bool yesno = message.buttons == Buttons::YesNo;
    QMessageBox box(boxicon(message.icon), qs(message.caption), text,
                    yesno ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown.
    box.setTextFormat(Qt::PlainText);
    const int pressed = box.exec();
    if (!yesno)
        return Answer::Ok;
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtPlatform::open(QWidget*, const QString& path)
{
    // fromLocalFile keeps characters such as # as part of the path, where parsing it as a URL
    // would cut the path there.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {

std::optional<QString> runfiledialog(QWidget* owner, const FileRequest& request, QFileDialog::AcceptMode mode)
{
    // Qt's own dialog: the same Chinese texts on every desktop.
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile); // a name typed by hand is taken as it is
    dialog.setNameFilters(request.filters);
    // Added only to a name without a suffix: with "txt", "names" becomes "names.txt".
    dialog.setDefaultSuffix(request.defaultsuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtPlatform::openfile(QWidget* owner, const FileRequest& request)
{
    return runfiledialog(owner, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPlatform::savefile(QWidget* owner, const FileRequest& request)
{
    return runfiledialog(owner, request, QFileDialog::AcceptSave);
}

std::optional<FontChoice> QtPlatform::choosefont(QWidget* owner, const FontChoice& current)
{
    FontDialog dialog(current, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

QString QtPlatform::exedir() const
{
    // applicationDirPath ends without a separator; the added one lets a file name be appended
    // directly.
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

} // namespace tavelko::ui
