// SPDX-License-Identifier: GPL-3.0-or-later
// tavelko-cli freq and export: exact standard output, standard error, exit
// status and written bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>

#include "commandline.h"
#include "runcli.h"
#include "texts.h"

namespace {

using namespace tavelko;
using namespace tavelko::clitest;

// The UTF-8 byte order mark, expected once at the very start of CSV output, before the header or
// the first row.
const std::string bom = "\xEF\xBB\xBF";

class FreqExport : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so this must be a writable array, and the
        // folder is taken from it only after the call.
        char pattern[] = "/tmp/tavelko-freq-XXXXXX";
        // A fatal failure here keeps the test body from running. With an empty folder, put would
        // write to the root of the file system.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Binary mode keeps \r\n as given. The temporary stream is closed at the end of its statement,
    // so the bytes are written out before the path is handed to the tool.
    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A file that cannot be opened reads as an empty string, so a test that cares about the
    // difference has to check for existence separately.
    static std::string get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // tavelko-cli with the record on standard input.
    Ran withinput(const std::string& record, const Args& args)
    {
        // Each call overwrites the same file, so a loop over cases needs no cleanup between them.
        // The local string must outlive runcli, which is given only a pointer into it.
        const std::string input = put("stdin", record);
        return runcli(args, {.stdinpath = input.c_str()});
    }
    std::string folder;
};

// n copies of the value.
std::string repeated(const std::string& value, int n)
{
    std::string record;
    // Each value is followed by two spaces, the last one too, so results can be joined with + to
    // build longer records: repeated("7", 2) is "7  7  ".
    for (int k = 0; k < n; ++k)
        record += value + "  ";
    return record;
}

TEST_F(FreqExport, FreqPrintsTheTable)
{
    // Each output row is value, count and share, parted by tabs, the share with four decimals:
    // three 3s among six values give 3, 3 and 0.5000. Order is by value unless --by count puts the
    // largest count first. Tuples get a further table for each position. A case that leaves err
    // out expects nothing on standard error.
    const struct {
        const char* name;
        std::string record;
        Args args;
        std::string out;
        std::string err = {};
    } cases[] = {
        {"by value", "3  1  2  3  2  3  ", {"freq"}, "1\t1\t0.1667\n2\t2\t0.3333\n3\t3\t0.5000\n"},
        {"by count", "3  1  2  3  2  \r\n3  ", {"freq", "--by", "count"}, "3\t3\t0.5000\n2\t2\t0.3333\n1\t1\t0.1667\n"},
        {"numbers as numbers", "10  9  -1  ", {"freq"}, "-1\t1\t0.3333\n9\t1\t0.3333\n10\t1\t0.3333\n"},
        {"empty record", "", {"freq"}, ""},
        {"tuples with positions",
         "(1,a)  (2,a)  ",
         {"freq"},
         "(1,a)\t1\t0.5000\n(2,a)\t1\t0.5000\n\n第1维\n1\t1\t0.5000\n2\t1\t0.5000\n\n第2维\na\t2\t1.0000\n"},
        {"fair: too few",
         "1  2  ",
         {"freq", "--fair"},
         "1\t1\t0.5000\n2\t1\t0.5000\n" + std::string(text::fairtoofew) + "\n"},
        {"fair: one value",
         repeated("7", 5),
         {"freq", "--fair"},
         "7\t5\t1.0000\n" + std::string(text::faironevalue) + "\n"},
        // χ² = 10 with df = 2: p = exp(−5).
        {"fair: uneven",
         repeated("1", 10) + repeated("2", 20) + repeated("3", 30),
         {"freq", "--fair"},
         "1\t10\t0.1667\n2\t20\t0.3333\n3\t30\t0.5000\n分布明显不均匀（p = 0.006738）\n"},
        {"fair: even",
         repeated("a", 10) + repeated("b", 10),
         {"freq", "--fair"},
         "a\t10\t0.5000\nb\t10\t0.5000\n没有证据表明分布不均匀（p = 1.000）\n"},
        // The CSV stays clean: the sentence goes to standard error.
        {"csv with fair",
         "b  a,1  b  ",
         {"freq", "--csv", "--by", "count", "--fair"},
         bom + "value,count,share\r\nb,2,0.6667\r\n\"a,1\",1,0.3333\r\n",
         std::string(text::fairtoofew) + "\n"},
    };
    for (const auto& c : cases) {
        const Ran ran = withinput(c.record, c.args);
        EXPECT_EQ(ran.out, c.out) << c.name;
        EXPECT_EQ(ran.err, c.err) << c.name;
        // The verdict on fairness does not affect the status: an uneven record or one with too few
        // values still ends with 0.
        EXPECT_EQ(ran.status, 0) << c.name;
    }
}

