// SPDX-License-Identifier: GPL-3.0-or-later
// The help's pictures, taken from the program itself: the windows are built as
// the application builds them, filled with seeded draws, opened through their
// menu entries and grabbed offscreen, so the pictures show what the program
// shows today. Run by the build before the help is compiled.
//
//   tavelko-helpshots PICTURE-FOLDER SOURCE-FOLDER
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <optional>

#include "app/platform.h"
#include "app/registry.h"
#include "app/startup.h"
#include "configtext.h"
#include "dialogs/boxsize.h"
#include "dialogs/configcentre.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/rangeparameters.h"
#include "dialogs/replace.h"
#include "dialogs/setparameters.h"
#include "dialogs/sort.h"
#include "frequency/frequencywindow.h"
#include "modewindows/dimensionwindow.h"
#include "modewindows/enumwindow.h"
#include "modewindows/rangewindow.h"
#include "presentation/presentationwindow.h"
#include "random.h"
#include "widgets/fontdialog.h"

using namespace tavelko;
using namespace tavelko::ui;

namespace {

// Boxes answer OK and are reported, since a picture taken behind one shows the
// wrong thing; file dialogs are cancelled. The executable's folder is a fresh
// one, so no configuration store of the user is read or written; the button
// pictures come from the source tree.
class ShotPlatform final : public Platform {
public:
    ShotPlatform(QString exedir, QString datadir) : exedir_(std::move(exedir)), datadir_(std::move(datadir)) {}
    Answer message(QWidget*, const Message& message) override
    {
        std::fprintf(stderr, "tavelko-helpshots: unexpected box: %s: %s\n", message.caption.c_str(),
                     message.text.c_str());
        ++boxes;
        return Answer::Ok;
    }
    Opened open(QWidget*, const QString&) override { return Opened::Yes; }
    std::optional<FileChoice> openfile(QWidget*, const FileRequest&) override { return std::nullopt; }
    std::optional<FileChoice> savefile(QWidget*, const FileRequest&) override { return std::nullopt; }
    std::optional<FontChoice> choosefont(QWidget*, const FontChoice&) override { return std::nullopt; }
    std::optional<QColor> choosecolour(QWidget*, const QColor&) override { return std::nullopt; }
    QString exedir() const override { return exedir_; }
    QString datadir() const override { return datadir_; }

    int boxes = 0;

private:
    QString exedir_;
    QString datadir_;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void trigger(QWidget& window, const char* entry)
{
    window.findChild<QAction*>(QLatin1String(entry))->trigger();
    settle();
}

void press(QWidget& window, const char* button)
{
    window.findChild<QPushButton*>(QLatin1String(button))->click();
    settle();
}

void apply(Registry& registry, const char* modename, const char* config)
{
    // As the configuration centre's 应用 cell applies a saved configuration.
    emit registry.configcentre().chosen(readconfig(modename, config));
    settle();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavelko-helpshots PICTURE-FOLDER SOURCE-FOLDER\n");
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareapplication(application);
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(pictures.path())) {
        std::fprintf(stderr, "tavelko-helpshots: cannot make %s\n", argv[1]);
        return 74;
    }
    QTemporaryDir exedir;
    ShotPlatform platform(exedir.path() + QLatin1Char('/'), QString::fromLocal8Bit(argv[2]) + QLatin1Char('/'));
    Registry registry(platform);
    registry.random().setprovider(RandomSource::seeded(2024));

    int failures = 0;
    const auto shoot = [&](QWidget& widget, const char* name) {
        settle();
        const QString path = pictures.filePath(QLatin1String(name) + QStringLiteral(".png"));
        if (!widget.grab().save(path, "PNG")) {
            std::fprintf(stderr, "tavelko-helpshots: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    };

    TForm1& range = registry.rangewindow();
    apply(registry, "范围模式", "(1;100;1)%(8)%(允许重复;换行记录)");
    for (int batch = 0; batch < 3; ++batch)
        press(range, "randombotton");
    shoot(range, "range");

    apply(registry, "列举模式", "(红 绿 蓝 黄)%(6)%(允许重复;换行记录)");
    TForm2& enumeration = registry.enumwindow();
    for (int batch = 0; batch < 3; ++batch)
        press(enumeration, "randombotton");
    shoot(enumeration, "enum");

    apply(registry, "多维模式", "(2)%(<1*范围类型*{1;6;1}*允许>!<2*列举类型*{正 反}*允许>)%(5)%(换行记录)");
    TForm3& dimension = registry.dimensionwindow();
    for (int batch = 0; batch < 2; ++batch)
        press(dimension, "randombotton");
    shoot(dimension, "dimension");

    TForm4& rangeparameters = registry.rangeparameters();
    rangeparameters.show();
    shoot(rangeparameters, "rangeparameters");
    rangeparameters.hide();
    TForm5& setparameters = registry.setparameters();
    setparameters.show();
    shoot(setparameters, "setparameters");
    setparameters.hide();

    // The dialogs as the range window's menu opens them, on the range record.
    apply(registry, "范围模式", "(1;100;1)%(8)%(允许重复;换行记录)");
    trigger(range, "displaceonerandom");
    shoot(registry.replacedialog(), "replace");
    registry.replacedialog().hide();
    trigger(range, "filtering");
    shoot(registry.filterdialog(), "filter");
    registry.filterdialog().hide();
    trigger(range, "sorting");
    shoot(registry.sortdialog(), "sort");
    registry.sortdialog().hide();
    trigger(range, "addnewline");
    shoot(registry.linebreaksdialog(), "linebreaks");
    registry.linebreaksdialog().hide();
    trigger(range, "setrecordformheight");
    shoot(registry.boxsizedialog(), "boxsize");
    registry.boxsizedialog().hide();

    FontDialog fonts({range.font(), Qt::black}, platform, &range);
    fonts.show();
    shoot(fonts, "fonts");
    fonts.hide();

    // Three configurations, one of each mode, added as 添加当前配置 adds them.
    trigger(range, "configadding");
    apply(registry, "列举模式", "(红 绿 蓝 黄)%(6)%(允许重复;换行记录)");
    trigger(enumeration, "configadding");
    apply(registry, "多维模式", "(2)%(<1*范围类型*{1;6;1}*允许>!<2*列举类型*{正 反}*允许>)%(5)%(换行记录)");
    trigger(dimension, "configadding");
    shoot(registry.configcentre(), "configcentre");
    registry.configcentre().hide();

    // 频数分布 of 600 throws of a die.
    apply(registry, "范围模式", "(1;6;1)%(600)%(允许重复;)");
    trigger(range, "clearing");
    press(range, "randombotton");
    trigger(range, "frequencying");
    FrequencyWindow& frequency = registry.frequencywindow();
    while (frequency.counting())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    shoot(frequency, "frequency");
    frequency.hide();

    // 大屏抽取 on a set of names, its commitment shown before the first round.
    apply(registry, "列举模式", "(张三 李四 王五 赵六 钱七 孙八)%(1)%(允许重复;换行记录)");
    trigger(enumeration, "presenting");
    PresentationWindow& presentation = registry.presentationwindow();
    trigger(presentation, "commit");
    shoot(presentation, "presentation");

    if (platform.boxes > 0)
        return 1;
    return failures > 0 ? 74 : 0;
}
