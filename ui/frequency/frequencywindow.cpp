// SPDX-License-Identifier: GPL-3.0-or-later

#include "frequency/frequencywindow.h"

#include <QBuffer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "app/handler.h"
#include "app/platform.h"
#include "app/qtext.h"
#include "app/windowtexts.h"
#include "filebytes.h"
#include "frequency/frequencychart.h"
#include "frequency/frequencymodel.h"
#include "message.h"
#include "recordexport.h"
#include "widgets/formkit.h"

namespace tavelko::ui {

namespace {

// Counts a record on a worker thread and shows the result one subject at a time: subject 0 is the
// whole values, subject k the k-th position. present() empties the window and starts a
// FrequencyCount; when watcher_ reports it finished, count_ takes the result and showcount() fills
// the subject list and calls showsubject(), which sets table, chart and fairness lines together.
// The model points into count_, so count_ has to live as long as one of its tables is on show.
constexpr QSize initialsize(920, 600);

// The chart draws numbers with more distinct values than bars as a histogram.
bool ishistogram(const std::optional<NumberCounts>& numbers)
{
    // A table whose values are not all numbers has no numbers here and never becomes a histogram.
    // The limit itself still means bars: 50 distinct numbers draw bars, 51 a histogram.
    return numbers && numbers->numbers.size() > chartbars;
}

} // namespace

// Runs in the counting thread. fairness and numbers are filled side by side, the whole values
// first and then each position, so index k in both belongs to subject k: with three positions both
// hold four entries, and entry 3 is for positions[2].
FrequencyCount::FrequencyCount(std::string_view record, const FrequencySource& source)
    : tables(frequencies(record, FrequencyOrder::Value))
{
    std::optional<Fairness> whole;
    // drawcheck may be unset, and a set one may still return nothing; either way the plain check
    // of the table is used below.
    if (source.drawcheck && !tables.values.rows.empty())
        whole = source.drawcheck(tables.values);
    wholedraw = whole.has_value();
    fairness.push_back(whole ? *whole : tavelko::fairness(tables.values));
    numbers.push_back(numbercounts(tables.values));
    for (const FrequencyTable& position : tables.positions) {
        fairness.push_back(tavelko::fairness(position));
        numbers.push_back(numbercounts(position));
    }
}

FrequencyWindow::FrequencyWindow(Platform& platform) : platform_(platform)
{
    setObjectName(QStringLiteral("FrequencyWindow"));
    setWindowTitle(qs(text::frequencycaption));
    setWindowFlag(Qt::Window);
    resize(initialsize);
    centre(this);

    auto* subjectlabel = new QLabel(qs(text::frequencysubject));
    subject = new QComboBox;
    subject->setObjectName(QStringLiteral("subject"));
    subjectlabel->setBuddy(subject);
    summary = new QLabel;
    summary->setObjectName(QStringLiteral("summary"));
    binslabel = new QLabel(qs(text::frequencybins));
    bins = new QSpinBox;
    bins->setObjectName(QStringLiteral("bins"));
    bins->setRange(static_cast<int>(histogramminbins), static_cast<int>(histogrammaxbins));
    binslabel->setBuddy(bins);
    auto* top = new QHBoxLayout;
    top->addWidget(subjectlabel);
    top->addWidget(subject);
    top->addSpacing(12);
    top->addWidget(summary, 1);
    top->addWidget(binslabel);
    top->addWidget(bins);

    model_ = new FrequencyModel(this);
    table = new QTableView;
    table->setObjectName(QStringLiteral("table"));
    table->setAccessibleName(qs(text::frequencycaption));
    table->setModel(model_);
    table->setSortingEnabled(true);
    // showsubject() sorts by this indicator, so the first table comes up in value order.
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // The value column takes what the figures leave; a million rows are not
    // measured for their widths.
    const int figurewidth = table->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    table->horizontalHeader()->resizeSection(1, figurewidth);
    table->horizontalHeader()->resizeSection(2, figurewidth);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    chart_ = new FrequencyChart;
    chart_->setObjectName(QStringLiteral("chart"));
    auto* splitter = new QSplitter;
    splitter->addWidget(table);
    splitter->addWidget(chart_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 600});
    splitter->setAccessibleName(qs(text::frequencysplitter));
    splitter->handle(1)->setAccessibleName(qs(text::frequencysplitter));