// --range and --set: the values of the draw's grid or set never drawn count as
// zeros; fields the generator refuses give its message.
TEST_F(FreqExport, FairAgainstTheWholeDraw)
{
    // Ten of each, so a set that names 1 and 2 equally often expects exactly what was drawn. "2 1
    // 2 1" names each twice, which gives 10 and 10, χ² = 0 and p = 1.
    const std::string ones = repeated("1", 10), twos = repeated("2", 10);
    // Refused fields print no table at all, while too few or too many values print the table and
    // then a sentence, with status 0. Twenty values over the 100 points of 1;100;1 are 0.2
    // expected for each, too few. 1;1000001;1 has 1000001 points, one past a million.
    // 0;1;0.0000000001 has 10000000001 points, more than a 32-bit integer holds, and is refused as
    // a number with status 2. The refusals that have a sentence of their own end with 1.
    const struct {
        const char* name;
        std::string record;
        Args args;
        std::string out;
        std::string err = {};
        int status = 0;
    } cases[] = {
        // Universe 3, expected 20 ÷ 3 each: χ² = 10 with df = 2, p = exp(−5).
        {"a set with a value never drawn",
         ones + twos,
         {"freq", "--fair", "--set", "1 2 3"},
         "1\t10\t0.5000\n2\t10\t0.5000\n分布明显不均匀（p = 0.006738）\n"},
        {"a set with repeats counts each value once",
         ones + twos,
         {"freq", "--fair", "--set", "2 1 2 1"},
         "1\t10\t0.5000\n2\t10\t0.5000\n没有证据表明分布不均匀（p = 1.000）\n"},
        // 1 named twice: expected 13.33 and 6.67, χ² = 2.5 with df = 1, p = erfc(√1.25).
        {"a value the set names twice is expected twice as often",
         ones + twos,
         {"freq", "--fair", "--set", "1 1 2"},
         "1\t10\t0.5000\n2\t10\t0.5000\n没有证据表明分布不均匀（p = 0.1138）\n"},
        // 3 is not in the set: the set's two values count once each, and 3 as a
        // third; expected 7 each, χ² = (9 + 9 + 36) ÷ 7 with df = 2, p = exp(−27 ÷ 7).
        {"a value from elsewhere",
         ones + twos + "3  ",
         {"freq", "--fair", "--set", "1 1 2"},
         "1\t10\t0.4762\n2\t10\t0.4762\n3\t1\t0.0476\n没有证据表明分布不均匀（p = 0.02113）\n"},
        // Universe 6, expected 5 each: χ² = 3 × 5 + 3 × 5 = 30 with df = 5.
        {"a grid of tenths",
         repeated("0", 10) + repeated("0.1", 10) + repeated("0.2", 10),
         {"freq", "--fair", "--range", "0;0.5;0.1"},
         "0\t10\t0.3333\n0.1\t10\t0.3333\n0.2\t10\t0.3333\n分布明显不均匀（p = 1.475e-05）\n"},
        {"a whole grid",
         repeated("1", 10) + repeated("2", 10) + repeated("3", 10),
         {"freq", "--fair", "--range", "1;6;1"},
         "1\t10\t0.3333\n2\t10\t0.3333\n3\t10\t0.3333\n分布明显不均匀（p = 1.475e-05）\n"},
        {"too few for the grid",
         ones + twos,
         {"freq", "--fair", "--range", "1;100;1"},
         "1\t10\t0.5000\n2\t10\t0.5000\n" + std::string(text::fairtoofew) + "\n"},
        {"a grid beyond the limit",
         ones,
         {"freq", "--fair", "--range", "1;1000001;1"},
         "1\t10\t1.0000\n" + std::string(text::fairtoomany) + "\n"},
        {"csv keeps the sentence apart",
         ones + twos,
         {"freq", "--csv", "--fair", "--set", "1 2 3"},
         bom + "value,count,share\r\n1,10,0.5000\r\n2,10,0.5000\r\n",
         "分布明显不均匀（p = 0.006738）\n"},
        {"minimum above maximum",
         ones,
         {"freq", "--fair", "--range", "6;1;1"},
         "",
         std::string(text::mingreater) + "\n",
         1},
        {"no precision", ones, {"freq", "--fair", "--range", "1;6"}, "", std::string(text::precisionempty) + "\n", 1},
        {"bounds off the grid",
         ones,
         {"freq", "--fair", "--range", "0;1;0.3"},
         "",
         std::string(text::notmultiple) + "\n",
         1},
        {"not a number",
         ones,
         {"freq", "--fair", "--range", "nan;1;1"},
         "",
         "'nan' is not a valid floating point value.\n",
         2},
        {"a grid too large to draw from",
         ones,
         {"freq", "--fair", "--range", "0;1;0.0000000001"},
         "",
         "'10000000001' is not a valid integer value.\n",
         2},
        {"an empty set", ones, {"freq", "--fair", "--set", ""}, "", std::string(text::setempty) + "\n", 1},
        {"a set cut before its first value",
         ones,
         {"freq", "--fair", "--set", " 1"},
         "",
         std::string(text::setempty) + "\n",
         1},
        {"a set with a line break",
         ones,
         {"freq", "--fair", "--set", "1\n2"},
         "",
         std::string(text::setlinebreak) + "\n",
         1},
    };
    for (const auto& c : cases) {
        const Ran ran = withinput(c.record, c.args);
        EXPECT_EQ(ran.out, c.out) << c.name;
        // Compared even where nothing is expected, so a stray message on standard error fails the
        // case.
        EXPECT_EQ(ran.err, c.err) << c.name;
        EXPECT_EQ(ran.status, c.status) << c.name;
    }
}

