// SPDX-License-Identifier: GPL-3.0-or-later
// The grid is driven offscreen: no test ever needs a display.
#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The style and font mapping of the application's start-up, which lives in
    // the window library these tests do not link.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans CJK SC"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
