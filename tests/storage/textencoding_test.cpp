// ".txt" files in both encodings: read as UTF-8 when all of a file is valid UTF-8,
// as GBK otherwise; written in GBK unless UTF-8 is asked for.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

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

TEST_F(TextEncoding, TxtFilesReadAsUtf8OnlyWhenAllOfThemIsUtf8)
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
        // Short GBK texts whose bytes happen to be valid UTF-8 read as UTF-8: 浣犲ソ in GBK
        // is 你好 in UTF-8, and 录 in GBK is ¼.
        {"short GBK that is valid UTF-8", "\xE4\xBD\xA0\xE5\xA5\xBD", "你好"},
        {"one GBK character that is valid UTF-8", "\xC2\xBC", "¼"},
    };
    for (const auto& c : cases) {
        put(path("in.txt"), c.bytes);
        EXPECT_TRUE(read(path("in.txt")) == c.text) << c.name;
    }

    // Neither: the failure is GBK's, at the first byte GBK cannot take.
    put(path("in.txt"), "\xC3\xA9\r\n" + longascii + "\x81");
    EXPECT_EQ(failure([&] { (void)readrecordfile(path("in.txt"), text::rangetag); }),
              "文件的第" + std::to_string(4 + longascii.size() + 1) + "个字节起不是有效的GBK编码，无法读取");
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
    EXPECT_EQ(failure([&] {
                  (void)saverecordfile(path("old.txt"), "ab\xFF", text::rangetag, storage::TextEncoding::Utf8);
              }),
              "文本的第3个字节不是有效的UTF-8编码，文件未写入");
    EXPECT_EQ(get(path("old.txt")), "old");

    failnextwrite();
    EXPECT_NE(failure([&] {
                  (void)saverecordfile(path("old.txt"), "新", text::rangetag, storage::TextEncoding::Utf8);
              }),
              "(no failure)");
    EXPECT_EQ(get(path("old.txt")), "old");

    ASSERT_TRUE(::mkdir(path("folder.txt").c_str(), 0755) == 0);
    EXPECT_EQ(failure([&] {
                  (void)saverecordfile(path("folder.txt"), "x", text::rangetag, storage::TextEncoding::Utf8);
              }),
              "Cannot create file \"" + path("folder.txt") + "\". Is a directory");
}

} // namespace
