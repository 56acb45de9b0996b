// SPDX-License-Identifier: GPL-3.0-or-later
// ".txt" files in both encodings: read as UTF-8 when all of a file is valid UTF-8
// and that reading is the more plausible text, as GBK otherwise, or in the encoding
// the user chose; written in GBK unless UTF-8 is asked for.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "filebytes.h"
#include "files.h"
#include "gbk.h"
#include "recordfile.h"
#include "texts.h"

using namespace tavelko;
using namespace tavelko::storage;
using namespace storagetest;

namespace {

class TextEncoding : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    std::string read(const std::string& file) const
    {
        const std::optional<RecordRead> got = readrecordfile(file, text::rangetag);
        EXPECT_TRUE(got.has_value()) << file;
        return got ? got->text : "(nothing)";
    }
    QTemporaryDir dir;
};

// Beyond the pieces the reader takes at a time, so a late refusal of UTF-8 falls in a
// later piece than the text read before it.
const std::string longascii(300 * 1024, 'a');

TEST_F(TextEncoding, TxtFilesReadAsUtf8OnlyWhenAllOfThemIsPlausibleUtf8)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 Chinese", "红  绿  \n蓝", "红  绿  \r\n蓝"},
        {"UTF-8 with a character GBK has not", "1  😀  \r\n", "1  😀  "},
        {"UTF-8 with 0x1A as the last byte", "红\r\n\x1A", "红"},
        {"ASCII reads the same either way", "1  2  \r\n3", "1  2  \r\n3"},
        {"GBK Chinese", "\xBA\xEC  \xC2\xCC  ", "红  绿  "},
        {"GBK starting with a UTF-8 lead byte", "\xC4\xE3\xBA\xC3", "你好"},
        {"UTF-8 cut off in its last character", "\xE7\xBA", "绾"},
        // GBK bytes that are valid UTF-8 as far as they go, and no UTF-8 at the very end
        // of a long file: all of it is GBK.
        {"GBK refused as UTF-8 only at its end", "\xE4\xBD\xA0\xE5\xA5\xBD\r\n" + longascii + "\xBA\xEC",
         "浣犲ソ\r\n" + longascii + "红"},
        // Valid in both: the more plausible reading. 浣犲ソ in GBK is 你好 in UTF-8, and
        // 录 in GBK is ¼, 卢卢 is ¬¬.
        {"UTF-8 that is also GBK", "\xE4\xBD\xA0\xE5\xA5\xBD", "你好"},
        {"one GBK character that is valid UTF-8", "\xC2\xBC", "录"},
        {"GBK that is valid UTF-8, in lines", "\xC2\xAC\r\n\xC2\xAC", "卢\r\n卢"},
        {"UTF-8 Latin letters read as such", "caf\xC3\xA9 na\xC3\xAFve", "café naïve"},
        {"UTF-8 symbols GB2312 never forms", "jjj€jjjj  2™  ✓", "jjj€jjjj  2™  ✓"},
    };
    for (const auto& c : cases) {
        put(path("in.txt"), c.bytes);
        EXPECT_TRUE(read(path("in.txt")) == c.text) << c.name;
    }

    // Neither: the failure is GBK's, at the first byte GBK cannot take.
    put(path("in.txt"), "\xC3\xA9\r\n" + longascii + "\x81");
    EXPECT_EQ(failure([&] { (void)readrecordfile(path("in.txt"), text::rangetag); }),
              "Cannot open file \"" + path("in.txt") + "\". 文件的第" + std::to_string(4 + longascii.size() + 1)
                  + "个字节起不是有效的GBK编码，无法读取");
}

