// SPDX-License-Identifier: GPL-3.0-or-later
// 频数分布 from each mode window, its table, chart and fairness check, and the
// exports of the table, the chart and (记录 › 导出) the record, with the save
// dialogs scripted.
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "../systemfaults.h"
#include "app/qtext.h"
#include "appfixture.h"
#include "frequency/frequencychart.h"
#include "frequency/frequencymodel.h"
#include "frequency/frequencywindow.h"
#include "testfiles.h"

namespace tavelko::ui::testing {
namespace {

// Fixture of the frequency tests: the application is started for each test, open() drives a
// window's menu action and waits for the count to end, and rows() and label() turn what came out
// into strings that a test can compare as a whole.
class Frequency : public App {
protected:
    void SetUp() override
    {
        App::SetUp();
        start();
    }

    // 频数分布 from a window's 数据 menu, waited for until counted.
    FrequencyWindow& open(ModeWindow* window)
    {
        action(window, "frequencying")->trigger();
        // The registry gives the same window whichever mode window asked. A test can therefore
        // keep the reference from its first open() and read the new title and table through it
        // after a later one.
        FrequencyWindow& shown = registry->frequencywindow();
        // A spy records only signals emitted after it is made, so it is set up just while a count
        // is still running. Waiting on a count that had already ended would use up the 10 seconds
        // and fail. EXPECT_TRUE is used because ASSERT_TRUE returns without a value, which a
        // function returning a reference cannot do.
        if (shown.counting()) {
            QSignalSpy counted(&shown, &FrequencyWindow::counted);
            EXPECT_TRUE(counted.wait(10000));
        }
        return shown;
    }

    // The table as shown: each row's three cells joined by "|".
    static QStringList rows(const FrequencyWindow& window)
    {
        QStringList shown;
        // Read from the model and not from the view, so the row order compared is the model's own.
        // TitlesSortTheTable depends on this: a click on a title has to reorder the model.
        const FrequencyModel& model = window.model();
        for (int r = 0; r < model.rowCount(); ++r)
            shown.append(model.index(r, 0).data().toString() + QLatin1Char('|') + model.index(r, 1).data().toString()
                         + QLatin1Char('|') + model.index(r, 2).data().toString());
        return shown;
    }

    static QString label(const FrequencyWindow& window, const char* name)
    {
        return child<QLabel>(&window, name)->text();
    }

