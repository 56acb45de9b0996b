// SPDX-License-Identifier: GPL-3.0-or-later
// Records and frequency tables exported as CSV (exact bytes) and as .xlsx (read
// back by openpyxl), and exports that cannot be written leaving nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "../systemfaults.h"
#include "filebytes.h"
#include "files.h"
#include "frequency.h"
#include "recordexport.h"
#include "recordxlsx.h"

namespace {

using namespace tavelko;
using namespace tavelko::storage;
using storagetest::failure;
using storagetest::get;

// Checks the export of records and frequency tables, first as CSV text in memory, then as files in
// a scratch folder. CSV results are compared byte for byte and start with the UTF-8 mark held in
// bom, which must be defined above csvcases because that table is built from it at start-up.
// Workbooks are read back by Python scripts run through a pipe. The folder tests also list the
// folder afterwards, so a temporary file left by a failed or finished export shows up.
const std::string bom = "\xEF\xBB\xBF";

// One row of the CSV table. The name becomes part of the test name, so gtest needs it unique and
// made of letters, digits or underscores.
struct CsvCase {
    const char* name;
    std::string record;
    std::string csv;
};

// A lone quote is doubled and then enclosed, giving four quotes. Tuples spread over columns only
// if all values are tuples, and the longest sets the width: next to (3,c,d) the tuple (2) becomes
// "2,,".
const CsvCase csvcases[] = {
    {"Values", "3  1  \r\n2  ", bom + "3\r\n1\r\n2\r\n"},
    {"Empty", "", bom},
    {"CommaAndQuote", "a,b  say\"hi\"  \"  ", bom + "\"a,b\"\r\n\"say\"\"hi\"\"\"\r\n\"\"\"\"\r\n"},
    // A line break inside a value joins it, as the record operations cut values.
    {"LineBreakJoins", "5\r\n9  ", bom + "59\r\n"},
    {"Chinese", "红  绿  ", bom + "红\r\n绿\r\n"},
    {"Tuples", "(1,a)  (2,b)\r\n", bom + "1,a\r\n2,b\r\n"},
    // Shorter tuples end in empty fields; a quote inside a position is doubled.
    {"TuplesMixedLengths", "(1,a\"b)  (2)  (3,c,d)  ", bom + "1,\"a\"\"b\",\r\n2,,\r\n3,c,d\r\n"},
    // One value that is no tuple: every value whole, in one column.
    {"TupleAndPlainValue", "(1,a)  5  ", bom + "\"(1,a)\"\r\n5\r\n"},
};

class RecordCsvTest : public testing::TestWithParam<CsvCase> {};

TEST_P(RecordCsvTest, ExactBytes)
{
    EXPECT_EQ(recordcsv(GetParam().record), GetParam().csv);
}

// Names the tests after their rows instead of numbering them, as in
// Export/RecordCsvTest.ExactBytes/Tuples.
INSTANTIATE_TEST_SUITE_P(Export, RecordCsvTest, testing::ValuesIn(csvcases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FrequencyCsv, ValueCountShare)
{
    // b occurs twice among four values, which gives 2/4 = 0.5000. The other two tie at 0.2500, and
    // the one that begins with a quote comes first.
    const FrequencyTable table = frequencies("b  a,1  b  \"q\"  ", FrequencyOrder::Count).values;
    EXPECT_EQ(frequencycsv(table),
              bom + "value,count,share\r\nb,2,0.5000\r\n\"\"\"q\"\"\",1,0.2500\r\n\"a,1\",1,0.2500\r\n");
}

TEST(FrequencyCsv, ShareRoundsToFourDecimals)
{
    // 0.33333 rounds down and 0.66667 up; a whole share still shows four decimals.
    EXPECT_EQ(formatshare(1.0 / 3), "0.3333");
    EXPECT_EQ(formatshare(2.0 / 3), "0.6667");
    EXPECT_EQ(formatshare(1), "1.0000");
}

// Gives each test its own folder under /tmp and removes it afterwards, also when the test fails or
// is skipped.
class ExportFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place; the folder name is
        // taken from it afterwards.
        char pattern[] = "/tmp/tavelko-export-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    // Write permission is restored before the removal, since a test may leave the folder at 0555,
    // where an ordinary user cannot delete entries.
    void TearDown() override
    {
        ::chmod(folder.c_str(), 0755);
        std::filesystem::remove_all(folder);
    }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string folder;
};

TEST_F(ExportFolder, CsvFileHoldsTheBytes)
{
    exportcsv(folder + "/out.csv", "1  a,b  ");
    EXPECT_EQ(get(folder + "/out.csv"), bom + "1\r\n\"a,b\"\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"out.csv"});
}

// The user nobody in a folder they may not write: the error box text, and no file.
TEST_F(ExportFolder, ReadOnlyFolderWritesNothing)
{
    ::chmod(folder.c_str(), 0555);
    if (const std::string why = systemfaults::cannotactasnobody({folder}); !why.empty())
        GTEST_SKIP() << why;
    const struct {
        const char* name;
        std::string file;
        std::function<void()> save;
    } cases[] = {
        {"csv", folder + "/out.csv", [&] { exportcsv(folder + "/out.csv", "1  2  "); }},
        {"xlsx", folder + "/out.xlsx", [&] { exportxlsx(folder + "/out.xlsx", "1  2  "); }},
    };
    for (const auto& c : cases) {
        // failure() runs inside asnobody, so the exception is already turned into text when the
        // result comes back.
        const std::string message = systemfaults::asnobody([&] { return failure(c.save); });
        // This text reports that the user could not be switched, which says nothing about the
        // export; hence a skip.
        if (message == "(cannot become nobody)")
            GTEST_SKIP() << "root without the right to become nobody";
        EXPECT_EQ(message, "Cannot create file \"" + c.file + "\". Permission denied") << c.name;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{});
}

// A failing save removes its temporary file and leaves the old one.
TEST_F(ExportFolder, FailedXlsxLeavesTheOldFile)
{
    storagetest::put(folder + "/out.xlsx", "old");
    failnextwrite();
    EXPECT_EQ(failure([&] { exportxlsx(folder + "/out.xlsx", "1  "); }),
              "Cannot create file \"" + folder + "/out.xlsx\". Writing canceled by application");
    EXPECT_EQ(get(folder + "/out.xlsx"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"out.xlsx"});
}

TEST(XlsxCells, NumbersAreTheirOwnText)
{
    // A value is a number cell only if the number would be written the same way: 007 and 1.50
    // would come back as 7 and 1.5 and so stay text, and 1e400 exceeds the range of a double.
    const struct {
        const char* value;
        bool number;
    } cases[] = {{"12", true},     {"-0.5", true}, {"1.5E20", true}, {"007", false}, {"1.50", false},
                 {"1e400", false}, {"nan", false}, {"１", false},    {"红", false},  {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isnumbercell(c.value), c.number) << c.value;
}

// The workbook read back by openpyxl: numbers are numbers, texts are texts.
TEST_F(ExportFolder, XlsxReadsBack)
{
    const std::string file = folder + "/out.xlsx";
    exportxlsx(file, "12  -0.5  红  007  \r\nnan  1e400  a,\"b\"  ");
    exportxlsx(folder + "/tuples.xlsx", "(3,红)  (1.5,x)  ");
    EXPECT_EQ(entries(), (std::vector<std::string>{"out.xlsx", "tuples.xlsx"}));
    // Runs the reader on one workbook, appends what it prints to out and returns its exit status,
    // or -1 if it could not be started or did not exit normally.
    const auto cells = [](const std::string& path, std::string& out) {
        // 2>&1 puts the script's error messages into out, where the assertions print them.
        const std::string command = "/usr/bin/python3 " TAVELKO_XLSXCELLS " '" + path + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        // The pipe is tested in the condition, so a failed popen reads nothing.
        for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, got);
        const int status = pipe ? ::pclose(pipe) : -1;
        // On Linux a status of -1 does not count as a normal exit, so the failed popen ends in -1
        // too.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string values, tuples;
    const int status = cells(file, values);
    // 127 is the shell's status for a command it cannot find; 77 is treated the same way.
    if (status == 77 || status == 127)
        GTEST_SKIP() << "no /usr/bin/python3 with openpyxl: " << values;
    ASSERT_EQ(status, 0) << values;
    EXPECT_EQ(values, "1 1 number 12\n"
                      "2 1 number -0.5\n"
                      "3 1 text 红\n"
                      "4 1 text 007\n"
                      "5 1 text nan\n"
                      "6 1 text 1e400\n"
                      "7 1 text a,\"b\"\n");
    ASSERT_EQ(cells(folder + "/tuples.xlsx", tuples), 0) << tuples;
    // Row, column, kind and value: each tuple fills a row, with its positions in separate columns.
    EXPECT_EQ(tuples, "1 1 number 3\n1 2 text 红\n2 1 number 1.5\n2 2 text x\n");
}

// One value more than a sheet has rows: the last goes on to a second sheet.
TEST_F(ExportFolder, XlsxBeyondOneSheet)
{
    // 2 to the power of 20, the row limit of an .xlsx sheet.
    constexpr int rows = 1048576;
    std::string record;
    // The longest number has 7 digits and two blanks follow, 9 bytes, so 10 per value avoid
    // reallocation.
    record.reserve(rows * 10);
    for (int k = 1; k <= rows + 1; ++k)
        record += std::to_string(k) + "  ";
    // The line break follows a separator and adds no value of its own, so 红 is number 1,048,578
    // and lands in A2 of the second sheet.
    record += "\r\n红  ";
    const std::string file = folder + "/big.xlsx";
    exportxlsx(file, record);
    EXPECT_EQ(entries(), std::vector<std::string>{"big.xlsx"});
    const std::string command = "/usr/bin/python3 " TAVELKO_XLSXSHEETS " '" + file + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string sheets;
    char buffer[4096];
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        sheets.append(buffer, got);
    const int status = pipe ? ::pclose(pipe) : -1;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sheets;
    EXPECT_EQ(sheets, "Sheet1 1048576 A1=1 A1048576=1048576\n"
                      "Sheet2 2 A1=1048577 A2=红\n");
}

} // namespace
