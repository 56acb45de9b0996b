// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/buttonkeys.h"
#include "app/controller.h"
#include "app/platform.h"
#include "app/qtext.h"
#include "app/registry.h"
#include "app/windowtexts.h"
#include "configstore.h"
#include "dialogs/configcentre.h"
#include "modewindows/rangewindow.h"
#include "recordfile.h"
#include "tavelkoconfig.h"
#include "widgets/boxaccessible.h"
#include "widgets/formkit.h"

static_assert(tavelko::text::version == "V" TAVELKO_VERSION, "the captions' version is the project's");

namespace tavelko::ui {

namespace {

// Installed families standing in for the ones the layouts name; without them
// fontconfig picks a Latin font by name and Chinese shows as boxes.
constexpr const char* serif = "Noto Serif CJK SC";
constexpr const char* sans = "Noto Sans CJK SC";

// The name desktops know the application by: its desktop entry, icon and metainfo.
constexpr const char* appid = "org.tavelko.Tavelko";

// Qt's own texts in Chinese, and where the build and the installation put a copy.
constexpr const char* qtbasetranslation = "qtbase_zh_CN.qm";
constexpr const char* translationfolder = "translations/";
// The Chinese the build adds for Qt's texts that Qt's translation lacks.
constexpr const char* qtextratranslation = "qtextra_zh_CN.qm";

constexpr int exitusage = 64;

// Qt's own options as QGuiApplication and QApplication document them, taken with one
// dash or two: those followed by their value, those without one, and those that carry
// it after "=".
constexpr const char* qtvalued[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                    "display",         "geometry",           "style",         "stylesheet"};
constexpr const char* qtbare[] = {"reverse", "widgetcount"};
constexpr const char* qtjoined[] = {"style=", "stylesheet=", "qmljsdebugger="};

// How many arguments a Qt option at `at` takes, itself and its value; 0 when there is
// none there (an option that needs a value and has none is none).
qsizetype qtoption(const QStringList& arguments, qsizetype at)
{
    const QString& argument = arguments[at];
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const auto named = [&](const char* option) { return name == QLatin1String(option); };
    if (std::any_of(std::begin(qtbare), std::end(qtbare), named)
        || std::any_of(std::begin(qtjoined), std::end(qtjoined),
                       [&](const char* option) { return name.startsWith(QLatin1String(option)); }))
        return 1;
    if (std::any_of(std::begin(qtvalued), std::end(qtvalued), named) && at + 1 < arguments.size())
        return 2;
    return 0;
}

void print(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The icon drawn for the application, in every size the build keeps in its resources.
QIcon applicationicon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/tavelko/hicolor"));
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        icon.addFile(sizes.filePath(size + QStringLiteral("/apps/") + QLatin1String(appid) + QStringLiteral(".png")));
    return icon;
}

bool installtranslation(QApplication& application, const QString& path)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QStringList loadtranslations(QApplication& application)
{
    QStringList loaded;
    QString path = QtPlatform().datafile(QLatin1String(translationfolder) + QLatin1String(qtbasetranslation));
    if (!QFileInfo(path).isFile())
        path = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') + QLatin1String(qtbasetranslation);
    if (installtranslation(application, path))
        loaded.append(path);
    // Installed last, so that its texts come before Qt's.
    path = QtPlatform().datafile(QLatin1String(translationfolder) + QLatin1String(qtextratranslation));
    if (installtranslation(application, path))
        loaded.append(path);
    return loaded;
}

// The check's stand-in for the desktop: boxes are printed to standard error and
// counted; folders are the desktop's.
class ConsolePlatform final : public Platform {
public:
    explicit ConsolePlatform(const Platform& desktop) : desktop_(desktop) {}

    Answer message(QWidget*, const Message& message) override
    {
        ++shown;
        std::string text = message.caption + ": " + message.text + '\n';
        for (char& c : text)
            if (c == '\r')
                c = '\n';
        print(stderr, text);
        return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    Opened open(QWidget*, const QString&) override { return Opened::NoViewer; }
    std::optional<FileChoice> openfile(QWidget*, const FileRequest&) override { return std::nullopt; }
    std::optional<FileChoice> savefile(QWidget*, const FileRequest&) override { return std::nullopt; }
    std::optional<FontChoice> choosefont(QWidget*, const FontChoice&) override { return std::nullopt; }
    std::optional<QColor> choosecolour(QWidget*, const QColor&) override { return std::nullopt; }
    QString exedir() const override { return desktop_.exedir(); }
    QString datadir() const override { return desktop_.datadir(); }

    int shown = 0;

private:
    const Platform& desktop_;
};

} // namespace

std::optional<int> earlyoptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--version") {
            print(stdout, "tavelko " TAVELKO_VERSION "\n");
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            print(stdout, text::appusage);
            return 0;
        }
    }
    return std::nullopt;
}