    auto* waiting = new QWidget;
    auto* waitinglayout = new QVBoxLayout(waiting);
    progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 0); // counting has no steps to show: a busy bar
    progress->setFormat(qs(text::frequencycounting));
    progress->setTextVisible(true);
    progress->setAccessibleName(qs(text::frequencycounting));
    waitinglayout->addStretch();
    waitinglayout->addWidget(new QLabel(qs(text::frequencycounting)), 0, Qt::AlignHCenter);
    waitinglayout->addWidget(progress);
    waitinglayout->addStretch();
    pages = new QStackedWidget;
    // The order of adding fixes the page numbers used later: 0 is the table and chart, 1 the busy
    // bar.
    pages->addWidget(splitter);
    pages->addWidget(waiting);

    verdict = new QLabel;
    verdict->setObjectName(QStringLiteral("verdict"));
    QFont bold = verdict->font();
    bold.setBold(true);
    verdict->setFont(bold);
    verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures = new QLabel;
    figures->setObjectName(QStringLiteral("figures"));
    figures->setTextInteractionFlags(Qt::TextSelectableByMouse);

    exporttable = new QPushButton(qs(text::exporttablebutton));
    exporttable->setObjectName(QStringLiteral("exporttable"));
    exportchart = new QPushButton(qs(text::exportchartbutton));
    exportchart->setObjectName(QStringLiteral("exportchart"));
    closing = new QPushButton(qs(text::closebutton));
    closing->setObjectName(QStringLiteral("closing"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exporttable);
    buttons->addWidget(exportchart);
    buttons->addWidget(closing);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages, 1);
    layout->addWidget(verdict);
    layout->addWidget(figures);
    layout->addLayout(buttons);

    // activated comes only from the user's choice, not from clear() or addItem(), so filling the
    // list does not run subjectChange(). valueChanged comes from setValue() too, which is why
    // showsubject() blocks it.
    connecthandler(subject, &QComboBox::activated, this, &FrequencyWindow::subjectChange, platform_);
    connecthandler(bins, &QSpinBox::valueChanged, this, &FrequencyWindow::binsChange, platform_);
    connecthandler(exporttable, &QPushButton::clicked, this, &FrequencyWindow::exporttableClick, platform_);
    connecthandler(exportchart, &QPushButton::clicked, this, &FrequencyWindow::exportchartClick, platform_);
    connect(closing, &QPushButton::clicked, this, &QWidget::close);
    // finished arrives through the event loop in the window's own thread, so the widgets are
    // touched by that thread alone and result() has nothing left to wait for.
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        count_ = watcher_.result();
        showcount();
    });
}

FrequencyWindow::~FrequencyWindow()
{
    // The counting thread holds copies of all it reads; only its result is waited for.
    watcher_.waitForFinished();
}

void FrequencyWindow::present(FrequencySource source)
{
    setWindowTitle(qs(text::frequencycaption) + QStringLiteral(" [") + qs(modename(source.opener)) + QLatin1Char(']'));
    count_.reset();
    model_->settable(nullptr);
    chart_->showempty();
    subject->clear();
    summary->clear();
    verdict->clear();
    figures->clear();
    // The handlers of these controls read count_, which is null until the new count arrives.
    for (QWidget* control : {static_cast<QWidget*>(subject), static_cast<QWidget*>(bins),
                             static_cast<QWidget*>(exporttable), static_cast<QWidget*>(exportchart)})
        control->setEnabled(false);
    binslabel->hide();
    bins->hide();
    pages->setCurrentIndex(1);
    // The lambda owns the source, so the record stays alive for the whole count. setFuture() drops
    // the future watched before, so an earlier count that is still running can no longer report
    // here.
    watcher_.setFuture(QtConcurrent::run(
        [source = std::move(source)] { return std::make_shared<FrequencyCount>(source.record, source); }));
    show();
    raise();
    activateWindow();
}

bool FrequencyWindow::counting() const
{
    // Finished counting is reported through the event loop: until then the tables wait.
    return !count_;
}

void FrequencyWindow::showcount()
{
    pages->setCurrentIndex(0);
    const FrequencyTable& whole = count_->tables.values;
    subject->addItem(qs(text::frequencywhole));
    // List entry k + 1 stands for positions[k] and shows the same number, so a list index can go
    // straight to showsubject().
    for (std::size_t k = 0; k < count_->tables.positions.size(); ++k)
        subject->addItem(qs(fill(text::frequencyposition, std::to_string(k + 1))));
    summary->setText(whole.total == 0 ? qs(text::frequencyempty)
                                      : qs(fill(text::frequencysummary, std::to_string(whole.total),
                                                std::to_string(whole.rows.size()))));
    subject->setEnabled(subject->count() > 1);
    exporttable->setEnabled(whole.total > 0);
    exportchart->setEnabled(whole.total > 0);
    // Filling the list sends no activated signal, so the first subject is shown by a direct call.
    // counted() follows it, when listeners find the tables in place.
    showsubject(0);
    emit counted();
}

