// SPDX-License-Identifier: GPL-3.0-or-later
// 频数分布 on the range window's record box (offscreen): from the menu entry to
// the window on screen with its busy bar, and to its table, chart and fairness
// check painted. Records of 1,000,000 values drawn with repeats from 1..1000
// and from 1..1000000 (about 632,000 distinct values), and 600 dice; medians of
// several runs. The goal is 1 s to the painted tables.
//
//   bench-freqwindow [runs]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "app/registry.h"
#include "app/startup.h"
#include "frequency/frequencymodel.h"
#include "frequency/frequencywindow.h"
#include "generators.h"
#include "modewindows/rangewindow.h"
#include "random.h"
#include "windowbench.h"

using namespace tavelko;
using namespace tavelko::ui;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareapplication(application);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    bench::ConsolePlatform platform;
    Registry registry(platform);
    TForm1& window = registry.rangewindow();
    window.show();
    QApplication::processEvents();
    QAction* entry = window.findChild<QAction*>(QStringLiteral("frequencying"));

    RandomSource source(RandomSource::seeded(2024));
    const auto draw = [&](const char* maximum, const char* count) {
        return std::get<std::string>(generaterange({"1", maximum, "1", count, true}, source));
    };
    const struct {
        const char* name;
        std::string record;
    } records[] = {
        {"600 dice (1..6)", draw("6", "600")},
        {"1,000,000 values of 1..1000", draw("1000", "1000000")},
        {"1,000,000 values of 1..1000000", draw("1000000", "1000000")},
    };

    std::printf("%-34s %9s %12s %9s %6s\n", "record", "distinct", "shown ms", "painted", "goal");
    for (const auto& [name, record] : records) {
        std::vector<double> shown, painted;
        int distinct = 0;
        for (int run = 0; run < runs; ++run) {
            window.setrecord(record);
            registry.frequencywindow().close();
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            entry->trigger();
            FrequencyWindow& frequency = registry.frequencywindow();
            QApplication::processEvents();
            shown.push_back(bench::milliseconds(timer));
            while (frequency.counting())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            QApplication::processEvents();
            painted.push_back(bench::milliseconds(timer));
            distinct = frequency.model().rowCount();
        }
        const double median = bench::medianof(painted);
        std::printf("%-34s %9d %12.1f %9.1f %6d %s\n", name, distinct, bench::medianof(shown), median, 1000,
                    median <= 1000 ? "met" : "MISSED");
    }
    return 0;
}