StartRequest readcommandline(const QStringList& arguments)
{
    StartRequest request;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == QStringLiteral("--")) {
            options = false;
        } else if (options && argument == QStringLiteral("--check")) {
            request.check = true;
        } else if (options && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (const qsizetype taken = qtoption(arguments, i)) {
                i += taken - 1;
                continue;
            }
            print(stderr, fill(text::unknownoption, ss(argument)));
            print(stderr, text::appusage);
            request.exitstatus = exitusage;
            return request;
        } else {
            request.files.append(argument);
        }
    }
    return request;
}

StartRequest readcommandline(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return readcommandline(arguments);
}

QStringList prepareapplication(QApplication& application)
{
    QApplication::setApplicationName(qs(text::apptitle));
    QApplication::setApplicationVersion(QStringLiteral(TAVELKO_VERSION));
    QGuiApplication::setDesktopFileName(QLatin1String(appid));
    QApplication::setWindowIcon(applicationicon());
    // One style on every desktop, so the pixel layouts look the same everywhere.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    QFont::insertSubstitution(qs(songfamily), QLatin1String(serif));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QLatin1String(serif));
    QFont::insertSubstitution(qs(heifamily), QLatin1String(sans));
    QFont::insertSubstitution(QStringLiteral("SimHei"), QLatin1String(sans));
    QFont::insertSubstitution(qs(sansfamily), QLatin1String(sans));

    application.installEventFilter(new ButtonKeys(&application));
    // Screen readers read the two hand-drawn text boxes as text.
    installboxaccessibility();

    // Qt's dialogs write numbers, sizes and file types in Chinese, whatever the
    // system's locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // 确定, 是 and 否 on Qt's own buttons, and the file dialogs' texts.
    return loadtranslations(application);
}

void openatstart(Registry& registry, const QStringList& files)
{
    ModeWindow* shown = &registry.rangewindow();
    shown->show();
    for (const QString& file : files) {
        const QString path = QFileInfo(file).absoluteFilePath();
        if (storage::recordformat(ss(path)) == storage::RecordFormat::None) {
            registry.platform().message(shown, warning(text::onlyreadrandtxt));
            continue;
        }
        ModeWindow* target = nullptr;
        try {
            target = registry.controller().readrecordfile(Mode::Range, path, false);
        } catch (const std::exception& failure) {
            registry.platform().error(shown, failure);
        }
        // The range window reads each file, so the window shown before may be another.
        if (target && target != shown) {
            target->show();
            shown->hide();
            shown = target;
        }
    }
}

int runapplication(QApplication& application, Registry& registry, const QStringList& files)
{
    openatstart(registry, files);
    return application.exec();
}

int checkinstallation(const Platform& desktop, const QStringList& translations)
{
    ConsolePlatform console(desktop);
    std::string store;
    {
        // Every window loads its pictures, as at start-up; the store is only located.
        const Registry registry(console, Registry::Store::Locate);
        store = registry.configcentre().storepath();
    }
    const bool picturesread = console.shown == 0;
    const QString picture = console.datafile(qs(text::imagefolder) + qs(text::okbmp));
    const QString help = console.datafile(qs(text::helpfile));
    const QIcon icon = QApplication::windowIcon();
    const bool helpfound = QFileInfo(help).isFile();

    const auto line = [](std::string_view label, const QString& where, bool found) {
        print(stdout, std::string(label) + ss(where) + (found ? "" : std::string(text::checkmissing)) + "\n");
    };
    line(text::checkpictures, QFileInfo(picture).absolutePath() + QLatin1Char('/'), picturesread);
    line(text::checkhelp, help, helpfound);
    line(text::checktranslation, translations.join(QLatin1Char(' ')), translations.size() == 2);
    QList<int> widths;
    for (const QSize size : icon.availableSizes())
        widths.append(size.width());
    std::sort(widths.begin(), widths.end());
    QStringList sizes;
    for (const int width : widths)
        sizes.append(QString::number(width));
    line(text::checkicon, sizes.join(QLatin1Char(' ')), !sizes.isEmpty());

    // The store as start-up reads it, without creating a missing one: a store not yet
    // created is no fault, one that cannot be read is.
    std::string_view state;
    try {
        (void)storage::readconfigs(store);
        if (!QFileInfo::exists(qs(store)))
            state = text::checknostore;
    } catch (const std::exception& failure) {
        console.error(nullptr, failure);
        state = text::checkunreadable;
    }
    print(stdout, std::string(text::checkstore) + store + std::string(state) + "\n");
    return picturesread && helpfound && translations.size() == 2 && !sizes.isEmpty() && state != text::checkunreadable
               ? 0
               : 1;
}

} // namespace tavelko::ui
