// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "errors.h"
#include "files.h"
#include "gbk.h"

using namespace tavelko;
using namespace tavelko::storage;
using namespace storagetest;

namespace {

// Checks conversion between UTF-8 and GBK, for whole strings with togbk and fromgbk and piece by
// piece with Transcoder, and the validation and size helpers that have to agree with it. A
// Transcoder takes pieces through add(), hands output to its callback and needs finish() at the
// end, which reports a character left incomplete. Failure messages are compared whole, including
// the byte position, which counts from 1. utf8() makes the input for the walk over the basic
// plane; it covers code points below 0x10000 and leaves surrogates to its caller.
std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two-byte form: U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three-byte form with 4, 6 and 6 payload bits: U+7EA2 (红) becomes E7 BA A2.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

} // namespace

TEST(Gbk, RoundTripsExactBytes)
{
    const struct {
        const char* name;
        // std::string and not a char pointer, so that the row with a NUL keeps its full length.
        std::string text;
        std::string bytes;
    } cases[] = {
        {"empty", "", ""},
        {"ascii with controls", "1  2  \r\n\t=;[]", "1  2  \r\n\t=;[]"},
        {"chinese", "红绿蓝", "\xBA\xEC\xC2\xCC\xC0\xB6"},
        {"tuple", "(3,红)  ", "(3,\xBA\xEC)  "},
        {"euro is one byte", "€", "\x80"},
        {"private use U+F8F5 is 0xFF", "\uF8F5", "\xFF"},
        {"full-width punctuation", "“”（）", "\xA1\xB0\xA1\xB1\xA3\xA8\xA3\xA9"},
        {"nul byte", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(togbk(c.text), c.bytes) << c.name;
        EXPECT_EQ(fromgbk(c.bytes), c.text) << c.name;
    }
}

// Long texts go through in blocks: runs of ASCII, mixed text, long runs without ASCII.
TEST(Gbk, LargeTextsConvertWhole)
{
    std::string mixed;
    // Two ASCII pieces follow each Chinese one, which leaves runs of 16 ASCII bytes between the
    // pairs of characters.
    for (int i = 0; i < 200000; ++i)
        mixed += i % 3 ? "12345  " : "红绿  ";
    std::string chinese;
    for (int i = 0; i < 100000; ++i)
        chinese += "红绿蓝";
    for (const std::string& text : {mixed, chinese, std::string(1000000, '7') + chinese + mixed}) {
        const std::string bytes = togbk(text);
        // EXPECT_TRUE keeps a mismatch from printing megabytes of text.
        EXPECT_TRUE(fromgbk(bytes) == text);
        // Each Chinese character: three bytes in UTF-8 (two of them continuation bytes), two in GBK.
        const auto continuation = std::count_if(text.begin(), text.end(),
                                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
        // Half the continuation bytes vanish: "红绿  " has 8 bytes, 4 of them continuation bytes,
        // and 8 - 2 = 6 in GBK.
        EXPECT_EQ(bytes.size(), text.size() - static_cast<std::size_t>(continuation) / 2);
    }
}

TEST(Gbk, UnencodableTextNamesItsFirstCharacter)
{
    // Long enough that the refused character lies far from the start; the message must still name
    // the first one, not the emoji after it.
    const std::string far(100000, 'a');
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"emoji", "ab😀c", "文本中的字符“😀”（U+1F600）无法用GBK编码保存，文件未写入"},
        {"korean after chinese", "红한", "文本中的字符“한”（U+D55C）无法用GBK编码保存，文件未写入"},
        {"the first of two", "x😀한", "文本中的字符“😀”（U+1F600）无法用GBK编码保存，文件未写入"},
        {"far into a long text", far + "한" + far + "😀", "文本中的字符“한”（U+D55C）无法用GBK编码保存，文件未写入"},
        {"control beyond ASCII", "a\xC2\x80", "文本中的字符“\xC2\x80”（U+0080）无法用GBK编码保存，文件未写入"},
        {"katakana middle dot", "・", "文本中的字符“・”（U+30FB）无法用GBK编码保存，文件未写入"},
        {"ignorable soft hyphen", "a\u00AD", "文本中的字符“\u00AD”（U+00AD）无法用GBK编码保存，文件未写入"},
        {"ignorable byte-order mark", "\uFEFFa", "文本中的字符“\uFEFF”（U+FEFF）无法用GBK编码保存，文件未写入"},
        {"not UTF-8", "ab\xFF", "文本的第3个字节不是有效的UTF-8编码，文件未写入"},
        {"encoded surrogate", "红\xED\xA0\x80", "文本的第4个字节不是有效的UTF-8编码，文件未写入"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure([&] { togbk(c.text); }), c.message) << c.name;
}

TEST(Gbk, InvalidBytesNameTheirOffset)
{
    // With 100,000 valid bytes in front, the bad lead byte is number 100,001. The position is that
    // of the lead byte even where the byte after it is what does not fit.
    const std::string far(100000, 'a');
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"lead byte before a blank", "ab\x81 x", "文件的第3个字节起不是有效的GBK编码，无法读取"},
        {"lone trailing lead byte", "ab\xBA\xEC\x81", "文件的第5个字节起不是有效的GBK编码，无法读取"},
        {"lead byte alone", "\xBA", "文件的第1个字节起不是有效的GBK编码，无法读取"},
        {"lead byte before a line break", "\xBA\r\n", "文件的第1个字节起不是有效的GBK编码，无法读取"},
        {"far into a long text", far + "\x81\x7F" + far, "文件的第100001个字节起不是有效的GBK编码，无法读取"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure([&] { fromgbk(c.bytes); }), c.message) << c.name;
}

