// SPDX-License-Identifier: GPL-3.0-or-later
// The only place that knows how the desktop's services are provided: message
// boxes, the shell's "open", the executable's directory and the outer extents
// of a window. Tests put a recorder in its place.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "message.h"

class QFileDialog;
class QWidget;

namespace tavelko::ui {

// Outer extents of a window around its client area. They are fixed here, not
// asked from the window manager, so that a window's outer size follows from its
// client size alone and the box-size relations hold exactly.
inline constexpr int frameborder = 4;    // left, right and bottom border
inline constexpr int captionheight = 24; // title bar with the top border
inline constexpr int menubarheight = 24; // the main menu of a mode window

// The button a message box was closed with.
enum class Answer { Ok, Yes, No };

// A file dialog's question: its type filters ("随机数文件(*.rand)", ...), the first
// selected, and the extension a save dialog adds to a name typed without one.
struct FileRequest {
    QStringList filters;
    QString defaultsuffix;
};

// A file dialog's answer: the file chosen and the filter selected when it was chosen,
// as an index into the request's filters.
struct FileChoice {
    QString path;
    int filter = 0;
};

// What became of a request to open a file with the desktop's program for its type.
enum class Opened {
    Yes,        // handed to the desktop's opener
    NoLauncher, // the desktop has no opener (xdg-open)
    NoViewer,   // the desktop knows no program for the file's type
};

// A font with the colour it is drawn in.
struct FontChoice {
    QFont font;
    QColor colour;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box. The text's line breaks are lone CRs.
    virtual Answer message(QWidget* owner, const Message& message) = 0;

    // The shell's "open" verb on a file: the desktop's program for its type opens it.
    // Whether the program then manages to is not examined.
    virtual Opened open(QWidget* owner, const QString& path) = 0;

    // The open and save dialogs: the chosen file and filter, or nothing when
    // cancelled. Neither asks about overwriting or insists that the file exists.
    virtual std::optional<FileChoice> openfile(QWidget* owner, const FileRequest& request) = 0;
    virtual std::optional<FileChoice> savefile(QWidget* owner, const FileRequest& request) = 0;

    // The font dialog with the effects and a colour choice.
    virtual std::optional<FontChoice> choosefont(QWidget* owner, const FontChoice& current) = 0;
    // The colour dialog: the colour chosen, or nothing when cancelled.
    virtual std::optional<QColor> choosecolour(QWidget* owner, const QColor& current) = 0;

    // The directory of the executable, with its trailing separator.
    virtual QString exedir() const = 0;

    // The folder the data files (pictures, help, translations) are installed in, with
    // its trailing separator; empty when there is none.
    virtual QString datadir() const { return {}; }

    // A data file by its path relative to the executable's directory: beside the
    // executable when it is there, else in the installed data folder when it is
    // there, else beside the executable again, the path a missing file is named by.
    QString datafile(const QString& relative) const;

    // The help file, handed to the desktop's program for it. Without a program for
    // CHM files, the HTML copy goes to the browser when the user agrees to it; a box
    // tells the user which packages to install when there is neither, or that the
    // file is missing.
    void openhelp(QWidget* owner);
    // The HTML copy's index: in html/ beside the executable, else where the install
    // step puts it from the data folder (share/doc/tavelko/html); empty when neither
    // is there.
    QString helphtml() const;

    // Asks before a save replaces a file: true when there is none, or when the
    // user answers 是 to "… 已存在 是否覆盖？".
    bool confirmoverwrite(QWidget* owner, const QString& path);
    // The error box for a failure that ended a handler.
    void error(QWidget* owner, std::string_view failure);
    // The error box for whatever a handler threw: its text, or the out-of-memory text.
    void error(QWidget* owner, const std::exception& failure);
};

// The open or save dialog as the real desktop shows it, not yet shown: Qt's own,
// Chinese on every desktop, and filedialogsize at first, at which its four columns
// (名称, 大小, 类型, 修改日期) can be read.
inline constexpr QSize filedialogsize(860, 520);
std::unique_ptr<QFileDialog> filedialog(QWidget* owner, const FileRequest& request, bool save);

// The real desktop: QMessageBox, Qt's file dialogs, xdg-open and the application's
// directory.
class QtPlatform final : public Platform {
public:
    Answer message(QWidget* owner, const Message& message) override;
    Opened open(QWidget* owner, const QString& path) override;
    std::optional<FileChoice> openfile(QWidget* owner, const FileRequest& request) override;
    std::optional<FileChoice> savefile(QWidget* owner, const FileRequest& request) override;
    std::optional<FontChoice> choosefont(QWidget* owner, const FontChoice& current) override;
    std::optional<QColor> choosecolour(QWidget* owner, const QColor& current) override;
    QString exedir() const override;
    // The installed layout's share/tavelko/ beside bin/, else tavelko/ in the
    // desktop's data folders.
    QString datadir() const override;
};

} // namespace tavelko::ui
