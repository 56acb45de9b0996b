// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/platform.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>
#include <new>

#include "app/qtext.h"
#include "app/windowtexts.h"
#include "tavelkoconfig.h"
#include "texts.h"
#include "widgets/fontdialog.h"

namespace tavelko::ui {

QString Platform::datafile(const QString& relative) const
{
    const QString beside = exedir() + relative;
    if (QFileInfo(beside).isFile())
        return beside;
    if (const QString installed = datadir(); !installed.isEmpty() && QFileInfo(installed + relative).isFile())
        return installed + relative;
    return beside;
}

void Platform::openhelp(QWidget* owner)
{
    const QString path = datafile(qs(text::helpfile));
    if (!QFileInfo(path).isFile()) {
        message(owner, {std::string(text::hintcaption),
                        std::string(text::helpmissingfirst) + ss(path) + std::string(text::helpmissinglast),
                        Icon::Information, Buttons::Ok});
        return;
    }
    Opened opened = open(owner, path);
    if (opened == Opened::NoViewer) {
        if (const QString html = helphtml(); !html.isEmpty()) {
            const Message question{std::string(text::hintcaption), std::string(text::helphtmlquestion),
                                   Icon::Information, Buttons::YesNo};
            if (message(owner, question) == Answer::No)
                return;
            opened = open(owner, html);
        }
    }
    if (opened != Opened::Yes)
        message(owner, {std::string(text::hintcaption),
                        std::string(opened == Opened::NoViewer ? text::helpnoviewer : text::helpnolauncher),
                        Icon::Information, Buttons::Ok});
}

QString Platform::helphtml() const
{
    if (const QString beside = exedir() + qs(text::helphtmlfile); QFileInfo(beside).isFile())
        return beside;
    if (const QString installed = datadir(); !installed.isEmpty()) {
        const QString index = QDir::cleanPath(installed + qs(text::helphtmlinstalled));
        if (QFileInfo(index).isFile())
            return index;
    }
    return {};
}

bool Platform::confirmoverwrite(QWidget* owner, const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    const Message question{std::string(text::savecaption),
                           ss(QDir::toNativeSeparators(path)) + std::string(text::fileexists) + '\r'
                               + std::string(text::overwrite),
                           Icon::None, Buttons::YesNo};
    return message(owner, question) == Answer::Yes;
}

void Platform::error(QWidget* owner, std::string_view failure)
{
    message(owner, errorbox(failure));
}

void Platform::error(QWidget* owner, const std::exception& failure)
{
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

namespace {

// Whether the desktop keeps a program for the file's type (or one of its aliases), as
// xdg-mime tells. Without one, xdg-open falls back on a web browser or fails without a
// word, so the question comes first. When xdg-mime cannot tell, xdg-open may try.
bool hasviewer(const QString& path)
{
    const QString xdgmime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgmime.isEmpty())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList names = type.aliases();
    names.prepend(type.name());
    for (const QString& name : names) {
        QProcess query;
        query.start(xdgmime, {QStringLiteral("query"), QStringLiteral("default"), name});
        if (!query.waitForFinished(5000)) {
            query.kill();
            query.waitForFinished();
            return true;
        }
        if (query.exitStatus() == QProcess::NormalExit && !query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

Opened QtPlatform::open(QWidget*, const QString& path)
{
    // xdg-open itself, as QDesktopServices calls it on X11, so that it is the same under
    // every window system.
    const QString xdgopen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgopen.isEmpty())
        return Opened::NoLauncher;
    if (!hasviewer(path))
        return Opened::NoViewer;
    return QProcess::startDetached(xdgopen, {path}) ? Opened::Yes : Opened::NoLauncher;
}

namespace {

// The file list's columns, as Qt's file system model numbers them.
enum FileColumn { NameColumn, SizeColumn, TypeColumn, DateColumn };

// The dialog's file list with the sizes and dates written in the default locale:
// Qt's own list writes them in the system's, "70 bytes" and "16 Dec 2026" under C.
class LocaleFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == SizeColumn && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            if (index.column() == DateColumn)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

std::optional<FileChoice> runfiledialog(QWidget* owner, const FileRequest& request, bool save)
{
    const std::unique_ptr<QFileDialog> dialog = filedialog(owner, request, save);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const auto filter = static_cast<int>(request.filters.indexOf(dialog->selectedNameFilter()));
    return FileChoice{dialog->selectedFiles().constFirst(), std::max(filter, 0)};
}

} // namespace

std::unique_ptr<QFileDialog> filedialog(QWidget* owner, const FileRequest& request, bool save)
{
    // Qt's own dialog: the same Chinese texts on every desktop.
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile); // a name typed by hand is taken as it is
    dialog->setNameFilters(request.filters);
    // A name typed without an extension takes that of the chosen filter when it
    // names one, as "随机数文件(*.rand)" does, and the request's otherwise.
    const auto suffixof = [fallback = request.defaultsuffix](const QString& filter) {
        static const QRegularExpression one(QStringLiteral(R"(\(\*\.(\w+)\)$)"));
        const QRegularExpressionMatch match = one.match(filter);
        return match.hasMatch() ? match.captured(1) : fallback;
    };
    dialog->setDefaultSuffix(suffixof(dialog->selectedNameFilter()));
    QObject::connect(
        dialog.get(), &QFileDialog::filterSelected, dialog.get(),
        [target = dialog.get(), suffixof](const QString& filter) { target->setDefaultSuffix(suffixof(filter)); });
    dialog->setProxyModel(new LocaleFileList(dialog.get()));
    // Size, type and date as wide as their texts, the name taking the rest of a
    // dialog wide enough for all four.
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
        for (const int column : {SizeColumn, TypeColumn, DateColumn})
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    dialog->resize(filedialogsize);
    return dialog;
}

std::optional<FileChoice> QtPlatform::openfile(QWidget* owner, const FileRequest& request)
{
    return runfiledialog(owner, request, false);
}

std::optional<FileChoice> QtPlatform::savefile(QWidget* owner, const FileRequest& request)
{
    return runfiledialog(owner, request, true);
}

std::optional<FontChoice> QtPlatform::choosefont(QWidget* owner, const FontChoice& current)
{
    FontDialog dialog(current, *this, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QColor> QtPlatform::choosecolour(QWidget* owner, const QColor& current)
{
    const QColor chosen = QColorDialog::getColor(current, owner, qs(text::colourcaption));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QString QtPlatform::exedir() const
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

QString QtPlatform::datadir() const
{
    // Found from the executable, so an installed tree works under any prefix.
    const QDir installed(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                         + QStringLiteral(TAVELKO_DATADIR_FROM_BINDIR));
    if (installed.exists())
        return QDir::toNativeSeparators(installed.absolutePath() + QLatin1Char('/'));
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("tavelko"),
                                                 QStandardPaths::LocateDirectory);
    return found.isEmpty() ? QString() : QDir::toNativeSeparators(found + QLatin1Char('/'));
}

} // namespace tavelko::ui
