// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the application, kept in the library so that tests can build the
// whole application as the executable does.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QApplication;

namespace tavelko::ui {

class Platform;
class Registry;

// Before the application object exists, so that they need no display: --version and
// --help print their text and give the exit status; anything else gives nothing.
std::optional<int> earlyoptions(int argc, char** argv);

// What the command line asks for: the record files to read at start-up, or the
// installation check, or an exit status after a usage error has been printed. Read
// before the application object exists, so that an unknown option is a usage error
// with or without a display. Qt's own options (-platform NAME, -style=NAME,
// -reverse, ...) are passed over, left to the application object.
struct StartRequest {
    QStringList files;
    bool check = false;
    std::optional<int> exitstatus;
};
StartRequest readcommandline(const QStringList& arguments);
StartRequest readcommandline(int argc, char** argv);

// Once per process: the application title and icon, the fonts the layouts name
// mapped onto installed ones, Chinese (zh_CN) as the default locale, and Qt's own
// texts in Chinese: Qt's translation and the build's additions to it. Returns the
// paths of the translations loaded: Qt's (beside the executable, in the installed
// data folder or in Qt's own folder), then the additions.
QStringList prepareapplication(QApplication& application);

// Shows the main window, then reads each file as 读取 in the range window does: a
// ".rand" goes to the window of its mode, a ".txt" to the range window, and the
// window that took the last one is the one shown. A file that cannot be read is
// reported in the error box, and start-up goes on.
void openatstart(Registry& registry, const QStringList& files);

// Shows the main window, runs the event loop to its end and returns its exit code.
int runapplication(QApplication& application, Registry& registry, const QStringList& files = {});

// --check: builds the windows as a start does, with messages going to standard error
// instead of boxes, and lists where the pictures, the help file, the two translations,
// the icon and the configuration store were found. The store is read, never created or
// written. 0 when everything was found and read (a store not yet created included),
// 1 otherwise.
int checkinstallation(const Platform& desktop, const QStringList& translations);

} // namespace tavelko::ui
