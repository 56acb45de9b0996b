// SPDX-License-Identifier: GPL-3.0-or-later
// The box-size rules: the dialog's texts, the size typed checked against the
// limit, and how the group and the window follow the two boxes.
#include <gtest/gtest.h>

#include <string>

#include "boxsize.h"
#include "errors.h"

using namespace tavelko;

namespace {

// The expected warnings share one caption, icon and button set, so the rows below give only the
// text that varies.
Message warn(const char* text)
{
    return {"警告", text, Icon::Warning, Buttons::Ok};
}

TEST(BoxSize, TextsNameTheBoxTheSizeAndItsCurrentValue)
{
    // Each row has its own current value (495, 10000, 1), and the failure message prints that
    // value to show which row broke.
    const struct {
        Box box;
        BoxDimension dimension;
        std::int64_t current;
        BoxSizeTexts texts;
    } rows[] = {
        {Box::Generation,
         BoxDimension::Width,
         495,
         {"设置生成框宽度", "在这里输入生成框宽度", "宽度的单位是像素，当前生成框的宽度是495像素"}},
        {Box::Record,
         BoxDimension::Width,
         10000,
         {"设置记录框宽度", "在这里输入记录框宽度", "宽度的单位是像素，当前记录框的宽度是10000像素"}},
        {Box::Record,
         BoxDimension::Height,
         1,
         {"设置记录框高度", "在这里输入记录框高度", "高度的单位是像素，当前记录框的高度是1像素"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(boxsizetexts(row.box, row.dimension, row.current), row.texts) << row.current;
}

TEST(BoxSize, TypedSizeIsCheckedInOrderAgainstTheLimit)
{
    using Result = std::variant<std::int32_t, Message>;
    // Emptiness and zero are judged before the upper limit. Zero is judged on the value read and
    // not on the typed characters: "000" is refused just as "0" is, while "0042" is accepted as
    // 42.
    const struct {
        const char* name;
        BoxDimension dimension;
        const char* typed;
        Result result;
    } rows[] = {
        {"EmptyWidth", BoxDimension::Width, "", warn("宽度不能为空！")},
        {"EmptyHeight", BoxDimension::Height, "", warn("高度不能为空！")},
        {"Zero", BoxDimension::Width, "0", warn("宽度不能为0！")},
        {"Zeros", BoxDimension::Height, "000", warn("高度不能为0！")},
        {"One", BoxDimension::Width, "1", 1},
        {"LeadingZeros", BoxDimension::Height, "0042", 42},
        {"AtTheLimit", BoxDimension::Width, "10000", 10000},
        {"AboveTheLimit", BoxDimension::Width, "10001", warn("宽度最高不可超过10000像素！")},
        {"FarAboveTheLimit", BoxDimension::Height, "40000", warn("高度最高不可超过10000像素！")},
        {"LargestInteger", BoxDimension::Height, "2147483647", warn("高度最高不可超过10000像素！")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(readboxsize(row.dimension, row.typed), row.result) << row.name;
    // The literals 10000 and 10001 above sit on either side of this constant, so changing the
    // limit means changing those rows and their texts too.
    EXPECT_EQ(maxboxsize, 10000);
}

TEST(BoxSize, TypedTextBeyondAnIntegerIsAConversionError)
{
    // 2147483648 is one more than a 32-bit signed integer can hold. 2147483647 still converts and
    // gets the limit message in the test above, so a failed conversion is an exception and not a
    // Message.
    const struct {
        const char* typed;
        const char* error;
    } rows[] = {
        {"2147483648", "'2147483648' is not a valid integer value"},
        {"99999999999999999999", "'99999999999999999999' is not a valid integer value"},
    };
    for (const auto& row : rows) {
        try {
            (void)readboxsize(BoxDimension::Width, row.typed);
            // Without this line a call that returned normally would let the row pass unnoticed.
            ADD_FAILURE() << row.typed << " was read";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), row.error);
        }
    }
}

TEST(BoxSize, GroupFollowsTheWiderBoxAndWindowKeepsRoomForTheInfoLabel)
{
    // The expected numbers can be worked out by hand. Group width is the wider box plus 18, and
    // group height is both box heights plus 11. Window width is the larger of group width plus 31
    // and the sixth frame number plus 15. Window height is group height plus the fifth and seventh
    // frame numbers. In the last row 118 + 31 and 134 + 15 both give 149, the point where the
    // label stops deciding the width.
    const struct {
        const char* name;
        BoxFrame frame;
        BoxLayout layout;
    } rows[] = {
        {"EqualBoxes", {495, 49, 495, 105, 40, 300, 20}, {513, 165, 544, 225}},
        {"WiderGenerationBox", {800, 49, 495, 105, 40, 300, 20}, {818, 165, 849, 225}},
        {"WiderRecordBox", {495, 53, 1000, 200, 40, 300, 20}, {1018, 264, 1049, 324}},
        {"InfoLabelWiderThanTheBoxes", {100, 49, 120, 1, 40, 400, 20}, {138, 61, 415, 121}},
        {"InfoLabelJustCovered", {100, 49, 100, 1, 40, 134, 0}, {118, 61, 149, 101}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(boxlayout(row.frame), row.layout) << row.name;
}

} // namespace
