// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../systemfaults.h"
#include "errors.h"
#include "filebytes.h"
#include "files.h"
#include "gbk.h"
#include "recordfile.h"
#include "recordtext.h"
#include "texts.h"

using namespace tavelko;
using namespace tavelko::storage;
using namespace storagetest;

namespace {

// Tests how records, UTF-8 texts of values set apart by blanks, are cut into lines, saved and read
// back. A .rand file is an INI document with the tag under [main] and numbered lines under
// [recordline], while a .txt file holds just the converted record and takes its tag from the
// reader. The helpers build long texts and measure them in GBK, since the line limit counts those
// bytes. The failure tests compare whole messages and then verify that old files and the folder
// listing are unchanged.
std::size_t gbkbytes(std::string_view text)
{
    return togbk(text).size();
}

std::string repeat(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Puts CR LF between the lines and none after the last, the form in which a .rand record is read
// back. The cutting tests tokenise this text to show that the added breaks change no value.
std::string joined(const std::vector<std::string_view>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += lines[i];
    }
    return out;
}

// Gives each test a fresh directory. The test body creates files there, and QTemporaryDir removes
// it with the fixture.
class RecordFiles : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // For files that are expected to be readable. owntag is what the caller would use itself; it
    // appears in the result for .txt files, while .rand files answer with their stored mode.
    RecordRead read(const std::string& file, std::string_view owntag = text::enumtag) const
    {
        std::optional<RecordRead> got = readrecordfile(file, owntag);
        EXPECT_TRUE(got.has_value()) << file;
        // A placeholder instead of dereferencing an empty optional: the expectation above has
        // failed by then, and the caller's comparisons fail in a readable way.
        return got.value_or(RecordRead{"(nothing)", "(nothing)"});
    }
    QStringList entries() const
    {
        // FIFOs and dot files are listed too, so special files and temporary leftovers take part
        // in the before-and-after comparison.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

} // namespace

TEST(RecordFormatOf, TheExtensionAfterTheLastDot)
{
    // The format depends on what follows the last dot of the last path component, with exact case.
    // "dir.rand/a" has its dot in the folder part and a trailing blank spoils the match, but
    // "/x/.rand" counts although nothing precedes the dot.
    const struct {
        const char* path;
        RecordFormat format;
    } cases[] = {
        {"a.rand", RecordFormat::Rand},     {"/x/y/a.txt", RecordFormat::Txt}, {"a.b.rand", RecordFormat::Rand},
        {"/x/.rand", RecordFormat::Rand},   {"a.RAND", RecordFormat::None},    {"a.Txt", RecordFormat::None},
        {"a.dat", RecordFormat::None},      {"a", RecordFormat::None},         {"a.txt.bak", RecordFormat::None},
        {"dir.rand/a", RecordFormat::None}, {"a.rand/", RecordFormat::None},   {"a.rand ", RecordFormat::None},
        {"", RecordFormat::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordformat(c.path), c.format) << c.path;
}

TEST(RecordLines, CutAtLineBreaksOnly)
{
    // A break ends a line and does not open another, so "a\r\nb\r\n" has two lines and "\r\n" one
    // empty line. CR LF counts as one break, but LF CR as two, with an empty line between them.
    const struct {
        const char* record;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"1  2  \r\n3  4  \r\n", {"1  2  ", "3  4  "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordlines(c.record), c.lines) << c.record;
}

TEST(RecordLines, LongLinesAreCutAfterAValueSeparatorByGbkBytes)
{
    // Each value is four GBK bytes (eight in UTF-8) and its separator two more: 341
    // values fill 2,046 bytes, one more would not fit.
    const std::string line = repeat("红绿  ", 1000);
    // Kept in a named string because the lines are views into it.
    const std::string record = line + "\r\n1  ";
    const std::vector<std::string_view> lines = recordlines(record);
    // 341 + 341 + 318 make the 1,000 values, and the short second line is the fourth. ASSERT,
    // because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0] == repeat("红绿  ", 341));
    EXPECT_TRUE(lines[1] == repeat("红绿  ", 341));
    EXPECT_TRUE(lines[2] == repeat("红绿  ", 318));
    EXPECT_EQ(lines[3], "1  ");
    // 341 values of 6 bytes each; in UTF-8 the same line has 3,410 bytes, so a limit on UTF-8
    // would cut elsewhere.
    EXPECT_EQ(gbkbytes(lines[0]), 2046u);
    // Cutting adds line breaks to the text but must leave the sequence of values as it was.
    EXPECT_EQ(tokenise(joined(lines)), tokenise(record));
}

TEST(RecordLines, CutsKeepTheValuesOfTheLine)
{
    // The limit counts GBK bytes while the sizes count UTF-8: 1,023 times 红 fill 2,046 GBK bytes
    // and 3,069 in UTF-8, and the other 477 give 1,431. A cut goes behind a whole run of blanks
    // where there is one. A value too long for any line starts a new one and is then cut by
    // length: "a  " gives 3, and the 3,002 bytes after it 2,047 and 955.
    const struct {
        const char* name;
        std::string line;
        std::vector<std::size_t> sizes; // UTF-8 bytes of each piece
    } cases[] = {
        {"exactly 2,047 bytes", std::string(2047, 'x'), {2047}},
        {"one long value at character boundaries", std::string(5000, 'x'), {2047, 2047, 906}},
        {"chinese value: 1,023 characters fill 2,046 bytes", repeat("红", 1500), {3069, 1431}},
        {"euro sign is one GBK byte", repeat("€", 2048), {3 * 2047, 3}},
        {"after the whole run of blanks", std::string(2044, 'a') + "   b", {2047, 1}},
        {"not between two blanks of a run", std::string(2040, 'a') + "    " + std::string(10, 'b'), {2044, 10}},
        {"a short value after a long one", std::string(2000, 'a') + "  " + std::string(100, 'b') + "  ", {2002, 102}},
        {"a long value after a short one", "a  " + std::string(3000, 'b') + "  ", {3, 2047, 955}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string_view> lines = recordlines(c.line);
        std::vector<std::size_t> sizes;
        for (const std::string_view l : lines) {
            sizes.push_back(l.size());
            // Measured with the real conversion, independently of how recordlines counts.
            EXPECT_LE(gbkbytes(l), maxlinebytes) << c.name;
        }
        EXPECT_EQ(sizes, c.sizes) << c.name;
        std::string whole;
        for (const std::string_view l : lines)
            whole += l;
        // The pieces put together give the line again, so a cut drops nothing, not even blanks.
        EXPECT_TRUE(whole == c.line) << c.name;
        EXPECT_EQ(tokenise(joined(lines)), tokenise(c.line)) << c.name;
    }
}

TEST_F(RecordFiles, NewRandFileHoldsModeCountAndLines)
{
    // Shows the layout of a new file: [main] with the mode first, then the count and the lines
    // numbered from 1. An empty line keeps its number and has an empty value, and = or ; inside a
    // line is stored as it is.
    const struct {
        const char* name;
        const char* record;
        std::string_view tag;
        const char* bytes;
    } cases[] = {
        {"two lines", "a\r\nb\r\n", text::rangetag,
         "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=2\r\n1=a\r\n2=b\r\n"},
        {"empty record", "", text::enumtag, "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=0\r\n"},
        {"empty line inside", "a\r\n\r\nb", text::dimtag,
         "[main]\r\nmode=dwmode\r\n[recordline]\r\nlinecount=3\r\n1=a\r\n2=\r\n3=b\r\n"},
        {"gbk values with = and ;", "红  绿  \r\nk=v;c", text::enumtag,
         "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=2\r\n1=\xBA\xEC  \xC2\xCC  \r\n2=k=v;c\r\n"},
        {"lone CR and LF", "a\rb\nc", text::rangetag,
         "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=3\r\n1=a\r\n2=b\r\n3=c\r\n"},
    };
    for (const auto& c : cases) {
        // The rows share one name, so the file is unlinked first; otherwise a save would update
        // the previous row's file.
        const std::string file = path("new.rand");
        ::unlink(file.c_str());
        ASSERT_TRUE(saverecordfile(file, c.record, c.tag)) << c.name;
        EXPECT_EQ(get(file), c.bytes) << c.name;
    }
}

TEST_F(RecordFiles, ExistingRandFileIsUpdatedInPlace)
{
    const std::string file = path("old.rand");
    // The old count of 5 marks entries 1 to 5 as belonging to the old record, of which 1, 2, 3 and
    // 5 exist. Around them stand things the save must not touch: a note, 03, which is no plain
    // number, 7 beyond the count, a foreign section and a second [recordline].
    put(file, "; saved by hand\r\n"
              "[RecordLine]\r\n"
              "LineCount= 5 \r\n"
              "1=x\r\n"
              "2=y\r\n"
              "note=keep\r\n"
              "3=z\r\n"
              "03=leading zero\r\n"
              "5=v\r\n"
              "7=above the old count\r\n"
              "\r\n"
              "[Main]\r\n"
              "Mode=ljmode\r\n"
              "extra=1\r\n"
              "[foreign]\r\n"
              "k=a=b;c\r\n"
              "[recordline]\r\n"
              "1=duplicate section\r\n");
    ASSERT_TRUE(saverecordfile(file, "p\r\nq", text::rangetag));
    // The count and the mode change in place and keep their spelling. The old lines are gone, and
    // the new ones follow 7, the last entry left in the first [recordline]. The duplicate section
    // still has its own 1.
    EXPECT_EQ(get(file), "; saved by hand\r\n"
                         "[RecordLine]\r\n"
                         "LineCount=2\r\n"
                         "note=keep\r\n"
                         "03=leading zero\r\n"
                         "7=above the old count\r\n"
                         "1=p\r\n"
                         "2=q\r\n"
                         "\r\n"
                         "[Main]\r\n"
                         "Mode=fwmode\r\n"
                         "extra=1\r\n"
                         "[foreign]\r\n"
                         "k=a=b;c\r\n"
                         "[recordline]\r\n"
                         "1=duplicate section\r\n");
    // Reading back uses the first [recordline] as well, so the result is the new record.
    const RecordRead got = read(file);
    EXPECT_EQ(got.tag, "fwmode");
    EXPECT_EQ(got.text, "p\r\nq");
}

TEST_F(RecordFiles, OldCountsRemoveOnlyWhatIsThere)
{
    // The old count decides which numbered entries are removed before the new line is written. Up
    // to 2147483647 it covers 1 and 99999; a negative count, or one that does not fit 32 bits,
    // leaves 2=a alone. A missing [main] is added at the end.
    const struct {
        const char* name;
        const char* old;
        const char* bytes;
    } cases[] = {
        {"huge count", "[recordline]\r\nlinecount=2147483647\r\n1=a\r\n99999=b\r\n",
         "[recordline]\r\nlinecount=1\r\n1=n\r\n[main]\r\nmode=fwmode\r\n"},
        {"count beyond 32 bits keeps its entries", "[recordline]\r\nlinecount=99999999999\r\n2=a\r\n",
         "[recordline]\r\nlinecount=1\r\n2=a\r\n1=n\r\n[main]\r\nmode=fwmode\r\n"},
        {"negative count", "[recordline]\r\nlinecount=-3\r\n2=a\r\n",
         "[recordline]\r\nlinecount=1\r\n2=a\r\n1=n\r\n[main]\r\nmode=fwmode\r\n"},
        {"no count", "[recordline]\r\n1=a\r\n", "[recordline]\r\n1=n\r\nlinecount=1\r\n[main]\r\nmode=fwmode\r\n"},
    };
    for (const auto& c : cases) {
        const std::string file = path("old.rand");
        // Overwrites what the previous row saved, so each row starts from its own old file.
        put(file, c.old);
        ASSERT_TRUE(saverecordfile(file, "n", text::rangetag)) << c.name;
        EXPECT_EQ(get(file), c.bytes) << c.name;
    }
}

TEST_F(RecordFiles, GeneratedRecordsComeBackFromBothFormats)
{
    // 1,000 values of 6 GBK bytes, almost three times what one line of a .rand file holds.
    const std::string longline = repeat("红绿  ", 1000);
    const struct {
        const char* name;
        std::string record;
        std::string txt;  // the text read back from ".txt"
        std::string rand; // from ".rand", where long lines come back cut
    } cases[] = {
        {"range lines", "1  2  \r\n3  4  \r\n", "1  2  \r\n3  4  ", "1  2  \r\n3  4  "},
        {"range continuous", "1.5  -2  3E-7  ", "1.5  -2  3E-7  ", "1.5  -2  3E-7  "},
        {"enumeration", "红  绿  ", "红  绿  ", "红  绿  "},
        {"tuples", "(3,红)  (1,蓝)  \r\n(2,绿)  ", "(3,红)  (1,蓝)  \r\n(2,绿)  ", "(3,红)  (1,蓝)  \r\n(2,绿)  "},
        {"empty", "", "", ""},
        {"empty lines", "\r\n\r\na\r\n", "\r\n\r\na", "\r\n\r\na"},
        {"long enumeration line", longline + "\r\n", longline,
         repeat("红绿  ", 341) + "\r\n" + repeat("红绿  ", 341) + "\r\n" + repeat("红绿  ", 318)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(saverecordfile(path("r.txt"), c.record, text::dimtag)) << c.name;
        ASSERT_TRUE(saverecordfile(path("r.rand"), c.record, text::dimtag)) << c.name;
        // A .txt file is the record converted and nothing else: no line is cut and a final break
        // is kept.
        EXPECT_TRUE(get(path("r.txt")) == togbk(c.record)) << c.name;
        // Both files were saved with dimtag but are read with rangetag. The .txt result carries
        // the caller's tag, fwmode, and the .rand result the stored one, dwmode.
        const RecordRead txt = read(path("r.txt"), text::rangetag);
        const RecordRead rand = read(path("r.rand"), text::rangetag);
        EXPECT_EQ(txt.tag, "fwmode") << c.name;
        EXPECT_EQ(rand.tag, "dwmode") << c.name;
        EXPECT_TRUE(txt.text == c.txt) << c.name;
        EXPECT_TRUE(rand.text == c.rand) << c.name;
        // The text may come back with other line breaks, but the values have to be the same.
        EXPECT_EQ(tokenise(rand.text), tokenise(c.record)) << c.name;
    }
}

TEST_F(RecordFiles, RandFilesReadByTheirEntries)
{
    // A count that cannot be read as a 32-bit number acts as 1, while zero and negative counts
    // give no lines. Numbers without an entry become empty lines: count 3 with only 1=a and 3=c
    // gives "a\r\n\r\nc". The runs of line breaks in the last rows keep the file at least as long
    // as its count, since a larger count is refused. In the last row 231 bytes grow to 399.
    const struct {
        const char* name;
        std::string bytes;
        std::string tag;
        std::string text;
    } cases[] = {
        {"empty file", "", "", ""},
        {"only [main]", "[main]\r\n", "", ""},
        {"no [recordline]", "[main]\r\nmode=fwmode\r\n", "fwmode", ""},
        {"no linecount reads entry 1", "[recordline]\r\n1=a\r\n2=b\r\n", "", "a"},
        {"linecount abc reads entry 1", "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=abc\r\n1=a\r\n2=b\r\n",
         "ljmode", "a"},
        {"linecount beyond 32 bits reads entry 1", "[recordline]\r\nlinecount=99999999999\r\n1=a\r\n2=b\r\n", "", "a"},
        {"negative linecount", "[recordline]\r\nlinecount=-3\r\n1=a\r\n", "", ""},
        {"zero linecount", "[recordline]\r\nlinecount=0\r\n1=a\r\n", "", ""},
        {"hexadecimal linecount", "[recordline]\r\nlinecount=$2\r\n1=a\r\n2=b\r\n", "", "a\r\nb"},
        {"names and blanks", "[MAIN]\r\nMODE= fwmode \r\n[RecordLine]\r\nLineCount= 2 \r\n1= a \r\n2=b  \r\n", "fwmode",
         " a \r\nb  "},
        {"quotes and = kept", "[recordline]\r\nlinecount=1\r\n1=\"a=b\";c\r\n", "", "\"a=b\";c"},
        {"missing entries are empty lines", "[recordline]\r\nlinecount=3\r\n3=c\r\n1=a\r\n", "", "a\r\n\r\nc"},
        {"first of duplicate entries", "[recordline]\r\nlinecount=1\r\n1=a\r\n1=b\r\n", "", "a"},
        {"first of duplicate sections", "[recordline]\r\nlinecount=1\r\n[recordline]\r\n1=b\r\n", "", ""},
        {"only plain numbers", "[recordline]\r\nlinecount=2\r\n01=x\r\n+1=y\r\n 2 =b\r\n", "", "\r\nb"},
        {"lone CR and LF", "[main]\rmode=dwmode\n[recordline]\rlinecount=1\n1=x", "dwmode", "x"},
        {"unknown tag", "[main]\r\nmode=other\r\n", "other", ""},
        {"gbk", "[recordline]\r\nlinecount=1\r\n1=\xBA\xEC  \r\n", "", "红  "},
        {"long line", "[recordline]\r\nlinecount=1\r\n1=" + std::string(100000, '7') + "\r\n", "",
         std::string(100000, '7')},
        {"entries out of order", "[recordline]\r\n3=c\r\n2=b\r\nlinecount=3\r\n1=a\r\n", "", "a\r\nb\r\nc"},
        {"many missing lines before an early entry", "[recordline]\n9=x\n" + std::string(10, '\n') + "linecount=9\n",
         "", repeat("\r\n", 8) + "x"},
        {"missing lines that fit before an early entry",
         "[recordline]\n7=x\n" + std::string(10, '\n') + "linecount=7\n", "", repeat("\r\n", 6) + "x"},
        // The record is longer than the file: LF-ended lines come back as CR LF.
        {"missing lines after the last entry", "[recordline]\n1=x\n" + std::string(200, '\n') + "linecount=200\n", "",
         "x" + repeat("\r\n", 199)},
    };
    for (const auto& c : cases) {
        put(path("in.rand"), c.bytes);
        // The default owntag is ljmode, so the rows expecting an empty tag also show that it does
        // not stand in for a missing mode.
        const RecordRead got = read(path("in.rand"));
        EXPECT_EQ(got.tag, c.tag) << c.name;
        EXPECT_TRUE(got.text == c.text) << c.name;
    }
}

TEST_F(RecordFiles, TxtFilesReadByLines)
{
    // Line breaks differ from recordlines here: LF ends a line, but a lone CR is dropped, so
    // "a\rb\r" reads as "ab". The final break goes: "\n\na\n\n" keeps two empty lines before a and
    // one after it. With a UTF-8 mark the file is not taken as GBK, which is why 한 can appear.
    const struct {
        const char* name;
        // Some rows split the literal after \x1A because a hex escape takes all hex digits that
        // follow, and "\x1Ab" would be a single escape.
        std::string bytes;
        std::string text;
    } cases[] = {
        {"empty", "", ""},
        {"CR LF", "a\r\nb\r\n", "a\r\nb"},
        {"lone LF", "a\nb", "a\r\nb"},
        {"lone CR dropped", "a\rb\r", "ab"},
        {"CR before CR LF", "a\r\r\nb", "a\r\nb"},
        {"empty lines", "\n\na\n\n", "\r\n\r\na\r\n"},
        {"only a line break", "\r\n", ""},
        {"gbk", "\xBA\xEC  \xC2\xCC  ", "红  绿  "},
        {"0x1A as the last byte ends the file", "\xBA\xEC\r\n\x1A", "红"},
        {"0x1A elsewhere is kept",
         "a\x1A"
         "b\r\n",
         "a\x1A"
         "b"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF红한\r\n", "红한"},
        {"only a byte-order mark", "\xEF\xBB\xBF", ""},
    };
    for (const auto& c : cases) {
        put(path("in.txt"), c.bytes);
        const RecordRead got = read(path("in.txt"), text::dimtag);
        // No row names a tag in its bytes; dwmode is the dimtag passed in.
        EXPECT_EQ(got.tag, "dwmode") << c.name;
        EXPECT_EQ(got.text, c.text) << c.name;
    }
}

// Large files are read in pieces and converted in chunks: line breaks, characters and
// the final 0x1A fall on every kind of boundary.
TEST_F(RecordFiles, LargeTxtFilesReadWhole)
{
    const std::string pattern = "红\r\n绿\r蓝\nxx"; // 12 GBK bytes, 15 UTF-8 bytes
    const std::string lines = "红\r\n绿蓝\r\nxx";   // the same read as lines
    const int times = 300000;
    // About 3.6 MB. Of the two 0x1A at the end only the very last byte is the end mark; the one
    // before a has to survive.
    put(path("big.txt"), togbk(repeat(pattern, times))
                             + "\x1A"
                               "a\x1A");
    EXPECT_TRUE(read(path("big.txt")).text
                == repeat(lines, times)
                       + "\x1A"
                         "a");

    // The same text as UTF-8, about 4.5 MB, with the mark shifting all positions by three bytes.
    put(path("bom.txt"), "\xEF\xBB\xBF" + repeat(pattern, times) + "\x1A");
    EXPECT_TRUE(read(path("bom.txt")).text == repeat(lines, times));
}

TEST_F(RecordFiles, UnreadableFilesFail)
{
    // A plain blocking open of a FIFO without a writer would hang the test, so these rows also
    // show that the type is found out without waiting.
    ASSERT_EQ(::mkfifo(path("fifo.txt").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(path("fifo.rand").c_str(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.rand"));
    const auto cannotopen = [&](const char* name, const char* reason) {
        return "Cannot open file \"" + path(name) + "\". " + reason;
    };
    // Positions count from the first byte of the file: "[recordline]\r\n" has 14 bytes and "1="
    // two, so the bad byte is number 17; after a UTF-8 mark its 3 bytes count too, giving 3 + 2 +
    // 1 = 6. A count may not exceed the lines of the file: the last row has 3 lines and claims 4.
    const struct {
        const char* name;
        const char* file;
        std::string bytes; // written first unless empty
        std::string message;
    } cases[] = {
        {"missing rand", "missing.rand", "", cannotopen("missing.rand", "No such file or directory")},
        {"missing txt", "missing.txt", "", cannotopen("missing.txt", "No such file or directory")},
        {"directory", "folder.rand", "", cannotopen("folder.rand", "Is a directory")},
        {"fifo txt", "fifo.txt", "", cannotopen("fifo.txt", "Not a regular file")},
        {"fifo rand", "fifo.rand", "", cannotopen("fifo.rand", "Not a regular file")},
        {"invalid gbk rand", "bad.rand", "[recordline]\r\n1=\xBA\r\n",
         cannotopen("bad.rand", "文件的第17个字节起不是有效的GBK编码，无法读取")},
        {"invalid gbk txt", "bad.txt", "ab\x81\x0A",
         cannotopen("bad.txt", "文件的第3个字节起不是有效的GBK编码，无法读取")},
        {"invalid UTF-8 after a byte-order mark", "bom.txt",
         "\xEF\xBB\xBF"
         "ab\xBA\xEC",
         cannotopen("bom.txt", "文件以UTF-8标记开头，但第6个字节起不是有效的UTF-8编码，无法读取")},
        {"linecount beyond the lines of the file", "count.rand",
         "[main]\r\nmode=fwmode\r\n[recordline]\r\nlinecount=2147483647\r\n1=a\r\n",
         cannotopen("count.rand", "记录文件的行数linecount（2147483647）大于文件的总行数（5），无法读取")},
        {"linecount one beyond", "count.rand", "[recordline]\r\nlinecount=4\r\n1=a\r\n",
         cannotopen("count.rand", "记录文件的行数linecount（4）大于文件的总行数（3），无法读取")},
    };
    for (const auto& c : cases) {
        // Rows without bytes depend on the FIFOs and the folder made above, or on the file being
        // absent.
        if (!c.bytes.empty())
            put(path(c.file), c.bytes);
        EXPECT_EQ(failure([&] { (void)readrecordfile(path(c.file), text::rangetag); }), c.message) << c.name;
    }
}

TEST_F(RecordFiles, OtherExtensionsAreRefused)
{
    // The content would be a valid .rand file, so the extension alone causes the refusal.
    put(path("a.RAND"), "[main]\r\nmode=fwmode\r\n");
    // An unknown extension is answered with false or nullopt and not with a Failure, and nothing
    // is written.
    EXPECT_FALSE(saverecordfile(path("a.RAND"), "x", text::rangetag));
    EXPECT_FALSE(saverecordfile(path("a.dat"), "x", text::rangetag));
    EXPECT_EQ(readrecordfile(path("a.RAND"), text::rangetag), std::nullopt);
    EXPECT_EQ(get(path("a.RAND")), "[main]\r\nmode=fwmode\r\n");
    EXPECT_EQ(entries(), QStringList{"a.RAND"});
}

TEST_F(RecordFiles, FailedSavesLeaveTheOldFileAsItWas)
{
    const std::string oldrand = "[main]\r\nmode=ljmode\r\n[recordline]\r\nlinecount=1\r\n1=\xBA\xEC\r\n";
    put(path("old.rand"), oldrand);
    put(path("old.txt"), "old");
    // Five bytes for the header line and two for "k=" put the bad byte at position 8.
    put(path("bad.rand"), "[x]\r\nk=\x81\r\n");
    ASSERT_EQ(::mkfifo(path("fifo.txt").c_str(), 0644), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.rand"));
    // Taken after the set-up, so that it also holds the special files the rows try to write to.
    const QStringList before = entries();
    const auto cannotcreate = [&](const char* name, const std::string& reason) {
        return "Cannot create file \"" + path(name) + "\". " + reason;
    };
    const std::string emoji = "文本中的字符“😀”（U+1F600）无法用GBK编码保存，文件未写入";
    const std::string unencodable = "1  2  \r\n😀  ";
    const std::string good = "红  绿  ";
    // Positions in an invalid record count over the whole text, not per line: in "1  \r\n2\xFF"
    // the bad byte is number 7 for both formats. The row with bad.rand fails with "Cannot open"
    // because saving a .rand file reads the old one first to update it.
    const struct {
        const char* name;
        const char* file;
        std::string record;
        bool inject;
        std::string message;
    } cases[] = {
        {"unencodable rand", "old.rand", unencodable, false, cannotcreate("old.rand", emoji)},
        {"unencodable txt", "old.txt", unencodable, false, cannotcreate("old.txt", emoji)},
        {"unencodable new file", "new.txt", unencodable, false, cannotcreate("new.txt", emoji)},
        {"soft hyphen is not dropped", "old.txt", "a\u00ADb", false,
         cannotcreate("old.txt", "文本中的字符“\u00AD”（U+00AD）无法用GBK编码保存，文件未写入")},
        {"not UTF-8 rand", "old.rand", "1  \r\n2\xFF  ", false,
         cannotcreate("old.rand", "文本的第7个字节不是有效的UTF-8编码，文件未写入")},
        {"not UTF-8 txt", "old.txt", "1  \r\n2\xFF  ", false,
         cannotcreate("old.txt", "文本的第7个字节不是有效的UTF-8编码，文件未写入")},
        {"injected rand", "old.rand", good, true, cannotcreate("old.rand", "Writing canceled by application")},
        {"injected txt", "old.txt", good, true, cannotcreate("old.txt", "Writing canceled by application")},
        {"old file not gbk", "bad.rand", good, false,
         "Cannot open file \"" + path("bad.rand") + "\". 文件的第8个字节起不是有效的GBK编码，无法读取"},
        {"directory", "folder.rand", good, false, cannotcreate("folder.rand", "Is a directory")},
        {"fifo", "fifo.txt", good, false, cannotcreate("fifo.txt", "Not a regular file")},
    };
    for (const auto& c : cases) {
        const std::string& record = c.record;
        // Armed only for rows that get as far as writing; an injected failure that is not used up
        // would strike a later save.
        if (c.inject)
            failnextwrite();
        EXPECT_EQ(failure([&] { (void)saverecordfile(path(c.file), record, text::rangetag); }), c.message) << c.name;
    }
    // Compared as raw bytes, since reading the record back could hide a change elsewhere in the
    // file.
    EXPECT_EQ(get(path("old.rand")), oldrand);
    EXPECT_EQ(get(path("old.txt")), "old");
    EXPECT_EQ(entries(), before); // no temporary file left behind
}

namespace {

// What an action fails with when run by the user nobody (see systemfaults::asnobody).
std::string failureasnobody(const std::function<void()>& action)
{
    // The exception becomes text inside the call, so only a string has to come back from the other
    // user.
    return systemfaults::asnobody([&] { return failure(action); });
}

} // namespace

TEST_F(RecordFiles, SavesTheUserMayNotMakeLeaveTheOldFile)
{
    const std::string folder = path("locked");
    const std::string old = "[main]\r\nmode=fwmode\r\n";
    // The directory around it is then opened to 0777, because QTemporaryDir creates it for its
    // owner alone and nobody could not reach the files. It also makes the folder of readonly.txt
    // writable, so that row is refused for the mode of the file itself.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ::chmod(dir.path().toLocal8Bit().constData(), 0777);
    // Written before the folder is locked at 0555. The file gets 0666, so the refusal in the first
    // row comes from the folder and not from the file.
    put(folder + "/old.rand", old);
    put(path("readonly.txt"), "old");
    ::chmod((folder + "/old.rand").c_str(), 0666);
    ::chmod(path("readonly.txt").c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
    if (const std::string why = systemfaults::cannotactasnobody({folder}); !why.empty())
        GTEST_SKIP() << why;
    const struct {
        const char* name;
        std::string file;
        std::string reason;
    } cases[] = {
        {"read-only folder", folder + "/old.rand", "Permission denied"},
        {"read-only file", path("readonly.txt"), "Existing file " + path("readonly.txt") + " is not writable"},
    };
    for (const auto& c : cases) {
        const std::string message = failureasnobody([&] { (void)saverecordfile(c.file, "x", text::enumtag); });
        // The switch to the other user did not work, so the message says nothing about saving.
        if (message == "(cannot become nobody)")
            GTEST_SKIP() << "root without the right to become nobody";
        EXPECT_EQ(message, "Cannot create file \"" + c.file + "\". " + c.reason) << c.name;
    }
    ::chmod(folder.c_str(), 0755);
    // The folder is writable again at this point, which the removal of the temporary directory
    // needs as well.
    EXPECT_EQ(get(folder + "/old.rand"), old);
    EXPECT_EQ(get(path("readonly.txt")), "old");
    // Looks inside the locked folder, which the listing of the outer directory does not cover, for
    // a temporary file left by the save.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"old.rand"});
    EXPECT_EQ(entries(), (QStringList{"locked", "readonly.txt"}));
}
