// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces shared by the benchmarks that drive the windows offscreen: a platform
// whose boxes answer at once, and the timing of a step with its repaint.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "app/platform.h"

namespace bench {

// Message boxes answer OK (printed only when asked, e.g. start-up failures); the
// open dialog answers `chosen`; the other dialogs are cancelled.
class ConsolePlatform final : public tavelko::ui::Platform {
public:
    tavelko::ui::Answer message(QWidget*, const tavelko::Message& message) override
    {
        if (printmessages)
            std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
        return tavelko::ui::Answer::Ok;
    }
    tavelko::ui::Opened open(QWidget*, const QString&) override { return tavelko::ui::Opened::Yes; }
    std::optional<tavelko::ui::FileChoice> openfile(QWidget*, const tavelko::ui::FileRequest&) override
    {
        if (!chosen)
            return std::nullopt;
        return tavelko::ui::FileChoice{*chosen, 0};
    }
    std::optional<tavelko::ui::FileChoice> savefile(QWidget*, const tavelko::ui::FileRequest&) override
    {
        return std::nullopt;
    }
    std::optional<tavelko::ui::FontChoice> choosefont(QWidget*, const tavelko::ui::FontChoice&) override
    {
        return std::nullopt;
    }
    std::optional<QColor> choosecolour(QWidget*, const QColor&) override { return std::nullopt; }
    QString exedir() const override { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

    std::optional<QString> chosen;
    bool printmessages = true;
};

inline double medianof(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Minor page faults of the process so far: fresh memory a step touched.
inline double pagefaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// One line of a report: an untimed preparation, then the timed step and the
// repaint after it.
struct Figure {
    const char* name;
    double goal; // painted, in ms; 0 for none
    std::function<void()> prepare;
    std::function<void()> step;
    std::vector<double> alone{};
    std::vector<double> painted{};
    std::vector<double> faults{};
};

// Runs every figure `runs` times, round after round, and prints the medians.
inline void runfigures(std::vector<Figure>& figures, int runs)
{
    for (int run = 0; run < runs; ++run) {
        for (Figure& figure : figures) {
            figure.prepare();
            QApplication::processEvents();
            const double faultsbefore = pagefaults();
            QElapsedTimer timer;
            timer.start();
            figure.step();
            figure.alone.push_back(milliseconds(timer));
            QApplication::processEvents();
            figure.painted.push_back(milliseconds(timer));
            figure.faults.push_back(pagefaults() - faultsbefore);
        }
    }
    std::printf("%-62s %9s %9s %7s %6s\n", "", "alone ms", "painted", "faults", "goal");
    for (const Figure& figure : figures) {
        std::printf("%-62s %9.1f %9.1f %7.0f", figure.name, medianof(figure.alone), medianof(figure.painted),
                    medianof(figure.faults));
        if (figure.goal > 0)
            std::printf(" %6.0f %s", figure.goal, medianof(figure.painted) <= figure.goal ? "met" : "MISSED");
        std::printf("\n");
    }
}

} // namespace bench