TEST_F(TextEncoding, TxtFilesAreSavedInGbkOrInUtf8WhenAsked)
{
    const std::string record = "红  绿  \r\n1  2  \r\n";
    ASSERT_TRUE(saverecordfile(path("gbk.txt"), record, text::rangetag));
    EXPECT_EQ(get(path("gbk.txt")), "\xBA\xEC  \xC2\xCC  \r\n1  2  \r\n");
    ASSERT_TRUE(saverecordfile(path("utf8.txt"), record, text::rangetag, storage::TextEncoding::Utf8));
    EXPECT_EQ(get(path("utf8.txt")), record); // the text itself, no byte-order mark
    EXPECT_EQ(read(path("utf8.txt")), "红  绿  \r\n1  2  ");

    // UTF-8 holds what GBK cannot.
    ASSERT_TRUE(saverecordfile(path("emoji.txt"), "😀", text::rangetag, storage::TextEncoding::Utf8));
    EXPECT_EQ(get(path("emoji.txt")), "😀");
    EXPECT_EQ(read(path("emoji.txt")), "😀");

    // A record file stays GBK, whatever is asked for its text.
    ASSERT_TRUE(saverecordfile(path("r.rand"), "红", text::enumtag, storage::TextEncoding::Utf8));
    EXPECT_EQ(get(path("r.rand")), "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=1\r\n1=\xBA\xEC\r\n");
}

TEST_F(TextEncoding, FailedUtf8SavesLeaveTheOldFile)
{
    put(path("old.txt"), "old");
    EXPECT_EQ(
        failure([&] { (void)saverecordfile(path("old.txt"), "ab\xFF", text::rangetag, storage::TextEncoding::Utf8); }),
        "Cannot create file \"" + path("old.txt") + "\". 文本的第3个字节不是有效的UTF-8编码，文件未写入");
    EXPECT_EQ(get(path("old.txt")), "old");

    failnextwrite();
    EXPECT_NE(
        failure([&] { (void)saverecordfile(path("old.txt"), "新", text::rangetag, storage::TextEncoding::Utf8); }),
        "(no failure)");
    EXPECT_EQ(get(path("old.txt")), "old");

    ASSERT_TRUE(::mkdir(path("folder.txt").c_str(), 0755) == 0);
    EXPECT_EQ(
        failure([&] { (void)saverecordfile(path("folder.txt"), "x", text::rangetag, storage::TextEncoding::Utf8); }),
        "Cannot create file \"" + path("folder.txt") + "\". Is a directory");
}

// Every character GBK holds, saved alone (GB2312's) or twice (all of GBK's), reads
// back as saved: 930 of GB2312's single characters are valid UTF-8 as well.
TEST_F(TextEncoding, EveryGbkCharacterReadsBackAsSaved)
{
    std::size_t gb2312 = 0, gbk = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            std::string character;
            try {
                character = fromgbk(bytes);
            } catch (const Failure&) {
                continue; // a pair GBK leaves empty
            }
            if (togbk(character) != bytes)
                continue; // private use beyond the code page's table
            const bool ingb2312 = lead >= 0xA1 && trail >= 0xA1;
            if (ingb2312) {
                put(path("one.txt"), bytes);
                ASSERT_EQ(read(path("one.txt")), character) << std::hex << lead << trail;
                ++gb2312;
            }
            put(path("two.txt"), bytes + bytes);
            ASSERT_EQ(read(path("two.txt")), character + character) << std::hex << lead << trail;
            ++gbk;
        }
    }
    EXPECT_GE(gb2312, 7445u); // 6,763 characters and 682 symbols
    EXPECT_GE(gbk, 21886u);

    // Through the save itself, for characters that are also UTF-8.
    for (const char* character : {"卢", "路", "陆", "鹿", "录", "馒"}) {
        ASSERT_TRUE(saverecordfile(path("saved.txt"), character, text::rangetag));
        EXPECT_EQ(read(path("saved.txt")), character);
    }
}

