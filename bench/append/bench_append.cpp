// SPDX-License-Identifier: GPL-3.0-or-later
// How the range window copes with records of a million values: the output step
// of a batch of 100,000 values into a record box already holding 1,000,000, in
// line mode (ten lines) and in continuous mode (one line of 7.9 MB); one batch
// of 1,000,000 values in continuous mode; 读取 of a ".rand" of 1,000,000 values;
// scrolling that record from its top to its bottom; what a screen reader asks
// of a record box of 1,000,000 values: its whole text, and the screen line in
// its middle (one line of 7.9 MB, and ten lines). Each figure is the median
// of several runs, without and with the repaint that follows (offscreen).
//
//   bench-append [runs] [part of a figure's name: only those figures]
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

#include "app/qtext.h"
#include "app/registry.h"
#include "app/startup.h"
#include "generators.h"
#include "modewindows/rangewindow.h"
#include "random.h"
#include "recordfile.h"
#include "texts.h"
#include "widgets/recordbox.h"
#include "windowbench.h"

using namespace tavelko;
using namespace tavelko::ui;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareapplication(application);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    bench::ConsolePlatform platform;
    Registry registry(platform);
    TForm1& window = registry.rangewindow();
    auto* record = window.findChild<RecordBox*>(QStringLiteral("randrecord"));
    auto* generation = window.findChild<QLineEdit*>(QStringLiteral("randomvalue"));
    auto* opening = window.findChild<QAction*>(QStringLiteral("opening"));
    window.show();
    QApplication::processEvents();

    RandomSource source(RandomSource::seeded(2024));
    const auto draw = [&](const char* count) {
        return std::get<std::string>(generaterange({"1", "1000000", "1", count, true}, source));
    };
    const std::string batch = draw("100000");
    const std::string million = draw("1000000");

    // The record box as generating would leave it: nine batches set, the tenth
    // appended, so the box shows the end of the record.
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += batch + "\r\n";
    const auto fill = [&](bool linemode) {
        window.apply({{}, linemode});
        generation->clear();
        if (linemode) {
            record->setrecord(nine);
            record->append(record->appendix(batch, true));
        } else {
            record->setrecord(million.substr(0, million.size() - batch.size()));
            record->append(record->appendix(million.substr(million.size() - batch.size()), false));
        }
    };

    // The record file of a million values, saved as the window saves it.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("records.rand"));
    if (!storage::saverecordfile(ss(file), nine + batch + "\r\n", text::rangetag))
        return 1;
    platform.chosen = file;
    const auto empty = [&] {
        record->setrecord("");
        generation->clear();
    };
    const auto readfile = [&] {
        empty();
        opening->trigger();
    };

    QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(record)->textInterface();
    qsizetype read = 0; // keeps what the reader got from being optimised away
    const auto middleline = [&] {
        int start = 0;
        int end = 0;
        read += reader->textAtOffset(reader->characterCount() / 2, QAccessible::LineBoundary, &start, &end).size();
    };

    std::vector<bench::Figure> figures = {
        {"output step, line mode, 100,000 into 1,000,000 in 10 lines", 20, [&] { fill(true); },
         [&] { window.writebatch(batch); }},
        {"output step, continuous, 100,000 into 1,000,000 in 1 line", 20, [&] { fill(false); },
         [&] { window.writebatch(batch); }},
        {"  record box append alone, line mode", 0, [&] { fill(true); },
         [&] { record->append(record->appendix(batch, true)); }},
        {"  record box append alone, continuous", 0, [&] { fill(false); },
         [&] { record->append(record->appendix(batch, false)); }},
        {"  generation box text alone, 100,000 values", 0, [&] { fill(true); },
         [&] { generation->setText(qs(batch)); }},
        {"output step, continuous, 1,000,000 into an empty box", 150,
         [&] {
             empty();
             window.apply({{}, false});
         },
         [&] { window.writebatch(million); }},
        {"读取 of a .rand of 1,000,000 values", 150, empty, [&] { opening->trigger(); }},
        {"scrolling that record from top to bottom", 150,
         [&] {
             readfile();
             record->verticalScrollBar()->setValue(0);
         },
         [&] { record->verticalScrollBar()->setValue(record->verticalScrollBar()->maximum()); }},
        {"screen reader: text(0, characterCount) of 1,000,000 values", 0, [&] { fill(false); },
         [&] { read += reader->text(0, reader->characterCount()).size(); }},
        {"screen reader: the middle screen line, 1,000,000 values in 1 line", 0, [&] { fill(false); }, middleline},
        {"screen reader: the middle screen line, 1,000,000 values in 10 lines", 0, [&] { fill(true); }, middleline},
    };

    if (argc > 2)
        std::erase_if(figures, [&](const bench::Figure& figure) {
            return !qs(figure.name).contains(QString::fromLocal8Bit(argv[2]));
        });
    std::printf("batch of 100,000 values: %zu bytes; of 1,000,000: %zu bytes; the .rand holds %zu bytes; "
                "medians of %d runs\n",
                batch.size(), million.size(), static_cast<std::size_t>(QFileInfo(file).size()), runs);
    bench::runfigures(figures, runs);
    return read < 0;
}
