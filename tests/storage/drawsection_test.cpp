// SPDX-License-Identifier: GPL-3.0-or-later
// The draw section of a ".rand": its exact text, values that come back exactly,
// the record's own readers still reading the file, and the check of the file
// catching every kind of change.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "drawsection.h"
#include "files.h"
#include "gbk.h"
#include "rounddraw.h"

using namespace tavelko;
using namespace tavelko::storage;
using storagetest::failure;

namespace {

// Draws rounds from a fixed seed, saves them to a temporary ".rand" and reads that file back as
// plain text, through the record reader, through readdrawsection and through verifydrawfile, which
// draws the rounds again and compares. The fixed seed makes the results and the commitment
// repeatable, so the expected texts can be literals. The file tests share a fixture that has
// already drawn two rounds; a round must be drawn before roundline and drawrecord can turn it into
// something to save. The quoting test needs no file.
const DrawSeed seed = *parsehex32("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

TEST(DrawSectionQuoting, ValuesComeBackExactly)
{
    // A quote or backslash gets a backslash before it; CR, LF, tab and DEL become \x with two
    // lower-case hex digits. Blanks, "=", ";" and Chinese characters stay as they are.
    const struct {
        std::string value;
        std::string quoted;
    } cases[] = {
        {"", R"("")"},
        {"张三", R"("张三")"},
        {" Anna Li ", R"(" Anna Li ")"},
        {"a=b;c", R"("a=b;c")"},
        {R"(王"五")", R"("王\"五\"")"},
        {R"(C:\名单)", R"("C:\\名单")"},
        {"两\r\n行\t\x7F", R"("两\x0d\x0a行\x09\x7f")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quotevalue(c.value), c.quoted);
        EXPECT_EQ(unquotevalue(c.quoted), c.value) << c.quoted;
    }
    // In "a\" the last quote is escaped, so the value has no end. \x41 has valid digits but is
    // refused too: it stands for a plain A, which quoting leaves unescaped.
    for (const char* malformed :
         {"", "\"", "abc", "\"abc", "abc\"", R"("a"b")", R"("a\")", R"("\q")", R"("\x0")", R"("\x41")", R"("\xzz")"})
        EXPECT_FALSE(unquotevalue(malformed).has_value()) << malformed;
}

class DrawFiles : public ::testing::Test {
protected:
    // The four values each strain the format: a blank inside, quotes, a line break and an equals
    // sign.
    DrawFiles() : draw(DrawPool::list({"Anna Li", "王\"五\"", "两\r\n行", "a=b"}), seed, "1.5")
    {
        // A false result means the round was drawn. The order matters: the draw of two becomes
        // round 1 and the draw of one becomes round 2. EXPECT is used because a fatal ASSERT
        // cannot stand in a constructor.
        EXPECT_FALSE(draw.drawround(2));
        EXPECT_FALSE(draw.drawround(1));
        for (const DrawnRound& round : draw.rounds())
            record += (record.empty() ? "" : "\r\n") + roundline(round);
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // The file's text as UTF-8.
    static std::string text(const std::string& file) { return fromgbk(storagetest::get(file)); }

    RoundDraw draw;
    std::string record;
    // GoogleTest builds a new fixture for each test, so each starts with an empty folder, which is
    // deleted with the fixture.
    QTemporaryDir dir;
};

TEST_F(DrawFiles, SavedBesideTheRecordWithOtherSectionsKept)
{
    const std::string file = path("draw.rand");
    // The old [rounddraw] must be replaced whole: old=1 is absent from the text expected below,
    // while [other] stays.
    storagetest::put(file, togbk("[other]\r\nkept=1\r\n[rounddraw]\r\nold=1\r\n"));
    savedrawfile(file, record, "ljmode", drawrecord(draw));
    // The round line shows the line break in a name as one blank, so a name cannot split a record
    // line; value.3 and result.2 keep it exactly, as \x0d\x0a. Quotes also let result.1 hold two
    // values parted by a blank, although "Anna Li" contains one.
    EXPECT_EQ(text(file), "[other]\r\n"
                          "kept=1\r\n"
                          "[main]\r\n"
                          "mode=ljmode\r\n"
                          "[recordline]\r\n"
                          "linecount=2\r\n"
                          "1=第1轮：Anna Li  王\"五\"\r\n"
                          "2=第2轮：两 行\r\n"
                          "[rounddraw]\r\n"
                          "format=1\r\n"
                          "program=1.5\r\n"
                          "seed=000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\r\n"
                          "commitment=630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd\r\n"
                          "pool=list\r\n"
                          "values=4\r\n"
                          "value.1=\"Anna Li\"\r\n"
                          "value.2=\"王\\\"五\\\"\"\r\n"
                          "value.3=\"两\\x0d\\x0a行\"\r\n"
                          "value.4=\"a=b\"\r\n"
                          "rounds=2\r\n"
                          "per.1=2\r\n"
                          "result.1=\"Anna Li\" \"王\\\"五\\\"\"\r\n"
                          "per.2=1\r\n"
                          "result.2=\"两\\x0d\\x0a行\"\r\n");
    // The record's own reader takes the round lines.
    const std::optional<RecordRead> read = readrecordfile(file, "fwmode");
    ASSERT_TRUE(read.has_value());
    // The reader was passed "fwmode", so this tag must come from the file's mode line.
    EXPECT_EQ(read->tag, "ljmode");
    EXPECT_EQ(read->text, record);
    EXPECT_EQ(verifydrawfile(file).text, "一致");
}

TEST_F(DrawFiles, ARangeAndARosterDigestComeBack)
{
    // The range spans 1000000 / 0.000001, or 10^12 steps, so the section stores its bounds and
    // precision instead of listing values.
    RoundDraw range(std::get<DrawPool>(DrawPool::grid("0", "1000000", "0.000001")), seed, "1.5", sha256("roster"));
    ASSERT_FALSE(range.drawround(3));
    const DrawRecord written = drawrecord(range);
    const std::string file = path("range.rand");
    savedrawfile(file, roundline(range.rounds()[0]), "fwmode", written);
    const std::string saved = text(file);
    // The roster line stands between the pool and the rounds; the draw without a digest, tested
    // above, writes no such line.
    EXPECT_NE(saved.find("pool=range\r\nminimum=\"0\"\r\nmaximum=\"1000000\"\r\nprecision=\"0.000001\"\r\nroster="
                         + hextext(sha256("roster")) + "\r\nrounds=1\r\n"),
              std::string::npos)
        << saved;
    auto read = readdrawsection(saved);
    // On failure the variant holds the reason as a string; the streamed std::get runs only then,
    // so it does not throw on success.
    ASSERT_TRUE(std::holds_alternative<DrawRecord>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<DrawRecord>(read).roster, written.roster);
    EXPECT_EQ(std::get<DrawRecord>(read).rounds, written.rounds);
    EXPECT_EQ(verifydrawfile(file).verdict, Verification::Verdict::Consistent);
}

TEST_F(DrawFiles, ANameGbkCannotHoldIsRefusedUnlessUtf8)
{
    RoundDraw rare(DrawPool::list({"𠮷野", "张三"}), seed, "1.5");
    ASSERT_FALSE(rare.drawround(2));
    const std::string line = roundline(rare.rounds()[0]);
    const std::string file = path("rare.rand");
    EXPECT_EQ(failure([&] { savedrawfile(file, line, "ljmode", drawrecord(rare)); }),
              "Cannot create file \"" + file + "\". 文本中的字符“𠮷”（U+20BB7）无法用GBK编码保存，文件未写入");
    // The refusal has to come before the file is created, so not even an empty one may remain.
    EXPECT_FALSE(storagetest::exists(file));

    savedrawfile(file, line, "ljmode", drawrecord(rare), TextEncoding::Utf8);
    // The byte-order mark matters because the two readers below are not told the encoding.
    EXPECT_TRUE(storagetest::get(file).starts_with("\xEF\xBB\xBF[main]\r\nmode=ljmode\r\n"));
    EXPECT_EQ(readrecordfile(file, "fwmode")->text, line);
    EXPECT_EQ(verifydrawfile(file).text, "一致");
}

// The saved file, changed one line at a time as someone editing it would.
TEST_F(DrawFiles, EveryChangeToTheFileIsCaught)
{
    const std::string file = path("draw.rand");
    savedrawfile(file, record, "ljmode", drawrecord(draw));
    const std::string original = text(file);

    using V = Verification::Verdict;
    const auto replaced = [](std::string from, std::string to) {
        // The strings are captured by copy because the outer lambda's parameters are gone when the
        // change runs. A missing search text fails the test and leaves the file's text unchanged.
        return [from, to](std::string t) {
            const std::size_t at = t.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            return at == std::string::npos ? t : t.replace(at, from.size(), to);
        };
    };
    const std::string seedline = "seed=000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\r\n";
    // Round 1 took two of the four values, so raising per.2 to 2 makes the redraw return both that
    // are left. value.4 was drawn in neither round, yet renaming it alters round 1, since the
    // whole pool enters the draw. With values=18446744073709551615, the largest 64-bit count,
    // reading stops at value.5, the first one missing.
    const struct {
        const char* name;
        std::function<std::string(std::string)> change;
        // RoundDiffers means the section could be read but a redraw gave other values; Incomplete
        // means it was refused before any round was compared.
        V verdict;
        std::string text;
    } cases[] = {
        {"a result", replaced("result.2=\"两\\x0d\\x0a行\"", "result.2=\"a=b\""), V::RoundDiffers,
         "第2轮不一致：记录为“a=b”，重抽为“两 行”"},
        {"the seed", replaced(seedline, "seed=100102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\r\n"),
         V::Incomplete, "抽取记录的承诺值与种子不符"},
        {"a K", replaced("per.2=1", "per.2=2"), V::RoundDiffers, "第2轮不一致：记录为“两 行”，重抽为“a=b  两 行”"},
        {"a name of the pool", replaced("value.4=\"a=b\"", "value.4=\"a=c\""), V::RoundDiffers,
         "第1轮不一致：记录为“Anna Li  王\"五\"”，重抽为“两 行  Anna Li”"},
        {"a field removed", replaced(seedline, ""), V::Incomplete, "抽取记录缺少seed项"},
        {"a count of values beyond the file", replaced("values=4", "values=18446744073709551615"), V::Incomplete,
         "抽取记录缺少value.5项"},
        {"a result removed", replaced("result.2=\"两\\x0d\\x0a行\"\r\n", ""), V::Incomplete, "抽取记录缺少result.2项"},
        {"a malformed K", replaced("per.1=2", "per.1=two"), V::Incomplete, "抽取记录的per.1项格式不正确"},
        {"a malformed value", replaced("value.1=\"Anna Li\"", "value.1=Anna Li"), V::Incomplete,
         "抽取记录的value.1项格式不正确"},
        {"a malformed commitment", replaced("commitment=630d", "commitment=x30d"), V::Incomplete,
         "抽取记录的commitment项格式不正确"},
        {"another format", replaced("format=1", "format=2"), V::Incomplete,
         "抽取记录的格式版本“2”无法核验，此程序核验的格式版本为1"},
        {"the program, provenance only", replaced("program=1.5", "program=1.6"), V::Consistent, "一致"},
        {"the section removed", [](std::string t) { return t.substr(0, t.find("[rounddraw]")); }, V::Incomplete,
         "文件中没有抽取记录（[rounddraw]节）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the untouched original, so changes do not add up, and the text goes
        // back to GBK as it was saved.
        storagetest::put(file, togbk(c.change(original)));
        const Verification v = verifydrawfile(file);
        EXPECT_EQ(v.verdict, c.verdict);
        EXPECT_EQ(v.text, c.text);
    }
}

} // namespace
