// Start-up of the application, kept in the library so that tests can build the
// whole application as the executable does.
#pragma once

class QApplication;

namespace tavelko::ui {

class Platform;
class Registry;

// Once per process: the application title, the fonts the layouts name mapped
// onto installed ones, and Qt's own button texts in Chinese.
void prepareapplication(QApplication& application);

// Shows the main window, runs the event loop to its end and returns its exit code.
int runapplication(QApplication& application, Registry& registry);

} // namespace tavelko::ui