    // The name is appended without a separator, so exedir() has to end in a slash.
    QString file(const char* name) const { return exedir() + QString::fromUtf8(name); }
};

TEST_F(Frequency, OpensFromEachModeWindowOnItsRecord)
{
    // 600 dice, 1 to 6 coming 120, 90, 105, 88, 85 and 112 times: χ² = 10.38, p = 0.06516.
    std::string dice;
    const int counts[] = {120, 90, 105, 88, 85, 112};
    for (int face = 1; face <= 6; ++face)
        for (int k = 0; k < counts[face - 1]; ++k)
            dice += std::to_string(face) + "  ";
    form1->setrecord(dice);
    form2->setrecord("红  绿  红  \r\n红  蓝  ");
    form3->setrecord("(1,a)  (2,b)  (1,b)  (1,a,x)  ");

    FrequencyWindow& window = open(form1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("频数分布 [范围模式]"));
    EXPECT_EQ(label(window, "summary"), QStringLiteral("共600个随机数，6个不同的值"));
    EXPECT_EQ(rows(window), (QStringList{"1|120|20.00%", "2|90|15.00%", "3|105|17.50%", "4|88|14.67%", "5|85|14.17%",
                                         "6|112|18.67%"}));
    EXPECT_EQ(label(window, "verdict"), QStringLiteral("没有证据表明分布不均匀（p = 0.06516）"));
    // Each face is expected 600 ÷ 6 = 100 times. The squared differences 400, 100, 25, 144, 225
    // and 144 add up to 1038, and 1038 ÷ 100 = 10.38.
    EXPECT_EQ(label(window, "figures"), QStringLiteral("卡方值 10.38，自由度 5；按出现过的6个值检验"));
    EXPECT_EQ(window.chart().categories(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(window.chart().heights(), (std::vector<std::size_t>{120, 90, 105, 88, 85, 112}));
    EXPECT_EQ(window.chart().accessibleDescription(),
              QStringLiteral("1：120次；2：90次；3：105次；4：88次；5：85次；6：112次"));
    EXPECT_FALSE(child<QSpinBox>(&window, "bins")->isVisible());

    open(form2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("频数分布 [列举模式]"));
    // The line break in the record only separates values. 蓝 (U+84DD) is listed before 绿 (U+7EFF),
    // so value order for words is not code point order.
    EXPECT_EQ(rows(window), (QStringList{"红|3|60.00%", "蓝|1|20.00%", "绿|1|20.00%"}));
    EXPECT_EQ(label(window, "verdict"), QStringLiteral("每个值的期望次数少于5，无法检验分布是否均匀"));
    // A null QString compares equal to an empty one, so this asks for an empty label. With 5
    // values over 3 the expected count is about 1.67, and no test figures are shown.
    EXPECT_EQ(label(window, "figures"), QString());

    // Tuples: the whole tuples, then a table per position.
    open(form3);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("频数分布 [多维模式]"));
    auto* subject = child<QComboBox>(&window, "subject");
    // One entry for the whole tuples and one for each position of the longest tuple, (1,a,x),
    // which makes 1 + 3.
    ASSERT_EQ(subject->count(), 4);
    EXPECT_EQ(subject->itemText(2), QStringLiteral("第2位"));
    EXPECT_EQ(rows(window), (QStringList{"(1,a,x)|1|25.00%", "(1,a)|1|25.00%", "(1,b)|1|25.00%", "(2,b)|1|25.00%"}));
    subject->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand.
    emit subject->activated(1);
    EXPECT_EQ(rows(window), (QStringList{"1|3|75.00%", "2|1|25.00%"}));
    subject->setCurrentIndex(3);
    emit subject->activated(3);
    // Only one of the four tuples has a third position. Shares are taken over the values present
    // there, hence 100% and not 25%.
    EXPECT_EQ(rows(window), (QStringList{"x|1|100.00%"}));
    EXPECT_EQ(label(window, "verdict"), QStringLiteral("只有一个不同的值，无法检验分布是否均匀"));
}

// With the parameters of the draw the record can have come from, the check is over
// every value the draw gives, those never drawn counting as zeros.
TEST_F(Frequency, FairnessOverTheWholeDrawOfTheWindowsParameters)
{
    std::string record;
    for (int k = 0; k < 10; ++k)
        record += "红  绿  蓝  ";
    form2->apply({{"红 绿 蓝 黄", "30"}, false});
    form2->setrecord(record);
    FrequencyWindow& window = open(form2);
    // χ² = 3 × (10 − 7.5)² ÷ 7.5 + 7.5 = 10, df 3: p = 0.01857.
    EXPECT_EQ(label(window, "verdict"), QStringLiteral("没有证据表明分布不均匀（p = 0.01857）"));
    // The verdict above is still "no evidence" at p = 0.01857, so the limit it is judged by lies
    // below that value; 0.05 would have given another verdict.
    EXPECT_EQ(label(window, "figures"),
              QStringLiteral("卡方值 10，自由度 3；按当前参数的全部4个可能值检验，未出现的值计为0次"));
    // A value the set does not hold: the record came from elsewhere.
    form2->setrecord(record + "紫  ");
    open(form2);
    // χ² = (3 × 2.25² + 6.75²) ÷ 7.75 = 7.83871, df 3: p = 0.04947.
    EXPECT_EQ(label(window, "verdict"), QStringLiteral("没有证据表明分布不均匀（p = 0.04947）"));
    // The 31 values are now spread over the four that occurred, 红, 绿, 蓝 and 紫, at 7.75 each, and 黄
    // drops out. Both cases have four categories, so it is the wording that shows which basis was
    // used.
    EXPECT_EQ(label(window, "figures"), QStringLiteral("卡方值 7.83871，自由度 3；按出现过的4个值检验"));

    form1->apply({{"1", "12", "1", "30"}, false});
    form1->setrecord("1  2  3  4  5  6  7  8  9  10  11  ");
    open(form1);
    EXPECT_EQ(label(window, "verdict"), QStringLiteral("每个值的期望次数少于5，无法检验分布是否均匀"));
    std::string twelve;
    // Eleven values over 12 possible ones expect about 0.92 each, too few to test. Six rounds make
    // 66 ÷ 12 = 5.5, just above the limit of 5, while 12 itself still never comes.
    for (int k = 0; k < 6; ++k)
        for (int v = 1; v <= 11; ++v)
            twelve += std::to_string(v) + "  ";
    form1->setrecord(twelve);
    open(form1);
    // 66 values over 12: 11 × (6 − 5.5)² ÷ 5.5 + 5.5 = 6, df 11: p = 0.8734.
    EXPECT_EQ(label(window, "verdict"), QStringLiteral("没有证据表明分布不均匀（p = 0.8734）"));
    EXPECT_EQ(label(window, "figures"),
              QStringLiteral("卡方值 6，自由度 11；按当前参数的全部12个可能值检验，未出现的值计为0次"));
}

TEST_F(Frequency, AnEmptyRecordHasNothingToExport)
{
    // No record is set here, so this also shows that the window opens when there is nothing to
    // count.
    FrequencyWindow& window = open(form1);
    EXPECT_EQ(label(window, "summary"), QStringLiteral("记录中没有随机数"));
    EXPECT_TRUE(rows(window).isEmpty());
    EXPECT_TRUE(window.chart().categories().isEmpty());
    EXPECT_FALSE(child<QPushButton>(&window, "exporttable")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&window, "exportchart")->isEnabled());
}

TEST_F(Frequency, TitlesSortTheTable)
{
    form2->setrecord("b  a  c  c  a  c  d  ");
    FrequencyWindow& window = open(form2);
    auto* table = child<QTableView>(&window, "table");
    QHeaderView* header = table->horizontalHeader();
    const auto click = [&](int section) {
        // An item view takes its mouse events on the viewport, so the click is sent there, at a
        // point just inside the left edge of the section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    EXPECT_EQ(rows(window), (QStringList{"a|2|28.57%", "b|1|14.29%", "c|3|42.86%", "d|1|14.29%"}));
    // The table opens sorted by value ascending, so the first click on that title already reverses
    // it.
    click(0);
    EXPECT_EQ(rows(window), (QStringList{"d|1|14.29%", "c|3|42.86%", "b|1|14.29%", "a|2|28.57%"}));
    // By count, equal counts in value order either way; a new title sorts ascending first.
    const QStringList ascending = {"b|1|14.29%", "d|1|14.29%", "a|2|28.57%", "c|3|42.86%"};
    const QStringList descending = {"c|3|42.86%", "a|2|28.57%", "b|1|14.29%", "d|1|14.29%"};
    click(1);
    EXPECT_EQ(rows(window), ascending);
    click(1);
    EXPECT_EQ(rows(window), descending);
    click(2);
    EXPECT_EQ(rows(window), ascending);
}

TEST_F(Frequency, ManyDistinctNumbersMakeAHistogramOfChosenBins)
{
    // 0 .. 199 once each: IQR 149 − 49 = 100, width 200 ÷ ∛200 = 34.2, span 199: 6 bins.
    std::string record;
    for (int k = 0; k < 200; ++k)
        record += std::to_string(k) + "  ";
    form1->setrecord(record);
    FrequencyWindow& window = open(form1);
    auto* bins = child<QSpinBox>(&window, "bins");
    EXPECT_TRUE(bins->isVisible());
    EXPECT_EQ(bins->value(), 6);
    EXPECT_EQ(window.chart().heights().size(), 6u);
    bins->setValue(4);
    // The bins divide the 200 whole numbers 0 to 199, so each is 200 ÷ 4 = 50 wide; dividing the
    // span of 199 would give 49.75. They are half-open, which puts 50 in the second bin only.
    EXPECT_EQ(window.chart().categories(), (QStringList{"[0, 50)", "[50, 100)", "[100, 150)", "[150, 200)"}));
    EXPECT_EQ(window.chart().heights(), (std::vector<std::size_t>{50, 50, 50, 50}));

    // Words of more distinct values than bars: the most frequent, in value order.
    std::string words = "常见  常见  ";
    for (int k = 0; k < 60; ++k)
        words += "词" + std::to_string(100 + k) + "  ";
    form2->setrecord(words + "词100  ");
    open(form2);
    EXPECT_FALSE(bins->isVisible());
    EXPECT_EQ(window.chart().categories().size(), 50);
    EXPECT_EQ(window.chart().categories().mid(0, 3), (QStringList{"常见", "词100", "词101"}));
    // There are 61 distinct values for 50 bars. 常见 and 词100 come twice and are kept first; the
    // other 48 places go to the values that come once, in value order, which is 词101 to 词148.
    EXPECT_EQ(window.chart().categories().back(), QStringLiteral("词148"));
    EXPECT_EQ(label(window, "figures"), QString::fromUtf8("（图中是次数最多的50个值）"));
}

TEST_F(Frequency, TableAndChartExported)
{
    form2->setrecord("a,b  \"q\"  a,b  ");
    FrequencyWindow& window = open(form2);
    const QString csv = file("table.csv");
    // The answers are scripted before the click, because the dialogs are asked for while click()
    // is still running.
    platform.expectsave(csv);
    platform.expect({"保存成功", "表格导出成功！", Icon::Information, Buttons::Ok});
    child<QPushButton>(&window, "exporttable")->click();
    // The file begins with the UTF-8 byte order mark. A field holding a comma or a quote is quoted
    // and its quotes are doubled, so "q" becomes """q""". The share is a fraction to four places,
    // 1 ÷ 3 = 0.3333, unlike the percentage in the table.
    EXPECT_EQ(filebytes(csv), "\xEF\xBB\xBFvalue,count,share\r\n"
                              "\"\"\"q\"\"\",1,0.3333\r\n"
                              "\"a,b\",2,0.6667\r\n");
    EXPECT_EQ(platform.filerequests.back().filters, QStringList{"CSV文件(*.csv)"});

    // An existing file is kept when the user says no.
    const std::string exported = filebytes(csv);
    platform.expectsave(csv);
    platform.expect({"保存", ss(csv) + "已存在\r是否覆盖？", Icon::None, Buttons::YesNo}, Answer::No);
    child<QPushButton>(&window, "exporttable")->click();
    EXPECT_EQ(filebytes(csv), exported);

    const QString png = file("chart.png");
    platform.expectsave(png);
    platform.expect({"保存成功", "图表导出成功！", Icon::Information, Buttons::Ok});
    child<QPushButton>(&window, "exportchart")->click();
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window.chart().size());
    EXPECT_TRUE(platform.done());
}

// Adds nothing to Frequency; it gives the record's exports a suite name of their own while keeping
// the started application and file().
class RecordExport : public Frequency {};

TEST_F(RecordExport, CsvAndXlsxFromTheRecordMenu)
{
    form3->setrecord("(1,红)  (2,\"x\")  \r\n(3)  ");
    const QString csv = file("record.csv");
    platform.expectsave(csv);
    platform.expect({"保存成功", "记录导出成功！", Icon::Information, Buttons::Ok});
    action(form3, "exporting")->trigger();
    // Each tuple becomes a row, and the short (3) is padded to two fields, giving "3,". The
    // literal is split after the mark because a hex escape takes every hex digit that follows, and
    // the 1 of the first row would be read into \xBF.
    EXPECT_EQ(filebytes(csv), "\xEF\xBB\xBF"
                              "1,红\r\n2,\"\"\"x\"\"\"\r\n3,\r\n");
    EXPECT_EQ(platform.filerequests.back().filters, (QStringList{"CSV文件(*.csv)", "Excel工作簿(*.xlsx)"}));

    const QString xlsx = file("record.XLSX");
    platform.expectsave(xlsx, 1);
    platform.expect({"保存成功", "记录导出成功！", Icon::Information, Buttons::Ok});
    action(form3, "exporting")->trigger();
    // An .xlsx workbook is a ZIP package, and these four bytes open a ZIP local file header. The
    // upper-case extension has to be accepted as well.
    EXPECT_EQ(filebytes(xlsx).substr(0, 4), "PK\x03\x04");

    // Another extension exports nothing.
    platform.expectsave(file("record.txt"));
    platform.expect(warning("只能导出为.csv或.xlsx文件！"));
    action(form3, "exporting")->trigger();
    EXPECT_EQ(filebytes(file("record.txt")), "<missing>");
    EXPECT_TRUE(platform.done());
}

TEST_F(RecordExport, AFolderThatCannotBeWrittenShowsTheErrorBoxAndWritesNothing)
{
    ASSERT_TRUE(QDir(exedir()).mkdir(QStringLiteral("locked")));
    const std::string folder = ss(file("locked"));
    ::chmod(ss(exedir()).c_str(), 0777);
    ::chmod(folder.c_str(), 0555);
    // Mode 0555 allows entering and listing the folder but not creating files in it. Root is not
    // held back by mode bits, so the export has to run as another user, and the test is skipped
    // where that cannot be done.
    if (const std::string why = systemfaults::cannotactasnobody({ss(exedir()), folder}); !why.empty())
        GTEST_SKIP() << why;
    form1->setrecord("1  2  ");
    for (const char* name : {"locked/r.csv", "locked/r.xlsx"}) {
        platform.expectsave(file(name));
        platform.expect(errorbox("Cannot create file \"" + ss(file(name)) + "\". Permission denied"));
        {
            // The inner braces limit this object's life to the export, so the check of the folder
            // comes after it is destroyed.
            const systemfaults::AsNobody nobody;
            action(form1, "exporting")->trigger();
        }
        EXPECT_TRUE(QDir(file("locked")).isEmpty()) << name;
    }
    EXPECT_TRUE(platform.done());
}

} // namespace
} // namespace tavelko::ui::testing