const FrequencyTable& FrequencyWindow::subjecttable() const
{
    // An index of -1, nothing chosen, counts as the whole values; index 2 gives positions[1].
    // count_ must be set.
    const auto k = static_cast<std::size_t>(std::max(subject->currentIndex(), 0));
    return k == 0 ? count_->tables.values : count_->tables.positions[k - 1];
}

void FrequencyWindow::showsubject(std::size_t k)
{
    const FrequencyTable& shown = k == 0 ? count_->tables.values : count_->tables.positions[k - 1];
    model_->settable(&shown);
    const QHeaderView* header = table->horizontalHeader();
    // settable() has put the rows back into value order, so the order chosen in the header is
    // applied again and survives a change of subject.
    model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());

    const std::optional<NumberCounts>& numbers = count_->numbers[k];
    const bool histogram = ishistogram(numbers);
    binslabel->setVisible(histogram);
    bins->setVisible(histogram);
    bins->setEnabled(histogram);
    if (histogram) {
        // Unblocked, setValue() would run binsChange() and draw the histogram a second time.
        const QSignalBlocker quiet(bins);
        bins->setValue(static_cast<int>(freedmandiaconis(*numbers)));
        // The spin box holds the bin count to its range, so the value is read back from it and box
        // and chart agree. The local flag hides the function histogram, hence the qualified name.
        chart_->showhistogram(tavelko::histogram(*numbers, static_cast<std::size_t>(bins->value())));
    } else if (shown.rows.empty()) {
        chart_->showempty();
    } else {
        chart_->showbars(shown);
    }

    const Fairness& fair = count_->fairness[k];
    QString tested;
    // After a check against the opener's whole draw, the number of values comes from the freedom,
    // one more than it: freedom 9 reads as 10. Otherwise it is the number of distinct values seen.
    if (k == 0 && count_->wholedraw)
        tested = qs(fill(text::fairnessuniverse, std::to_string(fair.freedom + 1)));
    else
        tested = qs(fill(text::fairnessseen, std::to_string(shown.rows.size())));
    QString top;
    // Said only when bars leave values out: 60 distinct texts show the top 50, while exactly 50
    // need no note.
    if (!histogram && shown.rows.size() > chartbars)
        top = qs(fill(text::frequencytop, std::to_string(chartbars)));
    verdict->setText(qs(fair.sentence));
    figures->setText(fair.applies
                         ? qs(fill(text::fairnessfigures, QString::number(fair.statistic, 'g', 6).toStdString(),
                                   std::to_string(fair.freedom)))
                               + QStringLiteral("；") + tested + top
                         : top);
    // An empty line is nothing to read out, nor to leave space for.
    figures->setVisible(!figures->text().isEmpty());
}

void FrequencyWindow::subjectChange(int index)
{
    if (count_ && index >= 0)
        showsubject(static_cast<std::size_t>(index));
}

void FrequencyWindow::binsChange(int value)
{
    // List index and index in numbers are the same. Only the chart is drawn anew, from numbers
    // already gathered; the record is not counted again.
    const std::optional<NumberCounts>& numbers = count_->numbers[static_cast<std::size_t>(subject->currentIndex())];
    if (ishistogram(numbers))
        chart_->showhistogram(histogram(*numbers, static_cast<std::size_t>(value)));
}

void FrequencyWindow::exporttableClick()
{
    const std::optional<FileChoice> chosen = platform_.savefile(this, {{qs(text::csvfilter)}, QStringLiteral("csv")});
    if (!chosen || !platform_.confirmoverwrite(this, chosen->path))
        return;
    // The table is handed over as counted: the sorting clicked in the window lives in the model's
    // row order and is not passed on.
    storage::writefileatomic(ss(chosen->path), storage::frequencycsv(subjecttable()));
    platform_.message(
        this, {std::string(text::savedcaption), std::string(text::tableexported), Icon::Information, Buttons::Ok});
}

void FrequencyWindow::exportchartClick()
{
    const std::optional<FileChoice> chosen = platform_.savefile(this, {{qs(text::pngfilter)}, QStringLiteral("png")});
    if (!chosen || !platform_.confirmoverwrite(this, chosen->path))
        return;
    // The picture is built in memory so that it reaches the disk through the same atomic write as
    // the table. grab() paints the chart at its present size, so resizing the window or moving the
    // splitter changes the size of the picture.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    chart_->grab().save(&buffer, "PNG");
    storage::writefileatomic(ss(chosen->path), std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    platform_.message(
        this, {std::string(text::savedcaption), std::string(text::chartexported), Icon::Information, Buttons::Ok});
}

void FrequencyWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget does not close on Escape by itself, as a QDialog does. Keys not used here
    // keep the base class's handling.
    if (event->matches(QKeySequence::Cancel))
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace tavelko::ui
