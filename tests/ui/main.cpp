// SPDX-License-Identifier: GPL-3.0-or-later
// The windows are driven offscreen: no test ever needs a display.
#include <QApplication>
#include <gtest/gtest.h>

#include "app/startup.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tavelko::ui::prepareapplication(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
