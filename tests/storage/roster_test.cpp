// SPDX-License-Identifier: GPL-3.0-or-later
// Rosters: the names a ".txt" or ".csv" file gives, in GBK or UTF-8, and the
// exact failures of files that give none.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "files.h"
#include "gbk.h"
#include "roster.h"

using namespace tavelko;
using namespace tavelko::storage;
using storagetest::failure;
using Names = std::vector<std::string>;

namespace {

// Checks readroster against real files: each test writes literal bytes into a temporary directory,
// reads them as a Roster, and compares names, header flag, duplicates, digest or failure text with
// expected values. The fixture's read does both steps at once; the failure cases call file
// themselves because the expected message contains the path. gtest builds a new fixture for each
// test, so tests share no files, while cases within one test overwrite the same file name.
class Rosters : public ::testing::Test {
protected:
    // The file written with these bytes.
    std::string file(const char* name, std::string_view bytes) const
    {
        const std::string path = dir.filePath(name).toStdString();
        storagetest::put(path, bytes);
        return path;
    }
    Roster read(const char* name, std::string_view bytes, const RosterOptions& options = {}) const
    {
        return readroster(file(name, bytes), options);
    }
    QTemporaryDir dir;
};

TEST_F(Rosters, NamesOfTheFile)
{
    // In the quoting case the cell """" is an opening quote, a doubled quote and a closing quote,
    // so the name is one quote mark. The last case is the bytes C2 AC, which are also valid UTF-8
    // for ¬, so validity alone cannot settle the encoding.
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        Names names;
        // The expected outcome, whereas options.header is the request; with that unset, a word
        // such as 姓名 or NAME decides.
        bool header = false;
        // Columns count from 1: with column = 2 the row "1,张三" gives 张三.
        RosterOptions options = {};
    } cases[] = {
        {"empty", "a.txt", "", {}},
        {"one name without a line break", "a.txt", "张三", {"张三"}},
        {"blank lines skipped", "a.txt", "\r\n张三\n\n \t \r\n李四\n\n", {"张三", "李四"}},
        {"a name a line, blanks and commas kept inside", "a.txt", "Anna Li\r\n 王, 小明 \r\n", {"Anna Li", "王, 小明"}},
        {"a header word", "a.txt", "姓名\n张三\n", {"张三"}, true},
        {"a header word in any case", "a.csv", "NAME,class\n张三,1\n", {"张三"}, true},
        {"a header word kept when asked", "a.txt", "姓名\n张三\n", {"姓名", "张三"}, false, {.header = false}},
        {"a header chosen", "a.txt", "名册\n张三\n", {"张三"}, true, {.header = true}},
        {"the first column", "a.csv", "张三,1\r\n李四,2\r\n", {"张三", "李四"}},
        {"RFC 4180 quoting",
         "a.csv",
         "姓名,班级\r\n\"Li, Anna\",1\r\n\"王\"\"小\"\"明\",2\r\n\"两\r\n行\",3\r\n\"\"\"\",4",
         {"Li, Anna", "王\"小\"明", "两\r\n行", "\""},
         true},
        {"a row of empty cells skipped", "a.csv", "张三,1\n,,\n李四,2\n", {"张三", "李四"}},
        {"a chosen column", "a.csv", "1,张三\n2,李四\n", {"张三", "李四"}, false, {.column = 2}},
        {"GBK", "a.txt", togbk("张三\r\n李四\r\n"), {"张三", "李四"}},
        {"UTF-8 after a byte-order mark", "a.csv", "\xEF\xBB\xBF张三,1\n", {"张三"}},
        {"GBK that is also UTF-8, read as GBK", "a.txt", togbk("卢\n"), {"卢"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Roster roster = read(c.file, c.bytes, c.options);
        EXPECT_EQ(roster.names, c.names);
        EXPECT_EQ(roster.header, c.header);
        EXPECT_TRUE(roster.duplicates.empty());
    }
}

TEST_F(Rosters, DuplicatesReportedAndKeptOrMerged)
{
    const std::string bytes = "张三\n李四\n张三\n王五\n张三\n李四\n";
    const std::vector<RosterDuplicate> duplicates = {{"张三", 3}, {"李四", 2}};
    const Roster kept = read("a.txt", bytes);
    EXPECT_EQ(kept.names, (Names{"张三", "李四", "张三", "王五", "张三", "李四"}));
    EXPECT_EQ(kept.duplicates, duplicates);
    const Roster merged = read("a.txt", bytes, {.merge = true});
    // Merging keeps the order of first appearance, and the counts still describe the file before
    // merging.
    EXPECT_EQ(merged.names, (Names{"张三", "李四", "王五"}));
    EXPECT_EQ(merged.duplicates, duplicates);
}

TEST_F(Rosters, AHundredThousandNames)
{
    std::string bytes;
    for (int i = 1; i <= 100000; ++i)
        bytes += "学生" + std::to_string(i) + ",班\r\n";
    const Roster roster = read("a.csv", bytes);
    // Fatal on a mismatch, since front and back below need a roster that is not empty.
    ASSERT_EQ(roster.names.size(), 100000u);
    EXPECT_EQ(roster.names.front(), "学生1");
    EXPECT_EQ(roster.names.back(), "学生100000");
    EXPECT_TRUE(roster.duplicates.empty());
}

TEST_F(Rosters, DigestOfTheFileAsItIs)
{
    // The input is GBK with CRLF line ends, so hashing the decoded names instead would give
    // another value.
    EXPECT_EQ(hextext(read("a.txt", togbk("张三\r\n李四\r\n")).digest),
              "028a008303bab0b0c210b38b8ca334f8e2eb1c186e071d3b8f6eb671a246c8da");
}

TEST_F(Rosters, FailuresNameTheFile)
{
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        std::string failure; // after the file's name
        RosterOptions options = {};
    } cases[] = {
        {"an empty first column", "a.csv", "张三,1\r\n,2\r\n", "名单第2行的第1列为空"},
        {"an empty cell after a line break in quotes", "a.csv", "\"张\n三\",1\n ,2\n", "名单第3行的第1列为空"},
        {"no such column", "a.csv", "张三,1\n李四\n", "名单第2行没有第2列", {.column = 2}},
        {"an unclosed quote", "a.csv", "张三\n\"李四,1\n王五\n", "名单第2行的引号没有闭合"},
        {"neither encoding", "a.txt", "张三\n\x81\x20\n", "文件既不是GBK编码也不是UTF-8编码，无法读取"},
        {"not the encoding chosen",
         "a.txt",
         "\xD5\xC5\n",
         "文件的第1个字节起不是有效的UTF-8编码，无法读取",
         {.encoding = TextEncoding::Utf8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.file, c.bytes);
        EXPECT_EQ(failure([&] { readroster(path, c.options); }), "Cannot open file \"" + path + "\". " + c.failure);
    }
    // The extension alone causes this refusal, as the same bytes would be a valid ".txt" roster.
    EXPECT_EQ(failure([&] { readroster(file("a.dat", "张三\n")); }), "名单只能是.txt或.csv文件");
    const std::string missing = dir.filePath("none.txt").toStdString();
    EXPECT_EQ(failure([&] { readroster(missing); }), "Cannot open file \"" + missing + "\". No such file or directory");
}

} // namespace
