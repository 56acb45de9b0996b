// SPDX-License-Identifier: GPL-3.0-or-later

#include "frequency/frequencychart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/qtext.h"
#include "app/windowtexts.h"
#include "message.h"

namespace tavelko::ui {

namespace {

// Long values are cut on the axis; the table shows them whole.
constexpr qsizetype labelcharacters = 12;

QString axislabel(const std::string& value)
{
    const QString label = qs(value);
    // A value of 12 characters stays whole; one of 13 becomes its first 11 and an ellipsis, which
    // is 12 again.
    return label.size() <= labelcharacters ? label : label.left(labelcharacters - 1) + QChar(0x2026);
}

QValueAxis* countaxis(std::size_t highest)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(qs(text::chartcountaxis));
    axis->setLabelFormat(QStringLiteral("%d"));
    // With no counts the top is 1 instead of 0, so the axis keeps a height. applyNiceNumbers then
    // rounds the range set here, so it has to come after.
    axis->setRange(0, static_cast<double>(std::max<std::size_t>(highest, 1)));
    axis->applyNiceNumbers();
    return axis;
}

// A step of 1, 2 or 5 times a power of ten that cuts a span into about five.
double roundstep(double span)
{
    // The span must be above zero, as the logarithm needs a positive number. A span of 30 gives
    // rough 6, power 1 and mantissa 6, so the step is 5; a span of 1 gives rough 0.2, power 0.1
    // and mantissa 2, so the step is 0.2.
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double mantissa = rough / power;
    return power * (mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10);
}

QChart* newchart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

} // namespace

// The show methods work alike: they fill categories_ and heights_ in step, build a new chart and
// end in replacechart, which reads both lists.
FrequencyChart::FrequencyChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setAccessibleName(qs(text::chartname));
    showempty();
}

void FrequencyChart::replacechart(QChart* chart)
{
    // A screen reader cannot see the bars: they are read out as a list.
    QStringList bars;
    for (qsizetype k = 0; k < categories_.size(); ++k)
        bars.append(
            qs(fill(text::chartbar, ss(categories_[k]), std::to_string(heights_[static_cast<std::size_t>(k)]))));
    setAccessibleDescription(bars.join(QStringLiteral("；")));
    // setChart takes ownership of the new chart and gives up the old one. The old one is therefore
    // fetched first and deleted after the swap, along with its series and axes.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

void FrequencyChart::showempty()
{
    categories_.clear();
    heights_.clear();
    replacechart(newchart());
}

void FrequencyChart::showbars(const FrequencyTable& table)
{
    // Holds row numbers, not rows, so picking the bars neither copies nor reorders the table.
    std::vector<std::uint32_t> shown(table.rows.size());
    std::iota(shown.begin(), shown.end(), 0U);
    if (shown.size() > chartbars) {
        const auto more = [&](std::uint32_t a, std::uint32_t b) {
            // Equal counts are decided by the lower row number, so the choice at the cut does not
            // depend on how nth_element works.
            return table.rows[a].count != table.rows[b].count ? table.rows[a].count > table.rows[b].count : a < b;
        };
        // Brings the highest counts to the front in no particular order, which is cheaper than a
        // full sort. The sort below restores table order: with room for 2 bars, counts of 3, 9, 3
        // and 5 leave rows 1 and 3.
        std::nth_element(shown.begin(), shown.begin() + chartbars, shown.end(), more);
        shown.resize(chartbars);
        std::sort(shown.begin(), shown.end());
    }
    categories_.clear();
    heights_.clear();
    auto* set = new QBarSet(qs(text::chartcountaxis));
    for (const std::uint32_t k : shown) {
        categories_.append(axislabel(table.rows[k].value));
        heights_.push_back(table.rows[k].count);
        *set << static_cast<double>(table.rows[k].count);
    }
    QChart* chart = newchart();
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* values = new QBarCategoryAxis;
    values->setTitleText(qs(text::chartvalueaxis));
    values->append(categories_);
    if (categories_.size() > 12)
        values->setLabelsAngle(-60);
    // An axis has to be in the chart before a series can be attached to it, and so does the
    // series.
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    // max_element of an empty list gives end(), which must not be read.
    QValueAxis* counts = countaxis(heights_.empty() ? 0 : *std::max_element(heights_.begin(), heights_.end()));
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    replacechart(chart);
}

// The bins must not be empty, since the first and last are read for the axis, and they must run in
// rising order.
void FrequencyChart::showhistogram(const std::vector<HistogramBin>& bins)
{
    categories_.clear();
    heights_.clear();
    // The outline of the bins as steps, filled down to zero.
    auto* outline = new QLineSeries;
    std::size_t highest = 0;
    for (const HistogramBin& bin : bins) {
        // Two points per bin draw its flat top, and the shared edge makes the step: [0, 2) with 3
        // and [2, 4) with 5 give (0, 3), (2, 3), (2, 5), (4, 5).
        outline->append(bin.low, static_cast<double>(bin.count));
        outline->append(bin.high, static_cast<double>(bin.count));
        highest = std::max(highest, bin.count);
        categories_.append(QStringLiteral("[%1, %2)").arg(bin.low, 0, 'g', 6).arg(bin.high, 0, 'g', 6));
        heights_.push_back(bin.count);
    }
    auto* area = new QAreaSeries(outline);
    outline->setParent(area); // the area does not own its outline
    area->setBorderColor(area->color().darker());
    QChart* chart = newchart();
    chart->addSeries(area);
    auto* values = new QValueAxis;
    values->setTitleText(qs(text::chartvalueaxis));
    const double low = bins.front().low;
    const double high = bins.back().high;
    // Bins without width get an axis one wide, which also keeps the span for roundstep above zero.
    values->setRange(low, high > low ? high : low + 1);
    // Ticks at round numbers, the axis no wider than the bins.
    values->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, ticks fall on multiples of the step and not on the low end: from 3 to 33 the
    // step is 5, with ticks from 5 to 30.
    values->setTickAnchor(0);
    values->setTickInterval(roundstep(values->max() - values->min()));
    values->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(values, Qt::AlignBottom);
    area->attachAxis(values);
    QValueAxis* counts = countaxis(highest);
    chart->addAxis(counts, Qt::AlignLeft);
    area->attachAxis(counts);
    replacechart(chart);
}

} // namespace tavelko::ui
