#include "startup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "Unit1.h"
#include "buttonkeys.h"
#include "formkit.h"
#include "qtext.h"
#include "registry.h"
#include "texts.h"

namespace tavelko::ui {

namespace {

// Installed families standing in for the ones the layouts name; without them
// fontconfig picks a Latin font by name and Chinese shows as boxes.
constexpr const char* serif = "Noto Serif CJK SC";
constexpr const char* sans = "Noto Sans CJK SC";

} // namespace

void prepareapplication(QApplication& application)
{
    QApplication::setApplicationName(qs(text::apptitle));
    // One style on every desktop, so the pixel layouts look the same everywhere.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    QFont::insertSubstitution(qs(songfamily), QLatin1String(serif));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QLatin1String(serif));
    QFont::insertSubstitution(qs(heifamily), QLatin1String(sans));
    QFont::insertSubstitution(QStringLiteral("SimHei"), QLatin1String(sans));
    QFont::insertSubstitution(qs(sansfamily), QLatin1String(sans));

    application.installEventFilter(new ButtonKeys(&application));

    // 确定, 是 and 否 on Qt's own buttons.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

int runapplication(QApplication& application, Registry& registry)
{
    registry.Form1->show();
    return application.exec();
}

} // namespace tavelko::ui
