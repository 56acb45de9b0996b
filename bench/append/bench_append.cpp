// How long the output step of one generate press takes when the record box
// already holds a million values: the range window in line mode, ten batches
// of 100,000 values in its record box, then one more batch of 100,000 values
// written through the window's own output step. Prints medians of several
// runs: the output step alone, each box with the repaint that follows, and
// the whole step with its repaint.
//
//   bench-append [runs]
#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "Unit1.h"
#include "generators.h"
#include "platform.h"
#include "qtext.h"
#include "random.h"
#include "recordbox.h"
#include "recordfile.h"
#include "texts.h"
#include "registry.h"
#include "startup.h"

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
    void open(QWidget*, const QString&) override {}
    std::optional<QString> openfile(QWidget*, const FileRequest&) override { return chosen; }
    std::optional<QString> savefile(QWidget*, const FileRequest&) override { return std::nullopt; }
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
    window.apply({{}, true});
    auto* record = window.findChild<RecordBox*>(QStringLiteral("randrecord"));
    auto* generation = window.findChild<QLineEdit*>(QStringLiteral("randomvalue"));
    window.show();
    QApplication::processEvents();

    RandomSource source(RandomSource::seeded(2024));
    const std::string batch = std::get<std::string>(generaterange({"1", "1000000", "1", "100000", true}, source));

    // Fills the record box with ten batch lines, then times `step` and the
    // repaint after it.
    const auto measure = [&](const std::function<void()>& step, std::vector<double>& alone,
                             std::vector<double>& painted) {
        record->setrecord("");
        generation->clear();
        for (int i = 0; i < 10; ++i)
            record->append(record->appendix(batch, true));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        step();
        alone.push_back(milliseconds(timer));
        QApplication::processEvents();
        painted.push_back(milliseconds(timer));
    };

    // A record file of the ten batches' lines, read with 读取 into a box holding them already.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("records.rand"));
    std::string lines;
    for (int i = 0; i < 10; ++i)
        lines += batch + "\r\n";
    if (!storage::saverecordfile(ss(file), lines, text::rangetag))
        return 1;
    platform.chosen = file;

    std::vector<double> step, steppainted, recordonly, recordpainted, generationonly, generationpainted;
    std::vector<double> reading, readingpainted;
    for (int run = 0; run < runs; ++run) {
        measure([&] { window.opening->trigger(); }, reading, readingpainted);
        measure([&] { window.writebatch(batch); }, step, steppainted);
        measure([&] { record->append(record->appendix(batch, true)); }, recordonly, recordpainted);
        measure([&] { generation->setText(qs(batch)); }, generationonly, generationpainted);
    }

    std::printf("record box before the timed batch: 10 lines, %zu bytes; batch: 100000 values, %zu bytes, "
                "line mode; medians of %d runs\n",
                10 * (batch.size() + 2), batch.size(), runs);
    std::printf("  output step (generation box + record box append): %7.1f ms, with repaint %7.1f ms\n",
                median(step), median(steppainted));
    std::printf("  record box append alone:                          %7.1f ms, with repaint %7.1f ms\n",
                median(recordonly), median(recordpainted));
    std::printf("  generation box text alone:                        %7.1f ms, with repaint %7.1f ms\n",
                median(generationonly), median(generationpainted));
    std::printf("  读取 of a .rand of those 10 lines (%zu bytes):     %7.1f ms, with repaint %7.1f ms\n",
                lines.size(), median(reading), median(readingpainted));
    return 0;
}
