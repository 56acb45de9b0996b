// SPDX-License-Identifier: GPL-3.0-or-later
// FrequencyChart: the picture of a frequency table. A bar per value, or for
// numbers with many distinct values a histogram whose bin count can change.
#pragma once

#include <QChartView>
#include <cstddef>
#include <vector>

#include "frequency.h"
#include "histogram.h"

namespace tavelko::ui {

// Up to this many values get a bar each; more numbers make a histogram, more of
// other values show the most frequent this many.
inline constexpr std::size_t chartbars = 50;

class FrequencyChart : public QChartView {
    Q_OBJECT

public:
    explicit FrequencyChart(QWidget* parent = nullptr);

    // A bar per row, in the table's order; with more rows than chartbars, the
    // most frequent chartbars of them, still in the table's order.
    void showbars(const FrequencyTable& table);
    void showhistogram(const std::vector<HistogramBin>& bins);
    void showempty();

    // What the chart shows, for tests and screen readers: the bars' labels and
    // heights, the histogram's bins as "[low, high)" with their counts.
    QStringList categories() const { return categories_; }
    std::vector<std::size_t> heights() const { return heights_; }

private:
    void replacechart(QChart* chart);

    QStringList categories_;
    std::vector<std::size_t> heights_;
};

} // namespace tavelko::ui
