// How the range window copes with records of a million values: the output step
// of a batch of 100,000 values into a record box already holding 1,000,000, in
// line mode (ten lines) and in continuous mode (one line of 7.9 MB); one batch
// of 1,000,000 values in continuous mode; 读取 of a ".rand" of 1,000,000 values;
// scrolling that record from its top to its bottom. Each figure is the median
// of several runs, without and with the repaint that follows (offscreen).
//
//   bench-append [runs] [part of a figure's name: only those figures]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <variant>
#include <vector>

#include "Unit1.h"
#include "generators.h"
#include "platform.h"
#include "qtext.h"
#include "random.h"
#include "recordbox.h"
#include "recordfile.h"
#include "registry.h"
#include "startup.h"
#include "texts.h"

namespace {

using namespace tavelko;
using namespace tavelko::ui;

// Start-up messages (a missing picture) go to the console instead of a box.
class ConsolePlatform final : public Platform {
public:
    Answer message(QWidget*, const Message& message) override
    {
        std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
        return Answer::Ok;
    }
    Opened open(QWidget*, const QString&) override { return Opened::Yes; }
    std::optional<QString> openfile(QWidget*, const FileRequest&) override { return chosen; }
    std::optional<FileChoice> savefile(QWidget*, const FileRequest&) override { return std::nullopt; }
    std::optional<FontChoice> choosefont(QWidget*, const FontChoice&) override { return std::nullopt; }
    QString exedir() const override { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

    std::optional<QString> chosen; // what the open dialog answers
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One line of the report: an untimed preparation, then the timed step and the
// repaint after it.
struct Figure {
    const char* name;
    double goal; // painted, in ms; 0 for none
    std::function<void()> prepare;
    std::function<void()> step;
    std::vector<double> alone{};
    std::vector<double> painted{};
    std::vector<double> faults{}; // pages touched for the first time, step and repaint
};

// Minor page faults of the process so far: fresh memory the step touched.
double pagefaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareapplication(application);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    ConsolePlatform platform;
    Registry registry(platform);
    TForm1& window = *registry.Form1;
    auto* record = window.findChild<RecordBox*>(QStringLiteral("randrecord"));
    auto* generation = window.findChild<QLineEdit*>(QStringLiteral("randomvalue"));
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
        window.opening->trigger();
    };

    std::vector<Figure> figures = {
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
        {"读取 of a .rand of 1,000,000 values", 150, empty, [&] { window.opening->trigger(); }},
        {"scrolling that record from top to bottom", 150,
         [&] {
             readfile();
             record->verticalScrollBar()->setValue(0);
         },
         [&] { record->verticalScrollBar()->setValue(record->verticalScrollBar()->maximum()); }},
    };

    if (argc > 2)
        std::erase_if(figures, [&](const Figure& figure) { return !qs(figure.name).contains(QString::fromLocal8Bit(argv[2])); });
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

    std::printf("batch of 100,000 values: %zu bytes; of 1,000,000: %zu bytes; the .rand holds %zu bytes; "
                "medians of %d runs\n",
                batch.size(), million.size(), static_cast<std::size_t>(QFileInfo(file).size()), runs);
    std::printf("%-62s %9s %9s %7s %6s\n", "", "alone ms", "painted", "faults", "goal");
    for (const Figure& figure : figures) {
        std::printf("%-62s %9.1f %9.1f %7.0f", figure.name, median(figure.alone), median(figure.painted),
                    median(figure.faults));
        if (figure.goal > 0)
            std::printf(" %6.0f %s", figure.goal, median(figure.painted) <= figure.goal ? "met" : "MISSED");
        std::printf("\n");
    }
    return 0;
}
