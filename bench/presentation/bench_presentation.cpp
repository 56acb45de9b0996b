// SPDX-License-Identifier: GPL-3.0-or-later
// 大屏抽取 on the enumeration window's set of 10,000 names, the window at
// 1920×1080 (offscreen unless a display is given):
// - the rolling display's frames per second: stage repaints counted over a few
//   seconds of rolling, and the cost of one frame (new values and a repaint);
// - the round's draw: RoundDraw::drawround alone, and the stop step (drawround,
//   the result shown, the record line) after a second of rolling and with no
//   rolling before it, so that rolling shows whether it slows the draw.
// The goal is 30 frames a second and a stop step no slower after rolling.
//
//   bench-presentation [seconds of rolling] [per]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSpinBox>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/registry.h"
#include "app/startup.h"
#include "drawstream.h"
#include "modewindows/enumwindow.h"
#include "presentation/drawstage.h"
#include "presentation/presentationwindow.h"
#include "presentation/rollingvalues.h"
#include "rounddraw.h"
#include "windowbench.h"

using namespace tavelko;
using namespace tavelko::ui;

namespace {

constexpr int poolsize = 10000;

// 10,000 different names of two or three characters.
std::vector<std::string> names()
{
    static const char* const family[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴",
                                         "徐", "孙", "胡", "朱", "高", "林", "何", "郭", "马", "罗"};
    static const char* const given[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋",
                                        "勇", "艳", "杰", "娟", "涛", "明", "超", "秀", "霞", "平",
                                        "刚", "桂", "英", "华", "玉", "萍", "红", "鹏", "辉", "建"};
    std::vector<std::string> all;
    for (const char* f : family)
        for (const char* g : given)
            all.push_back(std::string(f) + g);
    for (const char* f : family)
        for (const char* g1 : given)
            for (const char* g2 : given)
                if (all.size() < poolsize)
                    all.push_back(std::string(f) + g1 + g2);
    return all;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void spin(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareapplication(application);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int per = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;

    const std::vector<std::string> pool = names();
    std::string set;
    for (const std::string& name : pool)
        set += (set.empty() ? "" : " ") + name;

    bench::ConsolePlatform platform;
    Registry registry(platform);
    TForm2& opener = registry.enumwindow();
    opener.apply({{set, "1", false}, false});
    opener.show();
    opener.findChild<QAction*>(QStringLiteral("presenting"))->trigger();
    PresentationWindow& window = registry.presentationwindow();
    window.showNormal();
    window.resize(1920, 1080);
    window.findChild<QSpinBox*>(QStringLiteral("per"))->setValue(per);
    QAction* startstop = window.findChild<QAction*>(QStringLiteral("startstop"));
    DrawStage* stage = window.findChild<DrawStage*>(QStringLiteral("stage"));
    spin(300);

    // Frames a second while rolling.
    PaintCounter counter;
    stage->installEventFilter(&counter);
    startstop->trigger();
    spin(200);
    counter.paints = 0;
    QElapsedTimer rolling;
    rolling.start();
    spin(seconds * 1000);
    const double fps = counter.paints / (bench::milliseconds(rolling) / 1000.0);
    startstop->trigger();

    // One frame, painted at once: its values and its repaint.
    std::vector<double> frames;
    const DrawPool values = DrawPool::list(pool);
    RollingValues frame(2024);
    startstop->trigger();
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer timer;
        timer.start();
        stage->roll(frame.next(values, per));
        stage->repaint();
        frames.push_back(bench::milliseconds(timer));
    }
    startstop->trigger();
    std::printf("stage %dx%d, pool %d names, %d a round, main font %d px\n", stage->width(), stage->height(), poolsize,
                per, stage->mainfont().pixelSize());
    std::printf("%-52s %9.1f  goal 30 %s\n", "rolling, frames a second", fps, fps >= 30 ? "met" : "MISSED");
    std::printf("%-52s %9.3f ms\n", "one frame painted at once (median)", bench::medianof(frames));

    // drawround alone on a draw of its own.
    std::vector<double> alone;
    RoundDraw draw(DrawPool::list(pool), newseed(), "bench");
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer timer;
        timer.start();
        (void)draw.drawround(per);
        alone.push_back(bench::milliseconds(timer));
    }

    // The stop step, after a second of rolling and straight after the start.
    std::vector<double> afterrolling, idle;
    for (int i = 0; i < 10; ++i) {
        startstop->trigger();
        spin(1000);
        QElapsedTimer timer;
        timer.start();
        startstop->trigger();
        afterrolling.push_back(bench::milliseconds(timer));
        spin(50);
        startstop->trigger();
        timer.restart();
        startstop->trigger();
        idle.push_back(bench::milliseconds(timer));
        spin(50);
    }
    std::printf("%-52s %9.1f us\n", "drawround alone (median)", bench::medianof(alone) * 1000);
    std::printf("%-52s %9.3f ms\n", "stop step after 1 s of rolling (median)", bench::medianof(afterrolling));
    std::printf("%-52s %9.3f ms\n", "stop step with no rolling before it (median)", bench::medianof(idle));
    return 0;
}
