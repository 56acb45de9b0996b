// SPDX-License-Identifier: GPL-3.0-or-later
// The record operations of the 记录 and 数据 menus on a record box of 1,000,000
// values (1..1000000 drawn with repeats, one line as continuous generation leaves
// them, or 10,000 lines of 100 values): each from its menu entry or its dialog's
// button to the end of the repaint that follows (offscreen), median of several
// runs. The goal is 1 s for each.
//
//   bench-dataops [runs] [part of a figure's name: only those figures]
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "app/qtext.h"
#include "app/registry.h"
#include "app/startup.h"
#include "dialogs/filter.h"
#include "dialogs/linebreaks.h"
#include "dialogs/replace.h"
#include "dialogs/sort.h"
#include "generators.h"
#include "modewindows/rangewindow.h"
#include "random.h"
#include "recordops.h"
#include "widgets/recordbox.h"
#include "windowbench.h"

using namespace tavelko;
using namespace tavelko::ui;

namespace {

// Looks the control up by its object name through the whole tree below `parent`. A name that isn't
// there ends the process with status 1, so callers use the result without a null check.
template <typename T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "bench-dataops: no control %s\n", name);
        std::exit(1);
    }
    return found;
}

void fill(QWidget* dialog, const char* field, const char* text)
{
    child<QLineEdit>(dialog, field)->setText(QString::fromUtf8(text));
}

// click() runs the connected slots before it returns, so the dialog's work falls inside the timed
// step. On a disabled button it does nothing.
void press(QWidget* dialog, const char* button)
{
    child<QPushButton>(dialog, button)->click();
}

