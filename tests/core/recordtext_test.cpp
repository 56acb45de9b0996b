// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "recorddelivery.h"
#include "recordtext.h"

using namespace tavelko;

// Pins the text rules for records: cutting text at a separator, counting usable pieces, reading
// values back, adding a batch, and choosing the mode and join for delivery. splitbychar keeps
// empty pieces, and piececount then stops at the first of them.
TEST(Splitbychar, PiecesAndCount)
{
    // "1  2" splits into "1", "" and "2" but counts 1, and a leading separator makes the count 0.
    const struct {
        const char* text;
        char separator;
        UserArray pieces;
        std::size_t count;
    } cases[] = {
        {"1 2 3", ' ', {"1", "2", "3"}, 3}, {"1  2", ' ', {"1", "", "2"}, 1},
        {" 1", ' ', {"", "1"}, 0},          {"", ' ', {""}, 0},
        {"a;b;", ';', {"a", "b", ""}, 2},   {"红 绿 蓝", ' ', {"红", "绿", "蓝"}, 3},
    };
    for (const auto& c : cases) {
        const UserArray pieces = splitbychar(c.text, c.separator);
        EXPECT_EQ(pieces, c.pieces) << c.text;
        EXPECT_EQ(piececount(pieces), c.count) << c.text;
    }
}

TEST(Splitbychar, ListsGrowBeyondTwoHundredFiftyFivePieces)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += std::to_string(i) + " ";
    // A blank follows each number, so 1000 numbers give 1001 pieces, the last one empty and not
    // counted.
    const UserArray pieces = splitbychar(text, ' ');
    ASSERT_EQ(pieces.size(), 1001u);
    EXPECT_EQ(pieces[999], "999");
    EXPECT_EQ(piececount(pieces), 1000u);
}

TEST(Tokenise, ValuesOfRecordText)
{
    // Line breaks are dropped without separating, so "5\r\n9" reads as 59. Two blanks end a value,
    // and a third straight after them ends the list.
    const struct {
        const char* record;
        UserArray values;
    } cases[] = {
        {"5  7  \r\n9  ", {"5", "7", "9"}},
        {"5   7  ", {"5"}},
        {"5\r\n9", {"59"}},
        {"1  2  3  4  ", {"1", "2", "3", "4"}},
        {"", {}},
        {"a\rb\nc  ", {"abc"}},
        {"1    2", {"1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokenise(c.record), c.values) << c.record;
}

TEST(Appendbatch, LineAndContinuousMode)
{
    // In line mode the break goes between record and batch, or after the batch when the record is
    // empty or already ends in CR LF; a lone CR does not count as such an ending.
    const struct {
        const char* record;
        const char* batch;
        bool linemode;
        const char* result;
    } cases[] = {
        {"", "1  2  ", true, "1  2  \r\n"},
        {"1  2  ", "3  4  ", true, "1  2  \r\n3  4  "},
        {"1  2  \r\n", "3  4  ", true, "1  2  \r\n3  4  \r\n"},
        {"1  2  ", "3  4  ", false, "1  2  3  4  "},
        {"", "", true, "\r\n"},
        {"1  ", "", false, "1  "},
        {"1\r", "2  ", true, "1\r\r\n2  "},
    };
    for (const auto& c : cases) {
        std::string record = c.record;
        appendbatch(record, c.batch, c.linemode);
        EXPECT_EQ(record, c.result) << c.record << " + " << c.batch;
    }
}

TEST(RecordDelivery, ToTheWindowOfTheFilesModeJoinedAsTheReaderJoinsBatches)
{
    using enum Mode;
    // The tag, matched by case, picks the target mode. When appending, the join follows the reader
    // instead: Range gives Line, Enumeration and Dimension give End.
    const struct {
        Mode reader;
        const char* tag;
        bool append;
        std::optional<RecordDelivery> delivery;
    } cases[] = {
        {Range, "fwmode", false, RecordDelivery{Range, Join::Replace}},
        {Range, "ljmode", false, RecordDelivery{Enumeration, Join::Replace}},
        {Enumeration, "dwmode", false, RecordDelivery{Dimension, Join::Replace}},
        {Range, "dwmode", true, RecordDelivery{Dimension, Join::Line}},
        {Enumeration, "fwmode", true, RecordDelivery{Range, Join::End}},
        {Dimension, "ljmode", true, RecordDelivery{Enumeration, Join::End}},
        {Dimension, "dwmode", true, RecordDelivery{Dimension, Join::End}},
        {Range, "Unit1", false, std::nullopt},
        {Range, "", true, std::nullopt},
        {Enumeration, "FWMODE", false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recorddelivery(c.reader, c.tag, c.append), c.delivery)
            << static_cast<int>(c.reader) << ' ' << c.tag << ' ' << c.append;
}