TEST(Gbk, CheckUtf8NamesTheFirstBadByte)
{
    EXPECT_NO_THROW(checkutf8("12345678  红  绿\r\n"));
    // Eight ASCII bytes, then a three-byte character cut after two: the position is its first
    // byte, 9.
    EXPECT_EQ(failure([] { checkutf8("12345678\xE7\xBA"); }), "文本的第9个字节不是有效的UTF-8编码，文件未写入");
    // C0 80 is an overlong NUL, which UTF-8 forbids.
    EXPECT_EQ(failure([] { checkutf8("\xC0\x80"); }), "文本的第1个字节不是有效的UTF-8编码，文件未写入");
    EXPECT_EQ(failure([] { checkutf8("红\xED\xA0\x80"); }), "文本的第4个字节不是有效的UTF-8编码，文件未写入");
}

TEST(Transcoder, PiecesMayCutCharactersAnywhere)
{
    const std::string text = "红绿 €a蓝\r\n";
    const std::string bytes = togbk(text);
    // Both ends are included, so empty pieces are covered too. Cut 1 parts BA from EC within 红,
    // and the decoder has to hold BA back until the next piece.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        std::string out;
        Transcoder decoder(Transcoder::Direction::FromGbk, [&out](std::string_view s) { out += s; });
        // The piece is a temporary that dies with this statement, so a half character must be
        // copied, not pointed to.
        decoder.add(bytes.substr(0, cut));
        decoder.add(bytes.substr(cut));
        decoder.finish();
        EXPECT_EQ(out, text) << cut;
    }
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::string out;
        Transcoder encoder(Transcoder::Direction::ToGbk, [&out](std::string_view s) { out += s; });
        encoder.add(text.substr(0, cut));
        encoder.add(text.substr(cut));
        encoder.finish();
        EXPECT_EQ(out, bytes) << cut;
    }
}

TEST(Transcoder, PositionsCountAcrossPiecesAndFromTheOffset)
{
    std::string out;
    Transcoder decoder(Transcoder::Direction::FromGbk, [&out](std::string_view s) { out += s; });
    decoder.add("ab\xBA\xEC");
    decoder.add("c");
    // Five bytes came before, d is the sixth and 0x81 the seventh.
    EXPECT_EQ(failure([&] { decoder.add("d\x81 x"); }), "文件的第7个字节起不是有效的GBK编码，无法读取");

    Transcoder cut(Transcoder::Direction::FromGbk, [](std::string_view) {});
    cut.add("ab\xBA");
    // A lead byte at the end of a piece may still be completed, so the error at byte 3 comes with
    // finish().
    EXPECT_EQ(failure([&] { cut.finish(); }), "文件的第3个字节起不是有效的GBK编码，无法读取");

    // The 3 stands for bytes already consumed: 3 + 3 for 红 + 1 for a puts 0xFF at byte 8.
    Transcoder utf8(
        Transcoder::Direction::FromUtf8, [](std::string_view) {}, 3);
    utf8.add("红");
    EXPECT_EQ(failure([&] { utf8.add("a\xFF"); }), "文件以UTF-8标记开头，但第8个字节起不是有效的UTF-8编码，无法读取");
}

// Lines are measured in GBK bytes without converting them; the measure must agree
// with the codec for every character of the basic plane.
TEST(Gbk, SizeOfEveryEncodableCharacterMatchesTheCodec)
{
    int encodable = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates are no characters and have no valid UTF-8 form.
        if (c >= 0xD800 && c < 0xE000)
            continue;
        std::string bytes;
        try {
            bytes = togbk(utf8(c));
        } catch (const Failure&) {
            continue;
        }
        ++encodable;
        // ASSERT stops at the first mismatch, which could otherwise repeat for thousands of
        // characters.
        ASSERT_EQ(bytes.size(), gbksize(c)) << std::hex << static_cast<unsigned>(c);
    }
    // Without this total of 24,070 the loop would also pass if togbk refused everything.
    EXPECT_EQ(encodable, 128 + 2 + 23940); // ASCII, two more single bytes, the double bytes
    EXPECT_THROW(togbk("\U00020000"), Failure);
}