TEST_F(FreqExport, FreqReadsARecordFile)
{
    // The line break between the values does not split the count: 5 stands on both lines and is
    // counted twice out of three, which gives 0.6667.
    const std::string file = put("draws.txt", "5  6  \r\n5  ");
    const Ran ran = runcli({"freq", "--in", file});
    EXPECT_EQ(ran.out, "5\t2\t0.6667\n6\t1\t0.3333\n");
    EXPECT_EQ(ran.status, 0);

    // The content is the same kind of record as above, so it is the extension alone that gets this
    // file refused.
    const Ran other = runcli({"freq", "--in", put("draws.doc", "5  ")});
    EXPECT_EQ(other.out, "");
    EXPECT_EQ(other.err, std::string(text::onlyreadrandtxt) + "\n");
    EXPECT_EQ(other.status, 1);
}

TEST_F(FreqExport, UsageErrors)
{
    // A record that can be read, so the rows that name it fail for their arguments and not for
    // their input.
    const std::string in = put("r.txt", "1  ");
    const Args cases[] = {
        {"freq", "--by", "number"},
        {"freq", "--fair", "--fair"},
        {"freq", "extra"},
        {"freq", "--range", "1;6;1"},                                  // a universe without --fair
        {"freq", "--csv", "--set", "a b"},                             // the same
        {"freq", "--fair", "--range", "1;6;1", "--set", "a b"},        // two universes
        {"freq", "--fair", "--range", "1;6;1", "--range", "1;2;1"},    // one given twice
        {"freq", "--fair", "--set"},                                   // no value
        {"export", "--in", in, folder + "/o.csv"},                     // no format
        {"export", "--in", in, "--csv", "--xlsx", folder + "/o.csv"},  // two formats
        {"export", "--csv", folder + "/o.csv"},                        // no record
        {"export", "--in", in, "--csv"},                               // no file to write
        {"export", "--in", in, "--csv", folder + "/a", folder + "/b"}, // two files
    };
    for (const Args& args : cases) {
        const Ran ran = runcli(args);
        // The second word and the number of words tell the rows apart in a failure message. Each
        // row needs at least two words for args[1] to exist.
        EXPECT_EQ(ran.status, 64) << args[1] << " " << args.size();
        // The whole usage text is expected and nothing before it, so a message specific to one
        // mistake would fail here.
        EXPECT_EQ(ran.err, std::string(cli::usage) + "\n");
    }
    // Checked once after the loop: the rows without a format, with two formats and without a
    // record all name o.csv, and none of them may have created it.
    EXPECT_FALSE(std::filesystem::exists(folder + "/o.csv"));
}

TEST_F(FreqExport, ExportWritesCsv)
{
    // The tuples differ in length on purpose, and the second holds quotes, so one record covers
    // both padding and quoting.
    const std::string in = put("r.txt", "(1,a,b)  (2,\"x\")\r\n");
    // Here --csv and its file come before --in, the reverse of the other exports, so the order of
    // the options must not matter.
    const Ran ran = runcli({"export", "--csv", folder + "/out.csv", "--in", in});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    // The shorter tuple is filled up to three fields, hence the comma at the end of its row. In
    // CSV a quote is doubled and the field wrapped in quotes, so "x" comes out with three quotes
    // on each side.
    EXPECT_EQ(get(folder + "/out.csv"), bom + "1,a,b\r\n2,\"\"\"x\"\"\",\r\n");
}

