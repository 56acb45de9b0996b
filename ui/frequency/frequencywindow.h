// SPDX-License-Identifier: GPL-3.0-or-later
// FrequencyWindow, 频数分布: how often each value of a record came out, as a
// table, a chart and the fairness check, with the table and the chart exported.
// It counts a copy of the record in the background: it shows at once, with a
// progress bar while a long record is counted.
#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fairness.h"
#include "frequency.h"
#include "histogram.h"
#include "mode.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace tavelko::ui {

class FrequencyChart;
class FrequencyModel;
class Platform;

// What the window counts: the record of the window that opened it, and the
// fairness check against that window's whole draw when every value of the record
// is one it gives (nothing when it cannot tell). The check is made in the counting
// thread, so it must hold copies of what it needs.
struct FrequencySource {
    Mode opener = Mode::Range;
    std::string record;
    std::function<std::optional<Fairness>(const FrequencyTable&)> drawcheck;
};

// The counted record: its tables, and for each its fairness check and, when all
// its values are numbers, those numbers.
struct FrequencyCount {
    RecordFrequencies tables;
    std::vector<Fairness> fairness;
    bool wholedraw = false; // the whole values were checked against the opener's draw
    std::vector<std::optional<NumberCounts>> numbers;

    FrequencyCount(std::string_view record, const FrequencySource& source);
};

class FrequencyWindow : public QWidget {
    Q_OBJECT

public:
    explicit FrequencyWindow(Platform& platform);
    ~FrequencyWindow() override;

    // Shows the window for a record; what it showed before goes.
    void present(FrequencySource source);
    // From present() until the record's tables are shown.
    bool counting() const;

    void subjectChange(int index);
    void binsChange(int bins);
    void exporttableClick();
    void exportchartClick();

    // The table on show, for tests: its model's rows in their shown order.
    const FrequencyModel& model() const { return *model_; }
    const FrequencyChart& chart() const { return *chart_; }

signals:
    // The record has been counted and its tables are shown.
    void counted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showcount();
    void showsubject(std::size_t subject);
    const FrequencyTable& subjecttable() const;

    Platform& platform_;
    QLabel* summary;
    QComboBox* subject;
    QLabel* binslabel;
    QSpinBox* bins;
    QStackedWidget* pages;
    QProgressBar* progress;
    QTableView* table;
    FrequencyChart* chart_;
    QLabel* verdict;
    QLabel* figures;
    QPushButton* exporttable;
    QPushButton* exportchart;
    QPushButton* closing;
    FrequencyModel* model_;

    QFutureWatcher<std::shared_ptr<FrequencyCount>> watcher_;
    std::shared_ptr<FrequencyCount> count_;
};

} // namespace tavelko::ui