// Lists of Chinese names written by other tools, in UTF-8 without a byte-order mark,
// read as UTF-8, also when all of their bytes are valid GBK.
TEST_F(TextEncoding, ListsOfChineseNamesInUtf8ReadAsUtf8)
{
    const std::vector<std::string> surnames = {
        "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭", "何", "高",
        "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹", "彭", "曾", "肖", "田", "董", "袁",
        "潘", "于", "蒋", "蔡", "余", "杜", "叶", "程", "苏", "魏", "吕", "丁", "任", "沈", "姚", "卢", "姜", "崔",
        "钟", "谭", "陆", "汪", "范", "金", "石", "廖", "贾", "夏", "韦", "付", "方", "白", "邹", "孟", "熊", "秦",
        "邱", "江", "尹", "薛", "闫", "段", "雷", "侯", "龙", "史", "陶", "黎", "贺", "顾", "毛", "郝", "龚", "邵"};
    const std::vector<std::string> given = {
        "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀",
        "霞", "平", "刚", "桂", "英", "华", "玉", "萍", "红", "鹏", "建", "文", "辉", "力", "斌", "宇", "浩", "凯",
        "健", "俊", "帆", "帅", "旭", "宁", "龙", "林", "欣", "佳", "怡", "婷", "雪", "琳", "晨", "博", "瑞", "嘉",
        "子", "梓", "涵", "轩", "睿", "诗", "雨", "思", "晓", "梦", "悦", "然", "鑫", "昊", "宸", "泽", "琪", "璐",
        "瑶", "彤", "萱", "煜", "晗", "翔", "昕", "妍", "铭", "骏", "峰", "毅", "诚", "蕾", "薇", "颖", "倩", "馨"};
    std::mt19937 random(20);
    const auto any = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const char* const separators[] = {"\r\n", "\n", "  ", " "};
    for (int list = 0; list < 1000; ++list) {
        const std::string separator = separators[list % 4];
        const int names = std::uniform_int_distribution<int>(2, 40)(random);
        std::string text;
        for (int k = 0; k < names; ++k) {
            if (k)
                text += separator;
            // Mostly two characters, whose bytes pair up as GBK too.
            text += any(surnames) + any(given) + (random() % 4 == 0 ? any(given) : "");
        }
        put(path("names.txt"), text);
        const std::string expected = separator == "\n" ? std::regex_replace(text, std::regex("\n"), "\r\n") : text;
        ASSERT_EQ(read(path("names.txt")), expected) << "list " << list;
    }
}

TEST_F(TextEncoding, AChosenEncodingIsTheOneRead)
{
    put(path("both.txt"), "\xC2\xAC\xC2\xAC"); // 卢卢 in GBK, ¬¬ in UTF-8
    put(path("marked.txt"), "\xEF\xBB\xBF\xC2\xAC");
    put(path("gbk.txt"), "\xBA\xEC");
    const struct {
        const char* name;
        std::optional<storage::TextEncoding> chosen;
        const char* expected;
    } cases[] = {
        {"both.txt", storage::TextEncoding::Gbk, "卢卢"}, {"both.txt", storage::TextEncoding::Utf8, "¬¬"},
        {"marked.txt", storage::TextEncoding::Utf8, "¬"}, {"marked.txt", std::nullopt, "¬"},
        {"gbk.txt", storage::TextEncoding::Gbk, "红"},
    };
    for (const auto& c : cases) {
        const std::optional<RecordRead> got = readrecordfile(path(c.name), text::rangetag, c.chosen);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->text, c.expected) << c.name;
    }
    EXPECT_EQ(failure([&] { (void)readrecordfile(path("gbk.txt"), text::rangetag, storage::TextEncoding::Utf8); }),
              "Cannot open file \"" + path("gbk.txt") + "\". 文件的第1个字节起不是有效的UTF-8编码，无法读取");
    put(path("bad.txt"), "ab\x81");
    EXPECT_EQ(failure([&] { (void)readrecordfile(path("bad.txt"), text::rangetag, storage::TextEncoding::Gbk); }),
              "Cannot open file \"" + path("bad.txt") + "\". 文件的第3个字节起不是有效的GBK编码，无法读取");
}

} // namespace
