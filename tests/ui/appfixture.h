// SPDX-License-Identifier: GPL-3.0-or-later
// The whole application, built as the executable builds it, with the recorder
// in place of the desktop and a temporary directory as the executable's.
#pragma once

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "app/controller.h"
#include "app/registry.h"
#include "modewindows/dimensionwindow.h"
#include "modewindows/enumwindow.h"
#include "modewindows/rangewindow.h"
#include "recorder.h"
#include "widgets/recordbox.h"

namespace tavelko::ui::testing {

// A window's control by its name.
template <class T = QWidget>
T* child(const QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// A menu, or a menu's entry, of a window by its name.
inline QMenu* menu(const QObject* window, const char* name)
{
    return child<QMenu>(window, name);
}
inline QAction* action(const QObject* window, const char* name)
{
    return child<QAction>(window, name);
}

// Seeds handed out in turn, so the drawn values are known in advance.
void scriptseeds(RandomSource& source);

class App : public ::testing::Test {
protected:
    App();
    ~App() override;

    void SetUp() override;
    void TearDown() override;

    // Builds the eleven windows (anew, when called again); pictures copied
    // beside the "executable" first unless the test wants them missing.
    void start(bool withpictures = true);

    // Shows a window and waits until it is the active one, so focus and
    // shortcuts reach it.
    static void activate(QWidget* window);

    QString exedir() const { return dir_.path() + QLatin1Char('/'); }

    QTemporaryDir dir_;
    Recorder platform;
    std::unique_ptr<Registry> registry;
    TForm1* form1 = nullptr;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
};

} // namespace tavelko::ui::testing