TEST_F(FreqExport, ExportFailureNamesTheFile)
{
    const std::string in = put("r.txt", "1  ");
    // The parent folder is never created, so opening the file fails whatever rights the user has,
    // and the system's reason is the same for root.
    const std::string out = folder + "/missing/out.csv";
    const Ran ran = runcli({"export", "--in", in, "--csv", out});
    // A failure to write ends with 2, unlike a record file refused for its extension, which ends
    // with 1.
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "Cannot create file \"" + out + "\". No such file or directory.\n");
}

// The cells of a workbook as storage's openpyxl script prints them, one a line,
// or why it cannot.
std::string xlsxcells(const std::string& path, int& status)
{
    // Standard error is joined to the output so that, when the script cannot run, the returned
    // text holds the reason shown in the skip or failure message.
    const std::string command = "/usr/bin/python3 " TAVELKO_XLSXCELLS " '" + path + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // The pipe is tested inside the condition, so a failed popen skips the loop and leaves the
    // output empty.
    for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    const int ended = pipe ? ::pclose(pipe) : -1;
    // The -1 that stands for a failed popen does not count as a normal exit, so the caller sees -1
    // and not a made-up exit code.
    status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
    return out;
}

// export --xlsx from the tool as built: through tavelko-xlsx beside the static
// tavelko-cli, with its cells read back.
TEST_F(FreqExport, ExportXlsx)
{
    // Values chosen around the line between number and text: 12 and -0.5 are plain numbers, 007
    // would lose its zeros as a number, nan is none, and 1e400 is beyond the largest double, about
    // 1.8e308.
    const std::string in = put("r.txt", "12  -0.5  红  007  \r\nnan  1e400  a,\"b\"  ");
    const std::string out = folder + "/out.xlsx";
    const Ran ran = runcli({"export", "--in", in, "--xlsx", out});
    // Fatal, because without a workbook the cells read back below would only report a second,
    // misleading failure.
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    int status = 0;
    const std::string cells = xlsxcells(out, status);
    // 127 is the shell's status for a command it cannot find, here python3. Both statuses skip the
    // test instead of failing it, and any other status but 0 fails at the assertion below.
    if (status == 77 || status == 127)
        GTEST_SKIP() << "no /usr/bin/python3 with openpyxl: " << cells;
    ASSERT_EQ(status, 0) << cells;
    // The first number runs on from 1 to 7 across the record's line break while the second stays
    // 1, so the break does not start a new row or column of cells.
    EXPECT_EQ(cells, "1 1 number 12\n"
                     "2 1 number -0.5\n"
                     "3 1 text 红\n"
                     "4 1 text 007\n"
                     "5 1 text nan\n"
                     "6 1 text 1e400\n"
                     "7 1 text a,\"b\"\n");
}

// What the writer of .xlsx reports reaches the user as the direct writer's would;
// a record file that is none is refused before anything runs.
TEST_F(FreqExport, ExportXlsxFailures)
{
    const std::string in = put("r.txt", "1  ");
    const std::string missing = folder + "/missing/out.xlsx";
    const Ran ran = runcli({"export", "--in", in, "--xlsx", missing});
    EXPECT_EQ(ran.status, 2);
    // Word for word the message and status of the CSV export into a missing folder, so the user
    // cannot tell which program did the writing.
    EXPECT_EQ(ran.err, "Cannot create file \"" + missing + "\". No such file or directory.\n");

    const Ran other = runcli({"export", "--in", put("r.doc", "1  "), "--xlsx", folder + "/o.xlsx"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.err, std::string(text::onlyreadrandtxt) + "\n");
    // The refusal must come before the output is opened, or an empty workbook would be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder + "/o.xlsx"));
}

// A static tavelko-cli copied away from tavelko-xlsx says where it looked.
TEST_F(FreqExport, ExportXlsxWithoutTheCompanion)
{
    // The macro is used as an ordinary condition, so the build has to define it as a value such as
    // 0 or 1 in either case.
    if (!TAVELKO_CLI_STATIC)
        GTEST_SKIP() << "this tavelko-cli writes .xlsx itself";
    const std::string copy = folder + "/tavelko-cli";
    // copy_file carries the permissions over, so the copy can be executed. Only the tool is copied
    // into the fresh folder, so tavelko-xlsx is certain to be absent beside it.
    std::filesystem::copy_file(TAVELKO_CLI, copy);
    const std::string in = put("r.txt", "1  ");
    const Ran ran = runcli({"export", "--in", in, "--xlsx", folder + "/out.xlsx"}, {.program = copy.c_str()});
    EXPECT_EQ(ran.status, 2);
    // The path in the message lies in the copy's folder, which shows that the companion is looked
    // for beside the running program and not where the tool was built.
    EXPECT_EQ(ran.err, "找不到" + folder + "/tavelko-xlsx，无法写入.xlsx文件.\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/out.xlsx"));
}

} // namespace