// A key with Ctrl, as the user presses it in the record box.
void ctrlkey(QWidget* box, Qt::Key key)
{
    // The event can live on the stack because sendEvent delivers it before returning and takes no
    // ownership; postEvent would need one from the heap.
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(box, &press);
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to come before QApplication is constructed, which is when Qt picks its platform plugin.
    // A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareapplication(application);
    // atoi gives 0 for text that is not a number, so "abc" means 1 run; no argument means 5.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    bench::ConsolePlatform platform;
    platform.printmessages = false; // the statistics and the completion boxes
    Registry registry(platform);
    TForm1& window = registry.rangewindow();
    window.show();
    // Gets the first layout and paint of the window done before anything is measured.
    QApplication::processEvents();

    // The fixed seed gives the same record on each start. It also decides whether 500000 occurs at
    // all: a given value is missing from a million draws with repeats about 37% of the time, and
    // replacing it would then change nothing and stop the benchmark in the check below.
    RandomSource source(RandomSource::seeded(2024));
    const std::string line = std::get<std::string>(generaterange({"1", "1000000", "1", "1000000", true}, source));
    const std::string lines = std::get<std::string>(breaklines(line, "100"));
    const auto oneline = [&] { window.setrecord(line); };
    const auto inlines = [&] { window.setrecord(lines); };

    const auto action = [&window](const char* name) { return child<QAction>(&window, name); };
    TForm6& replace = registry.replacedialog();
    TForm7& filter = registry.filterdialog();
    TForm8& sort = registry.sortdialog();
    TForm9& breaking = registry.linebreaksdialog();
    // Returns the step itself. `entry`, `content` and `to` are copied because they are gone once
    // this outer call returns; the dialog is captured by reference and outlives the figures. The
    // fields are filled after trigger() returns, so the menu entry must not block in a modal loop.
    const auto replacing = [&](QAction* entry, const char* content, const char* to) {
        return [&, entry, content, to] {
            entry->trigger();
            fill(&replace, "replacinginfo", content);
            fill(&replace, "replaceto", to);
            press(&replace, "replaceall");
        };
    };
    // `condition` is an index into the entries of `filterway`, so it depends on their order. The
    // check below would not notice a wrong entry that still changes the record.
    const auto filtering = [&](QAction* entry, int condition, const char* text) {
        return [&, entry, condition, text] {
            entry->trigger();
            child<QComboBox>(&filter, "filterway")->setCurrentIndex(condition);
            fill(&filter, "filterinfo", text);
            press(&filter, "gofilter");
        };
    };
    const auto sorting = [&](const char* order, const char* kind) {
        return [&, order, kind] {
            action("sorting")->trigger();
            child<QRadioButton>(&sort, order)->setChecked(true);
            child<QRadioButton>(&sort, kind)->setChecked(true);
            press(&sort, "gosort");
        };
    };

    RecordBox* box = window.findChild<RecordBox*>();
    // Leaves a deletion for Ctrl+Z to take back. With about 632,000 distinct values among the
    // million, some 368,000 go.
    const auto deduplicated = [&] {
        oneline();
        action("delrepeat")->trigger();
    };

    // Name, goal in ms for the painted median, untimed preparation, timed step. Captures such as
    // `entry = action(...)` find the action while the table is built, which keeps that lookup out
    // of the timing.
    std::vector<bench::Figure> figures = {
        {"清除", 1000, oneline, [entry = action("clearing")] { entry->trigger(); }},
        {"删除重复项, one line", 1000, oneline, [entry = action("delrepeat")] { entry->trigger(); }},
        {"删除重复项, 10,000 lines", 1000, inlines, [entry = action("delrepeat")] { entry->trigger(); }},
        {"批量换行 every 100 values", 1000, oneline,
         [&] {
             // 100 values a line turn the single line into 1,000,000 / 100 = 10,000 lines.
             action("addnewline")->trigger();
             fill(&breaking, "linerecord", "100");
             press(&breaking, "goaddnewline");
         }},
        {"批量删除换行 of 10,000 lines", 1000, inlines, [entry = action("delnewline")] { entry->trigger(); }},
        {"统计, one line", 1000, oneline, [entry = action("stating")] { entry->trigger(); }},
        {"统计, 10,000 lines", 1000, inlines, [entry = action("stating")] { entry->trigger(); }},
        {"替换全部, one value", 1000, oneline, replacing(action("displaceonerandom"), "500000", "X")},
        {"替换全部, a range", 1000, oneline, replacing(action("displacefwrandom"), "250000 750000", "X")},
        {"替换全部, a set", 1000, oneline, replacing(action("displaceljrandom"), "1 500000 999999", "X")},
        {"筛选 介于", 1000, oneline, filtering(action("filtering"), 0, "250000 750000")},
        {"筛除 大于", 1000, oneline, filtering(action("delfiltering"), 2, "500000")},
        {"筛选 列举", 1000, oneline, filtering(action("filtering"), 6, "1 500000 999999")},
        {"排序 ascending by number", 1000, oneline, sorting("sortform1", "sortway1")},
        {"排序 descending by number", 1000, oneline, sorting("sortform2", "sortway1")},
        {"排序 ascending by characters", 1000, oneline, sorting("sortform1", "sortway2")},
        {"排序 ascending by number, 10,000 lines", 1000, inlines, sorting("sortform1", "sortway1")},
        {"Ctrl+Z after 删除重复项", 1000, deduplicated, [&] { ctrlkey(box, Qt::Key_Z); }},
        {"Ctrl+Y after 删除重复项 and Ctrl+Z", 1000,
         [&] {
             // Redo needs an undone edit, so the deletion and its undo both belong to the
             // preparation and only Ctrl+Y is timed.
             deduplicated();
             ctrlkey(box, Qt::Key_Z);
         },
         [&] { ctrlkey(box, Qt::Key_Y); }},
    };
    if (argc > 2)
        std::erase_if(figures, [&](const bench::Figure& figure) {
            // A case-sensitive substring match: "排序" keeps the four sorting figures. When nothing
            // matches, only the headings are printed.
            return !qs(figure.name).contains(QString::fromLocal8Bit(argv[2]));
        });

    // Each step but 统计 must change the record it was given: a dialog that
    // refused its input would time nothing.
    for (bench::Figure& figure : figures) {
        if (QString::fromUtf8(figure.name).startsWith(QStringLiteral("统计")))
            continue;
        figure.prepare();
        // Taken after prepare(), which sets the record itself. For Ctrl+Z this is the record
        // without repeats, and the step passes by bringing them back.
        const std::string before = window.record();
        figure.step();
        QApplication::processEvents();
        if (window.record() == before) {
            std::fprintf(stderr, "bench-dataops: %s left the record as it was\n", figure.name);
            return 1;
        }
    }

    std::printf("a record of 1,000,000 values: %zu bytes in one line, %zu in 10,000 lines; medians of %d runs\n",
                line.size(), lines.size(), runs);
    bench::runfigures(figures, runs);
    // A missed goal shows only in the printed table; the exit status stays 0.
    return 0;
}
